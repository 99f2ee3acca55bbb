/*
 * Plays scripts against the settings dialog and the ready dialog of the compiler and checks which
 * controls accept input, when the wait window is shown, and what is started. The project comes
 * from the fixture's m_state, handed to the settings dialog by TakeProjectSettings before DoModal.
 * Programs are recorded by a launch recorder, so the tests compare requests instead of opening
 * windows.
 */
#include "velmora/deploy/CResCompiler_InfoDlg.h"
#include "velmora/deploy/CResCompiler_ReadyDlg.h"
#include "velmora/deploy/CResCompiler_SettingsDlg.h"

#include "CompileTestSupport.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

using Settings = CResCompiler_SettingsDlg;

class CResCompilerDialogsTest : public CompileFixture {};

TEST_F(CResCompilerDialogsTest, SettingsEnableWhatTheMethodAndTheFlagsAllow)
{
    // A step on a closed control stops the script with an error that holds the number of that
    // control; both cases that type into IDC_COMPANY expect 1021. The last two cases tick the
    // option that opens the control, so their scripts reach IDCANCEL without an error.
    const struct {
        const char* name;
        std::function<void(zumo::DialogScript&)> steps;
        const char* error; // empty: the script plays to its end
    } cases[] = {
        {"method 1 keeps the texts closed", [](zumo::DialogScript& s) { s.Set(Settings::IDC_COMPANY, "x"); }, "1021"},
        {"method 1 keeps method 2's button closed",
         [](zumo::DialogScript& s) { s.Press(Settings::IDC_COMPILE_EMBEDDED); }, "1206"},
        {"method 2 without own file information keeps the texts closed",
         [](zumo::DialogScript& s) { s.Set(Settings::IDC_METHOD_EMBEDDED, "1").Set(Settings::IDC_COMPANY, "x"); },
         "1021"},
        {"method 2 closes method 1's button",
         [](zumo::DialogScript& s) { s.Set(Settings::IDC_METHOD_EMBEDDED, "1").Press(Settings::IDC_COMPILE_EXTERNAL); },
         "1212"},
        {"own icon opens the icon choice",
         [](zumo::DialogScript& s) {
             s.Set(Settings::IDC_METHOD_EMBEDDED, "1")
                 .Set(Settings::IDC_OWN_ICON, "1")
                 .Press(Settings::IDC_BROWSE_ICON)
                 .Press(IDCANCEL);
         },
         ""},
        {"own file information opens the texts",
         [](zumo::DialogScript& s) {
             s.Set(Settings::IDC_METHOD_EMBEDDED, "1")
                 .Set(Settings::IDC_OWN_FILE_INFO, "1")
                 .Set(Settings::IDC_COMPANY, "Example Ltd")
                 .Press(IDCANCEL);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zumo::DialogInterceptor dialogs;
        c.steps(dialogs.Script(Settings::IDD));
        zumo::CommonDialogInterceptor files;
        // Only the icon case opens a file dialog; the cancel lets it return with nothing chosen,
        // so that the script can go on.
        files.AnswerCancel();
        Settings dialog;
        dialog.TakeProjectSettings(m_state);
        dialog.DoModal();
        const CString error = dialogs.Last().error;
        if (*c.error)
            EXPECT_TRUE(error.toQString().contains(c.error)) << error.toStdString();
        else
            EXPECT_TRUE(error.IsEmpty()) << error.toStdString();
        EXPECT_EQ(dialog.m_nCompiled, 0);
    }
}

TEST_F(CResCompilerDialogsTest, CompilingShowsTheWaitWindowForTheWholeRun)
{
    std::vector<std::pair<bool, bool>> calls; // shown, archive there at that moment
    // Noting whether the archive exists at each call shows how the window spans the work: it
    // appears before MENU.DAT is there and goes only after it has been written. A window shown too
    // late or hidden too early would give other pairs.
    SetCompileWaitWindow([this, &calls](CWnd* over, bool show) {
        EXPECT_TRUE(over);
        calls.emplace_back(show, QFile::exists(R("RESOURCE/MENU.DAT")));
    });
    zumo::DialogInterceptor dialogs;
    dialogs.Script(Settings::IDD).Press(Settings::IDC_COMPILE_EXTERNAL);
    Settings dialog;
    dialog.TakeProjectSettings(m_state);
    dialog.DoModal();
    // The callback holds a reference to the local vector. Left in place, it would write to a dead
    // object when a later test compiles.
    SetCompileWaitWindow({});
    EXPECT_EQ(dialog.m_nCompiled, 1);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(CResCompilerDialogsTest, TheReadyDialogStartsTheMenuAndOpensTheRootFolder)
{
    zumo::launch::ScopedLaunchRecorder launches;
    zumo::DialogInterceptor dialogs;
    // Both buttons leave the dialog open, which is why the script can press a second one and then
    // has to close it with IDCANCEL.
    dialogs.Script(CResCompiler_ReadyDlg::IDD)
        .Press(CResCompiler_ReadyDlg::IDC_START_MENU)
        .Press(CResCompiler_ReadyDlg::IDC_OPEN_ROOT)
        .Press(IDCANCEL);
    CResCompiler_ReadyDlg dialog;
    dialog.m_strRootPath = m_state.GetRootFolder();
    dialog.DoModal();
    EXPECT_EQ(dialog.m_nRestore, 0);
    ASSERT_EQ(launches.Records().size(), 2u);
    EXPECT_EQ(launches.Records()[0].verb, CString("open"));
    // The menu is started with the root folder as its working directory as well; the second
    // request names the folder itself and uses "explore" instead of "open".
    EXPECT_EQ(launches.Records()[0].file, m_state.GetRootFolder() + "\\MENU.EXE");
    EXPECT_EQ(launches.Records()[0].directory, m_state.GetRootFolder());
    EXPECT_EQ(launches.Records()[1].verb, CString("explore"));
    EXPECT_EQ(launches.Records()[1].file, m_state.GetRootFolder());
}

} // namespace
