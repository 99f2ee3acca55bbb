/*
 * Tests the copy of a project onto a USB stick: what is asked, what is written, which settings are
 * stored and what is reported. The fixture supplies a launcher and a default Autorun.inf in bin,
 * and a player and a picture in the project. CopyProjectToUsb asks ScriptedUsbDialogs for the
 * start screen first and the destination second, stores both in m_state and then writes the
 * medium. Further tests call the helpers for the Autorun text, the start screen record and the
 * destination check directly, and the last one runs the real launcher from a finished stick.
 */
#include "velmora/deploy/UsbCopy.h"

#include "DeployTestSupport.h"

#include "foundation/Record.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

using zumo::FaultInjector;
using zumo::FaultOp;

// Answers the two questions of the run as a test says, and remembers what it was asked.
class ScriptedUsbDialogs : public UsbCopyDialogs {
public:
    // The offered screen is kept before the answer is looked at, so a test can examine it even
    // when it cancels. An answer that is not set counts as Cancel.
    bool AskStartScreen(CAppState&, UsbStartScreen& screen) override
    {
        shownScreen = screen;
        if (!answerScreen)
            return false;
        screen = *answerScreen;
        return true;
    }
    bool AskDestination(CAppState&, const CString&, CString& destination) override
    {
        shownDestination = destination;
        if (!answerDestination)
            return false;
        destination = *answerDestination;
        return true;
    }

    std::optional<UsbStartScreen> answerScreen;
    std::optional<CString> answerDestination;
    std::optional<UsbStartScreen> shownScreen;
    // Stays unset when the run ends before this question, which is how a test proves that it was
    // not asked.
    std::optional<CString> shownDestination;
};

// The bytes of a UTF-16 Autorun.inf whose lines are given joined with "\n".
QByteArray AutorunBytes(const QString& lines)
{
    QString text = lines;
    // The lines must be given with a bare "\n"; an "\r\n" in the input would come out as "\r\r\n".
    text.replace("\n", "\r\n");
    return zumo::test::Utf16File(text);
}

// The file expected for PictureScreen(). The project's root folder becomes "Menu" on the stick, so
// the picture path gains that part: %CURRENTDIR%\RESOURCE\start.png is written as
// %CURRENTDIR%\Menu\RESOURCE\start.png. The two INFO lines are the English default texts, which
// PictureScreen() leaves as they are.
const QString kPictureAutorun = "[AutoRun]\n"
                                "open=Start.exe\n"
                                "icon=Start.exe,0\n"
                                "action=Start Menu\n"
                                "label=A LABEL OF 25 CHARACTERS\n"
                                "ZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe\n"
                                "ZUMO-PARAM=\n"
                                "ZUMO-LABEL=Welcome\n"
                                "ZUMO-INFO1=Starting the vandora.\n"
                                "ZUMO-INFO2=Please wait a moment.\n"
                                "ZUMO-DELAY1=3\n"
                                "ZUMO-DELAY2=1\n"
                                "ZUMO-IMAGE=%CURRENTDIR%\\Menu\\RESOURCE\\start.png\n";

UsbStartScreen PictureScreen()
{
    UsbStartScreen screen = DefaultUsbStartScreen(false);
    screen.displayType = 1;
    screen.headline = "Welcome";
    screen.driveLabel = "A LABEL OF 25 CHARACTERS";
    screen.image = "%CURRENTDIR%\\RESOURCE\\start.png";
    screen.delay1 = 3;
    screen.delay2 = 1;
    return screen;
}

class UsbCopyTest : public DeployFixture {
protected:
    void SetUp() override
    {
        DeployFixture::SetUp();
        // Message texts are compared in English below, so the language is fixed here and set back
        // to neutral in TearDown for the tests that follow.
        zumo::SetResourceLanguage(LANG_ENGLISH);
        // The USB copy must not pass this file on: its open=MENU.EXE is absent from the expected
        // Autorun.inf of the stick. WriteWebAutorunEntry, in contrast, builds on it.
        Touch("bin/Autorun.inf", "[autorun]\r\nopen=MENU.EXE\r\n");
        Touch("bin/Start.exe", "the launcher");
        Touch(RootRelative("MENU.EXE"), "the player");
        Touch(RootRelative("RESOURCE/start.png"), "picture");
    }
    void TearDown() override
    {
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        DeployFixture::TearDown();
    }

    // Touch, Read and Entries take paths relative to the temporary folder, while R gives the path
    // of a file in the project's root folder; this turns the second form into the first.
    QString RootRelative(const QString& relative) const { return QDir(Q("")).relativeFilePath(R(relative)); }
    CString Record(const UsbStartScreen& screen) const { return WriteUsbStartScreen(screen); }
    UsbCopyResult Run(const CString& destination, const CString& record = CString())
    {
        return CopyProjectToUsb(m_state, m_state.GetRootFolder(), destination, record, m_dialogs);
    }
    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_boxes.Calls())
            texts.push_back(call.text);
        return texts;
    }

    ScriptedUsbDialogs m_dialogs;
    // Lives as long as the test, so its count adds up over several runs within one test.
    zumo::MessageBoxInterceptor m_boxes;
};

TEST_F(UsbCopyTest, WritesTheMediumAndStoresTheSettings)
{
    m_dialogs.answerScreen = PictureScreen();
    m_dialogs.answerDestination = P("stick") + "\\";
    QDir().mkpath(Q("stick"));
    EXPECT_EQ(Run(P("old")), UsbCopyResult::Copied);

    EXPECT_EQ(Entries("stick"), (QStringList{"Autorun.inf", "Menu", "Start.exe"}));
    EXPECT_EQ(Read("stick/Autorun.inf"), AutorunBytes(kPictureAutorun));
    EXPECT_EQ(Read("stick/Start.exe"), QByteArray("the launcher"));
    EXPECT_EQ(Read("stick/Menu/MENU.EXE"), QByteArray("the player"));
    EXPECT_EQ(Read("stick/Menu/RESOURCE/start.png"), QByteArray("picture"));
    // With no library folder in bin, "Menu" holds the same names as the project's root folder,
    // nothing more or less.
    EXPECT_EQ(Entries("stick/Menu"), Entries(RootRelative("")));

    // The trailing separator is gone; the record is stored nested.
    EXPECT_EQ(m_state.m_project.m_strUsbDrive, P("stick"));
    CString stored = m_state.m_project.m_strUsbData;
    // A RECORD_SEPARATOR left in the stored text would cut it short for a reader that splits the
    // surrounding data at that character. Swapping the nested separator back must give exactly
    // what WriteUsbStartScreen produced.
    EXPECT_EQ(stored.Find(RECORD_SEPARATOR), -1);
    ReplaceChar(stored, NESTED_RECORD_SEPARATOR, RECORD_SEPARATOR);
    EXPECT_EQ(stored, Record(PictureScreen()));

    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.Last().text.Find("of files were copied successfully") >= 0)
        << m_boxes.Last().text.toQString().toStdString();
}

TEST_F(UsbCopyTest, TheMediumReceivesTheLibraryFolderEvenWhereTheProjectLackedIt)
{
    Touch("bin/zumolib/libQt6Core.so.6", "core library");
    Touch("bin/zumolib/plugins/platforms/libqxcb.so", "platform plugin");
    m_dialogs.answerScreen = PictureScreen();
    m_dialogs.answerDestination = P("stick");
    QDir().mkpath(Q("stick"));
    EXPECT_EQ(Run(P("old")), UsbCopyResult::Copied);
    // The folder goes beside the player in "Menu", not into the root of the stick, and its
    // subfolders come along.
    EXPECT_EQ(Read("stick/Menu/zumolib/libQt6Core.so.6"), QByteArray("core library"));
    EXPECT_EQ(Read("stick/Menu/zumolib/plugins/platforms/libqxcb.so"), QByteArray("platform plugin"));
}

TEST_F(UsbCopyTest, TheStoredStartScreenAndDestinationAreAskedAgain)
{
    // First run of a project: the defaults of the language.
    EXPECT_EQ(Run(CString()), UsbCopyResult::Cancelled);
    ASSERT_TRUE(m_dialogs.shownScreen);
    EXPECT_EQ(Record(*m_dialogs.shownScreen), Record(DefaultUsbStartScreen(false)));
    EXPECT_FALSE(m_dialogs.shownDestination); // the start screen was cancelled first

    // A stored drive text of two characters is offered as that drive's root; the picture named in
    // the project is offered as a full path.
    m_dialogs.answerScreen = PictureScreen();
    // The start screen is now answered but the destination is not, so this run gets one question
    // further than the first before it is cancelled.
    EXPECT_EQ(Run("E:", Record(PictureScreen())), UsbCopyResult::Cancelled);
    EXPECT_EQ(*m_dialogs.shownDestination, CString("E:\\"));
    EXPECT_TRUE(zumo::path::SamePath(m_dialogs.shownScreen->image, P(RootRelative("RESOURCE/start.png"))));

    // Either question cancelled: nothing stored or written.
    EXPECT_TRUE(m_state.m_project.m_strUsbDrive.IsEmpty());
    EXPECT_TRUE(m_state.m_project.m_strUsbData.IsEmpty());
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(UsbCopyTest, ADriveLetterIsStoredAsItsVolumeAndWrittenThere)
{
    QDir().mkpath(Q("media/STICK"));
    zumo::test::ScopedEnv roots("ZUMO_MEDIA_ROOTS", Q("media"));
    m_dialogs.answerScreen = DefaultUsbStartScreen(false);
    m_dialogs.answerDestination = CString("D:\\"); // the first volume
    EXPECT_EQ(Run("D:"), UsbCopyResult::Copied);
    EXPECT_EQ(Entries("media/STICK"), (QStringList{"Autorun.inf", "Menu", "Start.exe"}));
    EXPECT_TRUE(zumo::path::SamePath(m_state.m_project.m_strUsbDrive, P("media/STICK")));
}

TEST_F(UsbCopyTest, FailuresAreReportedAndNeverShownAsSuccess)
{
    enum class Fault { MenuFolder, NoLauncher, AutorunWrite };
    struct Case {
        const char* name;
        Fault fault;
        UsbCopyResult result;
        QStringList entries;
        QString message;
    };
    // The entries left behind show the order of the steps: "Menu" is made first, then Autorun.inf
    // is written, then the launcher is copied, and the project's files come last. A missing
    // launcher therefore leaves Autorun.inf and an empty "Menu", while an Autorun.inf that cannot
    // be written leaves "Menu" alone. Both give the result NoLauncher and differ in the message.
    // %1 stands for the stick's path.
    const Case cases[] = {
        {"menu folder not made",
         Fault::MenuFolder,
         UsbCopyResult::NoMenuFolder,
         {},
         "ERROR: \n\n The folder: %1 cannot be accessed."},
        {"no launcher in the program folder",
         Fault::NoLauncher,
         UsbCopyResult::NoLauncher,
         {"Autorun.inf", "Menu"},
         "ERROR: \n\n The file %1/Start.exe cannot be written. The project was not copied."},
        {"Autorun.inf not written",
         Fault::AutorunWrite,
         UsbCopyResult::NoLauncher,
         {"Menu"},
         "ERROR: \n\n The file %1/Autorun.inf cannot be written. The project was not copied."},
    };
    for (const Case& c : cases) {
        // Each case needs an empty stick and a launcher in bin, because the case before may have
        // left entries or removed Start.exe.
        QDir(Q("stick")).removeRecursively();
        QDir().mkpath(Q("stick"));
        Touch("bin/Start.exe", "the launcher");
        FaultInjector::Clear();
        switch (c.fault) {
        case Fault::MenuFolder:
            FaultInjector::Fail(FaultOp::Mkdir, P("stick/Menu"));
            break;
        case Fault::NoLauncher:
            QFile::remove(Q("bin/Start.exe"));
            break;
        case Fault::AutorunWrite:
            FaultInjector::Fail(FaultOp::OpenWrite, P("stick/Autorun.inf"));
            // Failing the rename as well as the open makes the write fail whether the file is
            // written in place or replaced by a finished temporary one.
            FaultInjector::Fail(FaultOp::Rename, P("stick/Autorun.inf"));
            break;
        }
        // A fresh interceptor for each case starts its count at zero.
        zumo::MessageBoxInterceptor boxes;
        m_dialogs.answerScreen = DefaultUsbStartScreen(false);
        m_dialogs.answerDestination = P("stick");
        EXPECT_EQ(Run(CString()), c.result) << c.name;
        // Cleared before the ASSERT below can leave the test, so that no fault outlives its case.
        FaultInjector::Clear();
        EXPECT_EQ(Entries("stick"), c.entries) << c.name;
        EXPECT_TRUE(Entries("stick/Menu").isEmpty()) << c.name;
        ASSERT_EQ(boxes.Count(), 1) << c.name;
        EXPECT_EQ(boxes.Last().text.toQString(), QString(c.message).arg(Q("stick"))) << c.name;
        // The settings were stored before the medium was touched.
        EXPECT_EQ(m_state.m_project.m_strUsbDrive, P("stick")) << c.name;
    }
}

TEST_F(UsbCopyTest, AutorunValuesCannotStartAnotherEntry)
{
    struct Case {
        const char* typed;
        const char* written;
    };
    // Line breaks and entry names with their equals sign are taken out of typed text, whatever
    // their case, until none is left. "ZUMO-ZUMO-EXE=EXE=x" shows why one pass is not enough:
    // removing the inner name joins the rest to "ZUMO-EXE=x", which must go too and leaves "x".
    // "Open day at 9" stays whole because no equals sign follows "Open".
    const Case cases[] = {
        {"Stick\r\nZUMO-EXE=evil.exe", "Stickevil.exe"},
        {"My ZUMO-EXE=other.exe", "My other.exe"},
        {"zumo-exe=lower", "lower"},
        {"ZUMO-ZUMO-EXE=EXE=x", "x"},
        {"line\nopen=evil.exe", "lineevil.exe"},
        {"Open day at 9", "Open day at 9"},
    };
    for (const Case& c : cases) {
        UsbStartScreen screen = DefaultUsbStartScreen(false);
        screen.driveLabel = c.typed;
        screen.headline = c.typed;
        screen.line1 = c.typed;
        screen.line2 = c.typed;
        const CString text = BuildAutorunText(screen, "Start.exe", "Menu", "Menu.exe");
        // The text has bare "\n" line ends; the carriage returns are added when the file is
        // written. The count is checked first because a value that opened a line of its own would
        // shift the indexes used below.
        QStringList lines = text.toQString().split('\n');
        ASSERT_EQ(lines.size(), 14) << c.typed; // 13 lines, each ended
        EXPECT_EQ(lines[4], "label=" + QString(c.written)) << c.typed;
        EXPECT_EQ(lines[5], "ZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe") << c.typed;
        EXPECT_EQ(lines[7], "ZUMO-LABEL=" + QString(c.written)) << c.typed;
        EXPECT_EQ(lines[8], "ZUMO-INFO1=" + QString(c.written)) << c.typed;
        EXPECT_EQ(lines[9], "ZUMO-INFO2=" + QString(c.written)) << c.typed;
    }
    // Text mode leaves the picture line empty while the record keeps the picture.
    UsbStartScreen text = PictureScreen();
    text.displayType = 0;
    EXPECT_TRUE(BuildAutorunText(text, "Start.exe", "Menu", "Menu.exe").toQString().endsWith("\nZUMO-IMAGE=\n"));
    EXPECT_TRUE(Record(text).toQString().contains("IMAGE=%CURRENTDIR%\\RESOURCE\\start.png"));
}

TEST_F(UsbCopyTest, WriteAutorunInfReplacesOnlyAnExistingFile)
{
    // The folder "none" does not exist, so the call has to report failure and must not bring the
    // file into being.
    EXPECT_FALSE(WriteAutorunInf(P("none/Autorun.inf"), PictureScreen(), "Start.exe", "Menu", "Menu.exe"));
    EXPECT_FALSE(QFile::exists(Q("none/Autorun.inf")));
    // Longer than the new content, so old bytes left at the end would show in the comparison.
    Touch("here/Autorun.inf", QByteArray(5000, 'x'));
    EXPECT_TRUE(WriteAutorunInf(P("here/Autorun.inf"), PictureScreen(), "Start.exe", "Menu", "Menu.exe"));
    EXPECT_EQ(Read("here/Autorun.inf"), AutorunBytes(kPictureAutorun));
}

TEST_F(UsbCopyTest, StartScreenRecordDefaultsAndLimits)
{
    struct Case {
        const char* record; // "|" for the separator
        bool german;
        UsbStartScreen expected;
    };
    // An entry that is present but empty means different things by type: an empty text is kept as
    // empty, while an empty number falls back to its default. An entry that is absent, such as
    // LINE2 here, gets its default too.
    UsbStartScreen emptyTexts = DefaultUsbStartScreen(false);
    emptyTexts.headline.Empty();
    emptyTexts.line1.Empty();
    // Delays are held to the range 1 to 10, so DELAY1=0 is read as 1 and DELAY2=12 as 10.
    UsbStartScreen clamped = DefaultUsbStartScreen(true);
    clamped.delay1 = 1;
    clamped.delay2 = 10;
    clamped.displayType = 1;
    const Case cases[] = {
        {"", false, DefaultUsbStartScreen(false)},
        {"", true, DefaultUsbStartScreen(true)},
        {"HEADLINE=|LINE1=|DELAY1=|DELAY2=|DISPLAYTYPE=|", false, emptyTexts},
        {"DELAY1=0|DELAY2=12|DISPLAYTYPE=1|", true, clamped},
    };
    for (const Case& c : cases) {
        // The default texts follow the language of the application state, so it is set before each
        // record is read.
        m_state.SetUiLanguage(c.german ? "GERMAN" : "ENGLISH");
        CString record = c.record;
        ReplaceChar(record, u'|', RECORD_SEPARATOR);
        EXPECT_EQ(Record(ReadUsbStartScreen(m_state, record)), Record(c.expected)) << c.record;
    }
    EXPECT_EQ(DefaultUsbStartScreen(true).line1, CString("Das Vandora wird gestartet."));
    // Written and read back unchanged.
    m_state.SetUiLanguage("ENGLISH");
    UsbStartScreen screen = PictureScreen();
    // An absolute path, so that no expansion of %CURRENTDIR% can come between writing and reading.
    screen.image = "/pics/start.png";
    EXPECT_EQ(Record(ReadUsbStartScreen(m_state, Record(screen))), Record(screen));
    // A typed separator cannot split the record: the entries after it are still read.
    screen.headline = CString("Hello") + RECORD_SEPARATOR + "DELAY1=9" + NESTED_RECORD_SEPARATOR;
    // Both kinds of separator are dropped from the headline on writing. Otherwise it would end at
    // "Hello" and DELAY1=9 would be read as an entry; instead the delay stays at the 3 of
    // PictureScreen().
    const UsbStartScreen read = ReadUsbStartScreen(m_state, Record(screen));
    EXPECT_EQ(read.headline, CString("HelloDELAY1=9"));
    EXPECT_EQ(read.delay1, 3);
    EXPECT_EQ(read.line1, screen.line1);
}

TEST_F(UsbCopyTest, DestinationsInTheProjectOrAtTheSystemRootAreRefused)
{
    QDir().mkpath(Q("media/STICK"));
    zumo::test::ScopedEnv roots("ZUMO_MEDIA_ROOTS", Q("media"));
    const CString root = m_state.GetRootFolder();
    const CString project = m_state.GetProjectFolder();
    struct Case {
        CString destination;
        UsbFolderKind kind;
        UINT message;
    };
    const Case cases[] = {
        {"", UsbFolderKind::Folder, IDS_USB_NO_DESTINATION},
        {"/", UsbFolderKind::SystemRoot, IDS_USB_SYSTEM_ROOT},
        {"C:\\", UsbFolderKind::SystemRoot, IDS_USB_SYSTEM_ROOT},
        {P("media/STICK"), UsbFolderKind::DriveRoot, 0},
        {"D:\\", UsbFolderKind::DriveRoot, 0},
        {"E:\\", UsbFolderKind::Folder, 0}, // no second volume
        {P("sticks/Test"), UsbFolderKind::Folder, 0},
        {root, UsbFolderKind::Folder, IDS_USB_INSIDE_PROJECT},
        {root + "\\RESOURCE\\x", UsbFolderKind::Folder, IDS_USB_INSIDE_PROJECT},
        {project, UsbFolderKind::Folder, IDS_USB_INSIDE_PROJECT},
        {project + "2", UsbFolderKind::Folder, 0},
        {P("repo"), UsbFolderKind::Folder, 0},
    };
    for (const Case& c : cases) {
        // The kind given for the empty destination is a filler and is not checked.
        if (!c.destination.IsEmpty()) {
            EXPECT_EQ(ClassifyUsbFolder(c.destination), c.kind) << c.destination.toQString().toStdString();
        }
        EXPECT_EQ(CheckUsbDestination(c.destination, root, project), c.message)
            << c.destination.toQString().toStdString();
    }
}

TEST_F(UsbCopyTest, WebAutorunEntryFollowsTheDefaultFile)
{
    struct Case {
        QByteArray defaults;
        QByteArray written;
    };
    // A line break is put before the new entry whether or not the default file ends with one, so
    // the first case gets a blank line and the second does not. The result is plain single-byte
    // text, unlike the UTF-16 file of the USB copy.
    const Case cases[] = {
        {"[autorun]\r\nopen=Start.exe\r\n", "[autorun]\r\nopen=Start.exe\r\n\r\nZUMO-DOC=menu\\index.htm\r\n"},
        {"[autorun]\r\nopen=Start.exe", "[autorun]\r\nopen=Start.exe\r\nZUMO-DOC=menu\\index.htm\r\n"},
    };
    QDir().mkpath(Q("web"));
    QDir().mkpath(Q("bare"));
    for (const Case& c : cases) {
        Write("bin/Autorun.inf", c.defaults);
        // Both cases write to the same folder, so the second also shows that an Autorun.inf from
        // an earlier run is replaced and not extended.
        WriteWebAutorunEntry(m_state, P("web"));
        EXPECT_EQ(Read("web/Autorun.inf"), c.written);
        EXPECT_EQ(Read("web/Start.exe"), QByteArray("the launcher"));
    }
    QFile::remove(Q("bin/Autorun.inf"));
    WriteWebAutorunEntry(m_state, P("bare"));
    // Without a default file no Autorun.inf is written, but the launcher is still copied.
    EXPECT_EQ(Entries("bare"), QStringList{"Start.exe"});
}

// The launcher itself, run from the medium the copy made, picks the menu player there.
TEST_F(UsbCopyTest, StartOnTheMediumChoosesTheMenuPlayer)
{
    const QString start = zumo::test::ProgramPath("Start.exe");
    ASSERT_TRUE(QFile::exists(start)) << start.toStdString();
    // QFile::copy does not overwrite, so the text file that SetUp put here has to go first.
    QFile::remove(Q("bin/Start.exe"));
    ASSERT_TRUE(QFile::copy(start, Q("bin/Start.exe")));
    UsbStartScreen screen = DefaultUsbStartScreen(false);
    // One is the smallest delay the record accepts, which keeps the wait for the launcher short.
    screen.delay1 = 1;
    screen.delay2 = 1;
    m_dialogs.answerScreen = screen;
    m_dialogs.answerDestination = P("stick");
    QDir().mkpath(Q("stick"));
    ASSERT_EQ(Run(CString()), UsbCopyResult::Copied);

    // The player on this stick is just a text file and could not run, so the launcher is judged by
    // what it writes to the launch log.
    const zumo::test::ChildRun run = zumo::test::RunProgram(Q("stick/Start.exe"), {},
                                                            {{"ZUMO_LANGUAGE", "ENGLISH"},
                                                             {"ZUMO_LAUNCH_LOG", Q("launches.log")},
                                                             {"ZUMO_LAUNCH_DRY", "1"},
                                                             {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    const auto launches = zumo::launch::ReadLaunchLog(P("launches.log"));
    ASSERT_EQ(launches.size(), 1u);
    // ZUMO-EXE in Autorun.inf names %CURRENTDIR%\Menu\Menu.exe, which has to resolve against the
    // stick and not against the folder the test runs in. The working directory must be the
    // player's own folder, not the root of the stick.
    EXPECT_TRUE(zumo::path::SamePath(launches[0].file, P("stick/Menu/Menu.exe")))
        << launches[0].file.toQString().toStdString();
    EXPECT_TRUE(zumo::path::SamePath(launches[0].directory, P("stick/Menu")))
        << launches[0].directory.toQString().toStdString();
}

} // namespace
