/*
 * Shows an introductory dialog and hands over to the settings dialog, whose result it passes on to
 * its own caller. The dialog's template is built in code from one text table per language and
 * registered by the constructor, which then ties the buttons to their handlers. Compiling copies
 * the project's settings into the nested dialog, runs it modally, reads back two result members
 * and closes this dialog too.
 */
#include "CResCompiler_InfoDlg.h"

#include "DialogLanguages.h"

#include "CResCompiler_SettingsDlg.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/HelpCommands.h"

#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// kEnglish and kGerman fill these fields by position, so a new or moved field needs the same
// change in both; swapped strings would still compile.
struct Texts {
    const char* caption;
    const char* overview;
    const char* examples;
    const char* help;
    const char* compile;
    const char* cancel;
};

const Texts kEnglish{"Resource Compiler",
                     "The resource compiler combines all menu resources of the project into a single file.",
                     "Examples of menu resources are menu pages, background graphics, button graphic files, image "
                     "objects, etc.",
                     "Help",
                     "Compile...",
                     "Cancel"};
const Texts kGerman{"Resource Compiler",
                    "Der Resource Compiler fasst alle Menü-Ressourcen des Projektes in einer einzigen Datei zusammen.",
                    "Menü-Ressourcen sind zum Beispiel Menü-Seiten, Hintergrundgrafiken, Grafikdateien der "
                    "Schaltflächen, Bildobjekte usw.",
                    "Hilfe",
                    "Compilieren...",
                    "Abbrechen"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CResCompiler_InfoDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    for (const char* text : {t.overview, t.examples}) {
        DialogItem item = MakeDialogItem(ControlKind::Static, IDC_STATIC, text);
        item.width = 260;
        d.items.push_back(item);
    }
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, CResCompiler_InfoDlg::IDC_HELP_PAGE, t.help));
    d.buttons.push_back(
        MakeDialogItem(ControlKind::PushButton, CResCompiler_InfoDlg::IDC_COMPILE, t.compile, BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel));
    return d;
}

} // namespace

void RegisterResCompilerInfoDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CResCompiler_InfoDlg::CResCompiler_InfoDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterResCompilerInfoDialog();
    MapCommand(IDC_COMPILE, BN_CLICKED, [this] { OnCompile(); });
    MapCommand(IDC_HELP_PAGE, BN_CLICKED, [] { OpenHelpPage(AppState(), CString("guide-resourcecompiler.htm")); });
}

void CResCompiler_InfoDlg::OnCompile()
{
    CResCompiler_SettingsDlg settings(this);
    // Must run before DoModal, because the dialog's first data exchange copies these members into
    // its controls.
    settings.TakeProjectSettings(AppState());
    settings.DoModal();
    m_nCompiled = settings.m_nCompiled;
    m_outcome = settings.m_outcome;
    // The settings dialog ends with IDCANCEL even after a successful run, so m_nCompiled decides
    // here, not DoModal's return value.
    EndDialog(m_nCompiled ? IDOK : IDCANCEL);
}
