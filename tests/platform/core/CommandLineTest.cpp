/*
 * Checks how command-line text and argument lists turn into each other, and which raw text a
 * started program reports as its own. The first two tests call the split and join functions
 * directly and compare whole lists. The last starts the bus tool as a child process, passes the
 * raw text in an environment variable and reads back the file the child writes.
 */
#include "platform/core/CommandLine.h"

#include "support/BusTool.h"
#include "support/TestSupport.h"

#include <QProcess>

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
    // Backslashes before a quotation mark count in pairs: in a\\"b c" the two become one and the
    // mark opens a quoted part, while in a\\\"b the third makes the mark a literal one. A doubled
    // mark is literal only inside quotes, so a""b loses both marks.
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
    // Each special argument would break under a plain join with spaces: the empty one would
    // vanish, and a backslash before a closing quote must be doubled or it would escape that
    // quote.
    const std::vector<CString> arguments = Texts({"plain", "", "two words", R"(quote"inside)", R"(trailing\)",
                                                  R"(C:\with space\)", R"(\\"mixed\)", "tab\there", "ä ö ü"});
    const CString joined = JoinCommandLine(arguments);
    EXPECT_EQ(SplitCommandLine(joined), arguments) << joined.toStdString();
    EXPECT_EQ(JoinCommandLine(Texts({"a", "b"})), CString("a b")); // no quotes where none are needed
}

// The raw text handed on is the program's own only when it splits into the program's arguments;
// a text inherited from a parent that started it differently gives way to the joined arguments.
TEST(CommandLineTest, RawParameterTextIsTakenOnlyWhenItMatchesTheArguments)
{
    const QString out = zumo::test::MakeTempFolder() + "/cmdline.txt";
    // The first raw text has odd spacing but splits into the same three arguments, so it comes
    // back untouched. The second does not, so the arguments are joined anew and only "a  b" gets
    // quotes.
    const struct {
        QString raw;
        QString expected;
    } cases[] = {
        {"cmdline  \"" + out + "\"   \"a  b\"", "cmdline  \"" + out + "\"   \"a  b\""},
        {"something else entirely", "cmdline " + out + " \"a  b\""},
    };
    for (const auto& c : cases) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(zumo::cmdline::kRawParametersVariable, c.raw);
        tool.setProcessEnvironment(environment);
        tool.start(zumo::test::BusToolPath(), {"cmdline", out, "a  b"});
        ASSERT_TRUE(tool.waitForFinished(5000));
        const QStringList lines = QString::fromUtf8(zumo::test::ReadAll(out)).split('\n');
        // Stops here if the child wrote too little, since lines[1] is read next.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[1], c.expected) << c.raw.toStdString();
        EXPECT_EQ(lines[0], "\"" + zumo::test::BusToolPath() + "\" " + c.expected);
    }
}

} // namespace
