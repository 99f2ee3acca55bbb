// The shared mechanism of the test seams: nesting interceptors and the environment's script.
#include "platform/core/SeamScript.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

#include <memory>

namespace {

struct Call {
    int answer = 0;
};

class Probe : public zumo::seam::ScriptedInterceptor<Probe, int, Call> {
public:
    int Take(int fallback) { return Record({fallback}); }
};

int Ask(int fallback)
{
    Probe* probe = Probe::Innermost();
    return probe ? probe->Take(fallback) : -1;
}

TEST(SeamScriptTest, AnInterceptorEndedOutOfOrderLeavesTheOthersLinked)
{
    auto outer = std::make_unique<Probe>();
    auto middle = std::make_unique<Probe>();
    auto inner = std::make_unique<Probe>();
    inner->Answer(7);
    EXPECT_EQ(Ask(1), 7);
    EXPECT_EQ(Ask(1), 1); // script used up: the call's own answer
    middle.reset();
    inner.reset();
    outer->Answer(9);
    EXPECT_EQ(Ask(1), 9);
    EXPECT_EQ(outer->Count(), 1);
    outer.reset();
    EXPECT_EQ(Ask(1), -1);
}

TEST(SeamScriptTest, EnvironmentScriptSplitsTrimsAndFollowsChangesOfTheVariables)
{
    zumo::seam::EnvironmentScript script("ZUMO_TEST_SEAM_ANSWERS", "ZUMO_TEST_SEAM_LOG", ";\n");
    EXPECT_FALSE(script.Active());
    {
        zumo::test::ScopedEnv answers("ZUMO_TEST_SEAM_ANSWERS", " a b ;\n;c\n");
        EXPECT_TRUE(script.Active());
        EXPECT_EQ(script.Take(), "a b");
        EXPECT_EQ(script.Take(), "c");
        EXPECT_TRUE(script.Take().isNull());
    }
    zumo::test::ScopedEnv answers("ZUMO_TEST_SEAM_ANSWERS", "d");
    EXPECT_EQ(script.Take(), "d"); // a new value is read afresh
    EXPECT_EQ(zumo::seam::EscapeLogField("a\\b\r\nc"), "a\\\\b\\nc");
}

} // namespace
