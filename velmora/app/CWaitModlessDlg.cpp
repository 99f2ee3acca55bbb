/*
 * Builds the wait window's dialog description in code, registers it in both languages and fills
 * its three statics from member strings. The constructor registers the description and picks the
 * compile texts, SetCopyTexts may replace two of them, and Show creates the window. Creation runs
 * OnInitDialog, where the strings reach the controls, so a text changed after Show no longer
 * appears.
 */
#include "velmora/app/CWaitModlessDlg.h"

#include "velmora/dialogs/DialogLanguages.h"

#include <utility>

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* compile1;
    const char* compile2;
    const char* patience;
    const char* copy1;
    const char* copy2;
};

const Texts kEnglish{
    "Please wait",        "The compiler has been started ",   "The compile process can take a few seconds.",
    "Please be patient!", "Resource files are being copied.", "The process can take a few seconds."};
const Texts kGerman{"Bitte warten",
                    "Der Compiler wurde gestartet",
                    "Der Compile-Vorgang kann einige Sekunden benötigen.",
                    "Bitte haben Sie einen Augenblick Geduld !",
                    "Die Resource Dateien werden kopiert.",
                    "Der Vorgang kann einige Sekunden benötigen."};

// The statics start out empty because OnInitDialog writes their text; only the caption depends on
// the language here.
DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CWaitModlessDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    for (int id : {CWaitModlessDlg::kFirst, CWaitModlessDlg::kSecond, CWaitModlessDlg::kThird}) {
        DialogItem text = MakeDialogItem(ControlKind::Static, id, "");
        text.width = 200;
        d.items.push_back(text);
    }
    return d;
}

const Texts& TextsFor(bool german)
{
    return german ? kGerman : kEnglish;
}

} // namespace

void RegisterWaitModlessDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

// The language test is case-sensitive: "German" selects German, "german" English. Registration
// must have run before Show calls Create with the same IDD.
CWaitModlessDlg::CWaitModlessDlg(const CString& language, CWnd* parent)
    : CDialogEx(IDD, parent), m_bGerman(language.Left(1) == "G"), m_pParentWnd(parent)
{
    RegisterWaitModlessDialog();
    const Texts& t = TextsFor(m_bGerman);
    m_strText1 = t.compile1;
    m_strText2 = t.compile2;
    m_strText3 = t.patience;
}

// Call this before Show. The third text, the plea for patience, fits both cases and stays as the
// constructor set it.
void CWaitModlessDlg::SetCopyTexts()
{
    const Texts& t = TextsFor(m_bGerman);
    m_strText1 = t.copy1;
    m_strText2 = t.copy2;
}

BOOL CWaitModlessDlg::OnInitDialog()
{
    const BOOL result = CDialogEx::OnInitDialog();
    const std::pair<int, const CString*> texts[] = {
        {kFirst, &m_strText1}, {kSecond, &m_strText2}, {kThird, &m_strText3}};
    // A control that the dialog does not have is skipped, and the other texts are still set.
    for (const auto& [id, text] : texts)
        if (CWnd* item = GetDlgItem(id))
            item->SetWindowText(*text);
    return result;
}

bool CWaitModlessDlg::Show()
{
    if (!Create(IDD, m_pParentWnd))
        return false;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return true;
}
