/*
 * Shows three groups of fixed text that compare the players, each with a button that opens a web
 * page in the program Windows has registered for it. The texts come from one table per language,
 * which a single function turns into a dialog description. The button handlers are bound in the
 * constructor and look up their address at the click. The dialog hands no result back to its
 * caller.
 */
#include "CMediaPlayerAssistantDlg.h"

#include "DialogLanguages.h"

#include "CDownloadDlg.h"
#include "PropertyDialogHelpers.h"

#include "velmora/shell/ProductSettings.h"

#include "platform/core/Registry.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/WinMessages.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The tables below fill these fields by position, so a new field needs its text at the same place
// in both languages.
struct Texts {
    const char* caption;
    const char* wmp;
    const char* wmpText;
    const char* fileTypes;
    const char* mpc;
    const char* mpcText;
    const char* mpchc;
    const char* mpchcText;
    const char* download;
    const char* close;
};

// In the button texts "&&" shows one ampersand, since a single one would mark the next letter as
// the access key. Each "\n" starts a new line of the comparison.
const Texts kEnglish{"Media Players \u2013 Pros and Cons",
                     "Windows Media Player",
                     "+ installed on most Windows computers\n- plays only the file types it knows\n- no fixed "
                     "window size",
                     "File types...",
                     "Media Player Classic",
                     "+ small, travels with the menu on the medium\n+ fixed window size, closes after playing\n- "
                     "older program",
                     "Media Player Classic Home Cinema",
                     "+ plays nearly every film and sound format\n+ fixed window size, closes after playing\n- "
                     "larger, its whole folder is copied",
                     "Web Site && Download",
                     "Close"};

const Texts kGerman{"Media-Player \u2013 Vor- und Nachteile",
                    "Windows Media Player",
                    "+ auf den meisten Windows-Rechnern installiert\n- spielt nur die Dateitypen, die er kennt\n- "
                    "keine feste Fenstergröße",
                    "Dateitypen...",
                    "Media Player Classic",
                    "+ klein, reist mit dem Menü auf dem Datenträger\n+ feste Fenstergröße, schließt nach dem "
                    "Abspielen\n- älteres Programm",
                    "Media Player Classic Home Cinema",
                    "+ spielt fast jedes Film- und Soundformat\n+ feste Fenstergröße, schließt nach dem "
                    "Abspielen\n- größer, sein ganzer Ordner wird kopiert",
                    "Webseite && Download",
                    "Schließen"};

// The download text serves two buttons, which only their ids tell apart.
DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_MEDIAPLAYER_ASSISTANT;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        Group(IDC_STATIC, t.wmp,
              {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.wmpText),
               MakeDialogItem(ControlKind::PushButton, IDC_ASSISTANT_FILETYPES, t.fileTypes)}),
        Group(IDC_STATIC, t.mpc,
              {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.mpcText),
               MakeDialogItem(ControlKind::PushButton, IDC_ASSISTANT_MPC, t.download)}),
        Group(IDC_STATIC, t.mpchc,
              {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.mpchcText),
               MakeDialogItem(ControlKind::PushButton, IDC_ASSISTANT_MPCHC, t.download)}),
    };
    // The single button carries IDOK and is the default, so Enter closes the dialog as well.
    d.buttons = {MakeDialogItem(ControlKind::PushButton, IDOK, t.close, BS_DEFPUSHBUTTON)};
    return d;
}

// The verb "open" leaves the choice of browser to Windows; the empty strings mean no parameters
// and no working folder.
void Open(CWnd& owner, const CString& page)
{
    ShellExecuteW(owner.GetSafeHwnd(), CString("open"), page, CString(), CString(), SW_SHOWNORMAL);
}

} // namespace

void RegisterMediaPlayerAssistantDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

// The profile entry wins over the built-in address, which is put together from the product's
// English web site and a fixed path. As it is read at each call, a changed setting counts from the
// next click.
CString CMediaPlayerAssistantDlg::FileTypesPage()
{
    return GetProfileStringW(CString("SETTINGS"), CString("WEBPAGE_WMP_FILETYPES"),
                             DefaultProductSettings().webSiteEnglish + "/players/wmp-filetypes.htm");
}

CMediaPlayerAssistantDlg::CMediaPlayerAssistantDlg(CWnd* parent) : CDialogEx(IDD_MEDIAPLAYER_ASSISTANT, parent)
{
    RegisterMediaPlayerAssistantDialog();
    // The ids 1179 to 1181 also belong to controls of CMediaPlayerDlg, which opens this dialog.
    // They do not collide, because each dialog maps the commands of its own window.
    MapCommand(IDC_ASSISTANT_FILETYPES, BN_CLICKED, [this] { Open(*this, FileTypesPage()); });
    MapCommand(IDC_ASSISTANT_MPC, BN_CLICKED, [this] { Open(*this, MediaPlayerClassic().webPage); });
    MapCommand(IDC_ASSISTANT_MPCHC, BN_CLICKED, [this] { Open(*this, MediaPlayerClassicHomeCinema().webPage); });
}
