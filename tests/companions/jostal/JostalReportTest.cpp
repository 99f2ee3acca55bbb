// The end of a copy run: the answer's parameter, the error block and the closing box.
#include "companions/jostal/JostalReport.h"
#include "companions/jostal/JostalTexts.h"

#include <gtest/gtest.h>

namespace {

// The low 15 bits carry the count and 0x8000 is the error bit, so the count is capped at 32767.
// Without the cap, 32768 copied files would read as no files with errors. 100000 files with errors
// give 0x7FFF + 0x8000 = 0xFFFF.
TEST(JostalReport, TheCountNeverReachesTheErrorBit)
{
    const struct {
        int copied;
        bool errors;
        WPARAM wParam;
    } cases[] = {{12, false, 12},       {12, true, 12 + 0x8000}, {0, true, 0x8000},
                 {32767, false, 32767}, {32768, false, 32767},   {100000, true, 0xFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(jostal::MakeReadyWParam(c.copied, c.errors), c.wParam) << c.copied << " " << c.errors;
}

TEST(JostalReport, ErrorBlockAndClosingTextInBothLanguages)
{
    companion::CMessageManager messages(jostal::kGermanMessages, jostal::kEnglishMessages);
    messages.SetLanguage(CString("ENGLISH"));
    // The second name holds "%s" so that the test fails if a file name is ever taken as part of a
    // format string.
    const std::vector<CFileRecord> errors{{CString("a.txt"), CString("/s"), CString("/d")},
                                          {CString("b%s.txt"), CString("/s/x"), CString("/d/x")}};
    const std::vector<CString> lines = jostal::ErrorBlockLines(messages, errors);
    // Title, heading, one line for each of the two records, and the end line. The records are
    // numbered from 0, while the heading gives their count.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "***** E R R O R *****");
    EXPECT_EQ(lines[1], "Cannot copy 2 files:");
    EXPECT_EQ(lines[2], "Error-0  file:\"a.txt\" / source:\"/s\" / destination:\"/d\"");
    EXPECT_EQ(lines[3], "Error-1  file:\"b%s.txt\" / source:\"/s/x\" / destination:\"/d/x\"");
    EXPECT_EQ(lines[4], "***** Errors occured *****");
    EXPECT_EQ(jostal::ClosingText(messages, 12, 0), "Copy complete.\n\n 12 files have been copied.\n\nNo errors.");
    // With a program path and at least one error the text gains a last paragraph saying that the
    // program was not started; the calls without a path have no such paragraph.
    EXPECT_EQ(jostal::ClosingText(messages, 12, 2, CString("/m/Start.exe")),
              "Copy complete.\n\n 12 files have been copied.\n\n2 errors ocurred.\n\nThe program \"/m/Start.exe\" was "
              "not started because errors occurred while copying.");
    // The same manager object changes its table, so the language is looked up for each text and
    // not fixed at construction.
    messages.SetLanguage(CString("GERMAN"));
    EXPECT_EQ(jostal::ClosingText(messages, 3, 1),
              "Kopieren fertig !\n\nEs wurden 3 Dateien kopiert\n\nEs sind 1 Fehler aufgetreten");
}

} // namespace
