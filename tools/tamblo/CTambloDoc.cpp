/*
 * Gives a new document its fixed title, then runs the base class's start.
 */
#include "tools/tamblo/CTambloDoc.h"

IMPLEMENT_DYNCREATE(CTambloDoc, CDocument)

BOOL CTambloDoc::OnNewDocument()
{
    SetTitle(u"ZUMO-Vandora Project");
    return CDocument::OnNewDocument();
}
