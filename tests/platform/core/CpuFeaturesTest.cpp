#include "platform/core/CpuFeatures.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The baseline setting is read once, when a program first asks: the test programs run under it as
// a CTest test of their own (see tests/CMakeLists.txt).
TEST(CpuFeatures, TheBaselineSettingAnswersNoExtension)
{
    if (!std::getenv("ZUMO_CPU_BASELINE"))
        GTEST_SKIP() << "asked only where the program runs on the baseline";
    EXPECT_FALSE(zumo::cpu::CanUseAvx2());
    EXPECT_FALSE(zumo::cpu::CanUseBmi2());
    EXPECT_FALSE(zumo::cpu::CanUseClmul());
}
