/*
 * Shows two blocks of advice with a check box and stores the check in the profile when the dialog
 * is closed by its button. ReadSetting and OnOK share one section and value name, so what one run
 * writes decides through ShouldShow whether the caller opens the next. The check box starts from
 * m_nDoNotShow, which is not loaded from the profile here.
 */
#include "CInstructionDlg.h"

#include "DialogLanguages.h"

#include "platform/core/Registry.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CStatic.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

struct Texts {
    const char* caption;
    const char* test;
    const char* testText;
    const char* goOn;
    const char* goOnText;
    const char* doNotShow;
    const char* close;
};

const Texts kEnglish{
    "Instructions",
    "Test the menu",
    "Start a test run of the menu from the menu bar or the toolbar: the menu starts as it will start from "
    "the medium. Close it to return to editing.",
    "Go on building",
    "Double-click a button to set its text, style and link. Drag new objects from the object palette onto "
    "the page, and choose \"Menu properties\" for the window, the desktop and the splash screen.",
    "Do not show these instructions again.",
    "Close"};
const Texts kGerman{
    "Anleitung",
    "Das Menü testen",
    "Starten Sie einen Testlauf des Menüs über die Menüleiste oder die Symbolleiste: Das Menü startet so, "
    "wie es vom Datenträger startet. Schließen Sie es, um weiter zu bearbeiten.",
    "Weiter gestalten",
    "Doppelklicken Sie auf eine Schaltfläche, um Text, Stil und Verknüpfung festzulegen. Ziehen Sie neue "
    "Objekte aus der Objektpalette auf die Seite, und wählen Sie \"Menü-Eigenschaften\" für Fenster, Desktop "
    "und Startbild.",
    "Diese Anleitung nicht mehr anzeigen.",
    "Schließen"};

// A titled box around one text. The text is added before the box is returned, so the caller gets a
// complete item to copy.
DialogItem Section(const char* title, const char* text)
{
    DialogItem group = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, title);
    DialogItem body = MakeDialogItem(ControlKind::Static, IDC_STATIC, text);
    body.width = 260;
    group.items.push_back(body);
    return group;
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CInstructionDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items.push_back(Section(t.test, t.testText));
    d.items.push_back(Section(t.goOn, t.goOnText));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CInstructionDlg::kDoNotShow, t.doNotShow, BS_AUTOCHECKBOX));
    // The single button carries IDOK, so "Close" runs OnOK and with it the writing of the setting;
    // Escape sends IDCANCEL and passes it by.
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, t.close, BS_DEFPUSHBUTTON));
    return d;
}

// These objects are built during static initialization, so ReadSetting and ShouldShow must not be
// called from the initializer of a global in another source file.
const CString kSection("SETTINGS");
const CString kValue("INSTRUCTIONS_DI");

} // namespace

void RegisterInstructionDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CInstructionDlg::CInstructionDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterInstructionDialog();
}

int CInstructionDlg::ReadSetting()
{
    // A missing value reads as 0, so the instructions are shown until someone switches them off.
    return static_cast<int>(GetProfileIntW(kSection, kValue, 0));
}

void CInstructionDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Check(dx, kDoNotShow, m_nDoNotShow);
}

void CInstructionDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Written in both cases: an unchecked box stores 0 and so replaces an earlier 1.
    WriteProfileIntW(kSection, kValue, m_nDoNotShow == BST_CHECKED ? 1 : 0);
    EndDialog(IDOK);
}
