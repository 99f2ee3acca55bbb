/*
 * Checks that a message name gets one number from 0xC000 to 0xFFFF whatever its case, and that the
 * number gives back the first spelling; an empty name gets 0.
 */
#include "platform/core/RegisteredMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(RegisteredMessageTest, NamesGiveStableNumbersInTheRegisteredRange)
{
    const UINT jostal = RegisterWindowMessageW("JOSTAL_READY");
    EXPECT_GE(jostal, 0xC000u);
    EXPECT_LE(jostal, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageW("jostal_ready"), jostal); // names compare without regard to case
    EXPECT_NE(RegisterWindowMessageW("TAMBLO_READY"), jostal);
    EXPECT_EQ(zumo::bus::RegisteredMessageName(jostal), CString("JOSTAL_READY"));
    EXPECT_EQ(zumo::bus::RegisteredMessageName(0x0400), CString());
    EXPECT_EQ(RegisterWindowMessageW(CString()), 0u);
}

} // namespace
