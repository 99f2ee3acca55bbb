/*
 * Builds a running multiple-document program for each test and takes it down again. The
 * constructors of the document, view, child frame, main frame and application install handlers
 * that write to the shared g_log, which shows afterwards who took a command and in what order. The
 * menus, toolbar and strings are registered once per process, before the first template or frame
 * looks them up. Start-up goes from profile to recent files, template and main frame; the end runs
 * the other way, with the application released last. Two lookups find the Qt action behind a
 * command id, so that tests can trigger or inspect it.
 */
#include "FrameFixture.h"

#include "platform/core/CArchive.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/ToolBarResource.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace frametest {

// Global because documents, views and child frames are created through their runtime classes with
// a default constructor, which leaves no way to hand them a log. SetUp clears it for each case.
std::vector<std::string> g_log;

IMPLEMENT_DYNCREATE(TestDoc, CDocument)
IMPLEMENT_DYNCREATE(TestView, CView)
IMPLEMENT_DYNCREATE(TestChild, CMDIChildWndEx)

TestDoc::TestDoc()
{
    AddCommandHandler(kDocCommand, [] { g_log.push_back("doc"); });
    // The id is logged as well, so a test sees that the range handler received the right one:
    // 40012 gives "doc 40012".
    AddCommandRangeHandler(kRangeFirst, kRangeLast, [](UINT id) { g_log.push_back("doc " + std::to_string(id)); });
}

void TestDoc::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        // The buffer first gets the full length of the file and is then cut to the number of bytes
        // really read, so a short read leaves no filler at the end.
        m_content.resize(static_cast<qsizetype>(ar.GetFile()->GetLength()));
        m_content.resize(ar.Read(m_content.data(), static_cast<UINT>(m_content.size())));
    } else {
        ar.Write(m_content.constData(), static_cast<UINT>(m_content.size()));
    }
}

BOOL TestDoc::CanCloseFrame(CFrameWnd* frame)
{
    return m_refuseClose ? FALSE : CDocument::CanCloseFrame(frame);
}

TestView::TestView()
{
    AddCommandHandler(kViewCommand, [] { g_log.push_back("view"); });
    AddCommandHandler(kSharedCommand, [] { g_log.push_back("view shared"); });
    AddCommandHandler(ID_EDIT_COPY, [] { g_log.push_back("copy"); });
    AddCommandHandler(ID_EDIT_CUT, [] { g_log.push_back("cut"); });
    AddCommandHandler(ID_EDIT_PASTE, [] { g_log.push_back("paste"); });
}

void TestView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    ++m_updates;
    CView::OnUpdate(sender, hint, hintObject);
}

void TestView::OnKeyDown(UINT key, UINT, UINT)
{
    g_log.push_back("keydown " + std::to_string(key));
}

void TestView::OnChar(UINT character, UINT, UINT)
{
    g_log.push_back("char " + std::to_string(character));
}

TestChild::TestChild()
{
    AddCommandHandler(kChildCommand, [] { g_log.push_back("child"); });
}

TestMainFrame::TestMainFrame()
{
    AddCommandHandler(kFrameCommand, [] { g_log.push_back("frame"); });
    AddCommandHandler(kSharedCommand, [] { g_log.push_back("frame shared"); });
    // The flag is read whenever the update runs. A test that changes it sees no effect until the
    // next update of the menu or toolbar.
    AddUpdateHandler(kFrameCommand, [this](CCmdUI* ui) { ui->Enable(m_frameEnabled); });
    AddUpdateHandler(kCheckedCommand, [](CCmdUI* ui) {
        ui->SetCheck(1);
        ui->SetText(u"Checked now");
    });
    // Does nothing, but has to exist: a command without a handler is greyed, and the update
    // handler above never calls Enable.
    AddCommandHandler(kCheckedCommand, [] {});
    // The posted command waits in the queue until this handler has returned, so "posting done" is
    // logged before "frame".
    AddCommandHandler(kPostingCommand, [this] {
        g_log.push_back("posting");
        PostMessage(WM_COMMAND, kFrameCommand, 0);
        g_log.push_back("posting done");
    });
    AddCommandHandler(kCustomize, [this] {
        CMFCToolBarsCustomizeDialog dialog(this, &m_toolBar);
        dialog.DoModal();
    });
}

// A return of -1 makes the creation of the frame fail, so a bar that can't be made shows up in
// SetUp. The outlook bar must exist before the palette, which is created as its child and then
// added to it as a page.
int TestMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CMDIFrameWndEx::OnCreate(cs) == -1)
        return -1;
    CMDITabInfo tabs;
    tabs.m_bActiveTabCloseButton = TRUE;
    EnableMDITabbedGroups(TRUE, tabs);
    if (!m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(kMainResource))
        return -1;
    m_toolBar.EnableCustomizeButton(TRUE, kCustomize, u"Customize...");
    static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 2))
        return -1;
    m_statusBar.SetPaneWidth(1, 350);
    if (!m_outlookBar.Create(u"Shortcuts", this, CRect(0, 0, 250, 32000), TRUE, 185, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        return -1;
    if (!m_palette.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_outlookBar, 1201))
        return -1;
    m_outlookBar.GetUnderlyingWindow()->AddControl(&m_palette, u"Menu Objects.", 3, TRUE, 7);
    EnableWindowsDialog(131, u"&Windows...", TRUE);
    return 0;
}

// The result is the address of the new toolbar carried as a number, or 0 when none was made. The
// button is added so that user toolbars can open the customisation like the built-in one.
LRESULT TestMainFrame::OnToolbarCreateNew(WPARAM wParam, LPARAM lParam)
{
    const LRESULT made = CMDIFrameWndEx::OnToolbarCreateNew(wParam, lParam);
    if (made)
        reinterpret_cast<CMFCToolBar*>(made)->EnableCustomizeButton(TRUE, kCustomize, u"Customize...");
    return made;
}

TestApp::TestApp() : CWinAppEx(u"FrameTest")
{
    AddCommandHandler(kAppCommand, [] { g_log.push_back("app"); });
    AddCommandHandler(kSharedCommand + 100, [] { g_log.push_back("app only"); });
}

void RegisterResources()
{
    // The initialiser of a local static runs once per process, so later calls from SetUp register
    // nothing a second time.
    static const bool done = [] {
        using zumo::MenuItemDescription;
        auto item = [](UINT id, const char* de, const char* en) { return MenuItemDescription{id, de, en, {}, 0}; };
        const MenuItemDescription file = MenuItemDescription::Popup(
            "&Datei", "&File",
            {item(ID_FILE_NEW, "&Neu", "&New"), item(ID_FILE_MRU_FILE1, "Letzte Datei", "Recent File"),
             MenuItemDescription::Separator(), item(ID_APP_EXIT, "&Beenden", "E&xit")});
        const MenuItemDescription commands = MenuItemDescription::Popup(
            "&Befehle", "&Commands",
            {item(kViewCommand, "&Ansicht", "&View"), item(kFrameCommand, "&Rahmen", "&Frame"),
             item(kUnhandledCommand, "&Nichts", "&Nothing"), item(kCheckedCommand, "&Haken", "&Check"),
             item(kAppCommand, "A&nwendung", "A&pplication")});
        zumo::MenuResource::Register(kMainResource, {file});
        // The command items exist just in the document menu, so a test that looks for them has to
        // open a document first. The commands are popup 1, after the file popup at 0.
        zumo::MenuResource::Register(kDocResource, {file, commands});
        zumo::MenuResource::RegisterAccelerators(kDocResource, zumo::StandardEditAccelerators());
        zumo::ToolBarResource bar;
        bar.id = kMainResource;
        bar.commands = {kViewCommand, kFrameCommand, 0, kUnhandledCommand, kCheckedCommand};
        // Four pictures for five entries: the 0 in the list is a separator and takes none, so the
        // strip is 4 * 16 = 64 pixels wide.
        bar.pictures = QImage(16 * 4, 15, QImage::Format_ARGB32);
        bar.pictures.fill(Qt::blue);
        zumo::ToolBarResource::Register(bar);
        zumo::StringTable::Add(LANG_ENGLISH,
                               {{kMainResource, "Frame Test"},
                                {kDocResource, "\nPage\nPage\nPages (*.page)\n.page\nPage.Document\nPage"}});
        return true;
    }();
    (void)done;
}

void FrameFixture::SetUp()
{
    TempFolderFixture::SetUp();
    RegisterResources();
    g_log.clear();
    m_app = std::make_unique<TestApp>();
    m_app->SetRegistryKey(u"ZU-MO");
    // The profile lives as long as the test program: each case starts without the earlier ones' values.
    for (const char16_t* section : {u"Recent File List", u"Toolbars", u"Workspace"})
        m_app->WriteProfileString(section, nullptr, nullptr);
    // Runs after the sections were emptied, so the list of at most four files starts empty.
    m_app->LoadStdProfileSettings(4);
    m_app->m_template =
        new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    m_app->AddDocTemplate(m_app->m_template);
    m_frame = new TestMainFrame;
    ASSERT_TRUE(m_frame->LoadFrame(kMainResource));
    m_app->m_pMainWnd = m_frame;
    m_frame->ShowWindow(SW_SHOW);
}

void FrameFixture::TearDown()
{
    // A test may have closed the main window itself, which leaves the pointer null. It is checked
    // again after the documents are closed, before the frame is destroyed.
    if (m_app && m_app->m_pMainWnd) {
        m_app->CloseAllDocuments(TRUE);
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
    }
    m_app.reset();
    TempFolderFixture::TearDown();
}

// Writes the file, replacing one of the same name, and opens it through the application, so it
// also enters the recent file list.
CDocument* FrameFixture::Open(const QString& name, const QByteArray& content)
{
    Write(name, content);
    return m_app->OpenDocumentFile(P(name));
}

namespace {

// Gives the first match or null. An action without the property reads as 0, so the id asked for
// must not be 0.
QAction* FindAction(const QList<QAction*>& actions, UINT id)
{
    for (QAction* action : actions)
        if (action->property("zumoCommand").toUInt() == id)
            return action;
    return nullptr;
}

} // namespace

QAction* FrameFixture::MenuAction(UINT id) const
{
    // The search goes down into the popups, whereas the toolbar lookup below sees just the
    // toolbar's own actions.
    return FindAction(m_frame->MainWindow()->menuBar()->findChildren<QAction*>(), id);
}

QAction* FrameFixture::ToolAction(UINT id) const
{
    return FindAction(m_frame->m_toolBar.ToolBarWidget()->actions(), id);
}

} // namespace frametest
