/*
 * Builds the notice that the slideshow programs are missing, in English and German, and opens
 * their download page. The two text sets run through one description function, so both languages
 * share the same controls. The constructor registers the descriptions and ties the download button
 * to the shell, which opens whatever address DownloadPage works out at the moment of the click.
 */
#include "CFennickMsgDlg.h"

#include "DialogLanguages.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/ProductSettings.h"

#include "platform/core/Registry.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinMessages.h"

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The two constants below fill this by position, so a new text must go in at the same place here
// and in both of them.
struct Texts {
    const char* caption;
    const char* missing;
    const char* install;
    const char* download;
    const char* close;
};

const Texts kEnglish{
    "Slideshow programs", "The slideshow player Fennick and the slideshow editor Tandrel are not installed.",
    "Please install both programs first; then start the slideshow wizard again.", "Download page...", "Close"};

const Texts kGerman{"Diashow-Programme",
                    "Der Diashow-Player Fennick und der Diashow-Editor Tandrel sind nicht installiert.",
                    "Bitte installieren Sie zuerst beide Programme; starten Sie dann den Diashow-Assistenten erneut.",
                    "Download-Seite...", "Schließen"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_FENNICK_MISSING;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.missing),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.install),
        MakeDialogItem(ControlKind::PushButton, IDC_FENNICK_DOWNLOAD, t.download),
    };
    // The close button carries IDCANCEL, so it needs no handler of its own here.
    d.buttons = {MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.close, BS_DEFPUSHBUTTON)};
    return d;
}

} // namespace

void RegisterFennickMsgDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CFennickMsgDlg::CFennickMsgDlg(CWnd* parent) : CDialogEx(IDD_FENNICK_MISSING, parent)
{
    RegisterFennickMsgDialog();
    MapCommand(IDC_FENNICK_DOWNLOAD, BN_CLICKED, [this] {
        ShellExecuteW(GetSafeHwnd(), CString("open"), DownloadPage(), CString(), CString(), SW_SHOWNORMAL);
    });
}

// The profile entry for the language wins; the product's web site plus "/fennick.htm" is the
// default passed along for a missing entry. Without an application state HasAppState stops the
// test early and the English page is taken.
CString CFennickMsgDlg::DownloadPage()
{
    const bool german = HasAppState() && AppState().SelectsGerman();
    const ProductSettings& product = DefaultProductSettings();
    return german ? GetProfileStringW(CString("SETTINGS"), CString("FENNICK_DOWNLOAD_GER"),
                                      product.webSiteGerman + "/fennick.htm")
                  : GetProfileStringW(CString("SETTINGS"), CString("FENNICK_DOWNLOAD_ENU"),
                                      product.webSiteEnglish + "/fennick.htm");
}
