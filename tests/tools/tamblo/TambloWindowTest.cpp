// The template browser's window in process: started without the authoring program it explains how
// to start it and ends; its form and selection dialog fit in both languages; choosing a background
// and a title bar enables the rest, and "Create project" writes the files and announces them.
#include "TemplateLibrary.h"

#include "tools/tamblo/CTambloApp.h"
#include "tools/tamblo/CTambloDlg.h"
#include "tools/tamblo/CTambloView.h"
#include "tools/tamblo/TambloTexts.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Registry.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/BusRecorder.h"
#include "support/DialogGeometry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the whole application object in process, with message boxes and dialogs intercepted so that
// nothing waits for a user. Each test creates CTambloApp, calls InitInstance and then pumps
// events, because the start-up check runs from the event loop and not inside InitInstance. Between
// these two steps a test can set the members that the command line would otherwise fill. The
// commands are posted to the window or its view, and the results are read from control states,
// recorded boxes, bus messages and files.
struct Language {
    WORD id;
    const char* name;
    const char* howToStart;
};

// Supplies a library at the APPDATA candidate and owns the application under test. Tests create
// m_app themselves, after they have set up the language and the interceptors they need.
class TambloApp : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // This is the last place the folder search looks, so the application finds the library
        // without any path being given.
        tamblo::test::MakeTemplateLibrary(Q("appdata/ZUMO/ZUMO-Vandora-Templates"));
        m_appData = std::make_unique<zumo::test::ScopedEnv>("ZUMO_APPDATA_DIR", Q("appdata"));
    }
    void TearDown() override
    {
        // The window is destroyed while its application still exists. After an application has
        // ended by itself m_pMainWnd is null and there is nothing to destroy.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // From here the order is application, environment, language, and the temporary folder
        // last, since the library lies in it.
        m_app.reset();
        m_appData.reset();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    CTambloView* View() const
    {
        // Gives null as long as there is no application or its main window is not a frame, so
        // callers can assert on the result.
        auto* frame = m_app ? dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd) : nullptr;
        return frame ? dynamic_cast<CTambloView*>(frame->GetActiveView()) : nullptr;
    }
    bool Enabled(int id) const
    {
        // Needs an open view, as View() is not checked here. A control that does not exist counts
        // as disabled.
        CWnd* button = View()->GetDlgItem(id);
        return button && button->IsWindowEnabled();
    }

    // Declared before m_app: members are destroyed in reverse order, so the variable would outlive
    // the application even without TearDown.
    std::unique_ptr<zumo::test::ScopedEnv> m_appData;
    std::unique_ptr<CTambloApp> m_app;
};

// Runs each test once per language; the Language parameter also carries the exact text the
// start-up box has to show.
class TambloWindow : public TambloApp, public ::testing::WithParamInterface<Language> {};

TEST_P(TambloWindow, WithoutTheAuthoringProgramItExplainsHowToStartAndTheFormFits)
{
    zumo::test::ScopedEnv language("ZUMO_LANGUAGE", GetParam().id == LANG_GERMAN ? "GERMAN" : "ENGLISH");
    zumo::SetResourceLanguage(GetParam().id);
    // Has to exist before events are processed, so that the start-up box is recorded instead of
    // waiting for a click.
    zumo::MessageBoxInterceptor boxes;
    m_app = std::make_unique<CTambloApp>();
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_app->m_strTemplateFolder, P("appdata") + "\\ZUMO\\ZUMO-Vandora-Templates");
    CTambloView* view = View();
    ASSERT_NE(view, nullptr);
    // At the start only the background can be chosen; the other buttons depend on choices that
    // have not been made yet.
    EXPECT_TRUE(Enabled(tamblo::IDC_BACKGROUND));
    for (int id : {tamblo::IDC_TITLEBAR, tamblo::IDC_MENUBAR, tamblo::IDC_BUTTONS, tamblo::IDC_CREATE})
        EXPECT_FALSE(Enabled(id)) << id;
    // Each problem is added as a failure of its own without stopping the test, so one run shows
    // them all.
    for (const std::string& problem : zumo::test::GeometryProblems(*view))
        ADD_FAILURE() << GetParam().name << ": " << problem;
    // The cast cannot fail here: View() has already found its view through the same frame.
    auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    const QImage shot = frame->GetWidget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    zumo::test::KeepScreenshot(shot, QStringLiteral("tamblo-%1").arg(GetParam().name));

    // The box appears only while events are processed, after InitInstance has returned.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.Last().text, CString(GetParam().howToStart));
    EXPECT_EQ(boxes.Last().caption, "Tamblo");

    // The title bars of the library beside the page composed with the background.
    CMenuPreview preview;
    const CString library = P("appdata/ZUMO/ZUMO-Vandora-Templates");
    // A background is chosen without a data folder, so that path stays empty.
    preview.SetResource(ResourceOfThumbnail(1, library + "/Background", library + "/Background/Thumbnail", CString(),
                                            CString(u"bg1_tn.bmp")));
    // The dialog is built by a function that captures preview and library by reference; both stay
    // alive until ExpectShot has returned. Kind 2 makes it show the title bars.
    zumo::test::DialogShot select{"tamblo-select", CTambloDlg::IDD,
                                  [&] {
                                      auto dialog = std::make_unique<CTambloDlg>();
                                      dialog->SetPreview(&preview);
                                      dialog->SetKind(2);
                                      dialog->SetFolders(library + "/Titlebar", library + "/Titlebar/Thumbnail",
                                                         library + "/Titlebar/Data");
                                      return dialog;
                                  },
                                  "Select Resource", "Resource wählen"};
    zumo::test::ExpectShot(select, GetParam().id, GetParam().name);
}

// The last argument names the test instances after the language. GoogleTest requires these names
// to be unique and made of letters, digits or underscores, which "english" and "german" are.
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, TambloWindow,
    ::testing::Values(
        Language{LANG_ENGLISH, "english",
                 "To use the Tamblo, proceed as follows: \n\n - Start ZUMO-Vandora Creator \n - Select from the menu "
                 "bar: \"Project - Project new...\" \n - In the \"New Project\" dialog select: \n       \"Create new "
                 "project with help of templates (Tamblo)\" \n"},
        Language{LANG_GERMAN, "german",
                 "Um den Tamblo zu nutzen gehen Sie so vor: \n\n - ZUMO-Vandora-Creator starten \n - von der "
                 "Menu-Leiste wählen: \"Projekt - Neues Projekt\" \n - Im Dialog \"Neues Projekt\" wählen: \n      "
                 "\"Ein neues Projekt mit Hilfe des Tamblos erstellen\" \n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TambloApp, ChoosingBackgroundAndTitleBarEnablesTheRestAndCreatingAnnouncesTheFiles)
{
    zumo::test::ScopedEnv language("ZUMO_LANGUAGE", "ENGLISH");
    // Must be set before the recorder below asks for the bus folder, so that recorder and
    // application meet in the temporary folder.
    zumo::test::ScopedEnv bus("ZUMO_BUS_DIR", Q("bus"));
    zumo::SetResourceLanguage(LANG_ENGLISH);
    // The application writes into this folder but does not create it.
    QDir().mkpath(Q("exchange"));
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    zumo::test::BusRecorder answers(zumo::bus::BusFolder());
    m_app = std::make_unique<CTambloApp>();
    ASSERT_TRUE(m_app->InitInstance());
    // As from "/VELMORA=" and "/RESOURCEFOLDER=", before the start-up check runs.
    m_app->m_bStartedByVelmora = TRUE;
    m_app->m_strResourceFolder = P("exchange");
    // Gives the start-up check time to run. With the started flag set and a library found, it has
    // no reason to show a box.
    zumo::test::ProcessEvents(50);
    EXPECT_EQ(boxes.Count(), 0);

    // The script is queued before the command is posted, so it is ready when the dialog opens. It
    // picks the first thumbnail and presses OK. The count is the total of all dialogs so far, not
    // those of this call, so the second choice waits for 2.
    const auto choose = [&](int command, int count) {
        dialogs.Script(CTambloDlg::IDD).Select(tamblo::IDC_THUMBNAILS, 0).Press(IDOK);
        m_app->m_pMainWnd->PostMessage(WM_COMMAND, command, 0);
        return zumo::test::ProcessEventsUntil([&] { return dialogs.Count() == count; });
    };
    ASSERT_TRUE(choose(tamblo::IDC_BACKGROUND, 1));
    EXPECT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toQString().toStdString();
    EXPECT_TRUE(Enabled(tamblo::IDC_TITLEBAR));
    // The background alone is not enough to create a project; the title bar is needed too.
    EXPECT_FALSE(Enabled(tamblo::IDC_CREATE));
    ASSERT_TRUE(choose(tamblo::IDC_TITLEBAR, 2));
    for (int id : {tamblo::IDC_MENUBAR, tamblo::IDC_BUTTONS, tamblo::IDC_CREATE})
        EXPECT_TRUE(Enabled(id)) << id;
    // The close button was never chosen by hand: it comes from the Data folder along with the
    // title bar at index 1.
    EXPECT_EQ(View()->GetSets()[1].m_strButton,
              P("appdata") + "\\ZUMO\\ZUMO-Vandora-Templates\\Titlebar\\Data\\close1.bmp");

    View()->PostMessage(WM_COMMAND, tamblo::IDC_CREATE, 0);
    // Templ.ini is the second of the two files, so once it exists the list has been written as
    // well.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return QFileInfo::exists(Q("exchange/Templ.ini")); }));
    // The announcement goes over the bus and may arrive after the files, so it gets up to five
    // seconds of its own.
    ASSERT_TRUE(answers.WaitFor(1, 5000));
    EXPECT_EQ(answers.Messages()[0].name, "TAMBLO_READY");
    EXPECT_EQ(answers.Messages()[0].wParam, 0u);
    EXPECT_EQ(answers.Messages()[0].lParam, 0);
    EXPECT_TRUE(QFileInfo::exists(Q("exchange/ResourceFiles.ini")));
    EXPECT_TRUE(QFileInfo::exists(Q("exchange/Templ.ini")));
}

// Started by the authoring program without a library: the update manager cannot bring it, so the
// box says where to download it and the form stays; with another installer the box names the
// missing folder and Tamblo ends.
TEST_F(TambloApp, WithoutALibraryTheBoxDependsOnTheInstaller)
{
    zumo::test::ScopedEnv language("ZUMO_LANGUAGE", "ENGLISH");
    zumo::SetResourceLanguage(LANG_ENGLISH);
    // Takes away the library that SetUp has just created, which leaves the APPDATA candidate
    // without a folder.
    QDir(Q("appdata")).removeRecursively();
    zumo::registry::AppProfile profile; // no folder kept from an earlier case
    profile.SetRegistryKey(CString(u"ZU-MO"));
    profile.SetProfileName(CString(u"ZUMO-Tamblo"));
    // The stored folder is the first candidate of the search, so a path left there could still
    // lead to a library.
    profile.WriteProfileStringW(CString(u"Settings"), CString(u"TEMPLATEFOLDER"), CString());
    // In the second case the text ends after the blank line, because the template folder is empty
    // and no path follows.
    const struct {
        const char* installer;
        const char* box;
        bool ends;
    } cases[] = {
        {"Nobrak",
         "The resource files can not be installed with help of the Nobrak. \n\nPlease reinstall the software. "
         "\n\nDownload: https://www.zu-mo.de/en/download",
         false},
        {"Setup", "The folder for the templates is no longer available: \n\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installer);
        // A fresh recorder for each case, so the count starts at 0 and Last() cannot return the
        // box of the case before.
        zumo::MessageBoxInterceptor boxes;
        m_app = std::make_unique<CTambloApp>();
        ASSERT_TRUE(m_app->InitInstance());
        EXPECT_TRUE(m_app->m_strTemplateFolder.IsEmpty());
        // Set after InitInstance but before events are processed, in time for the start-up check
        // to see both values.
        m_app->m_bStartedByVelmora = TRUE;
        m_app->m_strInstaller = c.installer;
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return boxes.Count() == 1; }));
        EXPECT_EQ(boxes.Last().text, CString(c.box));
        // The box is recorded before the application has finished closing, so the window is looked
        // at only after a short wait.
        zumo::test::ProcessEvents(100);
        // A null main window means that the application has ended; otherwise the form is still
        // open.
        EXPECT_EQ(m_app->m_pMainWnd == nullptr, c.ends);
        // The same order as in TearDown, done here so that the next case starts without a window
        // or application from this one.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }
}

} // namespace
