// A small multiple-document program for the frame tests: an application, an MDI main frame with menu,
// toolbar, status bar and outlook bar, and a document template whose document, child frame and view
// log the commands they handle.
#pragma once

#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWndEx.h"
#include "platform/ui/CMDIFrameWndEx.h"
#include "platform/ui/CMFCOutlookBar.h"
#include "platform/ui/CMFCStatusBar.h"
#include "platform/ui/CMFCToolBar.h"
#include "platform/ui/CMFCToolBarsCustomizeDialog.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinAppEx.h"

#include "support/TempFolderFixture.h"

#include <memory>
#include <string>
#include <vector>

class QAction;

namespace frametest {

// Command ids: each names the target that handles it.
constexpr UINT kViewCommand = 40001;
constexpr UINT kDocCommand = 40002;
constexpr UINT kChildCommand = 40003;
constexpr UINT kFrameCommand = 40004;
constexpr UINT kAppCommand = 40005;
constexpr UINT kSharedCommand = 40006; // view and frame
constexpr UINT kUnhandledCommand = 40007;
constexpr UINT kCheckedCommand = 40008; // update handler of the frame: checked, text
constexpr UINT kRangeFirst = 40010;     // range handler of the document
constexpr UINT kRangeLast = 40014;
constexpr UINT kPostingCommand = 40020; // the frame posts kFrameCommand, then logs
constexpr UINT kCustomize = 126;
constexpr UINT kMainResource = 7100;
constexpr UINT kDocResource = 7101;

extern std::vector<std::string> g_log;

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc();
    void Serialize(CArchive& ar) override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    QByteArray m_content;
    bool m_refuseClose = false;
};

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    TestView();
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    int m_updates = 0;

protected:
    void OnDraw(CDC*) override {}
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT character, UINT repeat, UINT flags) override;
};

class TestChild : public CMDIChildWndEx {
    DECLARE_DYNCREATE(TestChild)
public:
    TestChild();
};

class TestMainFrame : public CMDIFrameWndEx {
public:
    TestMainFrame();
    CMFCToolBar m_toolBar;
    CMFCStatusBar m_statusBar;
    CMFCOutlookBar m_outlookBar;
    CWnd m_palette;
    bool m_frameEnabled = true;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam) override;
};

class TestApp : public CWinAppEx {
public:
    TestApp();
    CMultiDocTemplate* m_template = nullptr;
};

// Registers the menus, accelerators, toolbar and strings once.
void RegisterResources();

// A running application with its main frame; each case gets a fresh profile and folder.
class FrameFixture : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    CDocument* Open(const QString& name, const QByteArray& content = "text");
    TestMainFrame* Frame() const { return m_frame; }
    QAction* MenuAction(UINT id) const;
    QAction* ToolAction(UINT id) const;

    std::unique_ptr<TestApp> m_app;
    TestMainFrame* m_frame = nullptr;
};

} // namespace frametest
