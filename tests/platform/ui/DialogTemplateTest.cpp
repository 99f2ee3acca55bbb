// A dialog's descriptions are registered in both languages once per description function.
#include "platform/ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using zumo::DialogTemplate;

namespace {

// Counts how often a description is built, which is how the tests tell a real registration from a
// call that found one already made. RegisterOnce receives a description function and calls it for
// each language, so a first call raises the counter by two and a later one by nothing.
// Registrations outlive a test while the counter keeps growing, so the tests compare differences
// and first ask Find whether their id is already known.
std::atomic<int> g_described{0};

// Counts before it builds; the caption differs by language so that a lookup can show which
// description it returned.
DialogTemplate Counted(UINT id, WORD language)
{
    ++g_described;
    DialogTemplate d;
    d.id = id;
    d.language = language;
    d.caption = language == LANG_GERMAN ? "Deutsch" : "English";
    return d;
}

// Each test has its own id and its own description function, so no test finds the registration of
// another.
constexpr UINT kOnceId = 61701;
constexpr UINT kThreadsId = 61702;
constexpr UINT kThrowingId = 61703;

DialogTemplate DescribeOnce(WORD language)
{
    return Counted(kOnceId, language);
}
DialogTemplate DescribeForThreads(WORD language)
{
    return Counted(kThreadsId, language);
}

bool g_fail = true;
DialogTemplate DescribeFailingFirst(WORD language)
{
    // Throws before Counted runs, so a failed attempt neither counts nor yields a template.
    if (g_fail)
        throw std::runtime_error("no description");
    return Counted(kThrowingId, language);
}

// The registrations last for the whole test program: a repeated run finds them made already.
TEST(DialogTemplateTest, RegisterOnceRegistersBothLanguagesOnlyOnTheFirstCall)
{
    // Must be asked before RegisterOnce; afterwards the answer would be the same in a first and a
    // repeated run.
    const bool first = DialogTemplate::Find(kOnceId, LANG_ENGLISH) == nullptr;
    const int before = g_described;
    DialogTemplate::RegisterOnce(&DescribeOnce);
    EXPECT_EQ(g_described - before, first ? 2 : 0);
    ASSERT_NE(DialogTemplate::Find(kOnceId, LANG_ENGLISH), nullptr);
    ASSERT_NE(DialogTemplate::Find(kOnceId, LANG_GERMAN), nullptr);
    EXPECT_EQ(DialogTemplate::Find(kOnceId, LANG_ENGLISH)->caption, CString("English"));
    EXPECT_EQ(DialogTemplate::Find(kOnceId, LANG_GERMAN)->caption, CString("Deutsch"));

    // A later replacement survives the next call.
    const DialogTemplate original = *DialogTemplate::Find(kOnceId, LANG_GERMAN);
    DialogTemplate replaced = original;
    replaced.caption = "Ersetzt";
    DialogTemplate::Register(replaced);
    DialogTemplate::RegisterOnce(&DescribeOnce);
    EXPECT_EQ(g_described - before, first ? 2 : 0);
    EXPECT_EQ(DialogTemplate::Find(kOnceId, LANG_GERMAN)->caption, CString("Ersetzt"));
    // Puts "Deutsch" back, since a repeated run would otherwise fail at the caption check above.
    DialogTemplate::Register(original);
}

TEST(DialogTemplateTest, RegisterOnceFromManyThreadsDescribesOnceAndReturnsRegistered)
{
    const bool first = DialogTemplate::Find(kThreadsId, LANG_ENGLISH) == nullptr;
    const int before = g_described;
    std::atomic<int> missing{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&missing] {
            DialogTemplate::RegisterOnce(&DescribeForThreads);
            // Looked up in each thread straight after its call: a thread that lost the race must
            // not return before the winner has registered both languages.
            if (!DialogTemplate::Find(kThreadsId, LANG_ENGLISH) || !DialogTemplate::Find(kThreadsId, LANG_GERMAN))
                ++missing;
        });
    for (std::thread& t : threads)
        t.join();
    // Read after all threads have joined; eight calls together may add two descriptions at most.
    EXPECT_EQ(g_described - before, first ? 2 : 0);
    EXPECT_EQ(missing, 0);
}

TEST(DialogTemplateTest, RegisterOnceTriesAgainAfterADescriptionThrew)
{
    // Once the id is registered, RegisterOnce no longer calls the function, so the expected
    // exception could not occur.
    if (DialogTemplate::Find(kThrowingId, LANG_ENGLISH))
        GTEST_SKIP() << "registered by an earlier repeat";
    g_fail = true;
    EXPECT_THROW(DialogTemplate::RegisterOnce(&DescribeFailingFirst), std::runtime_error);
    EXPECT_EQ(DialogTemplate::Find(kThrowingId, LANG_ENGLISH), nullptr);
    g_fail = false;
    // The failed call must not count as done: the same function is called again and now registers
    // both languages.
    DialogTemplate::RegisterOnce(&DescribeFailingFirst);
    EXPECT_NE(DialogTemplate::Find(kThrowingId, LANG_ENGLISH), nullptr);
    EXPECT_NE(DialogTemplate::Find(kThrowingId, LANG_GERMAN), nullptr);
}

} // namespace
