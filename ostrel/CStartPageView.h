// CStartPageView: the HTML view in the frame's middle. On its initial update it shows the help's
// start page: a web address as it is, an existing file followed by the command line's fragment,
// and "about:blank" otherwise; the page's title becomes the document's title option.
#pragma once

#include "platform/ui/CHtmlView.h"

class CStartPageView : public CHtmlView {
    DECLARE_DYNCREATE(CStartPageView)
public:
    void OnInitialUpdate() override;
};
