/*
 * Sets the title only after the base class has accepted the new document, and leaves it alone when
 * no update manager is running.
 */
#include "tools/nobrak/CNobrakDoc.h"

#include "tools/nobrak/CNobrakApp.h"

IMPLEMENT_DYNCREATE(CNobrakDoc, CDocument)

BOOL CNobrakDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (CNobrakApp* app = GetNobrakApp())
        SetTitle(app->m_strApp);
    return TRUE;
}
