#include "platform/core/FileInUse.h"

#include "support/BusTool.h"
#include "support/TempFolderFixture.h"

#include <cerrno>

namespace {

class FileInUseTest : public zumo::test::TempFolderFixture {};

TEST_F(FileInUseTest, RunningProgramHoldsItsOwnFileUntilItEnds)
{
    ASSERT_TRUE(zumo::test::CopyBusTool(Q("MENU.EXE")));
    EXPECT_FALSE(zumo::IsFileInUse(P("MENU.EXE")));
    auto player = zumo::test::StartBusTool({"hold"}, Q("MENU.EXE"));
    ASSERT_TRUE(player);
    EXPECT_TRUE(zumo::IsFileInUse(P("MENU.EXE")));
    EXPECT_TRUE(zumo::IsFileInUse(P("Menu.exe"))); // the layer's letter-case rule
    player->closeWriteChannel();
    ASSERT_TRUE(zumo::test::WaitForEnd(*player));
    EXPECT_FALSE(zumo::IsFileInUse(P("MENU.EXE")));
}

TEST_F(FileInUseTest, LockOnADataFileCountsAndEndsWithItsHolder)
{
    Touch("data.bin");
    auto holder = zumo::test::StartBusTool({"lock", Q("data.bin")});
    ASSERT_TRUE(holder);
    EXPECT_TRUE(zumo::IsFileInUse(P("data.bin")));
    holder->closeWriteChannel();
    ASSERT_TRUE(zumo::test::WaitForEnd(*holder));
    EXPECT_FALSE(zumo::IsFileInUse(P("data.bin")));
    EXPECT_EQ(Read("data.bin"), QByteArray("x")); // the test leaves the file as it was
    EXPECT_FALSE(zumo::IsFileInUse(P("missing.bin")));

    // A file the system refuses to open for writing because it is being run.
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, P("data.bin"), ETXTBSY);
    EXPECT_TRUE(zumo::IsFileInUse(P("data.bin")));
}

} // namespace
