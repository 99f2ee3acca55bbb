/*
 * Clears the title only after the base class accepts the new document.
 */
#include "tools/yalmer/CYalmerDoc.h"

IMPLEMENT_DYNCREATE(CYalmerDoc, CDocument)

BOOL CYalmerDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetTitle(CString());
    return TRUE;
}
