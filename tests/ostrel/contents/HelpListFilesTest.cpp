/*
 * Drives the loading and saving of favourites, contents lists, file lists and configuration dumps
 * against real files in a temporary folder. Message boxes, file dialogs and program starts are
 * intercepted, so a test sets the answers first, runs the function and then reads back both the
 * file and the recorded calls. Write failures are injected for a folder through state shared by
 * the whole process, which is why the favourites fixture clears it before and after a test.
 * Favourites tests also need the panes of a live frame, while the other list tests need just the
 * folder.
 */
#include "PaneFixture.h"

#include "ostrel/HelpListFiles.h"
#include "ostrel/OstrelFileHelpers.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"

#include "support/TempFolderFixture.h"

#include <QFile>

namespace {

using namespace contentstest;
using zumo::FaultInjector;
using zumo::FaultOp;

const QByteArray kHeader = "// ZUMO Lumbrel - Version:2.1.15.0\r\n"
                           "// Do not manually edit this file - diese Datei nicht manuell aendern\r\n"
                           "// ------------------------------------------------------------------\r\n"
                           "// \r\n";

// Built on the first call and then shared as const by the tests. The title and topic here give the
// root line "Handbuch - Favorites\*?start.htm" that the expectations below contain.
const HelpSettings& Settings()
{
    static const HelpSettings& settings = []() -> const HelpSettings& {
        static HelpSettings made;
        made.titleOption = u"Handbuch";
        made.defaultTopic = u"start.htm";
        return made;
    }();
    return settings;
}

// A working folder with panes; the container lies elsewhere.
class FavouritesTest : public PaneTest {
protected:
    void SetUp() override
    {
        // Faults outlive a single test, so one left behind by an aborted test must go before this
        // one touches files.
        FaultInjector::Clear();
        m_folder = zumo::test::MakeTempFolder();
        PaneTest::SetUp();
    }
    void TearDown() override
    {
        // The frame goes first, while the folder and settings its panes were filled from are still
        // as the test left them.
        PaneTest::TearDown();
        FaultInjector::Clear();
    }
    CString Folder() const { return CString(m_folder); }
    QByteArray Read(const QString& name) const { return zumo::test::ReadAll(m_folder + "/" + name); }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        zumo::test::WriteAll(m_folder + "/" + name, bytes);
    }
    // What the view does when it starts: the favourites list into the favourites tree.
    void ShowFavourites(const CString& container)
    {
        CTextList favourites;
        LoadFavourites(container, Folder(), Settings(), u"ENGLISH", favourites);
        Favourites().LoadFromList(favourites);
    }

    QString m_folder;
};

// The favourites path is the working folder plus the container's file name with the extension
// qbvv; the container's own folder plays no part. The result tells whether that file exists, but
// the path is set either way. With an empty container or folder the path is left untouched.
TEST_F(FavouritesTest, FavouritesBelongToTheContainersFileName)
{
    Write("Help.qbvv", kHeader + "Handbuch - Favorites\\*?start.htm\r\nKept?kept.htm\r\n");
    CString path = u"unchanged";
    EXPECT_TRUE(GetFavouritesPath(u"/media/cd/Help.qbvf", Folder(), path));
    EXPECT_EQ(path, BuildPath(Folder(), u"Help.qbvv"));

    EXPECT_FALSE(GetFavouritesPath(u"/media/cd/Hilfe.qbvf", Folder(), path)); // not there yet
    EXPECT_EQ(path, BuildPath(Folder(), u"Hilfe.qbvv"));
    for (const auto& [container, folder] : {std::pair<CString, CString>{u"", Folder()}, {u"/cd/Help.qbvf", u""}}) {
        path = u"unchanged";
        EXPECT_FALSE(GetFavouritesPath(container, folder, path));
        EXPECT_EQ(path, u"unchanged");
    }

    ShowFavourites(u"/media/cd/Help.qbvf");
    // The stored root line is the same as the generated one, so the tree has the root and "Kept".
    EXPECT_EQ(Favourites().GetCount(), 2u);
    ShowFavourites(u"/media/cd/Hilfe.qbvf"); // another name starts with none
    EXPECT_EQ(Favourites().GetCount(), 1u);
    // Growing the file to one byte over the limit leaves its valid lines at the start. A count of
    // 1 afterwards shows that the file is refused as a whole and not read up to the limit.
    ASSERT_TRUE(QFile::resize(m_folder + "/Help.qbvv", static_cast<qint64>(kMaxListFileBytes) + 1));
    ShowFavourites(u"/media/cd/Help.qbvf"); // an outsized file is not read
    EXPECT_EQ(Favourites().GetCount(), 1u);
    EXPECT_EQ(Favourites().GetItemText(Favourites().GetRootItem()), u"Handbuch - Favorites");
}

// The generated own entry comes first and the file's lines follow, without those already in the
// list. So the stored "Handbuch - Favoriten" line and the second "A?a.htm" vanish, while the
// header comments stay in the list as ordinary lines. The language text decides between
// "Favoriten" and "Favorites", so a file stored under another language would not match the own
// entry.
TEST_F(FavouritesTest, TheListStartsWithTheOwnEntryAndTakesEachStoredLineOnce)
{
    Write("Help.qbvv", kHeader + "Handbuch - Favoriten\\*?start.htm\r\nA?a.htm\r\nA?a.htm\r\nB?b.htm\r\n");
    CTextList favourites;
    LoadFavourites(u"Help.qbvf", Folder(), Settings(), u"GERMAN", favourites);
    EXPECT_EQ(Lines(favourites),
              (std::vector<CString>{u"Handbuch - Favoriten\\*?start.htm", u"// ZUMO Lumbrel - Version:2.1.15.0",
                                    u"// Do not manually edit this file - diese Datei nicht manuell aendern",
                                    u"// ------------------------------------------------------------------", u"// ",
                                    u"A?a.htm", u"B?b.htm"}));
    EXPECT_EQ(FavouritesOwnEntry(Settings(), u"ENGLISH"), u"Handbuch - Favorites\\*?start.htm");
}

TEST_F(FavouritesTest, AChangedFavouritesTreeIsSavedAfterAYesAndReadsBackTheSame)
{
    const QByteArray stored = kHeader + "Handbuch - Favorites\\*?start.htm\r\nKept?kept.htm\r\n";
    Write("Help.qbvv", stored);
    ShowFavourites(u"/cd/Help.qbvf");
    {
        // The interceptor has a block of its own, so its calls concern this one save.
        zumo::MessageBoxInterceptor boxes; // not changed: no question
        EXPECT_FALSE(SaveFavourites(m_frame->favourites, u"/cd/Help.qbvf", Folder(), u"2.1.15.0"));
        EXPECT_TRUE(boxes.Calls().empty());
    }
    // The page "kept.htm" is already in the tree, so the content stays equal to the stored bytes
    // while the save question becomes due.
    m_frame->favourites.AddBookmark(u"Kept again", u"kept.htm"); // adds nothing, but marks changed
    {
        zumo::MessageBoxInterceptor boxes;
        boxes.Answer(IDNO);
        EXPECT_FALSE(SaveFavourites(m_frame->favourites, u"/cd/Help.qbvf", Folder(), u"2.1.15.0"));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Buttons(), (std::vector<int>{IDYES, IDNO}));
        // The test fixes no language for the question, so either wording passes.
        EXPECT_TRUE(boxes.Calls()[0].text == u"Save changed favorites list?" ||
                    boxes.Calls()[0].text == u"Geänderte Favoritenliste speichern?");
    }
    // With other bytes in the file, reading back the stored form proves that the save really wrote
    // it.
    Write("Help.qbvv", "overwritten\r\n");
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDYES);
    EXPECT_TRUE(SaveFavourites(m_frame->favourites, u"/cd/Help.qbvf", Folder(), u"2.1.15.0"));
    EXPECT_EQ(Read("Help.qbvv"), stored);

    // A save must not stop later changes from being asked about and written; the new line is
    // appended after the old ones.
    m_frame->favourites.AddBookmark(u"New", u"new.htm");
    boxes.Answer(IDYES);
    EXPECT_TRUE(SaveFavourites(m_frame->favourites, u"/cd/Help.qbvf", Folder(), u"2.1.15.0"));
    EXPECT_EQ(Read("Help.qbvv"), stored + "New?new.htm\r\n");
}

TEST_F(FavouritesTest, AFavouritesFileThatCannotBeWrittenIsLeftAsItWasWithoutAMessage)
{
    Write("Help.qbvv", "old\r\n");
    ShowFavourites(u"/cd/Help.qbvf");
    m_frame->favourites.AddBookmark(u"New", u"new.htm");
    zumo::MessageBoxInterceptor boxes;
    // One answer for each of the two saves below. A third box would be an error message, and the
    // final count rules that out.
    boxes.Answer({IDYES, IDYES});
    FaultInjector::Fail(FaultOp::Write, Folder());
    EXPECT_FALSE(SaveFavourites(m_frame->favourites, u"/cd/Help.qbvf", Folder(), u"2.1.15.0"));
    // The fault is lifted so that the next save can fail only for want of a container. That it
    // asks again shows that the failed write left the list marked as changed.
    FaultInjector::Clear();
    EXPECT_EQ(Read("Help.qbvv"), QByteArray("old\r\n"));
    EXPECT_FALSE(SaveFavourites(m_frame->favourites, u"", Folder(), u"2.1.15.0")); // no container
    EXPECT_EQ(boxes.Calls().size(), 2u);                                           // only the questions
}

// The bookmark takes the item's text as title and its page as target: "Intro\One?one.htm" becomes
// "One?one.htm", without the folder. Where there is no selection or no page, the favourites must
// not even be marked as changed, or closing would raise a needless save question.
TEST_F(FavouritesTest, TheSelectedContentsPageBecomesABookmark)
{
    LoadContents({u"Help\\*?start.htm", u"Intro\\*", u"Intro\\One?one.htm"});
    ShowFavourites(u"/cd/Help.qbvf");
    BookmarkSelectedPage(Contents(), m_frame->favourites); // nothing selected
    HTREEITEM intro = Contents().GetChildItem(Contents().GetRootItem());
    Contents().SelectItem(intro); // a folder without a page
    BookmarkSelectedPage(Contents(), m_frame->favourites);
    EXPECT_EQ(m_frame->favourites.IsChanged(), 0);
    Contents().SelectItem(Contents().GetChildItem(intro));
    BookmarkSelectedPage(Contents(), m_frame->favourites);
    EXPECT_EQ(m_frame->favourites.IsChanged(), 1);
    CTextList saved;
    Favourites().SaveToList(saved);
    EXPECT_EQ(Lines(saved), (std::vector<CString>{u"Handbuch - Favorites\\*?start.htm", u"One?one.htm"}));
}

class ListFileTest : public zumo::test::TempFolderFixture {};

// The file is looked up as the given name plus ".qbvc" in the given folder. On success its lines
// replace the list, so "kept" is gone; on failure the list stays as it was, which lets the caller
// keep the contents it already has.
TEST_F(ListFileTest, AContentsListFileStandsInOnlyWhereItExists)
{
    CTextList contents;
    Fill(contents, {u"kept"});
    EXPECT_FALSE(LoadContentsListFile(P(""), u"MyHelp", contents));
    EXPECT_EQ(Lines(contents), std::vector<CString>{u"kept"});
    Write("MyHelp.qbvc", "Help\\*?start.htm\r\nPage?page.htm\r\n");
    EXPECT_TRUE(LoadContentsListFile(P(""), u"MyHelp", contents));
    EXPECT_EQ(Lines(contents), (std::vector<CString>{u"Help\\*?start.htm", u"Page?page.htm"}));

    // An outsized file is not read.
    Write("Big.qbvc", "Big\\*?big.htm\r\n");
    ASSERT_TRUE(QFile::resize(Q("Big.qbvc"), static_cast<qint64>(kMaxListFileBytes) + 1));
    EXPECT_FALSE(LoadContentsListFile(P(""), u"Big", contents));
    // The two lines of the earlier file are still there after the refused load.
    EXPECT_EQ(contents.GetCount(), 2);
}

TEST_F(ListFileTest, TheFileListNamesThePagesThenRepeatsTheContents)
{
    CTextList contents;
    Fill(contents, {u"Help\\*?start.htm", u"Folder without page", u"Web?https://x.org/?q=1"});
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDYES);
    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerPath(P("files.txt"));
    // Records the start of Notepad instead of carrying it out, so the test opens no window.
    zumo::launch::ScopedLaunchRecorder launches;
    ExportFileList(contents);

    EXPECT_EQ(Read("files.txt"), QByteArray("start.htm\r\nhttps://x.org/?q=1\r\n"
                                            "===============================================\r\n"
                                            "Help\\*?start.htm\r\nFolder without page\r\nWeb?https://x.org/?q=1\r\n"));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(boxes.Calls()[0].text.toQString().startsWith("Die Ausgabe aller vorhandenen Dateien"));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    const zumo::CommonDialogRequest& request = dialogs.Calls()[0].request;
    EXPECT_EQ(request.kind, zumo::CommonDialogKind::FileSave);
    EXPECT_EQ(request.initialFile, u"files.txt");
    EXPECT_EQ(request.defaultExtension, u"txt");
    EXPECT_EQ(request.filter, u"Text Dateien (*.txt)|*.txt||");
    // The written file is handed to the editor as its parameter, with the path the dialog
    // returned.
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, u"Notepad.exe");
    EXPECT_EQ(launches.Records()[0].parameters, P("files.txt"));
}

TEST_F(ListFileTest, AnEmptyContentsListExportsOnlyTheNotice)
{
    CTextList contents;
    zumo::MessageBoxInterceptor boxes;
    // The answers are used up in order: the first export stops at the question, the second goes on
    // to the file dialog. No path is set for that dialog, which counts as cancelled, so nothing is
    // written or opened.
    boxes.Answer({IDNO, IDYES});
    zumo::CommonDialogInterceptor dialogs;
    zumo::launch::ScopedLaunchRecorder launches;
    ExportFileList(contents); // no: no file dialog
    EXPECT_TRUE(dialogs.Calls().empty());
    ExportFileList(contents); // cancelled file dialog
    EXPECT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(launches.Records().empty());

    boxes.Answer(IDYES);
    dialogs.AnswerPath(P("empty.txt"));
    ExportFileList(contents);
    // The notice is a single Latin-1 text, with "\xE4" for the umlaut and no line end, and it
    // replaces the ruler and both parts. The file is still opened.
    EXPECT_EQ(Read("empty.txt"), QByteArray("Der Ostrel enth\xE4lt keine Dateien"));
    EXPECT_EQ(launches.Records().size(), 1u);
}

TEST_F(ListFileTest, AFileListThatCannotBeWrittenIsNotOpened)
{
    CTextList contents;
    Fill(contents, {u"Page?page.htm"});
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDYES);
    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerPath(P("files.txt"));
    zumo::launch::ScopedLaunchRecorder launches;
    // The dialog has already given a path when the write fails, so the export must check the write
    // before it starts the editor. The dump further down behaves differently and opens the editor
    // in any case.
    FaultInjector::Fail(FaultOp::Write, P(""));
    ExportFileList(contents);
    EXPECT_TRUE(launches.Records().empty());
}

// The source only points to the list, so the caller's list has to live until the dump is built.
// The euro sign in the configuration text is there because Latin-1 has no such character and the
// dump must show "?" for it.
ConfigurationDumpSource DumpSource(CTextList* contents, bool readable)
{
    ConfigurationDumpSource source;
    source.versionText = u"2.1.15.0";
    source.containerPath = u"/cd/Help.qbvf";
    source.helpTitle = u"Handbuch";
    source.configurationText = u"[APP]\nNAME=Help €\n";
    source.contents = contents;
    source.readable = readable;
    return source;
}

// The sections are version, container, title, configuration and contents, in that order with a
// separator between them and two at the end. The other form is checked by scrambling the readable
// text with the same function the builder is expected to match, so the two cannot drift apart.
TEST_F(ListFileTest, TheReadableDumpListsEverySectionAndTheOtherIsItsScrambledForm)
{
    CTextList contents;
    Fill(contents, {u"Help\\*?start.htm", u"Page?page.htm"});
    const CString readable = BuildConfigurationDump(DumpSource(&contents, true));
    const CString separator = u"\n\n__________\n\n";
    EXPECT_EQ(readable, u"ZUMO Lumbrel - Version:2.1.15.0" + separator + u"QBVF-File:\n/cd/Help.qbvf" + separator +
                            u"Title:\nHandbuch" + separator + u"[APP]\nNAME=Help ?\n" + separator +
                            u"Help\\*?start.htm\nPage?page.htm\n" + separator + separator);

    CString scrambled = readable;
    ScrambleDumpText(scrambled);
    EXPECT_EQ(BuildConfigurationDump(DumpSource(&contents, false)), scrambled);
    // The scrambled text opens with the length of the readable one, padded with zeros to ten
    // digits: 200 characters would give "<1-0000000200".
    EXPECT_TRUE(scrambled.toQString().startsWith(QString("<1-%1>").arg(readable.GetLength(), 10, 10, QChar('0'))));

    // An empty contents list leaves its section blank, so three separators follow the line end of
    // the configuration text directly.
    CTextList empty;
    EXPECT_TRUE(BuildConfigurationDump(DumpSource(&empty, true))
                    .toQString()
                    .endsWith("\n" + separator.toQString() + separator.toQString() + separator.toQString()));
}

TEST_F(ListFileTest, TheDumpIsOpenedWithNotepadAlsoWhenItCouldNotBeWritten)
{
    CTextList contents;
    zumo::launch::ScopedLaunchRecorder launches;
    DumpConfiguration(P("dump.txt"), DumpSource(&contents, true));
    CString text = BuildConfigurationDump(DumpSource(&contents, true));
    // The dump is built with "\n" and gets "\r\n" only when it is written, so the expectation
    // converts it the same way.
    EXPECT_EQ(Read("dump.txt"), QString(text.toQString()).replace("\n", "\r\n").toLatin1());

    FaultInjector::Fail(FaultOp::Write, P(""));
    DumpConfiguration(P("failed.txt"), DumpSource(&contents, true));
    // The first record is the dump that was written, the second the one whose write failed.
    ASSERT_EQ(launches.Records().size(), 2u);
    EXPECT_EQ(launches.Records()[1].parameters, P("failed.txt"));

    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerCancel();
    SaveConfigurationDump(DumpSource(&contents, true));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.initialFile, u"Ostrel-Cfg.txt");
    // The cancelled dialog adds no third launch.
    EXPECT_EQ(launches.Records().size(), 2u);
}

} // namespace
