/*
 * Tests how copies of the runtime programs are found in a project's menu pages and refreshed from
 * the program folder. CollectRuntimeReferences is checked on plain text first. The fixture then
 * puts a packed player and new runtime files in bin and writes pages that refer to copies in the
 * project, and OnUpdateProjectApplications does the refresh after a scripted answer to its dialog.
 * Contents such as "old" and "new Gaskel.exe" show which copies were touched, and the message box
 * tells how the run ended.
 */
#include "velmora/deploy/UpdateProjectApplications.h"

#include "DeployTestSupport.h"

#include "velmora/deploy/CAppsUpdateInfoDlg.h"
#include "velmora/deploy/CCompress.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A reference also starts at the end of the previous match: in "X=a\Gaskel.exeb\Gaskel.exe" the
// second one is "b\Gaskel.exe", not the whole text after "X=". Without an equals sign it starts at
// the beginning of the text. Repeats are dropped, and the name must match in case.
TEST(CollectRuntimeReferences, TakesTheTextBeforeEachNameBackToItsLastEquals)
{
    const struct {
        const char* text;
        std::vector<const char*> references;
    } cases[] = {
        {"Gaskel.exe at the start", {"Gaskel.exe"}},
        {"A=%CURRENTDIR%\\Gaskel.exe\xC2\xB6" "B=%CURRENTDIR%\\Gaskel.exe\xC2\xB6", {"%CURRENTDIR%\\Gaskel.exe"}},
        {"A=%CURRENTDIR%\\Gaskel.exe\xC2\xB6" "B=%CURRENTDIR%\\FILES\\Gaskel.exe",
         {"%CURRENTDIR%\\Gaskel.exe", "%CURRENTDIR%\\FILES\\Gaskel.exe"}},
        // A reference that is part of an earlier one is a reference of its own.
        {"A=%CURRENTDIR%\\FILES\\Gaskel.exe\xC2\xB6" "B=FILES\\Gaskel.exe",
         {"%CURRENTDIR%\\FILES\\Gaskel.exe", "FILES\\Gaskel.exe"}},
        {"X=a\\Gaskel.exeb\\Gaskel.exe", {"a\\Gaskel.exe", "b\\Gaskel.exe"}},
        {"gaskel.exe and GASKEL.EXE differ in case", {}},
    };
    for (const auto& c : cases) {
        std::vector<CString> found;
        CollectRuntimeReferences(CString(c.text), CString("Gaskel.exe"), found);
        std::vector<CString> expected(c.references.begin(), c.references.end());
        // Comparing the vectors also fixes the order, which is that of first appearance in the
        // text.
        EXPECT_EQ(found, expected) << c.text;
    }
}

class UpdateProjectApplicationsTest : public DeployFixture {
protected:
    void SetUp() override
    {
        DeployFixture::SetUp();
        PackPlayer("new player", CString(packed_format::kDefaultPlayerKey));
        for (const char* name : kRuntimeFileNames)
            Write(QString("bin/") + name, QByteArray("new ") + name);
        // "Missing" gets no page file in these tests, so the update has to get past a listed
        // submenu that has none.
        m_state.m_menuDoc.m_SubmenuManager.SetNameList("Info|Missing|");
    }
    void Page(const QString& name, const QString& text)
    {
        zumo::test::WriteAll(R("RESOURCE/" + name + ".MENU"), zumo::test::Utf16File(text));
    }
    void Old(const QString& relative)
    {
        QDir().mkpath(QFileInfo(R(relative)).path());
        zumo::test::WriteAll(R(relative), "old");
    }
    CString Rooted(const char* rest) const { return m_state.GetRootFolder() + rest; }
};

TEST_F(UpdateProjectApplicationsTest, RefreshesEachProgramCopyInsideTheProjectOnce)
{
    // This file lies beside the root folder, not in it. START names it twice, by absolute path and
    // through "..", and neither spelling may lead to a refresh.
    const QString outside = Q("repo/Demo/Jostal.exe");
    zumo::test::WriteAll(outside, "outside the root");
    Old("FILES/Gaskel.exe");
    Old("Setup/Gaskel.exe");
    Old("Cobrin.exe");
    Page("START", "[BUTTON-000]\r\nLINK=FUNC=STARTEXE\u00A6EXE_FILE=%CURRENTDIR%\\FILES\\Gaskel.exe\u00A6\r\n"
                  "[BUTTON-001]\r\nLINK=EXE_FILE=%CURRENTDIR%\\FILES\\Gaskel.exe\u00A6\r\n"
                  "[BUTTON-002]\r\nLINK=EXE_FILE=%CURRENTDIR%\\Cobrin.exe\u00A6\r\n"
                  "[BUTTON-003]\r\nLINK=EXE_FILE=" + outside + "\u00A6\r\n"
                  "[BUTTON-004]\r\nLINK=EXE_FILE=%CURRENTDIR%\\..\\Jostal.exe\u00A6\r\n");
    Page("Info", "EXE_FILE=%CURRENTDIR%\\FILES\\Gaskel.exe\u00A6\r\nEXE_FILE=%CURRENTDIR%\\Setup\\Gaskel.exe\u00A6\r\n");

    zumo::DialogInterceptor dialogs;
    dialogs.Script(CAppsUpdateInfoDlg::IDD).Press(IDOK);
    zumo::MessageBoxInterceptor boxes;
    const std::vector<CString> refreshed = OnUpdateProjectApplications(m_state);

    // FILES\Gaskel.exe is named three times over two pages but is listed once. The order is not
    // that of the pages: START names Cobrin.exe after FILES\Gaskel.exe. The player is installed as
    // well, yet MENU.EXE is not part of the returned list.
    EXPECT_EQ(refreshed, (std::vector<CString>{Rooted("\\Cobrin.exe"), Rooted("\\FILES\\Gaskel.exe"),
                                               Rooted("\\Setup\\Gaskel.exe")}));
    EXPECT_EQ(zumo::test::ReadAll(R("FILES/Gaskel.exe")), QByteArray("new Gaskel.exe"));
    EXPECT_EQ(zumo::test::ReadAll(R("Setup/Gaskel.exe")), QByteArray("new Gaskel.exe"));
    EXPECT_EQ(zumo::test::ReadAll(R("Cobrin.exe")), QByteArray("new Cobrin.exe"));
    EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), Program("new player"));
    EXPECT_EQ(zumo::test::ReadAll(outside), QByteArray("outside the root"));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, CString("Update is complete."));
}

TEST_F(UpdateProjectApplicationsTest, CancelChangesNothing)
{
    Old("FILES/Gaskel.exe");
    Page("START", "EXE_FILE=%CURRENTDIR%\\FILES\\Gaskel.exe\u00A6");
    zumo::DialogInterceptor dialogs;
    dialogs.Script(CAppsUpdateInfoDlg::IDD).Press(IDCANCEL);
    zumo::MessageBoxInterceptor boxes;
    EXPECT_TRUE(OnUpdateProjectApplications(m_state).empty());
    EXPECT_EQ(dialogs.Last().result, IDCANCEL);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(zumo::test::ReadAll(R("FILES/Gaskel.exe")), QByteArray("old"));
    // The player must not be installed ahead of the answer either.
    EXPECT_FALSE(QFile::exists(R("MENU.EXE")));
}

TEST_F(UpdateProjectApplicationsTest, FailedCopyIsReportedInPlaceOfCompletion)
{
    Old("FILES/Gaskel.exe");
    // The folder "Gone" does not exist, so the first copy fails. The second reference must still
    // be refreshed and returned.
    Page("START", "A=%CURRENTDIR%\\Gone\\Gaskel.exe\u00A6B=%CURRENTDIR%\\FILES\\Gaskel.exe\u00A6");
    zumo::DialogInterceptor dialogs;
    dialogs.Script(CAppsUpdateInfoDlg::IDD).Press(IDOK);
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(OnUpdateProjectApplications(m_state), std::vector<CString>{Rooted("\\FILES\\Gaskel.exe")});
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_GE(boxes.Last().text.Find(CString("Cannot copy file")), 0);
    EXPECT_GE(boxes.Last().text.Find(P("bin") + "\\Gaskel.exe"), 0);

    // A player that cannot be installed takes the completion message away too.
    QFile::remove(Q("bin/MENU"));
    dialogs.Script(CAppsUpdateInfoDlg::IDD).Press(IDOK);
    // The page no longer names the failing copy, so the second box can come only from the player.
    // The interceptor counts over both runs, hence the total of two.
    Page("START", "B=%CURRENTDIR%\\FILES\\Gaskel.exe\u00A6");
    OnUpdateProjectApplications(m_state);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_GE(boxes.Last().text.Find(CString("do not exist")), 0);
}

} // namespace
