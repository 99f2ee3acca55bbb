// Cobrin's window in process: what the view shows for each kind of document, where links and web
// addresses go, dropped files, the client size, and what goes when the viewer ends.
#include "companions/cobrin/CCobrinApp.h"
#include "companions/cobrin/CCobrinView.h"

#include "foundation/TextFiles.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/Screen.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using zumo::launch::LaunchAction;
using zumo::launch::ScopedLaunchRecorder;

namespace {

// Runs the viewer inside the test process on pages written to the case's own folder. One viewer
// lives at a time: Start ends the previous one, so a view from an earlier Start must not be used
// after the next.
class CobrinWindow : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // Outside the case's folder, which the tests list: the layer keeps more than pages there.
        m_tempFolder = zumo::test::MakeTempFolder();
        // The redirection holds until m_temp is reset, so it is in force for each viewer a case
        // starts.
        m_temp.emplace("ZUMO_TEMP_DIR", m_tempFolder);
    }
    void TearDown() override
    {
        // The window goes before the application object that points to it, and both go before the
        // environment is restored and the base class tears down, so the viewer still finds its
        // redirected temporary folder while it ends.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        m_temp.reset();
        TempFolderFixture::TearDown();
    }

    // Starts the viewer with the arguments; its view, or null when it did not start.
    CCobrinView* Start(std::vector<CString> arguments)
    {
        // The same order as in TearDown, for cases that start the viewer more than once.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        m_app = std::make_unique<CCobrinApp>(std::move(arguments));
        // A viewer that failed to start stays in m_app until the next Start or TearDown ends it.
        if (!m_app->InitInstance())
            return nullptr;
        auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
        return frame ? dynamic_cast<CCobrinView*>(frame->GetActiveView()) : nullptr;
    }
    QTextBrowser* Browser(CCobrinView* view) const { return dynamic_cast<QTextBrowser*>(view->GetWidget()); }
    CString WindowText() const
    {
        CString text;
        m_app->m_pMainWnd->GetWindowText(text);
        return text;
    }

    std::unique_ptr<CCobrinApp> m_app;
    QString m_tempFolder;
    std::optional<zumo::test::ScopedEnv> m_temp;
};

TEST_F(CobrinWindow, AnHtmlPageShowsWithItsLocalPicturesOnly)
{
    Write("x.png", zumo::test::Encoded(zumo::test::Canvas(4, 3), "PNG"));
    // No charset and not UTF-8: the ANSI code page.
    Write("Info.htm", "<html><head><title>Neuigkeiten</title></head><body bgcolor=\"#14783C\"><p>Gr\xfc\xdf"
                      "e</p><img src=\"x.png\"><img src=\"http://www.zu-mo.example/y.png\"></body></html>");
    CCobrinView* view = Start({P("Info.htm")});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLocationURL(), P("Info.htm"));
    EXPECT_EQ(view->GetLocationName(), CString("Neuigkeiten"));
    // The bytes fc and df are not valid UTF-8 here, so they must have come out as the ANSI letters
    // ü and ß.
    EXPECT_TRUE(view->GetPageText().toQString().contains(QString::fromUtf8("Grüße")));
    QTextDocument* page = Browser(view)->document();
    EXPECT_FALSE(page->resource(QTextDocument::ImageResource, QUrl("x.png")).isNull());
    // The page names the web picture, but the document holds no image for it, while the local
    // x.png above is there.
    EXPECT_TRUE(page->resource(QTextDocument::ImageResource, QUrl("http://www.zu-mo.example/y.png")).isNull());
    // Without a title option the window takes the file name; the page's own title, Neuigkeiten, is
    // seen in GetLocationName alone.
    EXPECT_EQ(WindowText(), CString("Info.htm"));
    // The page is painted, not the view's empty background.
    const QImage shown = view->GetWidget()->grab().toImage();
    // The point lies in the middle, 5 pixels above the lower edge, clear of the short text and the
    // small picture at the top. The expected colour is the page's bgcolor 14783C split into its
    // three bytes.
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() - 5), qRgb(0x14, 0x78, 0x3C));
}

TEST_F(CobrinWindow, TheTitleComesFromTheCommandLineOrTheFileName)
{
    Write("page.htm", "<html><body>x</body></html>");
    struct Case {
        std::vector<CString> arguments;
        const char* title;
    } cases[] = {
        {{P("page.htm")}, "page.htm"},
        {{P("page.htm"), "/TITLETEXT=1", "/Title=Unser Angebot"}, "Unser Angebot"},
        {{P("page.htm"), "/TITLE=Unser Angebot", "/TITLETEXT=0"}, "page.htm"},
    };
    // Each case starts a fresh viewer. The second and third show that a given title counts with
    // TITLETEXT=1 and is ignored with TITLETEXT=0, whichever option comes first and whether it is
    // written /Title or /TITLE.
    for (const Case& c : cases) {
        ASSERT_NE(Start(c.arguments), nullptr) << c.title;
        EXPECT_EQ(WindowText(), CString(c.title));
    }
}

TEST_F(CobrinWindow, PicturesAndTextFilesShowInThePage)
{
    Write("photo.JPG", zumo::test::Encoded(zumo::test::Canvas(8, 8), "JPEG"));
    Write("notes.txt", "a < b & c\r\n\xfc");
    Write("utf8.txt", "\xef\xbb\xbf\xc3\xa4 <b>");
    CCobrinView* view = Start({P("photo.JPG")});
    ASSERT_NE(view, nullptr);
    // A picture is shown through a page that refers to it; the file ending in capitals must be
    // recognised as well.
    EXPECT_TRUE(Browser(view)->toHtml().contains("photo.JPG"));
    EXPECT_FALSE(Browser(view)
                     ->document()
                     ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(Q("photo.JPG")))
                     .isNull());

    view = Start({P("notes.txt")});
    ASSERT_NE(view, nullptr);
    // Text is shown literally: the angle bracket and the ampersand survive, the CR LF pair becomes
    // one line break, and the byte fc, with no UTF-8 mark at the start of the file, is read as ü.
    EXPECT_EQ(view->GetPageText(), CString(u"a < b & c\n\u00fc"));
    view = Start({P("utf8.txt")});
    ASSERT_NE(view, nullptr);
    // The leading bytes ef bb bf mark the file as UTF-8, so c3 a4 becomes one letter. The mark
    // itself is not shown, and the tag stays plain text.
    EXPECT_EQ(view->GetPageText(), CString(u"\u00e4 <b>"));
}

TEST_F(CobrinWindow, WithoutADocumentTheAboutPageShowsFromTheTemporaryFolder)
{
    CCobrinView* view = Start({});
    ASSERT_NE(view, nullptr);
    // With no arguments the viewer writes its own page to the folder that SetUp put in
    // ZUMO_TEMP_DIR and shows it from there.
    EXPECT_EQ(view->GetLocationURL(), CString(m_tempFolder + "/zumo-index.htm"));
    EXPECT_TRUE(view->GetPageText().toQString().startsWith("Cobrin"));
}

TEST_F(CobrinWindow, WebAddressesAndWebLinksGoToTheBrowser)
{
    Write("other.htm", "<html><body>other page</body></html>");
    Write("start.htm", "<html><body><a href=\"other.htm\">o</a></body></html>");
    // In place before Start, because the web address is launched during the start; it records the
    // launch instead of opening a browser.
    ScopedLaunchRecorder launches;
    CCobrinView* view = Start({"HTTPS://www.zu-mo.example/news.htm"});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, CString("HTTPS://www.zu-mo.example/news.htm"));
    EXPECT_EQ(launches.Records()[0].action, LaunchAction::Desktop);
    // The address is handed on, yet the view's location and the window title still take it over.
    EXPECT_EQ(view->GetLocationURL(), CString("HTTPS://www.zu-mo.example/news.htm"));
    EXPECT_EQ(WindowText(), CString("HTTPS://www.zu-mo.example/news.htm"));

    view = Start({P("start.htm")});
    ASSERT_NE(view, nullptr);
    // Emitting the signal stands for a click. The relative name is resolved against the folder of
    // start.htm and shown in the view without a launch: the mail link after it brings the count to
    // 2, not 3.
    emit Browser(view)->anchorClicked(QUrl("other.htm"));
    EXPECT_EQ(view->GetLocationURL(), P("other.htm"));
    emit Browser(view)->anchorClicked(QUrl("mailto:info@zu-mo.example"));
    ASSERT_EQ(launches.Records().size(), 2u);
    EXPECT_EQ(launches.Records()[1].file, CString("mailto:info@zu-mo.example"));
    EXPECT_EQ(view->GetLocationURL(), CString("mailto:info@zu-mo.example"));
}

TEST_F(CobrinWindow, AScrambledDocumentShowsPlainAndItsCopyGoesAtExit)
{
    ASSERT_TRUE(WriteScrambledTextFile(P("info.zumoscr"), "<html><body>Geheime Preise</body></html>"));
    Write("plain.htm", "<html><body>weg</body></html>");
    CCobrinView* view = Start({P("info.zumoscr")});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPageText(), CString("Geheime Preise"));
    // The location is a plain copy beside the document, not the scrambled file itself.
    EXPECT_TRUE(view->GetLocationURL().toQString().startsWith(Q("{K~")));
    EXPECT_EQ(Entries().size(), 3); // the document, its copy and plain.htm
    // The copy is removed in ExitInstance, so it is called directly; the window and the
    // application object last until the next Start or TearDown.
    m_app->ExitInstance();
    EXPECT_EQ(Entries(), (QStringList{"info.zumoscr", "plain.htm"}));

    // With this option the shown document itself goes at exit, while info.zumoscr from the viewer
    // before stays.
    ASSERT_NE(Start({P("plain.htm"), "/FILEDELETE=1"}), nullptr);
    m_app->ExitInstance();
    EXPECT_EQ(Entries(), QStringList{"info.zumoscr"});
}

TEST_F(CobrinWindow, ADroppedFileIsShownWhenItExists)
{
    Write("start.htm", "<html><body>start</body></html>");
    Write("dropped.htm", "<html><body>dropped</body></html>");
    CCobrinView* view = Start({P("start.htm")});
    ASSERT_NE(view, nullptr);
    // The missing file comes first, so the check afterwards also shows that the view still takes a
    // drop after one it could not show.
    for (const CString& file : {P("missing.htm"), P("dropped.htm")}) {
        // Not freed here: by the Windows convention the receiver of WM_DROPFILES releases the
        // memory.
        HGLOBAL drop = zumo::detail::MakeFileDrop({file}, POINT{5, 5});
        view->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    }
    EXPECT_EQ(view->GetPageText(), CString("dropped"));
    // A drop changes the page alone; the document's path and the window title remain those of the
    // start.
    EXPECT_EQ(view->GetDocument()->GetPathName(), P("start.htm"));
    EXPECT_EQ(WindowText(), CString("start.htm"));
}

TEST_F(CobrinWindow, ClientSizingGivesTheClientAreaAndCentresTheWindow)
{
    Write("page.htm", "<html><body>x</body></html>");
    // The two -1 values ask for a centred window; 600 and 400 are the size inside the frame, which
    // is why the position below is worked out from the larger window rectangle.
    ASSERT_NE(Start({P("page.htm"), "/CLIENT=-1,-1,600,400"}), nullptr);
    CWnd* frame = m_app->m_pMainWnd;
    CRect client;
    CRect window;
    frame->GetClientRect(&client);
    frame->GetWindowRect(&window);
    EXPECT_EQ(client.Width(), 600);
    EXPECT_EQ(client.Height(), 400);
    const CRect work = zumo::ScreenWorkArea();
    // Half of the space left over: a work area 1000 wide and a window 620 wide give a left edge of
    // 190.
    EXPECT_EQ(window.left, (work.Width() - window.Width()) / 2);
    EXPECT_EQ(window.top, (work.Height() - window.Height()) / 2);
}

TEST_F(CobrinWindow, AMissingDocumentEndsTheViewerWithTheFrameworksMessage)
{
    // Must exist before Start, since the message comes up during InitInstance and would otherwise
    // wait for a user.
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(Start({P("missing.htm")}), nullptr);
    EXPECT_EQ(boxes.Count(), 1);
}

} // namespace
