/*
 * Titles each new document and leaves the rest to CDocument.
 */
#include "companions/jostal/CJostalDoc.h"

IMPLEMENT_DYNCREATE(CJostalDoc, CDocument)

BOOL CJostalDoc::OnNewDocument()
{
    SetTitle(u"Jostal");
    return CDocument::OnNewDocument();
}
