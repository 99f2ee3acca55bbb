/*
 * Drives the dialog that names a new project through scripted control values and button presses,
 * with message boxes and launches captured instead of shown. One test feeds names through a helper
 * that builds a fresh dialog for each run, and compares the result and box texts. The other checks
 * that a preset name survives OK and that the Explorer button opens the repository folder.
 */
#include "velmora/dialogs/CProjectNewDlg.h"

#include "AuthoringDialogFixture.h"

#include "platform/core/LaunchRecorder.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::AuthoringDialogFixture;

class CProjectNewDlgTest : public AuthoringDialogFixture {
protected:
    // Runs the dialog with the name typed; its result.
    INT_PTR Run(const char* name)
    {
        // The script has to be in place before DoModal, which plays its steps and then returns.
        m_dialogs.Script(CProjectNewDlg::IDD).Set(CProjectNewDlg::kName, name).Press(IDOK);
        m_dialog = std::make_unique<CProjectNewDlg>();
        m_dialog->m_strRepository = P("repository");
        return m_dialog->DoModal();
    }

    std::unique_ptr<CProjectNewDlg> m_dialog;
};

TEST_F(CProjectNewDlgTest, RefusesEmptyUnsafeAndExistingNames)
{
    QDir().mkpath(Q("repository/Shop"));
    const CString unclear("Please give the project a clear name.");
    const CString exists("ERROR \n\n A project with that name already exists. \n\n Please give the project a "
                         "different name.");
    struct Case {
        const char* name;
        INT_PTR result;
        std::vector<CString> boxes;
    };
    // Two dots are refused only as the whole name or beside a separator: ".." fails, while "a..b"
    // passes. A refused name leaves the dialog open until the script runs out, which yields
    // IDCANCEL.
    const Case cases[] = {
        {"", IDCANCEL, {unclear}},
        {"Shop", IDCANCEL, {exists}},
        {"..", IDCANCEL, {unclear}},
        {"a/b", IDCANCEL, {unclear}},
        {"..\\Shop", IDCANCEL, {unclear}},
        {"C:Shop", IDCANCEL, {unclear}},
        {"Shop 2", IDOK, {}},
        {"a..b", IDOK, {}},
    };
    for (const Case& c : cases) {
        // A new interceptor for each case keeps the boxes of earlier names out of the comparison.
        zumo::MessageBoxInterceptor boxes;
        EXPECT_EQ(Run(c.name), c.result) << c.name;
        std::vector<CString> texts;
        for (const auto& call : boxes.Calls())
            texts.push_back(call.text);
        EXPECT_EQ(texts, c.boxes) << c.name;
    }
    // m_dialog still holds the dialog of the last case.
    EXPECT_EQ(m_dialog->m_strName, CString("a..b"));

    // The name is free again once its folder is gone.
    QDir(Q("repository/Shop")).removeRecursively();
    EXPECT_EQ(Run("Shop"), IDOK);
}

TEST_F(CProjectNewDlgTest, ShowsThePresetNameAndExploresTheRepository)
{
    zumo::launch::ScopedLaunchRecorder launches;
    m_dialogs.Script(CProjectNewDlg::IDD).Press(CProjectNewDlg::kExplorer).Press(IDOK);
    CProjectNewDlg dialog;
    dialog.m_strRepository = P("repository");
    dialog.m_strName = "Company";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialogs.Last().caption, CString("Create new project"));
    EXPECT_EQ(m_dialogs.Last().values.at(CProjectNewDlg::kRepository), P("repository"));
    EXPECT_EQ(dialog.m_strName, CString("Company"));
    // Must stop the test on a mismatch, since the next lines index the first record.
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("explore"));
    EXPECT_EQ(launches.Records()[0].directory, P("repository"));
}

} // namespace
