/*
 * Registers the launcher's form, strings and about box from code. A small table of
 * language-dependent texts is run through once per language, so both forms get the same layout and
 * control identifiers and differ only in their wording.
 */
#include "tools/pellwick/PellwickTexts.h"

#include "companions/shared/CAboutDlg.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

namespace pellwick {

namespace {

struct Texts {
    WORD language;
    const char* headline;
    const char* close;
    // CPellwickApp reads this back as IDS_LANGUAGE and tests its first letter, so the German text
    // has to keep its leading G and the English one must not start with it.
    const char* languageText;
};

void RegisterForm(const Texts& t)
{
    using zumo::ControlKind;
    zumo::DialogTemplate form;
    form.id = IDD_FORM;
    form.language = t.language;
    zumo::DialogItem headline = MakeDialogItem(ControlKind::Static, IDC_HEADLINE, t.headline, SS_CENTER);
    headline.width = 200;
    // Room for the error text: four lines and the path of the update manager.
    zumo::DialogItem message = MakeDialogItem(ControlKind::Static, IDC_MESSAGE, "", SS_CENTER);
    message.width = 200;
    message.height = 60;
    form.items = {headline, message};
    // Disabled from the start, so the user cannot close the launcher while the manager works; the
    // view enables it after a failed start.
    form.buttons = {MakeDialogItem(ControlKind::PushButton, IDC_CLOSE, t.close, BS_DEFPUSHBUTTON | WS_DISABLED)};
    zumo::DialogTemplate::Register(form);
}

} // namespace

void RegisterPellwickResources()
{
    // The initialiser of a local static runs once, so the application and the view can both call
    // this without adding anything twice.
    static const bool registered = [] {
        const Texts german{LANG_GERMAN, "Nobrak starten", "Schliessen", "GERMAN"};
        const Texts english{LANG_ENGLISH, "Launch Nobrak", "Close", "ENGLISH"};
        for (const Texts& t : {german, english}) {
            RegisterForm(t);
            zumo::StringTable::Add(
                t.language, {{IDS_OLE_FAILED,
                              "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
                             {IDR_MAINFRAME, "Pellwick\n\nPellwick\n\n\nPellwick.Document\nPellwick.Document"},
                             {IDS_LANGUAGE, t.languageText},
                             {IDS_APP_TITLE, "Pellwick"}});
        }
        // Stands outside the loop because one call takes the captions of both languages.
        RegisterAboutBox({CString(u"About Pellwick"),
                          CString(u"Über Pellwick"),
                          {CString(u"Pellwick, Version 1.0")},
                          CSize(224, 79)});
        return true;
    }();
    (void)registered;
}

} // namespace pellwick
