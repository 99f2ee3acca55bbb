/*
 * Lets the user choose where the whole menu project is copied, usually the root of a USB device.
 * Browsing classifies the chosen folder and takes it, asks about it or refuses it; OK then checks
 * the stored destination once more against the project's folders. The caller sets m_strRootFolder
 * and m_strProjectFolder before the dialog runs and reads m_strDestination after IDOK.
 */
#include "CCopyToUsbDlg.h"

#include "DialogLanguages.h"

#include "velmora/deploy/BrowseForFolder.h"
#include "velmora/deploy/UsbCopy.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

struct Texts {
    const char* caption;
    const char* intro;
    const char* browse;
    const char* cancel;
};

const Texts kEnglish{"Copy menu project to USB device",
                     "This command copies the whole project into any destination folder.\n"
                     "A menu that is to be started from a USB stick needs the root folder of the device as "
                     "its destination.\n"
                     "Please connect the device now and give its root folder (drive letter only).",
                     "Browse...", "Cancel"};
const Texts kGerman{"Menu-Projekt zum USB-Gerät kopieren",
                    "Dieser Befehl kopiert das gesamte Projekt in einen beliebigen Zielordner.\n"
                    "Ein Menü, das von einem USB-Stick gestartet werden soll, benötigt das Wurzelverzeichnis "
                    "des Gerätes als Ziel.\n"
                    "Bitte schließen Sie das Gerät jetzt an und geben Sie sein Wurzelverzeichnis an (nur "
                    "Laufwerksbuchstabe).",
                    "Suchen...", "Abbrechen"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CCopyToUsbDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    DialogItem intro = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.intro);
    intro.width = 300;
    d.items.push_back(intro);
    // The edit is read-only, so a destination chosen in the dialog has passed the questions in
    // OnBnClickedBrowse.
    DialogItem destination =
        MakeDialogItem(ControlKind::Edit, CCopyToUsbDlg::IDC_DESTINATION, CString(), ES_READONLY | ES_AUTOHSCROLL);
    destination.width = 230;
    d.items.push_back(destination);
    DialogItem browse = MakeDialogItem(ControlKind::PushButton, CCopyToUsbDlg::IDC_BROWSE, t.browse);
    browse.beside = true;
    d.items.push_back(browse);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel));
    return d;
}

} // namespace

void RegisterCopyToUsbDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
    RegisterUsbCopyTexts();
}

CCopyToUsbDlg::CCopyToUsbDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    // Has to come before the dialog is shown: it provides the description of the window and the
    // texts the handlers load.
    RegisterCopyToUsbDialog();
    MapCommand(IDC_BROWSE, BN_CLICKED, [this] { OnBnClickedBrowse(); });
}

void CCopyToUsbDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_DESTINATION, m_strDestination);
}

void CCopyToUsbDlg::OnBnClickedBrowse()
{
    CString folder;
    if (!BrowseForFolder(this, "C:\\", UsbText(IDS_USB_BROWSE_TITLE), folder))
        return;
    // Reads the controls before m_strDestination is assigned; after the assignment it would bring
    // back the old destination.
    UpdateData(TRUE);
    // Each refusal returns before the assignment below, so the previous destination stays in the
    // edit. A plain folder such as D:\Menus reaches it only after a Yes.
    switch (ClassifyUsbFolder(folder)) {
    case UsbFolderKind::SystemRoot:
        ShowUsbMessage(IDS_USB_SYSTEM_ROOT);
        return;
    case UsbFolderKind::Folder:
        if (AfxMessageBox(UsbText(IDS_USB_NOT_ROOT) + UsbText(IDS_USB_ROOT_NOTE) + UsbText(IDS_USB_USE_ANYWAY),
                          MB_YESNO) != IDYES)
            return;
        break;
    case UsbFolderKind::DriveRoot:
        break;
    }
    m_strDestination = folder;
    UpdateData(FALSE);
}

void CCopyToUsbDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The result is 0 for a usable destination, otherwise the number of the message to show. This
    // check also covers what browsing does not look at: an empty destination and a folder inside
    // the project.
    if (const UINT message = CheckUsbDestination(m_strDestination, m_strRootFolder, m_strProjectFolder)) {
        ShowUsbMessage(message);
        return;
    }
    EndDialog(IDOK);
}
