/*
 * Checks fault rules that make only the nth matching operation fail, set by a call or through an
 * environment variable. Five writes in a row give a row of results, whose single false shows which
 * one was hit.
 */
#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

using namespace zumo;

namespace {

class FaultInjectorTest : public test::TempFolderFixture {};

// Which of five writes into the folder succeed.
std::vector<bool> FiveWrites(const CString& folder)
{
    std::vector<bool> results;
    for (int i = 0; i < 5; ++i)
        results.push_back(fs::WriteFileBytes(folder + CString::Formatted("/f%d.txt", i), "x"));
    return results;
}

TEST_F(FaultInjectorTest, NthOperationFailsAlone)
{
    Touch("d/keep.txt");
    // The rule says D and the writes go to d, so paths match without regard to letter case.
    FaultInjector::FailNth(FaultOp::Write, P("D"), 3);
    EXPECT_EQ(FiveWrites(P("d")), (std::vector<bool>{true, true, false, true, true}));
    EXPECT_EQ(FaultInjector::Injected(), 1);
    // Operations of other kinds and outside the folder do not count.
    FaultInjector::Clear();
    EXPECT_EQ(FaultInjector::Injected(), 0);
    FaultInjector::FailNth(FaultOp::Write, P("d"), 2);
    QByteArray bytes;
    // Had this read or the write outside been counted, the first of the five writes would fail
    // instead of the second.
    EXPECT_TRUE(fs::ReadFileBytes(P("d/keep.txt"), bytes));
    EXPECT_TRUE(fs::WriteFileBytes(P("elsewhere.txt"), "x"));
    EXPECT_EQ(FiveWrites(P("d")), (std::vector<bool>{true, false, true, true, true}));
}

TEST_F(FaultInjectorTest, NthOperationInEnvironmentForm)
{
    Touch("d/keep.txt");
    {
        // Only the first rule is valid. The counts 0 and x must be dropped without spoiling it or
        // making other writes fail.
        test::ScopedEnv env("ZUMO_FAULTS", "write@2=" + Q("d") + ";write@0=" + Q("d") + ";write@x=" + Q("d"));
        FaultInjector::ReloadEnvironment();
        EXPECT_EQ(FiveWrites(P("d")), (std::vector<bool>{true, false, true, true, true}));
    }
    FaultInjector::ReloadEnvironment();
    EXPECT_EQ(FiveWrites(P("d")), (std::vector<bool>(5, true)));
}

} // namespace
