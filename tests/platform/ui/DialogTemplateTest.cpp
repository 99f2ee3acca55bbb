// A dialog's descriptions are registered in both languages once per description function.
#include "platform/ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using zumo::DialogTemplate;

namespace {

std::atomic<int> g_described{0};

DialogTemplate Counted(UINT id, WORD language)
{
    ++g_described;
    DialogTemplate d;
    d.id = id;
    d.language = language;
    d.caption = language == LANG_GERMAN ? "Deutsch" : "English";
    return d;
}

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
    if (g_fail)
        throw std::runtime_error("no description");
    return Counted(kThrowingId, language);
}

TEST(DialogTemplateTest, RegisterOnceRegistersBothLanguagesOnlyOnTheFirstCall)
{
    g_described = 0;
    DialogTemplate::RegisterOnce(&DescribeOnce);
    ASSERT_NE(DialogTemplate::Find(kOnceId, LANG_ENGLISH), nullptr);
    ASSERT_NE(DialogTemplate::Find(kOnceId, LANG_GERMAN), nullptr);
    EXPECT_EQ(DialogTemplate::Find(kOnceId, LANG_ENGLISH)->caption, CString("English"));
    EXPECT_EQ(DialogTemplate::Find(kOnceId, LANG_GERMAN)->caption, CString("Deutsch"));
    EXPECT_EQ(g_described, 2);

    // A later replacement survives the next call.
    DialogTemplate replaced = *DialogTemplate::Find(kOnceId, LANG_GERMAN);
    replaced.caption = "Ersetzt";
    DialogTemplate::Register(replaced);
    DialogTemplate::RegisterOnce(&DescribeOnce);
    EXPECT_EQ(g_described, 2);
    EXPECT_EQ(DialogTemplate::Find(kOnceId, LANG_GERMAN)->caption, CString("Ersetzt"));
}

TEST(DialogTemplateTest, RegisterOnceFromManyThreadsDescribesOnceAndReturnsRegistered)
{
    g_described = 0;
    std::atomic<int> missing{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&missing] {
            DialogTemplate::RegisterOnce(&DescribeForThreads);
            if (!DialogTemplate::Find(kThreadsId, LANG_ENGLISH) || !DialogTemplate::Find(kThreadsId, LANG_GERMAN))
                ++missing;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(g_described, 2);
    EXPECT_EQ(missing, 0);
}

TEST(DialogTemplateTest, RegisterOnceTriesAgainAfterADescriptionThrew)
{
    g_fail = true;
    EXPECT_THROW(DialogTemplate::RegisterOnce(&DescribeFailingFirst), std::runtime_error);
    EXPECT_EQ(DialogTemplate::Find(kThrowingId, LANG_ENGLISH), nullptr);
    g_fail = false;
    DialogTemplate::RegisterOnce(&DescribeFailingFirst);
    EXPECT_NE(DialogTemplate::Find(kThrowingId, LANG_ENGLISH), nullptr);
    EXPECT_NE(DialogTemplate::Find(kThrowingId, LANG_GERMAN), nullptr);
}

} // namespace
