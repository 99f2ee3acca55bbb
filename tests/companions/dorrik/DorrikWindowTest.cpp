// The archive tool in process: opening, creating and saving archives as its document, and the view's
// commands through the command route, answered by the dialog, file dialog, message box, drop and
// launcher seams.
#include "companions/dorrik/CDorrikApp.h"
#include "companions/dorrik/CDorrikDoc.h"
#include "companions/dorrik/CDorrikView.h"
#include "companions/dorrik/DorrikTexts.h"
#include "companions/dorrik/MainFrame.h"

#include "foundation/CFileArchive.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/DragDropInterceptor.h"
#include "platform/ui/StringTable.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QPixmap>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace dorrik;
using zumo::CommonDialogAnswer;

// Runs the whole archive tool inside the test process. A case writes files and archives into its
// temporary folder, calls Start, sends command ids through the main frame and then compares the
// list, the status text, the document's state and the saved bytes. Answers for dialogs and file
// dialogs are queued before the command that needs them, because the command runs to its end
// inside the call. A case that starts the tool more than once destroys the window and resets m_app
// before the next Start.
class DorrikWindow : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the application and its windows
        // are gone before the base's TearDown runs.
        TempFolderFixture::SetUp();
        // The expected texts are literal English strings, so the resource language is fixed for
        // each case. It is global state, which is why TearDown sets it back to neutral.
        zumo::SetResourceLanguage(LANG_ENGLISH);
    }
    void TearDown() override
    {
        // Both pointers are tested because a case may never have started the tool, or its last
        // Start may have stopped before there was a main window. The window is destroyed while its
        // application object still exists.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }

    // Starts the tool with an archive to open, or empty.
    void Start(const CString& archive = CString())
    {
        // Replaces the application of an earlier Start. Without a path the command line object
        // keeps its default shell command, which leaves the tool with no archive open.
        m_app = std::make_unique<CDorrikApp>();
        CCommandLineInfo info;
        if (!archive.IsEmpty()) {
            info.m_nShellCommand = CCommandLineInfo::FileOpen;
            info.m_strFileName = archive;
        }
        // The ASSERT macros return from a void function, so they end Start but not the case that
        // called it. The accessors below depend on m_frame and are meant for use after a
        // successful Start.
        ASSERT_TRUE(m_app->Start(info));
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
    }
    // Null if the active view is of another class. Doc and List go through this result without a
    // check of their own.
    CDorrikView* View() const { return dynamic_cast<CDorrikView*>(m_frame->GetActiveView()); }
    CDorrikDoc* Doc() const { return View()->GetDocument(); }
    CListCtrl& List() const { return View()->GetListCtrl(); }
    // Calls the frame's command routing directly, with no menu click and no message queue in
    // between. The result is dropped, so a case has to check the effect of the command itself.
    void Command(UINT id) { m_frame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    CString Status() { return m_frame->GetStatusBar().GetPaneText(CMainFrame::kStatusPane); }
    // Reads the cells from the top row to the bottom one, so the result follows the current
    // sorting of the list and not the order of entries in the archive.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < List().GetItemCount(); ++i)
            texts << List().GetItemText(i, column).toQString();
        return texts;
    }
    // An archive of the files (relative to the case's folder), with or without a password.
    CString MakeArchive(const QString& name, const QStringList& files, const CString& password = CString())
    {
        CFileArchive archive;
        // The base folder is set before files are added, so that entries are kept relative to it:
        // sub/b.txt is later listed as b.txt with the path sub\.
        archive.SetBaseFolder(CString(m_root));
        archive.SetPassword(password);
        // EXPECT is used here because the ASSERT macros cannot be used in a function that returns
        // a value.
        for (const QString& file : files)
            EXPECT_TRUE(archive.AddFile(P(file)));
        EXPECT_TRUE(archive.Save(P(name)));
        return P(name);
    }
    // Takes absolute paths, which is why callers wrap names in Q(). The view is expected to answer
    // with the copy effect even if it refuses some of the files.
    void Drop(const QStringList& files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        EXPECT_EQ(zumo::DeliverDrop(View(), &data, CPoint(20, 40), DROPEFFECT_COPY), DROPEFFECT_COPY);
    }

    std::unique_ptr<CDorrikApp> m_app;
    // Not owned. It points at the main window of the current application and is stale from
    // DestroyWindow until the next Start.
    CMainFrame* m_frame = nullptr;
    // The three interceptors live as long as the fixture, so their counts run on when a case
    // starts the tool again. Cases with several rounds therefore compare with a count taken just
    // before.
    zumo::MessageBoxInterceptor m_boxes;
    zumo::DialogInterceptor m_dialogs;
    zumo::CommonDialogInterceptor m_files;
};

// The sizes 5 and 10 add up to the 15 bytes in the status text. The path column holds only the
// folder below the base folder, with a closing backslash, and is empty for a file in the base
// folder itself.
TEST_F(DorrikWindow, AnArchiveOnTheCommandLineIsListedWithItsStatus)
{
    Touch("a.txt", "12345");
    Touch("sub/b.txt", "1234567890");
    Start(MakeArchive("two.zumoar", {"a.txt", "sub/b.txt"}));
    EXPECT_TRUE(Doc()->m_bOpen);
    EXPECT_EQ(Column(0), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(Column(1), (QStringList{"5", "10"}));
    EXPECT_EQ(Column(2), (QStringList{"", "sub\\"}));
    EXPECT_EQ(Status(), CString("Size of archive: 15 Byte - File count: 2 - Password protection: off"));
    EXPECT_EQ(m_frame->GetStatusBar().GetItemID(0), 0u);
    EXPECT_NE(m_frame->GetMenu(), nullptr);
    EXPECT_EQ(m_boxes.Count(), 0);
}

// Covers the right password, one that is a character short, and a cancelled dialog. Both failures
// leave the tool without an archive, but only the wrong password brings up a message; cancelling
// is silent.
TEST_F(DorrikWindow, AProtectedArchiveAsksForItsPasswordOnce)
{
    Touch("secret.txt", "top secret");
    const CString path = MakeArchive("locked.zumoar", {"secret.txt"}, "geheim123");
    // Kept to prove further down that a save command with no archive open does not touch the file
    // that failed to open.
    const QByteArray before = Read("locked.zumoar");
    const struct {
        const char* typed; // null: the dialog is cancelled
        bool opens;
    } cases[] = {{"geheim123", true}, {"geheim12", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "cancelled");
        if (c.typed)
            m_dialogs.Script(IDD_PASSWORD).Set(IDC_PASSWORD, c.typed).Press(IDOK);
        else
            m_dialogs.Script(IDD_PASSWORD).Press(IDCANCEL);
        const int boxes = m_boxes.Count();
        const int dialogs = m_dialogs.Count();
        Start(path);
        // Exactly one more dialog per start: a wrong password is reported and not asked for a
        // second time.
        EXPECT_EQ(m_dialogs.Count(), dialogs + 1);
        EXPECT_EQ(Doc()->m_bOpen, c.opens);
        EXPECT_EQ(Doc()->m_bProtected, c.opens);
        if (c.opens) {
            EXPECT_EQ(m_boxes.Count(), boxes);
            EXPECT_EQ(Column(0), QStringList{"secret.txt"});
            EXPECT_EQ(Status(), CString("Size of archive: 10 Byte - File count: 1 - Password protection: on"));
        } else {
            // The count must be exact before Last() is read, since Last() would otherwise return a
            // box from an earlier round.
            ASSERT_EQ(m_boxes.Count(), boxes + (c.typed ? 1 : 0));
            if (c.typed) {
                EXPECT_EQ(m_boxes.Last().text, CString("The password is incorrect"));
                EXPECT_EQ(m_boxes.Last().caption, CString("Dorrik"));
            }
            EXPECT_EQ(List().GetItemCount(), 0);
            EXPECT_EQ(Status(), CString("Size of archive: 0 Byte - File count: 0 - Password protection: off"));
            Command(ID_ADD_FILE);
            EXPECT_EQ(m_boxes.Last().text, CString(u"Please create a new archive or open an existing archive first."));
            // Saving without archive keeps the file as it was.
            Command(ID_FILE_SAVE);
            EXPECT_EQ(Read("locked.zumoar"), before);
        }
        // The window goes before its application object, in the same order as in TearDown, so that
        // the next round begins with a new tool.
        m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }
}

// The old file has 500 bytes, more than an empty archive. A size of exactly 96 afterwards shows
// that the old content was replaced as a whole and not just overwritten at its start.
TEST_F(DorrikWindow, NewArchiveReplacesAnExistingFileWithAnEmptyArchiveOf96Bytes)
{
    Start();
    EXPECT_FALSE(Doc()->m_bOpen);
    Write("old.zumoar", QByteArray(500, 'o'));
    m_files.Answer(CommonDialogAnswer::Path(P("old.zumoar")));
    Command(ID_FILE_NEW);
    ASSERT_EQ(m_files.Count(), 1);
    EXPECT_EQ(m_files.Last().request.kind, zumo::CommonDialogKind::FileSave);
    // The question whether to overwrite is left to the file dialog through this flag, so the tool
    // shows no message box of its own.
    EXPECT_TRUE(m_files.Last().request.flags & OFN_OVERWRITEPROMPT);
    EXPECT_EQ(Read("old.zumoar").size(), 96);
    EXPECT_TRUE(Doc()->m_bOpen);
    // Creating an archive also makes its folder the base folder, from which the paths of files
    // added later are taken.
    EXPECT_EQ(Doc()->m_strBaseFolder, CString(m_root));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(m_boxes.Count(), 0);
    CFileArchive reread;
    EXPECT_TRUE(reread.Load(P("old.zumoar"), false));
    EXPECT_EQ(reread.GetEntryCount(), 0);
}

// Whether the file cannot be opened or the new archive cannot take its place, the file keeps its
// bytes and the open archive stays.
TEST_F(DorrikWindow, NewArchiveThatCannotBeCreatedSaysSoAndChangesNothing)
{
    Touch("a.txt", "abc");
    Start(MakeArchive("kept.zumoar", {"a.txt"}));
    Write("taken.zumoar", "someone else's bytes");
    // The two faults hit different stages: opening the file for writing, and the rename that puts
    // the finished archive in place. The user must see the same message for both.
    for (const zumo::FaultOp fault : {zumo::FaultOp::OpenWrite, zumo::FaultOp::Rename}) {
        zumo::FaultInjector::Fail(fault, P("taken.zumoar"));
        m_files.Answer(CommonDialogAnswer::Path(P("taken.zumoar")));
        const int boxes = m_boxes.Count();
        Command(ID_FILE_NEW);
        // Cleared before the checks, so that the armed fault cannot affect the reads that follow
        // or the next round.
        zumo::FaultInjector::Clear();
        ASSERT_EQ(m_boxes.Count(), boxes + 1);
        EXPECT_EQ(m_boxes.Last().text, CString("ERROR \n\n The file cannot be created"));
        EXPECT_EQ(Read("taken.zumoar"), QByteArray("someone else's bytes"));
        EXPECT_EQ(Doc()->m_strArchivePath, P("kept.zumoar"));
        EXPECT_TRUE(Doc()->m_bOpen);
        EXPECT_EQ(Column(0), QStringList{"a.txt"});
    }
    // A file that did not exist before is not left behind empty.
    zumo::FaultInjector::Fail(zumo::FaultOp::Rename, P("fresh.zumoar"));
    m_files.Answer(CommonDialogAnswer::Path(P("fresh.zumoar")));
    Command(ID_FILE_NEW);
    zumo::FaultInjector::Clear();
    EXPECT_EQ(m_boxes.Last().text, CString("ERROR \n\n The file cannot be created"));
    // The folder listing has to match completely, so neither fresh.zumoar nor a temporary file
    // from the failed attempt may remain.
    EXPECT_EQ(Entries(), (QStringList{"a.txt", "kept.zumoar", "taken.zumoar"}));

    m_files.Answer(CommonDialogAnswer::Cancel());
    // Cancelling the file dialog is not an error: the open archive simply stays the current one.
    Command(ID_FILE_NEW);
    EXPECT_EQ(Doc()->m_strArchivePath, P("kept.zumoar"));
}

TEST_F(DorrikWindow, FilesAddedByDialogAndDropAreSavedAsTheFoundationReadsThem)
{
    Touch("one.txt", "first file");
    Touch("deep/two.txt", "second");
    Start(MakeArchive("work.zumoar", {}));
    m_files.Answer(CommonDialogAnswer::Paths({P("one.txt"), P("deep/two.txt")}));
    Command(ID_ADD_FILE);
    ASSERT_EQ(m_files.Count(), 1);
    EXPECT_TRUE(m_files.Last().request.multipleFiles);
    // The file dialog starts in the archive's base folder, here the folder of the case.
    EXPECT_EQ(m_files.Last().request.initialFolder, CString(m_root));
    EXPECT_EQ(Column(0), (QStringList{"one.txt", "two.txt"}));
    EXPECT_TRUE(Doc()->IsModified());

    // The same file again through the dialog is refused; dropped, it is added once more.
    m_files.Answer(CommonDialogAnswer::Path(P("deep/TWO.txt")));
    Command(ID_ADD_FILE);
    // TWO.txt differs from the added two.txt only in case, so the check for duplicates has to
    // ignore case. It belongs to the dialog's way of adding files; the drop below gets past it.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Last().text, CString("ERROR \n\n The file has already been added"));
    Drop({Q("one.txt")});
    EXPECT_EQ(Column(0), (QStringList{"one.txt", "two.txt", "one.txt"}));
    // "first file" has 10 characters and "second" has 6, and one.txt is counted twice: 10 + 6 + 10
    // = 26.
    EXPECT_EQ(Status(), CString("Size of archive: 26 Byte - File count: 3 - Password protection: off"));

    Command(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());
    CFileArchive saved;
    ASSERT_TRUE(saved.Load(P("work.zumoar"), false));
    CString names;
    EXPECT_EQ(saved.GetEntryNames(names), 3);
    // Each name is followed by a bar, the last one too. A folder is joined with a backslash, and
    // the duplicate entry survives saving.
    EXPECT_EQ(names, CString("one.txt|deep\\two.txt|one.txt|"));
}

// 16 * 1024 * 1024 is 16777216, so the limit itself is still allowed. The files are only resized,
// which gives them their length without the test writing any data.
TEST_F(DorrikWindow, AFileOfSixteenMegabytesIsTakenAndOneByteMoreRefused)
{
    for (const auto& [name, size] : {std::pair{"exact.bin", 16777216}, std::pair{"over.bin", 16777217}}) {
        QFile file(Q(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }
    Start(MakeArchive("big.zumoar", {}));
    Drop({Q("exact.bin"), Q("over.bin")});
    EXPECT_EQ(Column(0), QStringList{"exact.bin"});
    // One box for two dropped files: the refused file is reported and the accepted one stays in
    // the list.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Last().text, CString("ERROR \n\n The file is too large!\n Maximum file size: 16 MB"));
    // 16777216 / 1024 = 16384. The refused file adds nothing to the size or the count.
    EXPECT_EQ(Status(), CString("Size of archive: 16384 KB - File count: 1 - Password protection: off"));
}

// The switch happens at a decimal limit while the division uses 1024: 1000000 / 1024 is 976.56,
// and the fraction is cut off to give 976 KB. StatusText is static, so the case needs no running
// tool.
TEST_F(DorrikWindow, TheStatusSizeTurnsToKilobytesAbove999999Bytes)
{
    const struct {
        DWORD total;
        bool isProtected;
        const char* text;
    } cases[] = {
        {999999, false, "Size of archive: 999999 Byte - File count: 3 - Password protection: off"},
        {1000000, true, "Size of archive: 976 KB - File count: 3 - Password protection: on"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDorrikView::StatusText(c.total, 3, c.isProtected), CString(c.text));
    // For this input the German text differs from the English one only in the capitals of Archive,
    // Count and Protection. TearDown resets the language.
    zumo::SetResourceLanguage(LANG_GERMAN);
    EXPECT_EQ(CDorrikView::StatusText(0, 0, false),
              CString("Size of Archive: 0 Byte - File Count: 0 - Password Protection: off"));
}

// The sizes are chosen so that sorting them as text would fail: as strings, 10 and 100 come before
// 9. In the names, the capital C would come before a and b if the character codes were compared
// directly.
TEST_F(DorrikWindow, HeadingClicksSortAscendingThenDescendingSizesAsNumbers)
{
    Touch("b.txt", QByteArray(9, 'b'));
    Touch("C.txt", QByteArray(100, 'c'));
    Touch("a.txt", QByteArray(10, 'a'));
    Start(MakeArchive("sort.zumoar", {"b.txt", "C.txt", "a.txt"}));
    const struct {
        int column;
        // The direction flips with every click, whichever column is clicked. The three clicks
        // therefore give ascending, descending and ascending again.
        QStringList names;
    } clicks[] = {
        {1, {"b.txt", "a.txt", "C.txt"}}, // 9, 10, 100
        {1, {"C.txt", "a.txt", "b.txt"}},
        {0, {"a.txt", "b.txt", "C.txt"}}, // lower-cased names
    };
    auto* tree = qobject_cast<QTreeWidget*>(List().GetWidget());
    ASSERT_NE(tree, nullptr);
    for (const auto& c : clicks) {
        emit tree->header()->sectionClicked(c.column); // as a click on the heading sends it
        EXPECT_EQ(Column(0), c.names) << c.column;
    }
}

// Removal has to keep the list and the archive in step. The file dropped after the removal checks
// that the new row gets a key of its own and does not disturb the keys of the rows that stayed.
TEST_F(DorrikWindow, RemovingNeedsASelectionAndKeepsTheOtherRowsAndTheirKeys)
{
    Touch("x.txt", "x");
    Touch("sub/y.txt", "yy");
    Touch("z.txt", "zzz");
    Touch("w.txt", "wwww");
    Start(MakeArchive("rm.zumoar", {"x.txt", "sub/y.txt", "z.txt"}));
    Command(ID_REMOVE_FILE);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Last().text, CString("Please select the file in the list first"));
    EXPECT_EQ(List().GetItemCount(), 3);

    // Row 1 is sub/y.txt, since the list still shows the files in the order in which they were
    // added.
    List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Command(ID_REMOVE_FILE);
    EXPECT_EQ(Column(0), (QStringList{"x.txt", "z.txt"}));
    // The entry must be gone from the document's archive as well as from the list; -1 means that
    // the path was not found.
    EXPECT_EQ(Doc()->m_archive.FindEntryByPath("sub\\y.txt"), -1);
    Drop({Q("w.txt")});
    View()->OnColumnClick(1); // ascending by size: each row still sorts by its own key
    EXPECT_EQ(Column(0), (QStringList{"x.txt", "z.txt", "w.txt"}));
    View()->OnColumnClick(0);
    // Descending, although this is the first click on the name column: the click on the size
    // column before it has already used up the ascending turn.
    EXPECT_EQ(Column(0), (QStringList{"z.txt", "x.txt", "w.txt"}));

    Command(ID_FILE_SAVE);
    CFileArchive saved;
    ASSERT_TRUE(saved.Load(P("rm.zumoar"), false));
    CString names;
    saved.GetEntryNames(names);
    // The archive keeps the order in which files were added. Sorting changes only the list, which
    // shows z, x, w at this point.
    EXPECT_EQ(names, CString("x.txt|z.txt|w.txt|"));
}

// Follows a password from the dialog into the saved file: loading without it must fail as a wrong
// password, and loading with it must give back the original bytes.
TEST_F(DorrikWindow, EncodingWithAPasswordSavesAnArchiveThatWantsIt)
{
    Touch("doc.txt", "private words");
    const CString path = MakeArchive("enc.zumoar", {"doc.txt"});
    Start(path);
    m_dialogs.Script(IDD_PASSWORD).Set(IDC_PASSWORD, "sesame123").Set(IDC_REPEAT_PASSWORD, "sesame123").Press(IDOK);
    Command(ID_PASSWORD_ENCODE);
    // The script never sets this field, so the value shows that the password is hidden by default.
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_HIDE_PASSWORD), CString("1"));
    EXPECT_FALSE(Doc()->m_bProtected); // until the archive is loaded again
    Command(ID_FILE_SAVE);
    CFileArchive without;
    EXPECT_FALSE(without.Load(path, false));
    // Tells a missing password apart from a file that fails to load for another reason.
    EXPECT_TRUE(without.IsWrongPassword());
    CFileArchive with;
    ASSERT_TRUE(with.Load(path, false, "sesame123"));
    DWORD size = 0;
    const BYTE* data = with.GetEntryData("doc.txt", size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), QByteArray("private words"));
}

TEST_F(DorrikWindow, WithoutArchiveTheFileManagerIsRefusedButHelpAndCapacityWork)
{
    zumo::launch::ScopedLaunchRecorder launches;
    Start();
    Command(ID_FILE_MANAGER);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Last().text, CString("Please create a new archive or open an existing archive first."));
    // The refusal comes before the file manager dialog would open, so no dialog is counted.
    EXPECT_EQ(m_dialogs.Count(), 0);

    Command(ID_HELP_ARCHIVE);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("open"));
    EXPECT_TRUE(launches.Records()[0].file.toQString().endsWith("Ostrel.exe"));
    EXPECT_EQ(launches.Records()[0].parameters, CString("Help.qbvf?Public/archive.htm"));

    m_dialogs.Script(IDD_CAPACITY).Press(IDCANCEL);
    Command(ID_CAPACITY);
    // The capacity dialog works without an archive and shows zeros. Cancel is scripted because
    // only its initial values matter.
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_CURRENT_SIZE), CString("0 KB (0 MB)"));
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_CURRENT_COUNT), CString("0"));
}

TEST_F(DorrikWindow, TheFileManagerOpensOnTheArchivesFolder)
{
    zumo::launch::ScopedLaunchRecorder launches;
    Start(MakeArchive("here.zumoar", {}));
    // The button is pressed inside the dialog, so the launch has been recorded by the time the
    // command returns.
    m_dialogs.Script(IDD_FILE_MANAGER).Press(IDC_LAUNCH_FILE_MANAGER);
    Command(ID_FILE_MANAGER);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("explore"));
    EXPECT_EQ(launches.Records()[0].file, CString(m_root));
}

TEST_F(DorrikWindow, AFileThatIsNoArchiveOpensSilentlyAsNoArchive)
{
    // The header of a would-be archive with 5000 entries and nothing behind it.
    QByteArray bytes(96, '\0');
    // The length 8 is given because the text ends in a zero byte. Without it QByteArray would stop
    // after 7 characters, and the replacement would shrink the header to 95 bytes.
    bytes.replace(0, 8, QByteArray("ZUMO-AR\0", 8));
    // The count is stored with its low byte first: 0x88 + 0x13 * 256 = 136 + 4864 = 5000.
    bytes[12] = char(0x88);
    bytes[13] = char(0x13);
    Write("bogus.zumoar", bytes);
    Start(P("bogus.zumoar"));
    EXPECT_FALSE(Doc()->m_bOpen);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(Status(), CString("Size of archive: 0 Byte - File count: 0 - Password protection: off"));
    // Encoding is offered only for an open archive with entries.
    const auto encodeEnabled = [this] {
        CCmdUI ui(ID_PASSWORD_ENCODE);
        // Runs the command's update handler as a menu would. If the handler leaves the state
        // unset, value_or counts the command as enabled.
        ui.DoUpdate(View(), TRUE);
        return ui.Enabled().value_or(true);
    };
    EXPECT_FALSE(encodeEnabled());
    m_app->m_pMainWnd->DestroyWindow();
    m_app.reset();
    Touch("one.txt", "1");
    Start(MakeArchive("empty.zumoar", {}));
    // An open archive without entries is not enough. Only the drop below, which adds the first
    // entry, enables the command.
    EXPECT_FALSE(encodeEnabled());
    Drop({Q("one.txt")});
    EXPECT_TRUE(encodeEnabled());
}

// A longer name is not cut to its first 260 characters, which may name another file.
TEST_F(DorrikWindow, ADroppedNameLongerThan260CharactersIsLeftOut)
{
    // Each step adds 7 characters, so the loop ends with a folder path of 250 to 256 characters.
    // Together with the separator, a cut at 260 then falls 3 to 9 characters into the file name
    // and never into a folder name.
    QString deep = "d";
    while (Q(deep).size() < 250)
        deep += "/folder";
    const QString longPath = Q(deep + "/a-file-whose-path-runs-past-the-limit.txt");
    ASSERT_GT(longPath.size(), 260);
    // Touch takes a path relative to the case's folder, so the root and the separator after it are
    // stripped.
    Touch(longPath.mid(m_root.size() + 1), "long");
    Touch(longPath.left(260).mid(m_root.size() + 1), "cut"); // what a cut name would find
    Touch("short.txt", "s");
    Start(MakeArchive("drop.zumoar", {}));
    Drop({longPath, Q("short.txt")});
    // The long name is skipped without a message, and the rest of the same drop is still added.
    EXPECT_EQ(Column(0), QStringList{"short.txt"});
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(DorrikWindow, TheAboutBoxShowsTheVersionBlocksFileVersionAndCopyright)
{
    Start();
    m_dialogs.Script(IDD_ABOUTBOX).Press(IDOK);
    Command(ID_APP_ABOUT);
    ASSERT_EQ(m_dialogs.Count(), 1);
    EXPECT_EQ(m_dialogs.Last().caption, CString("About Dorrik"));
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_ABOUT_VERSION), CString("2.1.15.0"));
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_ABOUT_COPYRIGHT), m_app->m_version.GetCopyright());
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(m_app->m_version.GetCopyright().IsEmpty());
    EXPECT_EQ(m_app->m_strVersion, CString("020115"));
}

} // namespace

namespace {

// One language with its expected texts. The name becomes part of the test's name and of the
// screenshot's file name, so it should consist of letters, digits and underscores, as GoogleTest
// requires.
struct WindowLanguage {
    WORD id;
    const char* name;
    QStringList menus;
    QStringList columns;
};

class DorrikWindowLanguage : public DorrikWindow, public ::testing::WithParamInterface<WindowLanguage> {};

TEST_P(DorrikWindowLanguage, MenusAndColumnHeadingsAreInTheInterfaceLanguage)
{
    // Replaces the English set by SetUp. It has to come before Start, because the menus and
    // headings are loaded while the window is created.
    zumo::SetResourceLanguage(GetParam().id);
    Start();
    CMenu* menu = m_frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    QStringList menus;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        // By position, because i counts the top-level menus and is not a command id.
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        menus << text.toQString();
    }
    EXPECT_EQ(menus, GetParam().menus);
    auto* tree = qobject_cast<QTreeWidget*>(List().GetWidget());
    ASSERT_NE(tree, nullptr);
    QStringList columns;
    for (int c = 0; c < tree->columnCount(); ++c)
        columns << tree->headerItem()->text(c);
    EXPECT_EQ(columns, GetParam().columns);
    // The width of the path column is the same in both languages.
    EXPECT_EQ(tree->columnWidth(2), 800);
    zumo::test::KeepScreenshot(m_frame->GetWidget()->grab().toImage(), QString("dorrik-") + GetParam().name);
}

// A single & marks the access key and && stands for a visible ampersand. The function at the end
// names each case after its language instead of giving it a number.
INSTANTIATE_TEST_SUITE_P(BothLanguages, DorrikWindowLanguage,
                         ::testing::Values(WindowLanguage{LANG_ENGLISH,
                                                          "english",
                                                          {"&Archive", "&File", "&Drag&&Drop", "A&ction", "&Help"},
                                                          {"Name", "Size", "Path"}},
                                           WindowLanguage{LANG_GERMAN,
                                                          "german",
                                                          {"&Archiv", "&Datei", "&Drag&&Drop", "A&ktion", "&Hilfe"},
                                                          {"Name", QString::fromUtf8("Größe"), "Pfad"}}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
