/*
 * Describes and registers a dialog made of three lines of text and the OK and Cancel buttons. The
 * constructor registers the description itself, so a caller only has to create the dialog and run
 * it.
 */
#include "CAppsUpdateInfoDlg.h"

#include "DialogRows.h"

#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// The array reference fixes the number of lines at three; a text table of another length does not
// compile.
DialogTemplate Description(WORD language, const char* caption, const char* const (&lines)[3])
{
    DialogTemplate d;
    d.id = CAppsUpdateInfoDlg::IDD;
    d.language = language;
    d.caption = caption;
    for (const char* line : lines) {
        // The lines share IDC_STATIC because no code has to address them.
        DialogItem text = MakeDialogItem(ControlKind::Static, IDC_STATIC, line);
        text.width = 240;
        d.items.push_back(text);
    }
    d.buttons = OkCancel(language);
    return d;
}

// Each entry is one line of the dialog; neighbouring literals without a comma join into one entry.
constexpr const char* kEnglishLines[3] = {
    "This function updates the applications (menu.exe, viewer) in the project folder.",
    "It is recommended that this function should be run after a software update.",
    "Close all open viewers and the menu application before clicking \"OK\"."};
constexpr const char* kGermanLines[3] = {
    "Mit dieser Funktion werden die Applikationen (Menu.exe, Viewer) im Projektordner dieses Projektes "
    "aktualisiert.",
    "Diese Funktion sollte grundsätzlich nach einem Software-Update aufgerufen werden.",
    "Schliessen Sie jetzt alle zuvor geöffneten Viewer und die Menu-Applikation und klicken Sie dann auf \"Ok\"."};

} // namespace

void RegisterAppsUpdateInfoDialog()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Description(LANG_GERMAN, "Menu Applikationen aktualisieren", kGermanLines);
        // English serves as the fallback for a language other than German.
        return Description(LANG_ENGLISH, "Update menu application", kEnglishLines);
    });
}

CAppsUpdateInfoDlg::CAppsUpdateInfoDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterAppsUpdateInfoDialog();
}
