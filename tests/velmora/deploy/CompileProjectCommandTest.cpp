/*
 * Runs the compile command from start to finish with scripted dialogs and checks what it leaves in
 * the project file, the resource folder and the open project. The command saves the project,
 * refuses to go on while the player is running, then shows its dialogs, packs the pages, marks the
 * project as compiled and closes it. The tests stop it at different points and check that it ends
 * either in edit mode with its pages or compiled and closed. Hooks and dialog actions only record
 * that they were called.
 */
#include "velmora/deploy/CompileProjectCommand.h"

#include "CompileTestSupport.h"

#include "velmora/deploy/CResCompiler_InfoDlg.h"
#include "velmora/deploy/CResCompiler_ReadyDlg.h"
#include "velmora/deploy/CResCompiler_SettingsDlg.h"

#include "platform/core/FileInUse.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

using Info = CResCompiler_InfoDlg;
using Settings = CResCompiler_SettingsDlg;
using Ready = CResCompiler_ReadyDlg;

class CompileProjectCommandTest : public CompileFixture {
protected:
    void SetUp() override
    {
        CompileFixture::SetUp();
        // Kept apart from the project because the tests still need the path after the command has
        // closed it.
        m_projectFile = m_state.m_project.m_strProjectFile;
        // The hook only counts and writes nothing, so the compiled mark that the tests find in the
        // file gets there by another way.
        m_hooks.saveProject = [this] { ++m_saves; };
        m_hooks.closeAllPages = [this] { ++m_closes; };
        m_hooks.openProjectFile = [this](const CString& path) { m_reopened = path; };
    }
    void TearDown() override
    {
        // The actions outlive a test and may hold references to its local variables, so they are
        // removed before the next one runs.
        SetReadyDialogActions({});
        CompileFixture::TearDown();
    }
    // The COMPILED setting as the project file holds it.
    int CompiledInFile()
    {
        // A project object of its own reads the file afresh, so the result does not depend on what
        // the open project holds in memory.
        CProject project;
        project.m_pMessageManager = &m_state.m_messages;
        EXPECT_TRUE(project.Open(m_projectFile, true));
        return project.m_nCompiled;
    }
    static std::vector<UINT> DialogsShown(const zumo::DialogInterceptor& dialogs)
    {
        std::vector<UINT> ids;
        for (const zumo::DialogRecord& record : dialogs.Calls())
            ids.push_back(record.dialogId);
        return ids;
    }

    CompileCommandHooks m_hooks;
    CString m_projectFile;
    int m_saves = 0;
    int m_closes = 0;
    CString m_reopened;
};

TEST_F(CompileProjectCommandTest, ARunningPlayerIsReportedAndNothingIsCompiled)
{
    zumo::test::WriteAll(R("MENU.EXE"), "the running player");
    // The player holds this lock on its own file for as long as it runs.
    ASSERT_TRUE(zumo::HoldFileLock(PlayerPath()));
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    OnCompileProject(m_state, m_hooks);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.toQString().startsWith("Please close the menu application first: \n"));
    EXPECT_TRUE(boxes.Last().text.toQString().contains(PlayerPath().toQString()));
    // No dialog has been shown, so the running player is noticed before the author is asked for
    // settings.
    EXPECT_EQ(dialogs.Count(), 0);
    EXPECT_EQ(m_saves, 1) << "the project is saved first";
    // The page file is still there and no MENU.DAT has been made, so the resource folder is still
    // in its edit form.
    EXPECT_TRUE(QFile::exists(R("RESOURCE/START.MENU")));
    EXPECT_FALSE(QFile::exists(R("RESOURCE/MENU.DAT")));
    EXPECT_TRUE(m_state.IsProjectOpen());
}

TEST_F(CompileProjectCommandTest, ACompiledProjectIsMarkedClosedAndOffersTheNextSteps)
{
    zumo::test::WriteAll(R("MENU.EXE"), "an idle player");
    m_state.m_project.m_strUsbDrive = "/media/author/STICK";
    m_state.m_project.m_strUsbData = QString::fromUtf16(u"HEADLINE=Welcome\u00A6DELAY1=3\u00A6");
    struct {
        CString root, drive, record;
    } usb;
    ReadyDialogActions actions;
    // Stores the arguments in the local variable above, to be compared after the command has
    // returned.
    actions.copyToUsb = [&usb](const CString& root, const CString& drive, const CString& record) {
        usb = {root, drive, record};
    };
    SetReadyDialogActions(actions);
    // Read before the run, because the command closes the project.
    const CString root = m_state.m_project.GetRootPath();

    zumo::DialogInterceptor dialogs;
    dialogs.Script(Info::IDD).Press(Info::IDC_COMPILE);
    dialogs.Script(Settings::IDD).Press(Settings::IDC_COMPILE_EXTERNAL);
    // Both buttons are pressed in one showing of the dialog: the copy calls the action set above,
    // the restore hands the project file to the reopen hook.
    dialogs.Script(Ready::IDD).Press(Ready::IDC_COPY_TO_USB).Press(Ready::IDC_RESTORE);
    zumo::MessageBoxInterceptor boxes;
    OnCompileProject(m_state, m_hooks);

    EXPECT_EQ(boxes.Count(), 0);
    // This is the order of the interceptor's list, which differs from the order of the scripts
    // above.
    EXPECT_EQ(DialogsShown(dialogs), (std::vector<UINT>{Settings::IDD, Info::IDD, Ready::IDD}));
    EXPECT_EQ(CompiledInFile(), 1);
    EXPECT_FALSE(m_state.IsProjectOpen());
    EXPECT_EQ(m_closes, 1);
    EXPECT_EQ(m_saves, 2);
    EXPECT_EQ(usb.root, root);
    EXPECT_EQ(usb.drive, CString("/media/author/STICK"));
    // The separator U+00A6 of the stored data reaches the copy action as U+00B6; the rest of the
    // record is unchanged.
    EXPECT_EQ(usb.record, CString(QString::fromUtf16(u"HEADLINE=Welcome\u00B6DELAY1=3\u00B6")));
    EXPECT_EQ(m_reopened, m_projectFile);
    // The external method leaves the player file as it was.
    EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), QByteArray("an idle player"));
}

TEST_F(CompileProjectCommandTest, AFailedStepIsReportedWithoutTheReadyDialog)
{
    // The order matters, as both cases share one project. The first fails before packing and
    // leaves the project open, so the second can put a page back and compile; that one ends with
    // the project closed.
    const struct {
        const char* name;
        bool emptyProject;
        bool packed;
    } cases[] = {
        {"nothing to pack", true, false},
        {"embedding refused on an old system", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the logo, START.MENU alone decides whether there is anything to pack.
        QFile::remove(R("RESOURCE/logo.gif"));
        if (c.emptyProject)
            QFile::remove(R("RESOURCE/START.MENU"));
        else
            zumo::test::WriteAll(R("RESOURCE/START.MENU"), "[START]\r\npage text\r\n");
        zumo::test::ScopedEnv os("ZUMO_OS_VERSION", "1.4.10");
        zumo::DialogInterceptor dialogs;
        dialogs.Script(Info::IDD).Press(Info::IDC_COMPILE);
        dialogs.Script(Settings::IDD).Set(Settings::IDC_METHOD_EMBEDDED, "1").Press(Settings::IDC_COMPILE_EMBEDDED);
        // Not expected to be used. Should the ready dialog appear after all, it is cancelled and
        // then stands out in the list of dialogs.
        dialogs.Script(Ready::IDD).Press(IDCANCEL);
        zumo::MessageBoxInterceptor boxes;
        OnCompileProject(m_state, m_hooks);
        EXPECT_EQ(boxes.Count(), 1);
        for (const auto& r : dialogs.Calls())
            EXPECT_TRUE(r.error.IsEmpty()) << r.dialogId << ": " << r.error.toStdString();
        EXPECT_EQ(DialogsShown(dialogs), (std::vector<UINT>{Settings::IDD, Info::IDD}));
        // Either edit mode with the pages in place, or compiled, marked so and closed.
        EXPECT_EQ(CompiledInFile(), c.packed ? 1 : 0);
        // A refused embedding comes after the packing, so the project still counts as compiled and
        // is closed, with MENU.DAT in place.
        EXPECT_EQ(m_state.IsProjectOpen(), !c.packed);
        EXPECT_EQ(QFile::exists(R("RESOURCE/MENU.DAT")), c.packed);
    }
}

TEST_F(CompileProjectCommandTest, AProjectThatCannotBeMarkedCompiledGoesBackToEditMode)
{
    zumo::DialogInterceptor dialogs;
    dialogs.Script(Info::IDD).Press(Info::IDC_COMPILE);
    dialogs.Script(Settings::IDD).Press(Settings::IDC_COMPILE_EXTERNAL);
    zumo::MessageBoxInterceptor boxes;
    // The project file can be neither opened for writing nor replaced by a rename, so the compiled
    // mark cannot be stored once the pages are packed.
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, m_projectFile);
    zumo::FaultInjector::Fail(zumo::FaultOp::Rename, m_projectFile);
    OnCompileProject(m_state, m_hooks);
    // Cleared before the checks, which open the project file again.
    zumo::FaultInjector::Clear();

    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.toQString().contains("edit mode"));
    EXPECT_EQ(DialogsShown(dialogs), (std::vector<UINT>{Settings::IDD, Info::IDD}));
    EXPECT_TRUE(m_state.IsProjectOpen());
    // The mark must be back at 0 in memory as well as in the file, or the open project would
    // disagree with its pages.
    EXPECT_EQ(m_state.m_project.m_nCompiled, 0);
    EXPECT_EQ(CompiledInFile(), 0);
    // The page and the logo are back and the packed file is gone, so undoing the compile restores
    // the content and not just the mark.
    EXPECT_EQ(zumo::test::ReadAll(R("RESOURCE/START.MENU")), QByteArray("[START]\r\npage text\r\n"));
    EXPECT_TRUE(QFile::exists(R("RESOURCE/logo.gif")));
    EXPECT_FALSE(QFile::exists(R("RESOURCE/MENU.DAT")));
    EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), m_playerBytes) << "a fresh player, without an embedded project";
}

} // namespace
