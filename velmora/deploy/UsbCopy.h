// Bringing a project onto a medium: the burn instructions for a CD or DVD, and the USB copy, which
// fills a stick (or any folder) D with D\Autorun.inf, D\Start.exe and the project's root folder,
// sub-folders included, in D\Menu.
//
// The USB run asks for the start screen, then for the destination, through the dialogs registered
// with SetUsbCopyDialogs (the authoring program's dialogs, or a test's). Either answered with Cancel
// ends the run with nothing stored or written. Otherwise it stores the destination (USBDRIVE, a drive
// text in the layer's stored form, see platform/core/Drives.h) and the start-screen record (USBDATA)
// in the project before anything is written, then:
// - a "Menu" folder that cannot be made: message 1374 naming D, nothing written;
// - Autorun.inf or Start.exe that cannot be put into D: message 1338 naming the file, the project is
//   not copied (a medium without its launcher is no working medium);
// - otherwise the copy dialog copies the root folder into D\Menu and reports the count or its error.
//
// A destination is refused (1336, 1339) when it is the system's root or lies in the project.
#pragma once

#include "AutorunInf.h"

#include "platform/core/CString.h"

class CAppState;

constexpr UINT IDS_USB_BROWSE_TITLE = 1332;
constexpr UINT IDS_USB_NOT_ROOT = 1333;
constexpr UINT IDS_USB_ROOT_NOTE = 1334;
constexpr UINT IDS_USB_USE_ANYWAY = 1335;
constexpr UINT IDS_USB_SYSTEM_ROOT = 1336;
constexpr UINT IDS_USB_NO_DESTINATION = 1337;
constexpr UINT IDS_USB_LAUNCHER_FAILED = 1338; // "%s": the file that could not be written
constexpr UINT IDS_USB_INSIDE_PROJECT = 1339;
constexpr UINT IDS_USB_NO_ACCESS = 1374; // "%s": the destination
constexpr UINT IDS_USB_NO_TEXT = 1430;
constexpr UINT IDS_USB_NO_IMAGE = 1431;
constexpr UINT IDS_USB_IMAGE_MISSING = 1432;

// Adds the messages above to both string tables; idempotent.
void RegisterUsbCopyTexts();
// A message above in the resource language, and the box (OK only) showing it with "%s" filled in.
CString UsbText(UINT id);
void ShowUsbMessage(UINT id, const CString& argument = CString());

// What a folder chosen as destination is: the system's root ("/", "C:\"), a drive root (a mounted
// volume, a drive letter's root), or any other folder.
enum class UsbFolderKind { SystemRoot, DriveRoot, Folder };
UsbFolderKind ClassifyUsbFolder(const CString& folder);

// The message OK of the destination dialog shows for a destination (0: accepted): 1337 when empty,
// 1336 for the system's root, 1339 when it is the root or project folder or lies inside either.
UINT CheckUsbDestination(const CString& destination, const CString& rootFolder, const CString& projectFolder);

// The two questions of the USB run; true when answered with OK.
class UsbCopyDialogs {
public:
    virtual ~UsbCopyDialogs() = default;
    // The start screen, filled from the stored record; on OK it holds the answer (a picture then
    // lies in the project, named in its "%CURRENTDIR%" form).
    virtual bool AskStartScreen(CAppState& app, UsbStartScreen& screen) = 0;
    // The destination, starting with the stored one; on OK it holds the chosen folder.
    virtual bool AskDestination(CAppState& app, const CString& rootFolder, CString& destination) = 0;
};

// The dialogs the USB run uses (null: none registered, and the run does nothing); the caller keeps
// them alive while registered.
void SetUsbCopyDialogs(UsbCopyDialogs* dialogs);
UsbCopyDialogs* GetUsbCopyDialogs();

// The outcome of a USB run, for the callers that want it.
enum class UsbCopyResult { Cancelled, NoMenuFolder, NoLauncher, NotAllCopied, Copied };

// The USB run with the registered dialogs; the record carries RECORD_SEPARATOR.
UsbCopyResult CopyProjectToUsb(CAppState& app, const CString& rootFolder, const CString& destination,
                               const CString& record);
UsbCopyResult CopyProjectToUsb(CAppState& app, const CString& rootFolder, const CString& destination,
                               const CString& record, UsbCopyDialogs& dialogs);

// The burn instructions (dialog 404) for a folder; the result is not used.
void ShowBurnDialog(const CString& folder);

// The two commands of the application object: the burn instructions for the project's root folder,
// and the USB run with the project's stored destination and start screen.
void BurnProjectCommand(CAppState& app);
UsbCopyResult CopyToUsbCommand(CAppState& app);
