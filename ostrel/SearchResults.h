// The results tree of the search pane: a header item above the hits.
#pragma once

#include "HelpTree.h"

#include "platform/core/CString.h"

// CSearchView::SetResultsTitle: the tree becomes the single header line, the title followed by
// " - Suchergebnisse\*" (German) or " - Search results\*", so the hits of an earlier search go.
void SetResultsTitle(HelpTree& results, const CString& title, bool german);
// CSearchView::AddResult: a line with a "?" after its first character adds the item "text before
// the last ?" with the target after it (nothing when the tree holds that target already); other
// lines add nothing.
void AddResult(HelpTree& results, const CString& line);
