// Page windows: which page a document binds, and what closing its window decides.
#include "VelmoraAppFixture.h"

#include "velmora/app/CVelmoraDoc.h"

#include "velmora/dialogs/CMenuWindowDlg.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using zumo::MessageBoxInterceptor;

// Opens page files as document windows and checks which page of the menu document each one binds
// and what closing a window saves, asks or refuses. SetUp() builds a project with a start page and
// the submenu page PAGE01 in the shared State(), and the documents point at those very page
// objects. Tests open a window with Open(), send WM_CLOSE to the frame found by FrameOf() and then
// run the event queue until ChildCount() shows the result.
class CVelmoraDocTest : public zumo::test::VelmoraAppFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the steps below work through its State() and its
        // path helpers.
        VelmoraAppFixture::SetUp();
        QDir().mkpath(Q("project/RESOURCE"));
        m_root = P("project");
        State().m_strRootFolder = m_root;
        ASSERT_TRUE(State().m_menuDoc.CreateStartPage(m_root));
        ASSERT_NE(State().m_menuDoc.AddSubmenu(m_root, CString(u"PAGE01"), CString()), nullptr);
        // The returned frame is not used; the call is made for its effect, ahead of the first page
        // window.
        Frame();
    }

    // Takes a bare file name inside the project's RESOURCE folder. The result is null when nothing
    // opens and also when the opened document is of another class.
    CVelmoraDoc* Open(const CString& name)
    {
        return dynamic_cast<CVelmoraDoc*>(m_app->OpenDocumentFile(m_root + "\\RESOURCE\\" + name, FALSE));
    }

    static CFrameWnd* FrameOf(CDocument* doc)
    {
        // GetNextView() advances the position, so it needs a variable of its own. Only the first
        // view is looked at; without one the result is null.
        POSITION position = doc->GetFirstViewPosition();
        CView* view = doc->GetNextView(position);
        return view ? view->GetParentFrame() : nullptr;
    }

    std::size_t ChildCount() { return Frame().GetChildFrames().size(); }

    CString m_root;
};

TEST_F(CVelmoraDocTest, APageFileBindsThePageOfItsTitle)
{
    CVelmoraDoc* start = Open("START.MENU");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->IsPageBound());
    EXPECT_EQ(start->GetPage(), &State().m_menuDoc.m_MainPage);

    // The lower-case file name still finds the page PAGE01, so letter case does not matter for the
    // binding.
    CVelmoraDoc* sub = Open("page01.menu");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->IsPageBound());
    EXPECT_EQ(sub->GetPage(), State().m_menuDoc.FindSubmenuPage(CString(u"PAGE01")));

    // The file exists, but the menu document has no page titled OTHER. The window opens all the
    // same, with its document left unbound.
    Write("project/RESOURCE/OTHER.MENU", "x");
    CVelmoraDoc* other = Open("OTHER.MENU");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->IsPageBound());
    EXPECT_EQ(other->GetPage(), nullptr);
}

TEST_F(CVelmoraDocTest, TheStartPageWindowOnlyClosesThroughTheProjectCommand)
{
    CVelmoraDoc* start = Open("START.MENU");
    ASSERT_NE(start, nullptr);
    // No has to come first: it leaves the window open, and the second round closes that same
    // window with Yes.
    for (int answer : {IDNO, IDYES}) {
        MessageBoxInterceptor boxes;
        boxes.Answer(answer);
        FrameOf(start)->SendMessage(WM_CLOSE);
        zumo::test::ProcessEvents(50);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        CString note;
        // The expected wording is fetched from the message table, so the test does not repeat it;
        // the box may hold more text around it.
        ASSERT_TRUE(State().m_messages.GetMessageText(CString(u"NOTE"), 6, note));
        EXPECT_TRUE(boxes.Calls().front().text.toQString().contains(note.toQString()));
        EXPECT_EQ(boxes.Calls().front().Buttons(), (std::vector<int>{IDYES, IDNO}));
        // Yes runs the project's close command, which closes every page window.
        const std::size_t expected = answer == IDYES ? 0u : 1u;
        // After Yes the windows go away through the event queue, hence the wait. After No the
        // count is already 1 and the wait ends at once.
        EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return ChildCount() == expected; }));
    }
}

TEST_F(CVelmoraDocTest, ASubmenuPageWindowSavesItsPageOnCloseOnlyAfterAChange)
{
    CMenuPage* page = State().m_menuDoc.FindSubmenuPage(CString(u"PAGE01"));
    ASSERT_NE(page, nullptr);
    const QString file = Q("project/RESOURCE/PAGE01.MENU");
    // The title in memory is changed in both rounds and only the modified flag differs. That shows
    // the flag decides about saving, not a comparison of the page with its file.
    for (bool changed : {false, true}) {
        CVelmoraDoc* sub = Open("PAGE01.MENU");
        ASSERT_NE(sub, nullptr);
        const QByteArray before = zumo::test::ReadAll(file);
        page->m_strTitle = changed ? CString(u"Changed title") : CString(u"Unsaved title");
        State().SetModified(changed);
        MessageBoxInterceptor boxes;
        FrameOf(sub)->SendMessage(WM_CLOSE);
        EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return ChildCount() == 0; }));
        // Closing a submenu page asks nothing, whether it saves or not.
        EXPECT_TRUE(boxes.Calls().empty());
        const QByteArray after = zumo::test::ReadAll(file);
        // The page file is UTF-16 text behind two leading bytes. These are skipped, and the
        // remaining byte count is halved to get the number of characters.
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(after.constData() + 2), (after.size() - 2) / 2);
        if (changed) {
            EXPECT_TRUE(text.contains("Changed title"));
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(CVelmoraDocTest, ClosingTheProgramAsksToSaveAChangedProject)
{
    CVelmoraDoc* start = Open("START.MENU");
    ASSERT_NE(start, nullptr);
    State().SetModified(true);
    MessageBoxInterceptor boxes;
    boxes.Answer(IDNO);
    // SaveModified() returns true even after No: the answer settles the saving, and the closing
    // goes on. The box offers no Cancel.
    EXPECT_TRUE(start->SaveModified());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls().front().text, LoadString(IDS_SAVE_PROJECT));
    EXPECT_EQ(boxes.Calls().front().Buttons(), (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(State().m_pMainPageDoc, nullptr);
}

TEST_F(CVelmoraDocTest, MenuWindowOfTheStartPageOpensTheMenuWindowDialog)
{
    CVelmoraDoc* start = Open("START.MENU");
    ASSERT_NE(start, nullptr);
    State().m_pMainPage = &State().m_menuDoc.m_MainPage;
    MessageBoxInterceptor boxes;
    // With no script the interceptor cancels the dialog, so the test only proves that it was
    // opened.
    zumo::DialogInterceptor dialogs; // cancelled
    // The command goes to the main frame rather than to the view, so the routing to the page
    // window is covered as well.
    Frame().SendMessage(WM_COMMAND, ID_PAGE_MENU_WINDOW);
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return dialogs.Count() == 1; }));
    EXPECT_EQ(dialogs.Last().dialogId, CMenuWindowDlg::IDD);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(CVelmoraDocTest, ANewSubmenuPageOpensInAWindowAndComesBackAsACurrentDirPath)
{
    CString path;
    ASSERT_EQ(m_app->CreateSubmenuPage(CString(u"PAGE02"), CString(u"START"), path), 1);
    // The path comes back with the %CURRENTDIR% placeholder in place of the project's real folder.
    EXPECT_EQ(path, CString(u"%CURRENTDIR%\\RESOURCE\\PAGE02.MENU"));
    CMenuPage* page = State().m_menuDoc.FindSubmenuPage(CString(u"PAGE02"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_strCallingPageName, CString(u"START"));
    ASSERT_EQ(ChildCount(), 1u);
    auto* doc = dynamic_cast<CVelmoraDoc*>(Frame().GetChildFrames().front()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPage(), page);

    // A page the menu document refuses (at its page limit) opens nothing.
    State().m_menuDoc.m_nMaxSubmenus = 2;
    MessageBoxInterceptor boxes;
    // PAGE01 and PAGE02 already fill the limit of 2. The refusal returns 0, shows one message and
    // empties `path`, which still held the path of PAGE02 from the first call.
    EXPECT_EQ(m_app->CreateSubmenuPage(CString(u"PAGE03"), CString(u"START"), path), 0);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(ChildCount(), 1u);
}

} // namespace
