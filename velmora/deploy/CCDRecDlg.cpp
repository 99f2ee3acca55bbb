/*
 * Explains how to burn a folder with another program and gives two ways to hand that folder over:
 * open it in the file manager or copy its path. The constructor registers the description in both
 * languages and connects the two buttons. On opening, the caller's folder is copied into the shown
 * text, and data exchange puts that text into a read-only edit. The first button then works from
 * the member text, the second from the edit itself.
 */
#include "CCDRecDlg.h"

#include "DialogLanguages.h"

#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// One language's texts. Both tables below fill it by position, so a field moved or added here must
// be moved or added in both.
struct Texts {
    const char* caption;
    const char* intro;
    const char* steps;
    const char* explorer;
    const char* alternative;
    const char* clipboard;
    const char* close;
};

const Texts kEnglish{"Burn project to CD/DVD",
                     "The ZUMO-Vandora software does not contain a separate module to burn CDs/DVDs.",
                     "1. Start your burning program and set it up.\n"
                     "2. Open Explorer in the project's \"ROOT\" folder with the button on the right.\n"
                     "3. Select all files and sub-folders there.\n"
                     "4. Drag them into the burning program's list of files to burn.",
                     "Windows Explorer",
                     "Or: give your burning program this folder as its source:",
                     "--> Clipboard",
                     "Close"};
const Texts kGerman{"Projekt auf CD / DVD brennen",
                    "Die ZUMO-Vandora Software verfügt über kein eigenes Modul um CDs / DVDs zu brennen.",
                    "1. Starten Sie Ihr Brennprogramm und richten Sie es ein.\n"
                    "2. Öffnen Sie mit der Schaltfläche rechts den Explorer im Ordner \"ROOT\" des Projektes.\n"
                    "3. Markieren Sie dort alle Dateien und Unterordner.\n"
                    "4. Ziehen Sie sie in die Liste der zu brennenden Dateien des Brennprogramms.",
                    "Windows Explorer",
                    "Oder: Geben Sie Ihrem Brennprogramm diesen Ordner als Quelle an:",
                    "--> Zwischenablage",
                    "Schliessen"};

// Items are laid out in the order they are pushed. An item with beside set goes to the right of
// the one pushed before it, so each of the two buttons must directly follow its text or edit.
DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CCDRecDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    DialogItem intro = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.intro);
    intro.width = 280;
    d.items.push_back(intro);
    DialogItem steps = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.steps);
    // 200 instead of 280 leaves room on the row for the Explorer button.
    steps.width = 200;
    d.items.push_back(steps);
    DialogItem explorer = MakeDialogItem(ControlKind::PushButton, CCDRecDlg::IDC_EXPLORER, t.explorer);
    explorer.beside = true;
    d.items.push_back(explorer);
    DialogItem alternative = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.alternative);
    alternative.width = 280;
    d.items.push_back(alternative);
    // Read-only rather than disabled: the path can still be selected and scrolled, and OnClipboard
    // copies from this edit.
    DialogItem folder =
        MakeDialogItem(ControlKind::Edit, CCDRecDlg::IDC_FOLDER, CString(), ES_READONLY | ES_AUTOHSCROLL);
    folder.width = 200;
    d.items.push_back(folder);
    DialogItem clipboard = MakeDialogItem(ControlKind::PushButton, CCDRecDlg::IDC_CLIPBOARD, t.clipboard);
    clipboard.beside = true;
    d.items.push_back(clipboard);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, t.close, BS_DEFPUSHBUTTON));
    return d;
}

} // namespace

void RegisterCDRecDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CCDRecDlg::CCDRecDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterCDRecDialog();
    MapCommand(IDC_EXPLORER, BN_CLICKED, [this] { OnExplorer(); });
    MapCommand(IDC_CLIPBOARD, BN_CLICKED, [this] { OnClipboard(); });
}

BOOL CCDRecDlg::OnInitDialog()
{
    // Must precede the base call, which fills the edit through DoDataExchange; set afterwards, the
    // edit would open without the path.
    m_strShownFolder = m_strFolder;
    return CDialogEx::OnInitDialog();
}

void CCDRecDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // Runs in both directions: closing with IDOK reads the edit back into the shown text, while
    // m_strFolder stays as the caller set it.
    DDX_Text(dx, IDC_FOLDER, m_strShownFolder);
}

void CCDRecDlg::OnExplorer()
{
    // A failed start shows nothing.
    ShellExecuteW(nullptr, CString("explore"), m_strShownFolder, CString(), CString(), SW_SHOWNORMAL);
}

void CCDRecDlg::OnClipboard()
{
    // The whole text, also the part the field does not show; a failed copy shows nothing.
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_FOLDER))) {
        // Copy takes only the selection, and 0 to -1 selects the whole text.
        edit->SetSel(0, -1);
        edit->Copy();
    }
}
