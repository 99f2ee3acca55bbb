/*
 * Registers the tool's form, strings and about box in code, with the same content under German and
 * English. The application and the view both call it before they use a resource.
 */
#include "tools/yalmer/YalmerTexts.h"

#include "companions/shared/CAboutDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

namespace yalmer {

void RegisterYalmerResources()
{
    // The initialiser of a local static runs once, so later calls add nothing twice.
    static const bool registered = [] {
        for (WORD language : {LANG_GERMAN, LANG_ENGLISH}) {
            zumo::DialogTemplate form;
            form.id = IDD_FORM;
            form.language = language;
            zumo::DialogTemplate::Register(form);
            // In the IDR_MAINFRAME string each "\n" separates one field of the document template,
            // so empty fields must keep their place.
            zumo::StringTable::Add(
                language, {{IDS_OLE_FAILED,
                            "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
                           {IDR_MAINFRAME, "Yalmer\n\nYalmer\n\n\nYalmer.Document\nYalmer.Document"},
                           {IDS_APP_TITLE, "Yalmer"}});
        }
        RegisterAboutBox({CString(u"About Yalmer"), CString(), {CString(u"Yalmer, Version 1.0")}, CSize(224, 79)});
        return true;
    }();
    (void)registered;
}

} // namespace yalmer
