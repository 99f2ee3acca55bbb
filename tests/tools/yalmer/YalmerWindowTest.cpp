// The web message tool in process: a start with SAVE saves and announces the page and ends without a
// window; with KEYS it shows the first message whose picture downloads, in a window of the picture's
// size, and a click opens its web link and ends it.
#include "SoftwareInfoServer.h"

#include "tools/yalmer/CYalmerApp.h"
#include "tools/yalmer/CYalmerView.h"
#include "tools/yalmer/YalmerTexts.h"

#include "companions/shared/CAboutDlg.h"
#include "foundation/TextFiles.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/ProcessBus.h"
#include "platform/ui/StringTable.h"

#include "support/BusRecorder.h"
#include "support/DialogGeometry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the tool inside the test process, with a bus folder and an information server of its own.
// Start builds the application and calls InitInstance without a message loop, so the tests pump
// events themselves. End takes down the window and then the application, and a test may call it
// between two starts.
class YalmerApp : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        // The base class comes first because the bus folder lies in its temporary folder.
        TempFolderFixture::SetUp();
        // Must be set before an application starts, so that its announcements go to this test's
        // folder and not to other running programs.
        m_bus = std::make_unique<zumo::test::ScopedEnv>("ZUMO_BUS_DIR", Q("bus"));
        m_server = yalmer::test::StartSoftwareInfoServer();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the application ends while its server and bus folder are still
        // there, and the temporary folder goes last.
        End();
        m_server.reset();
        m_bus.reset();
        TempFolderFixture::TearDown();
    }
    // InitInstance with these arguments (the test program's own arguments name no switch of Yalmer).
    BOOL Start(std::vector<CString> arguments)
    {
        // The address is asked for at each start, so a test may put another server into m_server
        // between two starts.
        arguments.insert(arguments.begin(), CString(u"/SERVER=") + CString(m_server->Url("")));
        m_app = std::make_unique<CYalmerApp>();
        // The arguments go straight into the application's own command line object, which must be
        // filled before InitInstance uses it.
        ParseCommandLine(m_app->m_cmdInfo, arguments);
        return m_app->InitInstance();
    }
    void End()
    {
        // After a click the window is already gone and m_pMainWnd is null, so the application
        // alone is released. A second End finds no application and does nothing.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }
    CYalmerView* View() const
    {
        // A dynamic_cast of a null pointer gives null, so a missing application, a missing window
        // and a window of another type all end in a null view.
        auto* frame = m_app ? dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd) : nullptr;
        return frame ? dynamic_cast<CYalmerView*>(frame->GetActiveView()) : nullptr;
    }
    // Needs a started application: m_app is used without a check, so this must not be called after
    // End.
    bool Visible() const { return m_app->m_pMainWnd && m_app->m_pMainWnd->GetWidget()->isVisible(); }

    std::unique_ptr<zumo::test::ScopedEnv> m_bus;
    std::unique_ptr<zumo::test::LocalHttpServer> m_server;
    std::unique_ptr<CYalmerApp> m_app;
};

TEST_F(YalmerApp, ASaveStartWritesAndAnnouncesThePageAndShowsNoWindow)
{
    // Opened before the start, so that a message sent during InitInstance is not missed.
    zumo::test::BusRecorder answers(zumo::bus::BusFolder());
    // FALSE is the expected result of a successful save too: no window is left that would need a
    // message loop.
    EXPECT_FALSE(Start({CString(u"/LANG=DE"), CString(u"/SAVE=") + P("zumo-swinfo1.tmp")}));
    EXPECT_FALSE(Visible());
    CString text;
    ASSERT_TRUE(ScrambledTextReader(P("zumo-swinfo1.tmp"), text));
    EXPECT_TRUE(text.toQString().contains("<VERSION> 20501 </VERSION>"));
    // The announcement does not have to be there when InitInstance returns, so the test waits up
    // to five seconds for it.
    ASSERT_TRUE(answers.WaitFor(1, 5000));
    EXPECT_EQ(answers.Messages()[0].name, "ZUMO-SWINFO_XML_READY");
    // wParam carries the version of the page as a number: " 20501 " becomes 20501.
    EXPECT_EQ(answers.Messages()[0].wParam, 20501u);
    EXPECT_EQ(answers.Messages()[0].lParam, 0);
}

TEST_F(YalmerApp, NothingIsAnnouncedWhenTheFileCannotBeWrittenOrThePageIsMissing)
{
    zumo::test::BusRecorder answers(zumo::bus::BusFolder());
    EXPECT_FALSE(Start({CString(u"/SAVE=") + P("missing/zumo-swinfo1.tmp")}));
    // Ends the first start before its server is replaced by one that answers 404 to everything.
    End();
    m_server = std::make_unique<zumo::test::LocalHttpServer>(
        [](const QByteArray&) { return zumo::test::LocalHttpServer::Answer(404, "no"); });
    EXPECT_FALSE(Start({CString(u"/SAVE=") + P("zumo-swinfo2.tmp"), CString(u"/KEYS=UPDATE")}));
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(QFileInfo::exists(Q("zumo-swinfo2.tmp")));
    // The recorder has been listening since before the first start, so this one wait covers both.
    // A passing test spends the full 300 ms here.
    EXPECT_FALSE(answers.WaitFor(1, 300));
}

TEST_F(YalmerApp, KeysThatGiveNoMessageEndWithoutAWindow)
{
    // In "|UPDATE" the empty first name ends the search, although UPDATE alone would show a
    // window. UPGRADE is known but its picture is missing on the server, and NONE is not on the
    // page.
    for (const char* keys : {"/KEYS=|UPDATE", "/KEYS=UPGRADE|NONE", "/KEYS="}) {
        SCOPED_TRACE(keys);
        EXPECT_FALSE(Start({CString(keys)}));
        EXPECT_FALSE(Visible());
        EXPECT_EQ(m_app->m_nSelected, -1);
        End();
    }
}

TEST_F(YalmerApp, TheFirstMessageWhosePictureDownloadsShowsAtItsSizeAndAClickOpensItsLink)
{
    // Records what the click would open, so the address can be checked below.
    zumo::launch::ScopedLaunchRecorder launches;
    ASSERT_TRUE(Start({CString(u"/KEYS=upgrade|update|message"), CString(u"/LINKPARAM=from=velmora")}));
    // The keys arrive in small letters and are upper-cased by the command line. UPGRADE, entry 0,
    // fails because gone.png is answered with 404, so UPDATE, entry 1, is taken and MESSAGE is not
    // shown.
    EXPECT_EQ(m_app->m_nSelected, 1);
    EXPECT_TRUE(Visible());
    CYalmerView* view = View();
    ASSERT_NE(view, nullptr);
    // The title need not be in the caption when Start returns, so events are processed until it
    // is.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] {
        CString caption;
        m_app->m_pMainWnd->GetWindowText(caption);
        return caption == "News of the update";
    }));
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(client.Width(), yalmer::test::kPictureWidth);
    EXPECT_EQ(client.Height(), yalmer::test::kPictureHeight);
    // The hand area starts just inside a border: x = 11 is in and x = 10 is out. At the bottom, y
    // = 80 - 32 = 48 is already out.
    EXPECT_TRUE(view->IsHandArea(CPoint(11, 11)));
    EXPECT_FALSE(view->IsHandArea(CPoint(10, 40)));
    EXPECT_FALSE(view->IsHandArea(CPoint(40, yalmer::test::kPictureHeight - 32)));

    // Outside the hand area too.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // The click destroys the window but leaves the application object, which End releases in
    // TearDown.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return m_app->m_pMainWnd == nullptr; }));
    ASSERT_EQ(launches.Records().size(), 1u);
    // The relative link "news.htm" is put behind the folder address, and LINKPARAM follows after a
    // "?", upper-cased like the other values.
    EXPECT_EQ(launches.Records()[0].file, CString(m_server->Url("/vandora-Menu-Maker/news.htm?FROM=VELMORA")));
}

// MESSAGE has the link "http-run.sh", which begins with http but is not a web address, and its
// picture decodes. BROKEN gets the text "not a picture" with status 200, so the download succeeds
// and the decoding fails. Both are expected to give no address to open.
TEST_F(YalmerApp, AClickOpensOnlyWebAddressesAndAPictureThatDoesNotDecodeShowsTheDefaultSize)
{
    const struct {
        const char* key;
        int width;
        int height;
    } cases[] = {{"MESSAGE", yalmer::test::kPictureWidth, yalmer::test::kPictureHeight},
                 {"BROKEN", CYalmerView::kDefaultWidth, CYalmerView::kDefaultHeight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        zumo::launch::ScopedLaunchRecorder launches;
        ASSERT_TRUE(Start({CString(u"/KEYS=") + c.key}));
        CYalmerView* view = View();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetPictureSize(), CSize(c.width, c.height));
        EXPECT_TRUE(view->ClickAddress().IsEmpty());
        // The click still ends the window, though nothing is launched.
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return m_app->m_pMainWnd == nullptr; }));
        EXPECT_TRUE(launches.Records().empty());
        // The window is already closed at this point, so releasing the application is enough
        // before the next Start.
        m_app.reset();
    }
}

// Yalmer's texts are the same in every interface language.
TEST_F(YalmerApp, TheAboutBoxFitsInBothLanguages)
{
    // This test does not call Start, so the dialog's resources are registered by hand first.
    yalmer::RegisterYalmerResources();
    // The caption is given twice because it does not change with the language. The function builds
    // a new dialog for each shot.
    const zumo::test::DialogShot about{"yalmer-about", CAboutDlg::IDD, [] { return std::make_unique<CAboutDlg>(); },
                                       "About Yalmer", "About Yalmer"};
    for (const WORD language : {LANG_ENGLISH, LANG_GERMAN}) {
        zumo::SetResourceLanguage(language);
        zumo::test::ExpectShot(about, language, language == LANG_GERMAN ? "german" : "english");
    }
    // The resource language is shared by the whole process, so it is put back for the tests that
    // follow.
    zumo::SetResourceLanguage(LANG_NEUTRAL);
}

} // namespace
