// CYalmerView: the message window's view, an empty form (101) that shows the chosen message's
// picture stretched over the whole client area.
//
// Rules callers rely on:
// - ShowEntry sizes the frame so that its client area is the picture's size (400 x 300 when the
//   picture does not decode; then there is no link either) and centres it on the screen; painted,
//   the frame's caption is the entry's title.
// - Over the picture, 10 pixels in from the top and left and 32 from the right and bottom, the
//   pointer is a hand.
// - A left click anywhere opens the link (with "?" and LINKPARAM behind it when that is given) and
//   ends Yalmer. Only http and https addresses are opened: the page is outside input, and any other
//   text would be started as a program or a document.
#pragma once

#include "foundation/CPicture.h"
#include "platform/ui/CFormView.h"

class CYalmerView : public CFormView {
    DECLARE_DYNCREATE(CYalmerView)
public:
    static constexpr int kDefaultWidth = 400;
    static constexpr int kDefaultHeight = 300;

    CYalmerView();

    void OnInitialUpdate() override;
    // Shows the application's selected entry.
    void ShowEntry();
    // The address a click opens; empty when there is none to open.
    CString ClickAddress() const;
    bool IsHandArea(CPoint point) const;
    CSize GetPictureSize() const { return CSize(m_nWidth, m_nHeight); }
    const CString& GetTitle() const { return m_strTitle; }

protected:
    void OnDraw(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    CPicture m_picture;
    CString m_strLink;
    CString m_strTitle;
    CString m_strFourth;
    int m_nWidth = kDefaultWidth;
    int m_nHeight = kDefaultHeight;
};
