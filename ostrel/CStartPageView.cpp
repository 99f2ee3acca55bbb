/*
 * Picks the address for the first page and navigates to it, then sets the document's title.
 * Without the application object it does neither.
 */
#include "CStartPageView.h"

#include "COstrelApp.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/ui/CDocument.h"

IMPLEMENT_DYNCREATE(CStartPageView, CHtmlView)

void CStartPageView::OnInitialUpdate()
{
    CHtmlView::OnInitialUpdate();
    const COstrelApp* app = GetOstrelApp();
    if (!app)
        return;
    const HelpStartup& help = app->m_help;
    CString address = "about:blank";
    if (!help.startPage.IsEmpty()) {
        if (StartsWithNoCase(help.startPage, "http://") || StartsWithNoCase(help.startPage, "https://"))
            address = help.startPage;
        else if (FileExists(help.startPage))
            address = help.startPage + help.fragment;
    }
    Navigate2(address);
    if (CDocument* document = GetDocument())
        document->SetTitle(help.settings.titleOption);
}
