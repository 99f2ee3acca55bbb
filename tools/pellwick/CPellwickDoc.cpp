/*
 * Supplies the run-time class from which the document template creates the document.
 */
#include "tools/pellwick/CPellwickDoc.h"

IMPLEMENT_DYNCREATE(CPellwickDoc, CDocument)
