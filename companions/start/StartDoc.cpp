#include "companions/start/StartDoc.h"

IMPLEMENT_DYNCREATE(CStartDoc, CDocument)

void CStartDoc::Serialize(CArchive&) {}

BOOL CStartDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetTitle(u"Vandora");
    return TRUE;
}
