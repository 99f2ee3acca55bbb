/*
 * Shows a short explanation of the archive program with one button to start it and one to open its
 * guide. The constructor registers the description and ties each button to a free function, which
 * takes the application state and so can also be called without the dialog.
 */
#include "CDorrikInfoDlg.h"

#include "DialogLanguages.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/HelpCommands.h"

#include "foundation/PathHelpers.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/WinMessages.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// Filled by position in both tables below, so the fields and the strings must keep the same order.
struct Texts {
    const char* caption;
    const char* explanation;
    const char* moreInfo;
    const char* start;
    const char* close;
};

const Texts kGerman{"Info über Dorrik",
                    "Dorrik ist das Archiv-Programm des Menüs. Es schützt Dateien in einem Archiv vor "
                    "Zugriff und Veränderung.\n\n"
                    "Jede Datei innerhalb eines Archivs kann mit einer Schaltfläche verknüpft werden.",
                    "Mehr Infos...", "Archiv starten", "schliessen"};
const Texts kEnglish{"Info about Dorrik",
                     "Dorrik is the archive program of the menu. It protects the files inside an archive "
                     "against access and change.\n\n"
                     "Each file inside an archive can be linked to a button.",
                     "More info...", "Start archive", "Close"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_DORRIK_INFO;
    d.language = language;
    d.caption = t.caption;
    DialogItem text = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.explanation);
    text.width = 240;
    d.items.push_back(text);
    d.items.push_back(MakeDialogItem(ControlKind::PushButton, IDC_MORE_INFO, t.moreInfo));
    // Set beside the "more info" button, so it must be pushed directly after it.
    DialogItem start = MakeDialogItem(ControlKind::PushButton, IDC_START_DORRIK, t.start);
    start.beside = true;
    d.items.push_back(start);
    // The only closing button is IDCANCEL and also the default, so Enter and Esc both end the
    // dialog with the same result.
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.close, BS_DEFPUSHBUTTON));
    return d;
}

} // namespace

void RegisterDorrikInfoDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

void StartArchiveProgram(const CAppState& app)
{
    CString program;
    BuildPath(app.m_strProgramFolder, "Dorrik.exe", program);
    // Passes the full path built above, so Windows does not look for the program in other folders.
    ShellExecuteW(nullptr, "open", program, CString(), CString(), SW_SHOWNORMAL);
}

void OpenArchiveGuide(const CAppState& app)
{
    OpenHelpPage(app, "guide-archive.htm");
}

CDorrikInfoDlg::CDorrikInfoDlg(CWnd* parent) : CDialogEx(IDD_DORRIK_INFO, parent)
{
    RegisterDorrikInfoDialog();
    // The application state is fetched at the click, not when the dialog is built, so both buttons
    // use the program folder valid at that moment.
    MapCommand(IDC_MORE_INFO, BN_CLICKED, [] { OpenArchiveGuide(AppState()); });
    MapCommand(IDC_START_DORRIK, BN_CLICKED, [] { StartArchiveProgram(AppState()); });
}
