// The archive tool run as a process: an archive named on its command line is opened, and a scripted
// add and save writes an archive that the foundation reads back.
#include "foundation/CFileArchive.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

namespace {

// Starts Dorrik.exe on files in the fixture's folder and judges it by what it leaves there.
// MakeArchive prepares the input with CFileArchive; Run passes commands and dialog answers through
// environment variables and waits for the process to end. Archives and dialog scripts therefore
// have to be on disk before Run is called. Afterwards the tests read the dialog and box logs, or
// load the saved archive again with CFileArchive.
class DorrikProcess : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing program is
        // reported here and not as a failed run later.
        ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Dorrik.exe")).isFile());
    }

    // Runs the tool on the archive with the commands, then closes it; false when it did not end so.
    bool Run(const QString& archive, const QString& commands, const QString& fileAnswers = QString())
    {
        const zumo::test::ChildRun run = zumo::test::RunProgram(zumo::test::ProgramPath("Dorrik.exe"), {archive},
                                                                {{"ZUMO_LANGUAGE", "ENGLISH"},
                                                                 {"XDG_CONFIG_HOME", Q("config")},
                                                                 {"ZUMO_DORRIK_COMMANDS", commands},
                                                                 {"ZUMO_DORRIK_EXIT", "1"},
                                                                 {"ZUMO_DIALOG_SCRIPT", Q("dialogs.txt")},
                                                                 {"ZUMO_DIALOG_LOG", Q("dialogs.log")},
                                                                 {"ZUMO_COMMONDIALOG_ANSWERS", fileAnswers},
                                                                 {"ZUMO_MESSAGEBOX_LOG", Q("boxes.log")},
                                                                 {"ZUMO_MESSAGEBOX_ANSWERS", "IDNO"}});
        return run.finished && run.exitCode == 0;
    }
    CString MakeArchive(const QString& name, const QStringList& files)
    {
        CFileArchive archive;
        archive.SetBaseFolder(CString(m_root));
        // The checks are EXPECT because ASSERT returns without a value, which a method returning
        // CString does not allow. An empty list skips the loop and saves an archive without
        // entries.
        for (const QString& file : files)
            EXPECT_TRUE(archive.AddFile(P(file)));
        EXPECT_TRUE(archive.Save(P(name)));
        return P(name);
    }
};

TEST_F(DorrikProcess, OpensTheArchiveNamedOnItsCommandLine)
{
    Touch("a.txt", "abc");
    Touch("sub/b.txt", "defgh");
    MakeArchive("two.zumoar", {"a.txt", "sub/b.txt"});
    Write("dialogs.txt", "dialog 312\npress 2\n");
    ASSERT_TRUE(Run(Q("two.zumoar"), "32783"));
    // The capacity dialog shows the opened archive's count and size.
    const QString log = QString::fromUtf8(Read("dialogs.log"));
    EXPECT_TRUE(log.startsWith("312\t")) << log.toStdString();
    EXPECT_TRUE(log.contains("1011=2")) << log.toStdString();
    // The files hold 3 and 5 bytes, and these 8 bytes are shown as 0 KB.
    EXPECT_TRUE(log.contains("1010=0 KB (0 MB)")) << log.toStdString();
    EXPECT_TRUE(Read("boxes.log").isEmpty());
}

TEST_F(DorrikProcess, AScriptedAddAndSaveWritesTheArchiveTheFoundationReads)
{
    Touch("docs/readme.txt", "read me first");
    // Starts without entries, so the one entry counted below comes from the tool's run.
    MakeArchive("work.zumoar", {});
    ASSERT_TRUE(Run(Q("work.zumoar"), "32773,57603", Q("docs/readme.txt")));
    EXPECT_TRUE(Read("boxes.log").isEmpty()) << Read("boxes.log").toStdString();
    CFileArchive saved;
    ASSERT_TRUE(saved.Load(P("work.zumoar"), false));
    ASSERT_EQ(saved.GetEntryCount(), 1);
    DWORD size = 0;
    const BYTE* data = saved.GetEntryData("docs\\readme.txt", size);
    // Fatal, because the comparison below reads through this pointer. The size set by the call is
    // tested there too: the text has 13 bytes.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), QByteArray("read me first"));
}

} // namespace
