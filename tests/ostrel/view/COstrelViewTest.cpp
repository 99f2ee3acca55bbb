// The help view in a frame of its own: the initial update, the show commands, history, the home
// page, and what it tells the contents tree after each page.
#include "FakeHelpTree.h"

#include "ostrel/COstrelView.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/HtmlFindDialog.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/PopupMenuInterceptor.h"

#include "support/PdfPages.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace zumo::test {
namespace {

// Gives the view its trees and settings in place of the real main frame, and notes the requests it
// makes. The view reaches all of this through its frame, so the class is both the window and the
// HelpViewPanes interface.
class ViewFrame : public CFrameWnd, public HelpViewPanes {
public:
    explicit ViewFrame(HelpSettings& settings) : m_settings(settings) {}

    HelpSettings& GetHelpSettings() override { return m_settings; }
    HelpTree* GetContentsTree() override { return &contents; }
    HelpTree* GetFavouritesTree() override { return &favourites; }
    HelpTree* GetResultsTree() override { return &results; }
    // The item and the flag are set before SendMessage, because the show command runs to its end
    // inside that call and the view reads both. With nothing selected (-1) the search starts at
    // item 0; after the last page nothing is sent.
    void SelectNextPage() override
    {
        // As the contents pane does: select the next page item and set the navigation flag.
        for (std::size_t i = static_cast<std::size_t>(contents.selected + 1); i < contents.items.size(); ++i)
            if (!contents.items[i].page.IsEmpty()) {
                contents.selected = static_cast<int>(i);
                contents.navigation = true;
                SendMessage(WM_COMMAND, COstrelView::ID_SHOW_CONTENTS, 0);
                return;
            }
    }
    void SelectPreviousPage() override { ++previousCalls; }
    void SetResultsTitle(const CString& title) override { resultsTitle = title; }
    // Two entries, so index 1 in the favourites tree is "page2.htm".
    void LoadFavourites(CTextList& list) override
    {
        list.AddLine("Favourites\\*?index.htm");
        list.AddLine("Fav?page2.htm");
    }
    CString GetRequestedPage() override { return requestedPage; }
    // Requests are added to one text, so a comparison shows their order as well as their number.
    void ExportFileList() override { calls += "314;"; }
    void SaveConfigurationDump() override { calls += "316;"; }

    // Held by reference: a test can change its settings after the frame is open and the view sees
    // the change at its next command. The settings must outlive the frame.
    HelpSettings& m_settings;
    FakeHelpTree contents;
    FakeHelpTree favourites;
    FakeHelpTree results;
    CString resultsTitle;
    CString requestedPage;
    CString calls;
    int previousCalls = 0;
};

class COstrelViewTest : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // The anchor "s2" is the target for the test that starts with a fragment.
        Touch("work/index.htm", "<html><head><title>Start</title></head><body><a name=\"s2\">x</a></body></html>");
        Touch("work/page2.htm", "<html><head><title>Second</title></head><body>2</body></html>");
        Touch("work/Public/guide.htm", "<html><head><title>Guide</title></head><body>g</body></html>");
        settings.workingFolder = P("work");
        settings.startPage = P("work/index.htm");
        settings.defaultTopic = "index.htm";
        settings.titleOption = "My Help";
        // "page2.htm" appears at items 1 and 3, so tests can tell a selection by page, which takes
        // the first, from one that a command has set. "Public\guide.htm" uses a backslash, as
        // contents lists do, and has to become a path on disk.
        for (const char* line :
             {"My Help\\*?index.htm", "Second?page2.htm", "Guide?Public\\guide.htm", "Second again?page2.htm"})
            settings.contentsList.AddLine(line);
    }
    void TearDown() override
    {
        // The frame takes its document with it.
        if (frame)
            frame->DestroyWindow();
        TempFolderFixture::TearDown();
    }
    // Document and frame are created on the heap and end with the frame's window, so nothing here
    // deletes them. The context tells the frame which view class to create for which document. The
    // initial update runs before this returns, so settings for the start have to be made before
    // the call. Events that the start page sends later are still waiting afterwards.
    COstrelView* Open()
    {
        document = new CDocument;
        frame = new ViewFrame(settings);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(COstrelView);
        context.m_pCurrentDoc = document;
        if (!frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context))
            return nullptr;
        frame->InitialUpdateFrame(document, TRUE);
        return dynamic_cast<COstrelView*>(frame->GetActiveView());
    }
    // The command, then the page's document-complete event that follows it.
    void Command(UINT id)
    {
        frame->SendMessage(WM_COMMAND, id, 0);
        ProcessEvents(5);
    }
    // Gives the address of the page shown, or an empty text if no view is active.
    CString Shown() const
    {
        return frame->GetActiveView() ? dynamic_cast<COstrelView*>(frame->GetActiveView())->GetLocationURL()
                                      : CString();
    }
    CString Work(const char* page) const { return CString(Q("work/") + page); }

    HelpSettings settings;
    CDocument* document = nullptr;
    ViewFrame* frame = nullptr;
    // Web addresses go to the desktop: recorded, never started.
    launch::ScopedLaunchRecorder launches;
};

TEST_F(COstrelViewTest, InitialUpdateFillsThePanesShowsTheStartPageAndSelectsItsContentsItem)
{
    // The view reads the fragment during the initial update, so it has to be set before Open.
    settings.fragment = "#s2";
    COstrelView* view = Open();
    ASSERT_NE(view, nullptr);
    ProcessEvents(5);
    EXPECT_FALSE(view->IsInitialising());
    // The page without the fragment selects its contents item.
    EXPECT_EQ(frame->contents.selected, 0);
    EXPECT_EQ(frame->contents.items.size(), 4u);
    EXPECT_EQ(frame->favourites.items.size(), 2u);
    EXPECT_EQ(frame->resultsTitle, CString("My Help"));
    EXPECT_EQ(document->GetTitle(), CString("My Help"));
    // The existing start page with the fragment of the command line, "#" included.
    EXPECT_EQ(view->GetLocationURL(), Work("index.htm#s2"));
    EXPECT_TRUE(frame->calls.IsEmpty());
}

TEST_F(COstrelViewTest, AStartPageThatIsMissingShowsABlankPageAndAnAddressGoesUnchanged)
{
    const struct {
        const char* startPage;
        const char* shown;
    } cases[] = {
        {"missing", "about:blank"},
        {"", "about:blank"},
        {"https://help.example/start.htm", "https://help.example/start.htm"},
        {"http://help.example/start.htm", "http://help.example/start.htm"},
    };
    for (const auto& c : cases) {
        // "missing" is only a label in the table; it becomes a path in the working folder at which
        // no file exists.
        settings.startPage = CString(c.startPage) == "missing" ? Work("missing.htm") : CString(c.startPage);
        COstrelView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetLocationURL(), CString(c.shown)) << c.startPage;
        frame->DestroyWindow();
        // TearDown destroys any frame still set, so the pointer is cleared to keep it from
        // destroying this one twice.
        frame = nullptr;
    }
}

// Each tree has its own show command, which takes the page of that tree's selected item. Relative
// pages are looked up in the working folder, while a web address is used as it is. After a page is
// shown, the contents tree is searched for it, whichever tree it came from.
TEST_F(COstrelViewTest, ShowCommandsNavigateToTheSelectedTargetOfTheirTree)
{
    ASSERT_NE(Open(), nullptr);
    frame->favourites.selected = 1;
    Command(COstrelView::ID_SHOW_FAVOURITE);
    EXPECT_EQ(Shown(), Work("page2.htm"));
    // The contents item of the shown page is selected: the first with that page.
    EXPECT_EQ(frame->contents.selected, 1);

    frame->results.items = {{"Header", ""}, {"Web", "https://www.example.org/x.htm"}, {"Guide", "Public\\guide.htm"}};
    frame->results.selected = 2;
    Command(COstrelView::ID_SHOW_RESULT);
    EXPECT_EQ(Shown(), Work("Public/guide.htm"));
    EXPECT_EQ(frame->contents.selected, 2);
    frame->results.selected = 1;
    Command(COstrelView::ID_SHOW_RESULT);
    EXPECT_EQ(Shown(), CString("https://www.example.org/x.htm"));

    // Nothing selected, a folder item, or no working folder: nothing happens.
    frame->results.selected = 0;
    Command(COstrelView::ID_SHOW_RESULT);
    frame->contents.selected = -1;
    Command(COstrelView::ID_SHOW_CONTENTS);
    settings.workingFolder.Empty();
    frame->favourites.selected = 1;
    Command(COstrelView::ID_SHOW_FAVOURITE);
    EXPECT_EQ(Shown(), CString("https://www.example.org/x.htm"));
}

// The pages are visited as index, guide, index, news, index. Back and forward only move within
// that sequence, while the home command adds a new visit. That is why Forward after the last Back
// finds "index.htm" again.
TEST_F(COstrelViewTest, HistoryHomeAndTheRequestedPage)
{
    ASSERT_NE(Open(), nullptr);
    frame->requestedPage = "Public\\guide.htm";
    Command(COstrelView::ID_SHOW_REQUESTED);
    EXPECT_EQ(Shown(), Work("Public/guide.htm"));
    Command(COstrelView::ID_BACK);
    EXPECT_EQ(Shown(), Work("index.htm"));
    // The page without the fragment selects its contents item.
    EXPECT_EQ(frame->contents.selected, 0);
    Command(COstrelView::ID_FORWARD);
    EXPECT_EQ(Shown(), Work("Public/guide.htm"));
    Command(COstrelView::ID_FORWARD); // nothing ahead
    EXPECT_EQ(Shown(), Work("Public/guide.htm"));

    Command(COstrelView::ID_HOME);
    EXPECT_EQ(Shown(), Work("index.htm"));

    // A web address in the history is handed to the desktop once, when it is first shown.
    frame->favourites.items = {{"Web", "http://help.example/news.htm"}};
    frame->favourites.selected = 0;
    Command(COstrelView::ID_SHOW_FAVOURITE);
    EXPECT_EQ(Shown(), CString("http://help.example/news.htm"));
    // Home leaves the web address and Back returns to it, so a second hand-over to the desktop
    // would show up as a second record.
    Command(COstrelView::ID_HOME);
    Command(COstrelView::ID_BACK);
    EXPECT_EQ(Shown(), CString("http://help.example/news.htm"));
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, CString("http://help.example/news.htm"));
    Command(COstrelView::ID_FORWARD);
    EXPECT_EQ(Shown(), Work("index.htm"));

    // Without a default topic the home command does nothing.
    settings.defaultTopic.Empty();
    Command(COstrelView::ID_BACK);
    Command(COstrelView::ID_HOME);
    EXPECT_EQ(Shown(), CString("http://help.example/news.htm"));
}

TEST_F(COstrelViewTest, AfterTheNextPageCommandTheSelectionStaysOnTheItemItSelected)
{
    ASSERT_NE(Open(), nullptr);
    // If this event were still waiting, it would arrive during the next command and move the
    // selection back to item 0.
    ProcessEvents(5); // the start page's document-complete event
    // The search for the next page starts behind item 2 and finds item 3, "Second again".
    frame->contents.selected = 2;
    Command(COstrelView::ID_NEXT_PAGE);
    // "Second again" has the page of "Second", which comes first; the selection stays where the
    // command put it and the flag is cleared.
    EXPECT_EQ(Shown(), Work("page2.htm"));
    EXPECT_EQ(frame->contents.selected, 3);
    EXPECT_FALSE(frame->contents.navigation);
    Command(COstrelView::ID_PREVIOUS_PAGE);
    EXPECT_EQ(frame->previousCalls, 1);
}

// The requests are only queued during the update, so nothing has been called when Open returns.
// The file list comes before the configuration dump.
TEST_F(COstrelViewTest, RequestedOutputsRunAfterTheUpdateInOrder)
{
    settings.fileListRequest = true;
    settings.configurationRequest = true;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(frame->calls.IsEmpty());
    ProcessEventsUntil([&] { return frame->calls == "314;316;"; });
    EXPECT_EQ(frame->calls, CString("314;316;"));
}

// The view is still created, but the trees stay empty and no page is loaded. The message arrives
// through the event loop after Open has returned, so the interceptor must already be in place by
// then. The language is set to German to fix the text being compared.
TEST_F(COstrelViewTest, AProtectedContainerWithoutItsPasswordFillsNothingAndEndsTheProgram)
{
    settings.isProtected = true;
    settings.uiLanguageText = "GERMAN";
    MessageBoxInterceptor boxes;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(frame->contents.items.empty());
    EXPECT_TRUE(Shown().IsEmpty());
    ProcessEventsUntil([&] { return boxes.Count() == 1; });
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Calls()[0].text,
              CString("Das Passwort wurde nicht korrekt eingegeben,\ndas Programm wird daher beendet"));
}

TEST_F(COstrelViewTest, TheFindCommandSelectsTheTextOnThePageAndGoesRound)
{
    Touch("work/find.htm", "<html><body><p>Alpha beta</p><p>BETA gamma</p></body></html>");
    settings.startPage = P("work/find.htm");
    COstrelView* view = Open();
    ASSERT_NE(view, nullptr);
    DialogInterceptor dialogs;
    MessageBoxInterceptor boxes;
    // The dialog runs inside the command, so its steps are scripted beforehand. With the case
    // option set, "beta" occurs once, and the second press has to come round to the same place
    // without reporting a failure.
    dialogs.Script(IDD_HTML_FIND)
        .Set(IDC_HTML_FIND_TEXT, "beta")
        .Set(IDC_HTML_FIND_CASE, "1")
        .Press(IDC_HTML_FIND_NEXT)
        .Press(IDC_HTML_FIND_NEXT) // round the page to the same one: "BETA" does not match the case
        .Press(IDCANCEL);
    Command(COstrelView::ID_FIND_ON_PAGE);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_TRUE(dialogs.Last().error.IsEmpty()) << dialogs.Last().error.toStdString();
    EXPECT_EQ(view->GetSelectedText(), CString("beta"));
    EXPECT_EQ(boxes.Count(), 0);

    // Without regard to case, the search goes on from the selected "beta" and finds "BETA" in the
    // next paragraph.
    EXPECT_TRUE(view->FindText("beta", FALSE, TRUE));
    EXPECT_EQ(view->GetSelectedText(), CString("BETA"));
    EXPECT_FALSE(view->FindText("delta", FALSE, TRUE));
    EXPECT_EQ(view->GetSelectedText(), CString("BETA")); // a failed search keeps the selection

    dialogs.Script(IDD_HTML_FIND).Set(IDC_HTML_FIND_TEXT, "delta").Press(IDC_HTML_FIND_NEXT).Press(IDCANCEL);
    Command(COstrelView::ID_FIND_ON_PAGE);
    // A text that is not on the page brings up one message, unlike the search that merely came
    // round.
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(COstrelViewTest, PrintAndPreviewWriteTheShownPage)
{
    QByteArray page("<html><head><title>Long</title></head><body>");
    // Enough paragraphs to need more than one printed page, which the page count below relies on.
    for (int i = 0; i < 300; ++i)
        page += "<p>Line " + QByteArray::number(i) + " of the help page</p>";
    Touch("work/long.htm", page + "</body></html>");
    settings.startPage = P("work/long.htm");
    // Sends printed output to a PDF file instead of a printer for as long as this object lives.
    ScopedEnv printTo(kPrintToVariable, Q("pages.pdf"));
    ASSERT_NE(Open(), nullptr);
    ProcessEvents(5);

    for (UINT command : {COstrelView::ID_FILE_PRINT, COstrelView::ID_FILE_PRINT_PREVIEW}) {
        SCOPED_TRACE(command);
        // Without removing the file, the preview could pass on the pages that printing left
        // behind.
        QFile::remove(Q("pages.pdf"));
        Command(command);
        const QByteArray pdf = ReadAll(Q("pages.pdf"));
        ASSERT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_GT(PdfPageCount(pdf), 1);
    }
}

// The menu shows the entries inside the "Edit" popup, not the popup heading itself, so three ids
// are expected. The resource is registered first because the view looks it up by its id. The
// answer 0 matches none of the entries, so no edit command runs.
TEST_F(COstrelViewTest, TheContextMenuIsTheEditMenu)
{
    MenuResource::Register(COstrelView::IDR_EDIT_MENU,
                           {MenuItemDescription::Popup("Bearbeiten", "Edit",
                                                       {{ID_EDIT_CUT, "Ausschneiden", "Cut", {}, 0},
                                                        {ID_EDIT_COPY, "Kopieren", "Copy", {}, 0},
                                                        {ID_EDIT_PASTE, "Einfügen", "Paste", {}, 0}})});
    COstrelView* view = Open();
    ASSERT_NE(view, nullptr);
    PopupMenuInterceptor menus;
    menus.Answer(0);
    view->ShowContextMenu(CPoint(5, 5));
    ASSERT_EQ(menus.Count(), 1);
    std::vector<UINT> ids;
    for (const PopupMenuItemRecord& item : menus.Calls()[0].items)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<UINT>{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}));
}

// The browser's own context menu (as a press of the right button asks for it on this desktop) is
// not shown beside the view's menu.
TEST_F(COstrelViewTest, TheBrowsersOwnContextMenuIsNotShown)
{
    COstrelView* view = Open();
    ASSERT_NE(view, nullptr);
    auto* area = qobject_cast<QAbstractScrollArea*>(view->GetWidget());
    ASSERT_NE(area, nullptr);
    // A scroll area receives its mouse and context menu events at the viewport, so the request is
    // sent there, with a global position that matches the local one.
    QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(5, 5), area->viewport()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(area->viewport(), &ask);
    // Leaves time for a menu that would open only after the event has been handled.
    ProcessEvents(50);
    // A popup menu is a window of its own and not a child of the view, so the search goes through
    // the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(widget) && widget->isVisible()) << "a menu is shown";
}

} // namespace
} // namespace zumo::test
