/*
 * Checks CWndPageWindow against real windows. A message sent through the page reaches the window
 * procedure and is answered before the send returns, mouse capture is given up only while the
 * page's own window holds it, and a page built without a window takes requests without effect. The
 * first test uses a CWnd subclass that stores what it receives, so the assertions can look at it
 * after the call.
 */
#include "velmora/model/CWndPageWindow.h"

#include "velmora/model/UIObjNotify.h"

#include "platform/ui/CWnd.h"

#include <gtest/gtest.h>

namespace {

// A page window that answers the objects' private message.
class NotifiedWnd : public CWnd {
public:
    int code = 0;
    WPARAM sender = 0;
    CString text;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_UIOBJ_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        const UIOBJ_NOTIFYBLOCK* block = FromLParam(lParam);
        sender = wParam;
        code = block->code;
        // Copies the characters, because pszText points into the sender's string and is only
        // borrowed for the time of the send.
        text = CString(block->pszText);
        // Any value but 0 would do: a page without a window answers 0, so 7 shows that the
        // window's own result came back.
        return 7;
    }
};

TEST(CWndPageWindowTest, DeliversMessagesAtOnceWithTheirBlock)
{
    NotifiedWnd wnd;
    ASSERT_TRUE(wnd.Create(CString(), u"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CWndPageWindow page(&wnd);

    const CString tooltip("Opens the manual");
    UIOBJ_NOTIFYBLOCK block;
    block.idFrom = 5003;
    block.code = UIN_MOUSEENTER;
    block.pszText = tooltip.GetString();
    EXPECT_EQ(page.SendPageMessage(WM_UIOBJ_NOTIFY, 5003, ToLParam(block)), 7);
    EXPECT_EQ(wnd.sender, 5003u);
    EXPECT_EQ(wnd.code, UIN_MOUSEENTER);
    EXPECT_EQ(wnd.text, tooltip);
    EXPECT_EQ(page.GetPageWnd(), &wnd);
    wnd.DestroyWindow();
}

TEST(CWndPageWindowTest, ReleasesOnlyItsOwnCapture)
{
    CWnd pageWnd, otherWnd;
    ASSERT_TRUE(pageWnd.Create(CString(), u"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(otherWnd.Create(CString(), u"other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    CWndPageWindow page(&pageWnd);

    page.CapturePageMouse();
    EXPECT_EQ(CWnd::GetCapture(), &pageWnd);
    page.ReleasePageMouse();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    otherWnd.SetCapture();
    page.ReleasePageMouse();
    EXPECT_EQ(CWnd::GetCapture(), &otherWnd);
    // Ends the other window's capture by hand, because page has just declined to and the next test
    // expects no capture at all.
    ReleaseCapture();
    pageWnd.DestroyWindow();
    otherWnd.DestroyWindow();
}

TEST(CWndPageWindowTest, WithoutAWindowNothingHappens)
{
    CWndPageWindow page;
    page.InvalidatePageRect(CRect(0, 0, 10, 10), true);
    page.InvalidatePage(true);
    page.UpdatePage();
    page.CapturePageMouse();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(page.SendPageMessage(WM_COMMAND, 5000, 0), 0);
    EXPECT_FALSE(page.IsPageEditMode());
    // Edit mode is kept by the page itself, so it can be switched without a window.
    page.SetEditMode(true);
    EXPECT_TRUE(page.IsPageEditMode());
}

} // namespace
