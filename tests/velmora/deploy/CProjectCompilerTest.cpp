/*
 * Compiles a resource folder into the archive MENU.DAT and restores it again, on real folders and
 * with faults injected into single file operations. Compiling packs the scanned files, moves the
 * sources into the backup folder and writes their names to ResFiles.lst there; restoring reads
 * that list and brings the named files back. The two steps share nothing but the disk, so the list
 * and the backup folder are what the tests look at most closely. The last test installs the player
 * and lets it show a compiled page.
 */
#include "velmora/deploy/CProjectCompiler.h"

#include "velmora/deploy/MenuPlayerInstall.h"
#include "velmora/model/CMenuDoc.h"
#include "velmora/shell/CAppState.h"

#include "foundation/CFileArchive.h"
#include "foundation/MessageTexts.h"

#include "support/TempFolderFixture.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using zumo::FaultInjector;
using zumo::FaultOp;

class CProjectCompilerTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        QDir().mkpath(Q("ROOT/RESOURCE"));
        QDir().mkpath(Q("BACKUP"));
    }

    // The result is 0 when nothing was compiled; the tests take any other value as success.
    int Compile(CProjectCompiler& compiler) { return compiler.CompileToArchive(P("ROOT"), "RESOURCE", P("BACKUP")); }
    int Restore()
    {
        // A new compiler is used for each restore, so nothing remembered from compiling can help:
        // the names must come from the list in BACKUP.
        CProjectCompiler compiler;
        return compiler.RestoreFromArchive(P("ROOT"), "RESOURCE", P("BACKUP"));
    }
    // The scan alone over the resource folder.
    CString Scan()
    {
        CProjectCompiler compiler;
        // The folder is set by hand, because ScanProjectFiles is called here without
        // CompileToArchive and its arguments.
        compiler.m_strResourceFolder = P("ROOT/RESOURCE");
        compiler.ScanProjectFiles();
        return compiler.GetScanList();
    }
    void Resource(const QString& name, const QByteArray& bytes) { Write("ROOT/RESOURCE/" + name, bytes); }
    // A file of the size whose bytes are never written (sparse).
    void SizedResource(const QString& name, qint64 size)
    {
        QFile file(Q("ROOT/RESOURCE/" + name));
        // ASSERT_TRUE returns from this helper only; the calling test goes on after a failure.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }
    QStringList ResourceEntries() const { return Sorted(Entries("ROOT/RESOURCE")); }
    QStringList BackupEntries() const { return Sorted(Entries("BACKUP")); }
    static QStringList Sorted(QStringList names)
    {
        // Sorting by case puts capitals before small letters, so "Start.menu" stands before
        // "a.png" in the expected lists, whatever order the disk gives.
        names.sort(Qt::CaseSensitive);
        return names;
    }
    // The names (each followed by "|") and the bytes of the archive's entries.
    CString ArchiveNames(const QString& relative, std::map<CString, QByteArray>* data = nullptr)
    {
        CFileArchive archive;
        EXPECT_TRUE(archive.Load(P(relative), false));
        CString names;
        archive.GetEntryNames(names);
        if (data) {
            CString rest = names;
            // In "start.menu|b.gif|" the first bar is at 10, which gives "start.menu" and leaves
            // "b.gif|". The loop ends when no bar is left (-1), and would also end at an empty
            // name (0).
            for (int bar = rest.Find(u'|'); bar > 0; bar = rest.Find(u'|')) {
                const CString name = rest.Left(bar);
                rest = rest.Mid(bar + 1);
                DWORD size = 0;
                // QByteArray takes its own copy of the bytes, so the map stays valid after the
                // local archive is destroyed.
                const BYTE* bytes = archive.GetEntryData(name, size);
                (*data)[name] = QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
            }
        }
        return names;
    }
    // The text is written in the same UTF-16 form in which a compile leaves its list.
    void WriteList(const char16_t* text) { Write("BACKUP/ResFiles.lst", zumo::test::Utf16File(text)); }
};

TEST_F(CProjectCompilerTest, CompilesPagesThenPicturesThenTheRestAndRestoresTheOriginalNames)
{
    Resource("Start.menu", "[PAGE]\r\nNAME=START\r\n");
    Resource("B.GIF", "GIF89a-bytes");
    Resource("a.png", "PNG-bytes");
    // An archive from an earlier compile must not be packed into the new one. Its small letters
    // also test that it is found under a differently written name.
    Resource("menu.dat", "an old archive");
    QDir().mkpath(Q("ROOT/RESOURCE/Sub"));

    CProjectCompiler compiler;
    EXPECT_NE(Compile(compiler), 0);
    // The page comes first, then the GIF, then the PNG. The list holds names in small letters,
    // whatever their spelling on disk.
    EXPECT_EQ(compiler.GetScanList(), CString("start.menu;b.gif;a.png;"));
    EXPECT_EQ(compiler.GetPackedList(), CString("start.menu;b.gif;a.png;"));
    EXPECT_EQ(Read("BACKUP/ResFiles.lst"), zumo::test::Utf16File(u"start.menu;b.gif;a.png;"));

    // The old archive is replaced by the new one; the sources moved into the backup folder as they were named.
    ASSERT_EQ(ResourceEntries().size(), 2);
    // The two entries left are the folder Sub and one archive. The filter ignores case, as the
    // archive may carry either spelling, but a second file beside the old one would fail.
    EXPECT_EQ(ResourceEntries().filter("menu.dat", Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(BackupEntries(), (QStringList{"B.GIF", "ResFiles.lst", "Start.menu", "a.png"}));
    std::map<CString, QByteArray> data;
    EXPECT_EQ(ArchiveNames("ROOT/RESOURCE/MENU.DAT", &data), CString("start.menu|b.gif|a.png|"));
    EXPECT_EQ(data[CString("start.menu")], QByteArray("[PAGE]\r\nNAME=START\r\n"));
    EXPECT_EQ(data[CString("b.gif")], QByteArray("GIF89a-bytes"));
    EXPECT_EQ(compiler.GetArchivePath(), P("ROOT") + "\\RESOURCE\\MENU.DAT");

    EXPECT_EQ(Restore(), 1);
    // The list says "b.gif", yet B.GIF comes back: the spelling is that of the file in the backup
    // folder. MENU.DAT is gone from here, which puts the project back into its editable state.
    EXPECT_EQ(ResourceEntries(), (QStringList{"B.GIF", "Start.menu", "Sub", "a.png"}));
    EXPECT_EQ(Read("ROOT/RESOURCE/Start.menu"), QByteArray("[PAGE]\r\nNAME=START\r\n"));
    EXPECT_EQ(Read("ROOT/RESOURCE/a.png"), QByteArray("PNG-bytes"));
    // The backups stay, beside a copy of the archive.
    EXPECT_EQ(BackupEntries(), (QStringList{"B.GIF", "MENU.DAT", "ResFiles.lst", "Start.menu", "a.png"}));
    EXPECT_EQ(ArchiveNames("BACKUP/MENU.DAT"), CString("start.menu|b.gif|a.png|"));
}

TEST_F(CProjectCompilerTest, ScanKeepsItsKindOrderAndLimits)
{
    // The sizes sit right on the limits: 16777216 bytes are 16 MB and still packed, and four such
    // files make exactly 64 MB, so a fifth file of a single byte is already too much. Where two
    // names differ only in case, neither is taken, since the list could not tell them apart.
    const struct {
        const char* name;
        std::vector<std::pair<QString, qint64>> files;
        const char* scanList;
    } cases[] = {
        {"nothing", {}, ""},
        {"page pass takes any name holding .menu", {{"a.png", 1}, {"x.menu.bak", 1}}, "x.menu.bak;a.png;"},
        {"kinds in their order", {{"c.jpg", 1}, {"d.bmp", 1}, {"e.bti", 1}, {"f.txt", 1}, {"g.gif", 1}},
         "e.bti;g.gif;d.bmp;c.jpg;f.txt;"},
        {"hidden files stay out", {{".hidden.gif", 1}, {"jpg.jpg", 1}}, "jpg.jpg;"},
        {"names that share an ending both count", {{"ab.png", 1}, {"b.png", 1}}, "ab.png;b.png;"},
        {"16 MB is packed, one byte more is not", {{"big.png", 16777217}, {"max.png", 16777216}}, "max.png;"},
        {"no more than 64 MB together",
         {{"1.png", 16777216}, {"2.png", 16777216}, {"3.png", 16777216}, {"4.png", 16777216}, {"5.png", 1}},
         "1.png;2.png;3.png;4.png;"},
        {"case variants of one name stay out", {{"Logo.gif", 1}, {"logo.GIF", 1}, {"z.png", 1}}, "z.png;"},
    };
    for (const auto& c : cases) {
        // The folder is emptied before each case, or the files of the case before would be scanned
        // again.
        QDir(Q("ROOT/RESOURCE")).removeRecursively();
        QDir().mkpath(Q("ROOT/RESOURCE"));
        for (const auto& [name, size] : c.files)
            SizedResource(name, size);
        EXPECT_EQ(Scan(), CString(c.scanList)) << c.name;
    }

    QDir(Q("ROOT/RESOURCE")).removeRecursively();
    QDir().mkpath(Q("ROOT/RESOURCE"));
    // The numbers are padded to four digits, so that the order by name is also the order by number
    // and p1000.png is the last of the 1001 files.
    for (int i = 0; i < 1001; ++i)
        Resource(QString("p%1.png").arg(i, 4, 10, QChar('0')), "x");
    const CString list = Scan();
    // "p0999.png;" is 10 characters long, so this position means that it ends the list: 1000 names
    // are taken and the next is dropped.
    EXPECT_EQ(list.Find(CString("p0999.png;")), list.GetLength() - 10);
    EXPECT_LT(list.Find(CString("p1000.png")), 0);
}

TEST_F(CProjectCompilerTest, EmptyResourceFolderCompilesToNothing)
{
    // A sub-folder alone is nothing to compile; the result is 0, and neither an archive nor a list
    // is written.
    QDir().mkpath(Q("ROOT/RESOURCE/Pictures"));
    CProjectCompiler compiler;
    EXPECT_EQ(Compile(compiler), 0);
    EXPECT_EQ(ResourceEntries(), QStringList{"Pictures"});
    EXPECT_TRUE(BackupEntries().isEmpty());
}

TEST_F(CProjectCompilerTest, FileTheBackupCannotTakeStaysInPlaceUnlisted)
{
    Resource("start.menu", "page");
    Resource("logo.gif", "new picture");
    Write("BACKUP/logo.gif", "picture of an earlier compile");
    // Both ways into the backup folder are closed, moving the file and writing over the one
    // already there.
    FaultInjector::Fail(FaultOp::Rename, P("BACKUP/logo.gif"));
    FaultInjector::Fail(FaultOp::OpenWrite, P("BACKUP/logo.gif"));

    CProjectCompiler compiler;
    EXPECT_NE(Compile(compiler), 0);
    FaultInjector::Clear();
    EXPECT_EQ(Read("ROOT/RESOURCE/logo.gif"), QByteArray("new picture"));
    // The list leaves logo.gif out. With the name in it, a later restore would put the picture of
    // the earlier compile over the new one.
    EXPECT_EQ(Read("BACKUP/ResFiles.lst"), zumo::test::Utf16File(u"start.menu;"));
    EXPECT_EQ(Read("BACKUP/start.menu"), QByteArray("page"));
    EXPECT_FALSE(QFile::exists(Q("ROOT/RESOURCE/start.menu")));
}

TEST_F(CProjectCompilerTest, ListThatCannotBeWrittenLeavesTheProjectInEditMode)
{
    Resource("Start.menu", "page");
    Resource("b.gif", "picture");
    // Writing into the backup folder fails (a full disk); moving files into it still works.
    FaultInjector::Fail(FaultOp::Write, P("BACKUP"));

    CProjectCompiler compiler;
    // Without a list the moved files could not be restored by name, so the compile gives 0 and the
    // sources must be in the resource folder under their old spelling.
    EXPECT_EQ(Compile(compiler), 0);
    FaultInjector::Clear();
    EXPECT_EQ(ResourceEntries(), (QStringList{"Start.menu", "b.gif"}));
    EXPECT_EQ(Read("ROOT/RESOURCE/Start.menu"), QByteArray("page"));
    EXPECT_EQ(Read("ROOT/RESOURCE/b.gif"), QByteArray("picture"));
    EXPECT_FALSE(QFile::exists(Q("BACKUP/ResFiles.lst")));
}

TEST_F(CProjectCompilerTest, RestoreWithoutListChangesNothing)
{
    // The three rounds are no list at all, an empty list, and a list whose first item is empty.
    // The third restores nothing either, because an empty item ends the list before a.png is
    // reached.
    for (const char16_t* list : {static_cast<const char16_t*>(nullptr), u"", u";a.png;"}) {
        Resource("MENU.DAT", "archive");
        QFile::remove(Q("BACKUP/ResFiles.lst"));
        if (list)
            WriteList(list);
        EXPECT_EQ(Restore(), 0);
        EXPECT_EQ(ResourceEntries(), QStringList{"MENU.DAT"});
        EXPECT_EQ(Read("ROOT/RESOURCE/MENU.DAT"), QByteArray("archive"));
        EXPECT_FALSE(QFile::exists(Q("BACKUP/MENU.DAT")));
    }
}

TEST_F(CProjectCompilerTest, RestoreTakesPlainNamesUpToTheFirstEmptyItem)
{
    Resource("MENU.DAT", "archive");
    Write("BACKUP/start.menu", "page");
    Write("BACKUP/late.gif", "after the empty item");
    Write("outside.txt", "bait");
    QDir().mkpath(Q("BACKUP/sub"));
    Write("BACKUP/sub/x.png", "nested");
    // Only start.menu is restored. The next two files exist but are named with a path, missing.png
    // is not there, and the empty item ends the list before late.gif. Taken as written,
    // "..\outside.txt" would have landed in ROOT, which is checked below.
    WriteList(u"start.menu;..\\outside.txt;sub/x.png;missing.png;;late.gif;");

    // The result is 0 although start.menu came back and the archive was moved to the backup
    // folder, so 0 does not mean that nothing has changed.
    EXPECT_EQ(Restore(), 0);
    EXPECT_EQ(ResourceEntries(), QStringList{"start.menu"});
    EXPECT_FALSE(QFile::exists(Q("ROOT/outside.txt")));
    EXPECT_EQ(Read("BACKUP/MENU.DAT"), QByteArray("archive"));
}

TEST_F(CProjectCompilerTest, ArchiveStaysWhenItsBackupCannotBeMade)
{
    Resource("MENU.DAT", "archive");
    Write("BACKUP/start.menu", "page");
    WriteList(u"start.menu;");
    FaultInjector::Fail(FaultOp::Rename, P("BACKUP/MENU.DAT"));
    FaultInjector::Fail(FaultOp::OpenWrite, P("BACKUP/MENU.DAT"));

    // The pages are restored and the result is 1 even so. The archive is not deleted while no copy
    // of it exists in the backup folder.
    EXPECT_EQ(Restore(), 1);
    FaultInjector::Clear();
    EXPECT_EQ(Read("ROOT/RESOURCE/MENU.DAT"), QByteArray("archive"));
    EXPECT_EQ(Read("ROOT/RESOURCE/start.menu"), QByteArray("page"));
}

TEST_F(CProjectCompilerTest, InstalledPlayerShowsTheCompiledStartPage)
{
    const QString bin = qEnvironmentVariable("ZUMO_BIN_DIR");
    // The test needs the packed player from the build, so it is skipped rather than failed where
    // that is not there.
    if (bin.isEmpty() || !QFile::exists(bin + "/MENU"))
        GTEST_SKIP() << "the program folder has no packed player (build the target MenuPlayerPacked)";
    CMenuDoc doc;
    doc.SetProject(CString("ZUMO-Vandora-V1"), CString("021500"), CString("ENGLISH"), CString("RESOURCE"));
    ASSERT_TRUE(doc.CreateStartPage(P("ROOT")));
    doc.m_MainPage.m_strTitle = "Compiled menu";
    ASSERT_TRUE(doc.m_MainPage.Save());
    CProjectCompiler compiler;
    ASSERT_NE(Compile(compiler), 0);
    // With only MENU.DAT left in the resource folder, the title can reach the player only through
    // the archive.
    ASSERT_EQ(ResourceEntries(), QStringList{"MENU.DAT"});

    CAppState state;
    state.m_messages.SetLanguage("ENGLISH");
    RegisterMessageCategories(state.m_messages);
    state.m_strProgramFolder = CString(bin);
    ASSERT_FALSE(InstallMenuPlayer(state, P("ROOT")).IsEmpty());
    // The player runs as a program of its own and gets its orders through environment variables:
    // where to save the picture, and the answer for message boxes, so that none waits for a user.
    // The title is then read from the text stored in the picture.
    const zumo::test::ChildRun run = zumo::test::RunProgram(
        Q("ROOT/MENU.EXE"), {}, {{"ZUMO_PLAYER_SNAPSHOT", Q("shot.png")}, {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(QImage(Q("shot.png")).text("Title"), QString("Compiled menu"));
}

} // namespace
