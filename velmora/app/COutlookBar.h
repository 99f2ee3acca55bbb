// COutlookBar: the docked "Shortcuts" pane of the main frame; its name is string 258 ("Outlook Bar"),
// empty when the string is missing.
#pragma once

#include "platform/ui/CMFCOutlookBar.h"

class COutlookBar : public CMFCOutlookBar {
public:
    CString GetPaneName() const override;
};
