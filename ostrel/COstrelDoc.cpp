#include "COstrelDoc.h"

#include "COstrelApp.h"

IMPLEMENT_DYNCREATE(COstrelDoc, CDocument)

BOOL COstrelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (COstrelApp* app = GetOstrelApp())
        SetTitle(app->m_help.settings.titleOption);
    return TRUE;
}
