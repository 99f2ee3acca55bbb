/*
 * Takes links through their records: fields are set, written as one record of KEY=value entries,
 * read into a second link and written again, and both records must agree. A table holds one row
 * per function and some edge cases, and the tests after it each pin one rule, such as what a
 * missing key does or which fields a path replacement reaches. In the Rec literals a '|' stands
 * for the record separator. A link also exists in a nested form, stored as one entry of an outer
 * record with a second separator sign, so texts must hold neither sign.
 */
#include "velmora/model/CLink.h"

#include "RecordLiteral.h"

#include "foundation/Record.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row holds just the values that differ between cases. The test fills the remaining fields with
// the fixed letters d, p, f, e and t, which is why they turn up in the expected records. Changing
// one of those letters in the test means changing the whole table.
struct LinkCase {
    const char* what;
    const char16_t* function;
    const char16_t* exeFile;
    const char16_t* linkText;
    // Expected from GetFunction both before writing and after reading. Known functions run from 0
    // to 13, and 0 is also the answer for a name that is not known.
    int index;
    const char16_t* record;       // after Set, SetTextAndTooltip and WriteRecord
    // Kept apart from linkText because the round trip does not restore each text: outer line
    // breaks and a lone CR are gone afterwards.
    const char16_t* textReadBack; // link text after ReadRecord of that record
};

// The first fourteen rows go through the indexes 0 to 13 in order, so a new function needs a row
// there. The batch row shows a rewrite made by Set: with STARTEXE and C:\m\Setup.BAT the program
// becomes %COMSPEC% and the parameter becomes /C <C:\m\Setup.BAT>, so the given p is lost. The
// extension matches in either letter case, needs its dot, and counts for STARTEXE but not for
// OPENDOC.
const LinkCase kCases[] = {
    {"undefined", u"UNDEF", u"", u"Go", 0,
     u"LINKTEXT=Go|FUNC=UNDEF|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|", u"Go"},
    {"document", u"OPENDOC", u"", u"Go", 1,
     u"LINKTEXT=Go|FUNC=OPENDOC|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"program", u"STARTEXE", u"%CURRENTDIR%\\run.exe", u"Go", 2,
     u"LINKTEXT=Go|FUNC=STARTEXE|DOC_FILE=d|EXE_FILE=%CURRENTDIR%\\run.exe|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|"
     u"TOOLTIP=t|OPTION=|",
     u"Go"},
    {"image viewer", u"IMAGE_VIEWER", u"", u"Go", 3,
     u"LINKTEXT=Go|FUNC=IMAGE_VIEWER|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"submenu", u"SUBMENU", u"", u"Go", 4,
     u"LINKTEXT=Go|FUNC=SUBMENU|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"e-mail", u"EMAIL", u"", u"Go", 5,
     u"LINKTEXT=Go|FUNC=EMAIL|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|", u"Go"},
    {"search", u"FIND", u"", u"Go", 6,
     u"LINKTEXT=Go|FUNC=FIND|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|", u"Go"},
    {"explorer", u"EXPLORE", u"", u"Go", 7,
     u"LINKTEXT=Go|FUNC=EXPLORE|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"exit", u"EXIT", u"", u"Go", 8,
     u"LINKTEXT=Go|FUNC=EXIT|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|", u"Go"},
    {"unpack", u"UNPACK", u"", u"Go", 9,
     u"LINKTEXT=Go|FUNC=UNPACK|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|", u"Go"},
    {"sound", u"PLAYSOUND", u"", u"Go", 10,
     u"LINKTEXT=Go|FUNC=PLAYSOUND|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"message box", u"MESSAGEBOX", u"", u"Go", 11,
     u"LINKTEXT=Go|FUNC=MESSAGEBOX|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"popup menu", u"POPUPMENU", u"", u"Go", 12,
     u"LINKTEXT=Go|FUNC=POPUPMENU|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"list box", u"LISTBOX", u"", u"Go", 13,
     u"LINKTEXT=Go|FUNC=LISTBOX|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"batch file runs through the command interpreter, its parameter replaced", u"STARTEXE", u"C:\\m\\Setup.BAT", u"Go",
     2,
     u"LINKTEXT=Go|FUNC=STARTEXE|DOC_FILE=d|EXE_FILE=%COMSPEC%|PARAM_FILE=/C <C:\\m\\Setup.BAT>|FOLDER_FILE=f|"
     u"ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"batch file of another function stays", u"OPENDOC", u"C:\\m\\Setup.bat", u"Go", 1,
     u"LINKTEXT=Go|FUNC=OPENDOC|DOC_FILE=d|EXE_FILE=C:\\m\\Setup.bat|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|"
     u"TOOLTIP=t|OPTION=|",
     u"Go"},
    {"a name ending in bat is no batch file", u"STARTEXE", u"C:\\m\\combat", u"Go", 2,
     u"LINKTEXT=Go|FUNC=STARTEXE|DOC_FILE=d|EXE_FILE=C:\\m\\combat|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|"
     u"TOOLTIP=t|OPTION=|",
     u"Go"},
    {"unknown function keeps its name at index 0", u"SHUTDOWN", u"", u"Go", 0,
     u"LINKTEXT=Go|FUNC=SHUTDOWN|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"Go"},
    {"outer line breaks dropped, inner ones as <BR>", u"EXIT", u"", u"\r\nOne\r\nTwo\r\n", 8,
     u"LINKTEXT=One<BR>Two|FUNC=EXIT|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"One\r\nTwo"},
    {"a lone CR is lost", u"EXIT", u"", u"One\rTwo", 8,
     u"LINKTEXT=OneTwo|FUNC=EXIT|DOC_FILE=d|EXE_FILE=|PARAM_FILE=p|FOLDER_FILE=f|ERROR_FILE=e|TOOLTIP=t|OPTION=|",
     u"OneTwo"},
};

// Each row goes through two links. The first checks what the setters and WriteRecord make of the
// values, the second that ReadRecord restores enough to write the same record again.
TEST(CLinkTest, WritesEveryFunctionItsRecordAndReadsItBack)
{
    for (const LinkCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CLink link;
        // The arguments are document, parameter, program, folder, function and error file, which
        // is not the order of the keys in the record. They are all strings, so two swapped
        // arguments would still compile.
        link.Set(u"d", u"p", c.exeFile, u"f", c.function, u"e");
        link.SetTextAndTooltip(c.linkText, u"t");
        EXPECT_EQ(link.GetFunction(), c.index);

        CString record;
        link.WriteRecord(record);
        EXPECT_EQ(record, Rec(c.record));

        CLink read;
        read.ReadRecord(record);
        EXPECT_EQ(read.m_strLinkText, CString(c.textReadBack));
        EXPECT_EQ(read.GetFunction(), c.index);
        // The name is held beside the index. SHUTDOWN has index 0 like UNDEF, yet the name
        // survives reading, so writing the link again does not turn it into FUNC=UNDEF.
        EXPECT_EQ(read.GetFunctionName(), CString(c.function));
        CString again;
        read.WriteRecord(again);
        // Writing what was read must change nothing more, or a record would drift a little with
        // each load and save.
        EXPECT_EQ(again, record);
    }
}

// The same link is read twice on purpose: the second record shows that values of the first do not
// linger.
TEST(CLinkTest, ReadRecordTakesValuesAsStored)
{
    CLink link;
    link.ReadRecord(Rec(u"FUNC=STARTEXE|EXE_FILE=go.bat|PARAM_FILE=x|"));
    EXPECT_EQ(link.m_strExeFile, CString("go.bat")) << "the batch rule runs only from Set";
    EXPECT_EQ(link.m_strParamFile, CString("x"));

    // This record holds DOC_FILE alone, so STARTEXE and go.bat from the read before must both be
    // gone. The function name is then empty, unlike that of a link after Reset, which is UNDEF.
    link.ReadRecord(Rec(u"DOC_FILE=a|"));
    EXPECT_EQ(link.GetFunction(), LINK_UNDEF);
    EXPECT_TRUE(link.GetFunctionName().IsEmpty()) << "a missing FUNC gives UNDEF with an empty name";
    EXPECT_TRUE(link.m_strExeFile.IsEmpty());
}

TEST(CLinkTest, WriteRecordEmptiesTheOutputFirst)
{
    CLink link;
    // Without emptying, JUNK=1 would stay in front of the link's entries. The expected record also
    // shows that keys with empty values are written, nine in all.
    CString record("JUNK=1");
    link.WriteRecord(record);
    EXPECT_EQ(record,
              Rec(u"LINKTEXT=|FUNC=UNDEF|DOC_FILE=|EXE_FILE=|PARAM_FILE=|FOLDER_FILE=|ERROR_FILE=|TOOLTIP=|OPTION=|"));
}

TEST(CLinkTest, UpdateRecordChangesOnlyTheKeysPresent)
{
    CLink link;
    link.Set(u"new.doc", u"", u"", u"", u"OPENDOC", u"");
    link.SetTextAndTooltip(u"A\r\nB", u"tip");
    // FUNC is not among the keys here, so OPENDOC is not added, and TYPE, which is no key of a
    // link, passes through untouched. The line break of the text is stored as <BR>, as in
    // WriteRecord.
    CString record = Rec(u"TYPE=COLOR|LINKTEXT=old|DOC_FILE=old.doc|");
    link.UpdateRecord(record);
    EXPECT_EQ(record, Rec(u"TYPE=COLOR|LINKTEXT=A<BR>B|DOC_FILE=new.doc|"));
}

TEST(CLinkTest, AssignCopiesEveryFieldAndTheFunctionByIndex)
{
    CLink source;
    source.Set(u"d", u"p", u"x.exe", u"f", u"STARTEXE", u"e");
    source.SetTextAndTooltip(u"text", u"tip");
    // The option is set on the field itself, as neither Set nor SetTextAndTooltip takes one.
    source.m_strOption = "COPYAPP";
    CLink target;
    target.Assign(source);
    CString a, b;
    source.WriteRecord(a);
    target.WriteRecord(b);
    EXPECT_EQ(a, b);
    // Comparing the two records covers the nine stored values but says nothing about the index,
    // since a record holds the function by name. It is therefore checked on its own.
    EXPECT_EQ(target.GetFunction(), LINK_STARTEXE);
}

TEST(CLinkTest, ReplaceInFilesTouchesOnlyTheFileFields)
{
    CLink link;
    // The parameter starts with '<', so the folder has to be replaced inside a value too and not
    // just at its start.
    link.Set(u"/p/root/a.pdf", u"</p/root/b.txt>", u"/p/root/c.exe", u"/p/root", u"OPENDOC", u"/p/root/e.txt");
    link.SetTextAndTooltip(u"/p/root", u"/p/root");
    link.m_strOption = "/p/root";
    link.ReplaceInFiles(u"/p/root", u"%CURRENTDIR%");
    EXPECT_EQ(link.m_strDocFile, CString("%CURRENTDIR%/a.pdf"));
    EXPECT_EQ(link.m_strParamFile, CString("<%CURRENTDIR%/b.txt>"));
    EXPECT_EQ(link.m_strExeFile, CString("%CURRENTDIR%/c.exe"));
    EXPECT_EQ(link.m_strFolderFile, CString("%CURRENTDIR%"));
    EXPECT_EQ(link.m_strErrorFile, CString("%CURRENTDIR%/e.txt"));
    // Text, tooltip and option hold the very same path and must keep it, because they are no file
    // fields.
    EXPECT_EQ(link.m_strLinkText, CString("/p/root"));
    EXPECT_EQ(link.m_strTooltip, CString("/p/root"));
    EXPECT_EQ(link.m_strOption, CString("/p/root"));
}

TEST(CLinkTest, KeyListIsAppended)
{
    // The list starts with a key of someone else's, which must still stand in front afterwards:
    // GetKeyList adds to the string and does not clear it.
    CString keys = Rec(u"TEXT|");
    CLink::GetKeyList(keys);
    EXPECT_EQ(keys, Rec(u"TEXT|LINKTEXT|FUNC|DOC_FILE|EXE_FILE|PARAM_FILE|FOLDER_FILE|ERROR_FILE|TOOLTIP|OPTION|"));
}

TEST(CLinkTest, ResetEmptiesEverything)
{
    CLink link;
    link.Set(u"d", u"p", u"x", u"f", u"EXIT", u"e");
    link.SetTextAndTooltip(u"t", u"tt");
    link.m_strOption = "MEDIAPLAYER";
    link.Reset();
    CString record, fresh;
    link.WriteRecord(record);
    // A reset link is measured against a newly made one, so the test needs no list of default
    // values.
    CLink().WriteRecord(fresh);
    EXPECT_EQ(record, fresh);
    EXPECT_EQ(link.GetFunctionName(), CString("UNDEF"));
}

TEST(CLinkTest, TypedSeparatorsAreRemovedSoTheNestedLinkReloadsWhole)
{
    CLink link;
    // Both signs are stripped as the values are set: U+00B6 ends an entry of a record and U+00A6
    // ends an entry of a nested link. Left in a text, either would cut the value short on reading.
    link.Set(u"a\u00B6b.doc", u"Hello\u00A6World", u"", u"", u"MESSAGEBOX", u"");
    link.SetTextAndTooltip(u"Press \u00A6 here", u"tip\u00B6");
    EXPECT_EQ(link.m_strDocFile, CString("ab.doc"));

    // Stored nested under LINK, as the page file keeps it, and taken out again.
    CString record;
    link.WriteRecord(record);
    // The swap has to come before the link is added to the outer record. Otherwise the first
    // separator inside the link would end the LINK entry, and just its first value would come
    // back.
    ReplaceChar(record, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);
    CString outer;
    AddRecordString(outer, "LINK", record);
    CString inner = GetRecordString(outer, "LINK", CString());
    ReplaceChar(inner, NESTED_RECORD_SEPARATOR, RECORD_SEPARATOR);

    CLink read;
    read.ReadRecord(inner);
    // Just the sign is removed, so the blanks on both sides of it remain and the text has two in a
    // row.
    EXPECT_EQ(read.m_strLinkText, CString("Press  here"));
    EXPECT_EQ(read.m_strParamFile, CString("HelloWorld"));
    EXPECT_EQ(read.m_strTooltip, CString("tip"));
    EXPECT_EQ(read.GetFunction(), LINK_MESSAGEBOX);
}

// The nested form written in one step is the link record with its separators swapped, stored as
// one entry behind what the outer record already holds; also for separators and line breaks that
// reached the fields without the setters.
TEST(CLinkTest, WriteNestedRecordStoresTheLinkRecordAsOneEntry)
{
    std::vector<CLink> links;
    for (const LinkCase& c : kCases) {
        CLink link;
        link.Set(u"d", u"p", c.exeFile, u"f", c.function, u"e");
        link.SetTextAndTooltip(c.linkText, u"t");
        links.push_back(link);
    }
    CLink raw;
    raw.m_strLinkText = u"\r\nline\r\nbreak\n";
    raw.m_strDocFile = u"a\u00B6b\u00B6";
    raw.m_strTooltip = u"\u00A6";
    raw.m_strOption = u"\u00B6";
    links.push_back(raw);
    // A link that was never filled, so that nine empty values are nested as well.
    links.push_back(CLink());

    for (const CLink& link : links) {
        // The expected text is built the long way, by writing, swapping the separators and adding
        // the entry. WriteNestedRecord must give the same in one call.
        CString link1;
        link.WriteRecord(link1);
        ReplaceChar(link1, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);
        CString expected(u"TEXT=x\u00B6");
        AddRecordString(expected, "LINK", link1);

        // The output already holds an entry that must stay: the nested writer appends, whereas
        // WriteRecord empties its output first.
        CString written(u"TEXT=x\u00B6");
        link.WriteNestedRecord(written, "LINK");
        EXPECT_EQ(written, expected);
    }
}

TEST(CLinkTest, ReadRecordDropsABrokenBarThatCameWithATypedText)
{
    CLink link;
    // In this flat record the broken bar is plain text. It would become a separator once the link
    // is nested, so reading drops it: a, bar, b is read as ab.
    link.ReadRecord(Rec(u"LINKTEXT=a\u00A6b|TOOLTIP=c\u00A6|"));
    EXPECT_EQ(link.m_strLinkText, CString("ab"));
    EXPECT_EQ(link.m_strTooltip, CString("c"));
}

TEST(CLinkTest, FunctionDescriptionsByLanguage)
{
    EXPECT_EQ(CLink::GetFunctionDescription(u"ENGLISH", LINK_UNDEF), CString("----- Please select a function  ----- "));
    EXPECT_EQ(CLink::GetFunctionDescription(u"ENGLISH", LINK_EXIT), CString("Exits the application menu"));
    EXPECT_EQ(CLink::GetFunctionDescription(u"GERMAN", LINK_EXIT), CString(u"Beendet die Menü-Anwendung"));
    EXPECT_EQ(CLink::GetFunctionDescription(u"", LINK_SUBMENU), CString(u"Eine Submenu-Seite öffnen"));
    EXPECT_EQ(CLink::GetFunctionDescription(u"ENGLISH", LINK_MESSAGEBOX),
              CString("Display Messagebox (specify message text in the parameter-field)"));
    // The popup menu and the list box are valid functions without a description, so they give an
    // empty text and not the fallback tested below.
    EXPECT_TRUE(CLink::GetFunctionDescription(u"ENGLISH", LINK_POPUPMENU).IsEmpty());
    EXPECT_TRUE(CLink::GetFunctionDescription(u"GERMAN", LINK_LISTBOX).IsEmpty());
    // The valid range is 0 to 13. -1 and 14 stand right outside it, and they give the German
    // prompt although English was asked for.
    for (int outside : {-1, 14, 99})
        EXPECT_EQ(CLink::GetFunctionDescription(u"ENGLISH", outside), CString(u"Bitte zuerst eine Funktion auswählen"));
}

} // namespace
