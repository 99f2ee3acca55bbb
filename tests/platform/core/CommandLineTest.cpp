#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zumo::cmdline::JoinCommandLine;
using zumo::cmdline::SplitCommandLine;

struct SplitCase {
    const char* text;
    std::vector<const char*> arguments;
};

std::vector<CString> Texts(const std::vector<const char*>& items)
{
    std::vector<CString> texts;
    for (const char* item : items)
        texts.emplace_back(item);
    return texts;
}

TEST(CommandLineTest, SplitsByTheWindowsRules)
{
    const SplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a   b  ", {"a", "b"}},
        {R"("a b" c)", {"a b", "c"}},
        {R"(x"a b"y)", {"xa by"}},
        {R"("" x "")", {"", "x", ""}},
        {R"(a""b)", {"ab"}},
        {R"("a""b")", {"a\"b"}},
        {R"("unterminated quote)", {"unterminated quote"}},
        // backslashes are literal unless a quotation mark follows them
        {R"(C:\dir\file.txt \\server\share)", {R"(C:\dir\file.txt)", R"(\\server\share)"}},
        {R"(a\"b)", {"a\"b"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"(a\\\\"b")", {R"(a\\b)"}},
        {R"("C:\Program Files\x\" y)", {R"(C:\Program Files\x" y)"}},
        {R"("C:\Program Files\x\\" y)", {R"(C:\Program Files\x\)", "y"}},
        {R"(/NOBRAK="/tmp/zu mo/Nobrak.exe" /TRACE=0 /LAUNCH="Velmora.exe")",
         {"/NOBRAK=/tmp/zu mo/Nobrak.exe", "/TRACE=0", "/LAUNCH=Velmora.exe"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommandLine(c.text), Texts(c.arguments)) << c.text;
}

TEST(CommandLineTest, JoinedArgumentsSplitBackUnchanged)
{
    const std::vector<CString> arguments = Texts({"plain", "", "two words", R"(quote"inside)", R"(trailing\)",
                                                  R"(C:\with space\)", R"(\\"mixed\)", "tab\there", "ä ö ü"});
    const CString joined = JoinCommandLine(arguments);
    EXPECT_EQ(SplitCommandLine(joined), arguments) << joined.toStdString();
    EXPECT_EQ(JoinCommandLine(Texts({"a", "b"})), CString("a b")); // no quotes where none are needed
}

} // namespace
