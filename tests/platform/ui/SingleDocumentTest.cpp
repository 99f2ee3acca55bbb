/*
 * Runs a single-document application with a small document, a plain frame and a scroll view, and
 * checks how they are wired. SetUp registers menu and strings, then creates the application and
 * gives it the template. A document comes from ProcessShellCommand or from opening a file, and
 * brings the frame and view with it.
 */
#include "PlainFrame.h"

#include "platform/core/CArchive.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CScrollView.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

constexpr UINT kResource = 7200;

class PlainDoc : public CDocument {
    DECLARE_DYNCREATE(PlainDoc)
public:
    void Serialize(CArchive& ar) override
    {
        // Saving leaves this alone, so the value tells which file was last read into the document.
        if (ar.IsLoading())
            loadedFrom = ar.GetFile()->GetFileTitle();
    }
    CString loadedFrom;
};
IMPLEMENT_DYNCREATE(PlainDoc, CDocument)

// A scroll view that keeps the document point of the last click.
class PageView : public CScrollView {
    DECLARE_DYNCREATE(PageView)
public:
    void OnInitialUpdate() override
    {
        // Total, page and line size in this order; the 150 and 20 checked on the scroll bars come
        // from the last two.
        SetScrollSizes(MM_TEXT, CSize(2000, 1500), CSize(200, 150), CSize(20, 15));
        CScrollView::OnInitialUpdate();
    }
    CPoint clicked;

protected:
    void OnDraw(CDC*) override {}
    void OnLButtonDown(UINT, CPoint point) override { clicked = DeviceToDocument(point); }
};
IMPLEMENT_DYNCREATE(PageView, CScrollView)

class SingleDocumentTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        zumo::MenuResource::Register(kResource, {zumo::MenuItemDescription::Popup(
                                                    "&Datei", "&File", {{ID_APP_EXIT, "&Beenden", "E&xit", {}, 0}})});
        // Seven fields parted by line feeds, under the same id as the menu and the template. An
        // empty field keeps its line feed, or those after it would move up one place.
        zumo::StringTable::Add(LANG_ENGLISH, {{kResource, "Jostal\n\nJostal\n\n\nJostal.Document\nJostal.Document"}});
        m_app = std::make_unique<CWinApp>(u"SingleTest");
        m_template = new CSingleDocTemplate(kResource, RUNTIME_CLASS(PlainDoc), RUNTIME_CLASS(PlainFrame),
                                            RUNTIME_CLASS(PageView));
        m_app->AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        // The window goes before the application that points to it; m_pMainWnd is null when no
        // window was made.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        TempFolderFixture::TearDown();
    }
    // Null when there is no main window or it is of another class.
    PlainFrame* Frame() const { return dynamic_cast<PlainFrame*>(m_app->m_pMainWnd); }

    std::unique_ptr<CWinApp> m_app;
    CSingleDocTemplate* m_template = nullptr;
};

TEST_F(SingleDocumentTest, ANewDocumentMakesTheMainFrameWithoutMenuBarAroundItsView)
{
    CCommandLineInfo info;
    ASSERT_TRUE(m_app->ProcessShellCommand(info));
    PlainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    // menuWidget is asked first because QMainWindow::menuBar creates an empty bar when there is
    // none.
    EXPECT_FALSE(frame->MainWindow()->menuWidget() && frame->MainWindow()->menuBar()->actions().size() > 0);
    EXPECT_EQ(frame->GetMenu(), nullptr);
    EXPECT_EQ(frame->GetStyle() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    const Qt::WindowFlags flags = frame->GetWidget()->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    ASSERT_NE(frame->GetActiveView(), nullptr);
    EXPECT_EQ(frame->MainWindow()->centralWidget(), frame->GetActiveView()->GetWidget());
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, CString(u"Jostal - Jostal"));
}

TEST_F(SingleDocumentTest, OpeningAnotherFileReusesTheDocumentAndFrame)
{
    Write("one.job", "1");
    Write("two.job", "2");
    auto* first = dynamic_cast<PlainDoc*>(m_template->OpenDocumentFile(P("one.job")));
    ASSERT_NE(first, nullptr);
    PlainFrame* frame = Frame();
    // Nothing is closed in between: the second call must give back the same document object with
    // new content.
    auto* second = dynamic_cast<PlainDoc*>(m_template->OpenDocumentFile(P("two.job")));
    EXPECT_EQ(second, first);
    EXPECT_EQ(Frame(), frame);
    EXPECT_EQ(second->loadedFrom, CString(u"two"));
    EXPECT_EQ(second->GetPathName(), P("two.job"));
}

TEST_F(SingleDocumentTest, ScrollViewOffsetsMouseCoordinatesByTheScrollPosition)
{
    CCommandLineInfo info;
    ASSERT_TRUE(m_app->ProcessShellCommand(info));
    Frame()->MoveWindow(0, 0, 400, 300);
    // Lets the new size reach the view before scrolling, as the scroll range depends on the
    // viewport.
    zumo::test::ProcessEvents(0);
    auto* view = dynamic_cast<PageView*>(Frame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTotalSize(), CSize(2000, 1500));
    auto* area = qobject_cast<QAbstractScrollArea*>(view->GetWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->pageStep(), 150);
    EXPECT_EQ(area->horizontalScrollBar()->singleStep(), 20);

    view->ScrollToPosition(CPoint(300, 120));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(300, 120));
    // The point is relative to the viewport; adding the scroll position gives 10 + 300 and 20 +
    // 120, thus 310, 140.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &press);
    EXPECT_EQ(view->clicked, CPoint(310, 140));

    // Past the end the position stops at the last page.
    view->ScrollToPosition(CPoint(100000, 100000));
    // The width is read from the viewport, as it may be less than the 400 pixels of the window.
    EXPECT_EQ(view->GetScrollPosition().x, 2000 - area->viewport()->width());
}

} // namespace
