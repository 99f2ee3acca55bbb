/*
 * Opening loads no content, and every modified flag reaches the base as FALSE.
 */
#include "companions/cobrin/CCobrinDoc.h"

IMPLEMENT_DYNCREATE(CCobrinDoc, CDocument)

void CCobrinDoc::Serialize(CArchive&) {}

void CCobrinDoc::SetModifiedFlag(BOOL)
{
    CDocument::SetModifiedFlag(FALSE);
}
