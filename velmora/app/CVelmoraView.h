// CVelmoraView: the page window's view. Until the editor view comes, it binds a page window to its
// document (the frames reach a document only through its view) and shows an empty grey area.
#pragma once

#include "platform/ui/CView.h"

class CVelmoraView : public CView {
    DECLARE_DYNCREATE(CVelmoraView)

protected:
    void OnDraw(CDC* dc) override;
};
