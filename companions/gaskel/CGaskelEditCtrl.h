// CGaskelEditCtrl: the rich-edit control that fills Gaskel's view. It hands its mouse and drop
// messages to the view (CGaskelView), which keeps embedded objects unselected, opens the context menu
// and takes dropped files.
#pragma once

#include "platform/ui/CRichEditCtrl.h"

class CGaskelView;

class CGaskelEditCtrl : public CRichEditCtrl {
public:
    explicit CGaskelEditCtrl(CGaskelView& view) : m_view(view) {}

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnDropFiles(HDROP drop) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGaskelView& m_view;
};
