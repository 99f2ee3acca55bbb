/*
 * Runs the archive dialog from scripts and checks the link that BuildUnpackCommand makes from its
 * fields. Scripted file answers feed the browse buttons, and a nested entry dialog supplies the
 * file to start. The path of the archive ends up in the link's document field with a %CURRENTDIR%
 * placeholder, while the target and the optional start entry go into its parameter field. Further
 * cases cover name clashes in the files folder, refused input and the programs started by the
 * buttons.
 */
#include "velmora/deploy/CArchiveAppDlg.h"
#include "velmora/deploy/CDorrikDlg.h"
#include "velmora/deploy/CDorrikInfoDlg.h"

#include "ArchiveTestSupport.h"
#include "DeployTestSupport.h"

#include "velmora/model/CLink.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

namespace {

class CArchiveAppDlgTest : public DeployFixture {
protected:
    // The language is set after the base set-up and put back before the base tear-down; without
    // the reset, English would stay on for later tests.
    void SetUp() override
    {
        DeployFixture::SetUp();
        zumo::SetResourceLanguage(LANG_ENGLISH);
    }
    void TearDown() override
    {
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        DeployFixture::TearDown();
    }
    // Runs the dialog with the script; the link it makes after OK.
    CLink Run(zumo::DialogInterceptor& dialogs, INT_PTR expected = IDOK)
    {
        CArchiveAppDlg dialog;
        EXPECT_EQ(dialog.DoModal(), expected) << dialogs.Last().error.toStdString();
        CLink link;
        // The link is built from the dialog's fields after it has closed, so this must happen
        // while the dialog object still exists. After a cancel the caller gets a default link.
        if (expected == IDOK)
            BuildUnpackCommand(link, dialog);
        return link;
    }
    // Has forward slashes so that it can be joined and compared with Qt paths.
    CString FilesFolder() const { return zumo::path::ToSlashes(m_state.m_strFilesFolder); }
};

TEST_F(CArchiveAppDlgTest, ArchiveOfTheProjectUnpackedToTempWithoutAFileToStart)
{
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"a.txt"}, R("data/set.zumoar")));
    zumo::DialogInterceptor dialogs;
    zumo::CommonDialogInterceptor files;
    files.AnswerPath(R("data/set.zumoar"));
    dialogs.Script(IDD_ARCHIVE_APP)
        .Press(IDC_ARCHIVE_BROWSE)
        .Set(IDC_TARGET_TEMP, "1")
        .Set(IDC_BUTTON_TEXT, "Unpack")
        .Press(IDOK);
    const CLink link = Run(dialogs);
    EXPECT_EQ(files.Last().request.filter, "Archive Files (*.zumoar)|*.zumoar||");
    EXPECT_EQ(link.GetFunction(), LINK_UNPACK);
    EXPECT_EQ(link.GetFunctionName(), "UNPACK");
    EXPECT_EQ(link.m_strLinkText, "Unpack");
    EXPECT_EQ(link.m_strTooltip, "Unpack");
    // An archive below the project is not copied but named relative to it: data/set.zumoar becomes
    // %CURRENTDIR%\data\set.zumoar.
    EXPECT_EQ(link.m_strDocFile, "%CURRENTDIR%\\data\\set.zumoar");
    EXPECT_EQ(link.m_strParamFile, "/TARGET=%TEMP%");
    EXPECT_TRUE(link.m_strExeFile.IsEmpty() && link.m_strFolderFile.IsEmpty() && link.m_strErrorFile.IsEmpty() &&
                link.m_strOption.IsEmpty());
}

TEST_F(CArchiveAppDlgTest, FileToStartIsAnEntryOfTheChosenArchive)
{
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"readme.txt", "docs/b.txt"}, R("set.zumoar")));
    // A second archive in the same folder, there to show that the entry dialog leaves it out.
    ASSERT_TRUE(archive_test::MakeArchive(Q("src2"), {"other.txt"}, R("other.zumoar")));
    zumo::DialogInterceptor dialogs;
    zumo::CommonDialogInterceptor files;
    files.AnswerPath(R("set.zumoar"));
    dialogs.Script(IDD_ARCHIVE_APP)
        .Press(IDC_ARCHIVE_BROWSE)
        .Press(IDC_FILE_TO_START_BROWSE)
        .Press(IDC_FILE_TO_START_BROWSE)
        .Set(IDC_BUTTON_TEXT, "Docs")
        .Press(IDOK);
    // The entry list is sorted, not in packing order: index 1 is readme.txt and index 0 is
    // docs\b.txt. The second visit therefore replaces readme.txt by docs\b.txt.
    dialogs.Script(IDD_DORRIK).Select(IDC_DORRIK_ENTRIES, 1).Press(IDOK);
    dialogs.Script(IDD_DORRIK).Select(IDC_DORRIK_ENTRIES, 0).Press(IDOK); // chosen again: replaced
    const CLink link = Run(dialogs);
    EXPECT_EQ(link.m_strDocFile, "%CURRENTDIR%\\set.zumoar");
    // The start entry is written as archive?entry in angle brackets ahead of the target. No target
    // was chosen here, so %USER% is the default.
    EXPECT_EQ(link.m_strParamFile, "<%CURRENTDIR%\\set.zumoar?docs\\b.txt> /TARGET=%USER%");
    // A dialog is recorded when it ends, so the nested one comes before the dialog that opened it.
    const zumo::DialogRecord archiveDialog = dialogs.Calls().front();
    EXPECT_EQ(archiveDialog.dialogId, IDD_DORRIK);
    EXPECT_EQ(archiveDialog.values.at(IDC_DORRIK_ARCHIVES), "set.zumoar") << "only the chosen archive is offered";
}

TEST_F(CArchiveAppDlgTest, ArchiveFromElsewhereIsCopiedBesideADifferentFileOfTheSameName)
{
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"a.txt"}, Q("outside/set.zumoar")));
    const QString taken = FilesFolder().toQString() + "/set.zumoar";
    QDir().mkpath(FilesFolder().toQString());
    // The name is already taken by other content, so the copy has to get a new name and this file
    // must keep its bytes.
    zumo::test::WriteAll(taken, "another archive of the same name");
    zumo::DialogInterceptor dialogs;
    zumo::CommonDialogInterceptor files;
    files.AnswerPath(Q("outside/set.zumoar"));
    dialogs.Script(IDD_ARCHIVE_APP).Press(IDC_ARCHIVE_BROWSE).Set(IDC_BUTTON_TEXT, "Get").Press(IDOK);
    const CLink link = Run(dialogs);
    EXPECT_EQ(zumo::test::ReadAll(taken), "another archive of the same name");
    // The link holds a placeholder path, which has to be resolved before the copy can be read from
    // disk.
    CString copy = link.m_strDocFile;
    ResolveCurrentDirPath(m_state, copy);
    EXPECT_NE(zumo::path::ToSlashes(copy).toQString(), taken);
    EXPECT_EQ(zumo::test::ReadAll(zumo::path::ToSlashes(copy).toQString()), Read("outside/set.zumoar"))
        << link.m_strDocFile.toStdString();
}

TEST_F(CArchiveAppDlgTest, MissingInputsAreAskedForAndTheDialogStaysOpen)
{
    zumo::DialogInterceptor dialogs;
    zumo::MessageBoxInterceptor boxes;
    zumo::CommonDialogInterceptor files;
    // File answers are used up in order: the first archive browse gets the cancel and the second
    // gets the path. The early press on the start file's browse button takes none, as it ends in a
    // message.
    files.AnswerCancel();
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"a.txt"}, R("set.zumoar")));
    files.AnswerPath(R("set.zumoar"));
    dialogs.Script(IDD_ARCHIVE_APP)
        .Press(IDC_FILE_TO_START_BROWSE)
        .Set(IDC_BUTTON_TEXT, "Text")
        .Press(IDOK)
        .Press(IDC_ARCHIVE_BROWSE) // cancelled: nothing changes
        .Press(IDC_ARCHIVE_BROWSE)
        .Set(IDC_BUTTON_TEXT, "")
        .Press(IDOK)
        .Press(IDCANCEL);
    Run(dialogs, IDCANCEL);
    EXPECT_EQ(dialogs.Count(), 1) << "no archive dialog before an archive is chosen";
    // One message comes from browsing for a start file without an archive, one from OK without an
    // archive and one from OK with an empty button text.
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Calls()[0].text, "Please select an archive first.");
    EXPECT_EQ(boxes.Calls()[1].text, "Please select an archive first.");
    EXPECT_EQ(boxes.Calls()[2].text, "Please enter a text for the button first.");
    EXPECT_EQ(dialogs.Last().values.at(IDC_ARCHIVE_PATH), "%CURRENTDIR%\\set.zumoar");
}

TEST_F(CArchiveAppDlgTest, InfoAndArchiveProgramButtonsStartTheirPrograms)
{
    zumo::launch::ScopedLaunchRecorder launches;
    zumo::DialogInterceptor dialogs;
    dialogs.Script(IDD_ARCHIVE_APP).Press(IDC_ARCHIVE_MORE_INFO).Press(IDC_ARCHIVE_NEW).Press(IDCANCEL);
    dialogs.Script(IDD_DORRIK_INFO).Press(IDC_MORE_INFO).Press(IDC_START_DORRIK).Press(IDCANCEL);
    Run(dialogs, IDCANCEL);
    CDorrikInfoDlg info;
    EXPECT_EQ(info.DoModal(), IDCANCEL);
    ASSERT_EQ(launches.Records().size(), 4u);
    // Records 0 and 1 come from the archive dialog, 2 and 3 from the info dialog. Both start the
    // help first and the archive program second, hence the pairs 0, 2 and 1, 3.
    for (int i : {0, 2}) {
        EXPECT_EQ(launches.Records()[i].file, P("bin") + "\\Ostrel.exe");
        EXPECT_EQ(launches.Records()[i].parameters, "Help.qbvf?Public/guide-archive.htm");
    }
    for (int i : {1, 3}) {
        EXPECT_EQ(launches.Records()[i].file, P("bin") + "\\Dorrik.exe");
        EXPECT_TRUE(launches.Records()[i].parameters.IsEmpty());
    }
}

} // namespace
