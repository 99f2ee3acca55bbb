/*
 * Copies a project to a USB device or folder together with a launcher, and opens the burn dialog
 * for a project. CopyToUsbCommand takes the stored drive and start screen from the project, and
 * CopyProjectToUsb asks for both through the UsbCopyDialogs that were set before. It then stores
 * the answers, makes the menu folder, writes Autorun.inf and Start.exe, completes the project's
 * library folder and finally runs the file copy. Each step that fails shows a message or leaves
 * that to the copy dialog, and the result tells where the run ended.
 */
#include "UsbCopy.h"

#include "CCDRecDlg.h"
#include "CFilesCopyDlg.h"
#include "LibraryFolder.h"

#include "velmora/shell/CAppState.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/Drives.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/StringTable.h"

namespace {

// Not owned: whoever sets it must keep the object alive while it is set, or set null again.
UsbCopyDialogs* g_dialogs = nullptr;

bool EndsWithSeparator(const CString& text)
{
    return !text.IsEmpty() && (text.Right(1) == "\\" || text.Right(1) == "/");
}

// Copies a file of the program folder into the destination; false when it is not there afterwards.
bool PutProgramFile(const CAppState& app, const CString& name, const CString& destination, CString& target)
{
    CString source;
    BuildPath(app.m_strProgramFolder, name, source);
    // The target is filled before the copy is tried, so the caller can name the file in its
    // message when the copy fails.
    BuildPath(destination, name, target);
    return CopyFileOver(source, target);
}

} // namespace

void RegisterUsbCopyTexts()
{
    // The static's initialiser runs once, on the first call, so later calls add nothing to the
    // tables.
    static const bool registered = [] {
        zumo::StringTable::Add(
            LANG_GERMAN,
            {{IDS_USB_BROWSE_TITLE, "USB-Wurzelverzeichnis / Ziel-Ordner"},
             {IDS_USB_NOT_ROOT, "Es handelt sich nicht um das Wurzelverzeichnis des Gerätes / Laufwerkes\n\n"},
             {IDS_USB_ROOT_NOTE, "Hinweis:  \n Falls ein USB-Stick / USB-Gerät als Datenträger für das Menü verwendet "
                                 "werden soll, muss das Wurzelverzeichnis gewählt werden. (nur Laufwerksbuchstabe, "
                                 "z.B.: \"E:\")\n\n"},
             {IDS_USB_USE_ANYWAY, "Soll dieser Ordner trotzdem als Zielordner verwendet werden? \n\n"},
             {IDS_USB_SYSTEM_ROOT, "Bei \"C:\\\" handelt es sich um das Startlaufwerk des Betriebssystems. Daher ist "
                                   "dieses Wurzelverzeichnis nicht zulässig.\n\nBitte wählen Sie ein anders Laufwerk / "
                                   "Ordner aus."},
             {IDS_USB_NO_DESTINATION, "Bitte geben Sie zuerst den Zielordner an"},
             {IDS_USB_LAUNCHER_FAILED,
              "FEHLER: \n\n Die Datei %s kann nicht geschrieben werden. Das Projekt wurde nicht kopiert."},
             {IDS_USB_INSIDE_PROJECT, "Der Zielordner liegt im Projekt. Daher ist er nicht zulässig.\n\nBitte wählen "
                                      "Sie ein anders Laufwerk / Ordner aus."},
             {IDS_USB_NO_ACCESS, "FEHLER: \n\n Auf den Ordner: %s kann nicht zugegriffen werden"},
             {IDS_USB_NO_TEXT, "Bitte geben Sie mindestens eine Textzeile ein"},
             {IDS_USB_NO_IMAGE, "Bitte geben Sie eine Grafikdatei (480 x 320 Pixel) ein"},
             {IDS_USB_IMAGE_MISSING, "Auf die Grafikdatei kann nicht zugegriffen werden"}});
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {{IDS_USB_BROWSE_TITLE, "USB-root directory / target folder."},
             {IDS_USB_NOT_ROOT, "It is not the root directory of the device / drive\n\n"},
             {IDS_USB_ROOT_NOTE, "Note:\n If a USB flash drive / USB device is to be used as carriers for the menu, "
                                 "the root directory must be selected. (only drive letter eg.: \"E:\")\n\n"},
             {IDS_USB_USE_ANYWAY, "Is this folder still to be used as destination folder?\n\n"},
             {IDS_USB_SYSTEM_ROOT, "C:\\ is the boot drive of the operating system. Therefore, this root directory "
                                   "is not allowed.\n\nPlease select a different drive/folder."},
             {IDS_USB_NO_DESTINATION, "First please enter the destination folder."},
             {IDS_USB_LAUNCHER_FAILED, "ERROR: \n\n The file %s cannot be written. The project was not copied."},
             {IDS_USB_INSIDE_PROJECT, "The destination folder lies inside the project. Therefore, it is not "
                                      "allowed.\n\nPlease select a different drive/folder."},
             {IDS_USB_NO_ACCESS, "ERROR: \n\n The folder: %s cannot be accessed."},
             {IDS_USB_NO_TEXT, "Please enter at least one line of text."},
             {IDS_USB_NO_IMAGE, "Please enter an image file (480 x 320 Pixels)."},
             {IDS_USB_IMAGE_MISSING, "The graphic file cannot be accessed."}});
        return true;
    }();
    (void)registered;
}

CString UsbText(UINT id)
{
    // Registering here means that a caller of UsbText needs no setup of its own.
    RegisterUsbCopyTexts();
    CString text;
    LoadString(id, text);
    return text;
}

void ShowUsbMessage(UINT id, const CString& argument)
{
    CString text = UsbText(id);
    // Without an argument the text is shown as it is; with one, its "%s" is replaced, as in
    // IDS_USB_NO_ACCESS with the folder.
    if (!argument.IsEmpty())
        text = CString::Formatted(text, argument);
    AfxMessageBox(text, MB_OK);
}

UsbFolderKind ClassifyUsbFolder(const CString& folder)
{
    // Tested before the drive root, so that a folder which maps to "/" is reported as the system's
    // root even if it is the root of a drive as well.
    if (zumo::path::SamePath(zumo::drives::MapDrivePath(folder), "/"))
        return UsbFolderKind::SystemRoot;
    if (zumo::drives::IsDriveRoot(folder))
        return UsbFolderKind::DriveRoot;
    return UsbFolderKind::Folder;
}

// Gives the string id of the first rule that the destination breaks, or 0 when it breaks none. The
// empty text is tested first, so the later tests work on a real entry.
UINT CheckUsbDestination(const CString& destination, const CString& rootFolder, const CString& projectFolder)
{
    if (destination.IsEmpty())
        return IDS_USB_NO_DESTINATION;
    if (ClassifyUsbFolder(destination) == UsbFolderKind::SystemRoot)
        return IDS_USB_SYSTEM_ROOT;
    // Both sides are mapped, so a destination written with a drive letter can be compared with a
    // project folder written as a plain path. A target inside the project would make the copy read
    // its own output. An empty folder is skipped, as there is nothing to lie inside.
    const CString mapped = zumo::drives::MapDrivePath(destination);
    for (const CString& folder : {rootFolder, projectFolder})
        if (!folder.IsEmpty() && zumo::path::IsInsideFolder(mapped, zumo::drives::MapDrivePath(folder)))
            return IDS_USB_INSIDE_PROJECT;
    return 0;
}

void SetUsbCopyDialogs(UsbCopyDialogs* dialogs)
{
    g_dialogs = dialogs;
}

UsbCopyDialogs* GetUsbCopyDialogs()
{
    return g_dialogs;
}

UsbCopyResult CopyProjectToUsb(CAppState& app, const CString& rootFolder, const CString& destination,
                               const CString& record)
{
    // With no dialogs set nobody can be asked, which counts as if the user had cancelled.
    if (!g_dialogs)
        return UsbCopyResult::Cancelled;
    return CopyProjectToUsb(app, rootFolder, destination, record, *g_dialogs);
}

UsbCopyResult CopyProjectToUsb(CAppState& app, const CString& rootFolder, const CString& destination,
                               const CString& record, UsbCopyDialogs& dialogs)
{
    CString chosen = destination;
    // A bare drive such as "E:" becomes "E:\", the drive's root, before the destination dialog
    // gets it.
    if (chosen.GetLength() == 2)
        chosen += "\\";
    // Both questions come before the first change, so cancelling either leaves the project's
    // settings and the device as they were.
    UsbStartScreen screen = ReadUsbStartScreen(app, record);
    if (!dialogs.AskStartScreen(app, screen))
        return UsbCopyResult::Cancelled;
    if (!dialogs.AskDestination(app, rootFolder, chosen))
        return UsbCopyResult::Cancelled;

    CString target = chosen;
    // "E:\" is stored and used as "E:", and the two-character test above adds the separator again
    // on the next run. A lone "/" has length 1 and stays, since removing it would leave an empty
    // path.
    if (target.GetLength() > 1 && EndsWithSeparator(target))
        target.Delete(target.GetLength() - 1);
    // Stored before anything is written to the device, so the choices are kept even when a later
    // step fails.
    app.m_project.SetUsbSettings(zumo::drives::StoredDriveText(target), WriteUsbStartScreen(screen));

    CString menuFolder = target;
    if (!CreateSubFolder(menuFolder, "Menu")) {
        ShowUsbMessage(IDS_USB_NO_ACCESS, zumo::path::ToSlashes(target));
        return UsbCopyResult::NoMenuFolder;
    }

    // The default file only has to exist for WriteAutorunInf, which replaces its whole content.
    CString autorun;
    // The result is ignored on purpose: `autorun` holds the path either way, and the write below
    // decides whether the launcher file is there.
    PutProgramFile(app, "Autorun.inf", target, autorun);
    if (!WriteAutorunInf(autorun, screen, "Start.exe", "Menu", "Menu.exe")) {
        ShowUsbMessage(IDS_USB_LAUNCHER_FAILED, zumo::path::ToSlashes(autorun));
        return UsbCopyResult::NoLauncher;
    }
    CString start;
    // The launcher comes before the project's files, which keeps the failure text true when it
    // says that the project was not copied.
    if (!PutProgramFile(app, "Start.exe", target, start)) {
        ShowUsbMessage(IDS_USB_LAUNCHER_FAILED, zumo::path::ToSlashes(start));
        return UsbCopyResult::NoLauncher;
    }

    // A project whose player was installed before the program folder had its library folder gets it
    // now, so the menu on the medium runs without the suite (docs/ARCHITECTURE.md, Media that travel).
    if (!CopyLibraryFolder(app.m_strProgramFolder, rootFolder)) {
        app.m_messages.ShowErrorArg(CString("FILE"), 5, app.m_strProgramFolder + "\\" + kLibraryFolderName);
        return UsbCopyResult::NotAllCopied;
    }
    CFilesCopyDlg copy;
    // The job's source is the project's root folder, so the library folder had to be completed
    // there first to travel with the rest.
    copy.SetCopyJob(rootFolder, TRUE, "*.*", menuFolder);
    copy.DoModal();
    // The dialog's own record of the copy decides the result, not the value that DoModal returns.
    return copy.WasCopied() ? UsbCopyResult::Copied : UsbCopyResult::NotAllCopied;
}

void ShowBurnDialog(const CString& folder)
{
    CCDRecDlg dialog;
    // Has to be set before DoModal, which returns only when the dialog has closed.
    dialog.m_strFolder = folder;
    dialog.DoModal();
}

void BurnProjectCommand(CAppState& app)
{
    ShowBurnDialog(app.m_project.GetRootPath());
}

UsbCopyResult CopyToUsbCommand(CAppState& app)
{
    CString record = app.m_project.m_strUsbData;
    // The project keeps the start screen as a nested record, and ReadUsbStartScreen is given one
    // with the ordinary separators. Only the local copy is changed, so m_strUsbData stays as
    // stored.
    ReplaceChar(record, NESTED_RECORD_SEPARATOR, RECORD_SEPARATOR);
    return CopyProjectToUsb(app, app.m_project.GetRootPath(), app.m_project.m_strUsbDrive, record);
}
