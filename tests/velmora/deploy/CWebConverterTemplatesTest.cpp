/*
 * Checks where the web export gets its page templates, which ones it accepts and how it reads the
 * settings inside them. Templates are first made available as a set, restored from an archive if
 * one is missing, and only then loaded one by one, when their content is checked and their
 * placeholders are filled. The tests use the shipped set for the first step and build their own
 * files, of exact length, for the content checks. Reading a setting is tested apart from this, on
 * plain text.
 */
#include "WebExportTestSupport.h"

#include "platform/core/Registry.h"

#include <gtest/gtest.h>

namespace {

const char* const kAllTemplates[] = {"menu.htm", "splash.htm", "imageviewer.htm", "docviewer.htm", "messagebox.htm"};

class WebTemplatesTest : public WebExportFixture {
protected:
    // A template text of exactly `length` characters as read (each "\n" of the file read as CR LF),
    // from the parts given, padded with "x" before its last line.
    QByteArray TemplateOfLength(int length, const QByteArray& head) const
    {
        QByteArray text = head + "\n";
        // With the head "<!DOCTYPE html>" the text has 16 characters and one line feed, so
        // readLength is 16 + 1 + 2 = 19. For a length of 900 that leaves 881 padding characters:
        // 15 + 2 + 881 + 2 = 900. The length asked for must not be less than readLength.
        const int readLength = text.size() + text.count('\n') + 2; // the padding line's own CR LF
        text += QByteArray(length - readLength, 'x') + "\n";
        return text;
    }
    // Returns "ok" or the converter's collected error lines, so one comparison covers both the
    // result and its reason. Pass a fresh converter, since lines of an earlier failure would still
    // be in it. Setting the folder directly goes round the restoring of the shipped set.
    CString LoadOwn(const QByteArray& bytes, CWebConverter& converter, CString& text)
    {
        Touch("own/t.htm", bytes);
        converter.m_strTemplateFolder = P("own");
        return converter.LoadTemplate("t.htm", text) ? CString("ok") : converter.m_strErrorLines;
    }
};

TEST_F(WebTemplatesTest, MissingTemplatesAreAllRestoredFromTheShippedArchive)
{
    CWebConverter converter;
    ASSERT_TRUE(converter.EnsureWebTemplates());
    EXPECT_EQ(Slashed(converter.m_strTemplateFolder), TemplateFolder());
    for (const char* name : kAllTemplates)
        EXPECT_TRUE(QFile::exists(TemplatePath(name))) << name;

    // Deleting one restores all five: the author's edit of another one is overwritten.
    const QByteArray shippedMenu = zumo::test::ReadAll(TemplatePath("menu.htm"));
    zumo::test::WriteAll(TemplatePath("menu.htm"), "edited");
    QFile::remove(TemplatePath("docviewer.htm"));
    CWebConverter second;
    ASSERT_TRUE(second.EnsureWebTemplates());
    EXPECT_TRUE(QFile::exists(TemplatePath("docviewer.htm")));
    EXPECT_EQ(zumo::test::ReadAll(TemplatePath("menu.htm")), shippedMenu);
}

TEST_F(WebTemplatesTest, ACompleteSetIsUsedAsItIsWithoutTheArchive)
{
    CWebConverter converter;
    ASSERT_TRUE(converter.EnsureWebTemplates());
    // This text is far too short to be loaded as a template, yet the set counts as complete: only
    // the presence of the files matters here, not their content.
    zumo::test::WriteAll(TemplatePath("menu.htm"), "edited");
    QFile::remove(Q(QString("prog/") + kWebTemplateArchiveName));

    CWebConverter second;
    EXPECT_TRUE(second.EnsureWebTemplates());
    EXPECT_EQ(zumo::test::ReadAll(TemplatePath("menu.htm")), QByteArray("edited"));
}

TEST_F(WebTemplatesTest, AnIncompleteSetWithoutAUsableArchiveFails)
{
    zumo::registry::TheAppProfile().SetRegistryKey("ZU-MO");
    // The profile name contains the name of the test's own folder, which keeps its password
    // setting apart from those of other runs.
    zumo::registry::TheAppProfile().SetProfileName(CString("WebTemplatesTest-") + CString(QDir(m_root).dirName()));
    // The archive refuses another password than the one it was packed with.
    WriteProfileStringW("SETTINGS", "WEBTEMPLATE_PASSWORD", CString("another"));
    CWebConverter converter;
    EXPECT_FALSE(converter.EnsureWebTemplates());
    // The folder is set only on success, so a failed call leaves it empty.
    EXPECT_TRUE(converter.m_strTemplateFolder.IsEmpty());
    EXPECT_FALSE(QFile::exists(TemplatePath("menu.htm")));

    // The password is right again, so now the missing archive alone makes the call fail.
    WriteProfileStringW("SETTINGS", "WEBTEMPLATE_PASSWORD", CString(kDefaultWebTemplatePassword));
    QFile::remove(Q(QString("prog/") + kWebTemplateArchiveName));
    EXPECT_FALSE(converter.EnsureWebTemplates());
    // Only EXPECT checks stand above, so the profile name is put back even when one of them fails.
    zumo::registry::TheAppProfile().SetProfileName(CString());
}

TEST_F(WebTemplatesTest, EveryShippedTemplateLoadsWithTheHeadTextsInPlaceOfItsPlaceholders)
{
    CWebConverter converter;
    ASSERT_TRUE(converter.EnsureWebTemplates());
    // The two texts are set by hand here; loading a template puts them in place of the language
    // and meta tag marks.
    converter.m_strLanguageLine = "<html lang=\"en\">\n";
    converter.m_strMetaTags = "<meta name=\"date\" content=\"2024-03-05\">\n";
    for (const char* name : kAllTemplates) {
        CString text;
        ASSERT_TRUE(converter.LoadTemplate(name, text)) << name << converter.m_strErrorLines.toStdString();
        EXPECT_GE(text.Find("<html lang=\"en\">\n"), 0) << name;
        EXPECT_GE(text.Find("<meta name=\"date\" content=\"2024-03-05\">"), 0) << name;
        // Find gives -1 for text that is not there, so a result below 0 means the line is gone.
        EXPECT_LT(text.Find(CWebConverter::kTemplateAuthorLine), 0) << name;
        EXPECT_LT(text.Find("<!--_LANGUAGE_-->"), 0) << name;
        EXPECT_LT(text.Find("<!--_METATAGS_-->"), 0) << name;
    }
    EXPECT_TRUE(converter.m_strErrorLines.IsEmpty());
}

TEST_F(WebTemplatesTest, ATemplateFailingACheckIsRefusedWithTheErrorLineOfItsKind)
{
    const QByteArray author = CWebConverter::kTemplateAuthorLine;
    // Holds what the checks ask for; the refused cases below the length check each leave out or
    // alter one part of it.
    const QByteArray good = "<!DOCTYPE html>\n" + author + "\n<!--_METATAGS_-->";
    const QString path = Q("own/t.htm");
    const std::string corrupt = ", " + path.toStdString() + ",  file corrupt\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        std::string result;
    };
    // The length must be above 800, so 800 is refused and 801 passes. The other cases use 900
    // characters to get past that check and reach their own. The author line must match in letter
    // case, while the doctype and the meta tag mark may be written in any case.
    const Case cases[] = {
        {"800 characters as read", TemplateOfLength(800, good), "  5" + corrupt},
        {"801 characters", TemplateOfLength(801, good), "ok"},
        {"no author line", TemplateOfLength(900, "<!DOCTYPE html>\n<!--_METATAGS_-->"), "  1" + corrupt},
        {"author line in other case", TemplateOfLength(900, QByteArray(good).replace("author", "AUTHOR")),
         "  1" + corrupt},
        {"no doctype", TemplateOfLength(900, author + "\n<!--_METATAGS_-->"), "  2" + corrupt},
        {"no meta tags", TemplateOfLength(900, "<!DOCTYPE html>\n" + author), "  3" + corrupt},
        {"doctype and meta tags in other case",
         TemplateOfLength(900, "<!doctype HTML>\n" + author + "\n<!--_metatags_-->"), "ok"},
    };
    for (const Case& c : cases) {
        // Error lines add up within a converter, so each case needs its own to be compared with a
        // single line.
        CWebConverter converter;
        CString text;
        EXPECT_EQ(LoadOwn(c.bytes, converter, text).toStdString(), c.result) << c.what;
    }

    CWebConverter converter;
    converter.m_strTemplateFolder = P("own");
    CString text;
    EXPECT_FALSE(converter.LoadTemplate("none.htm", text));
    EXPECT_EQ(converter.m_strErrorLines.toStdString(),
              "  4, " + Q("own/none.htm").toStdString() + ",  The file does not exist\n");
}

TEST_F(WebTemplatesTest, OnlyTheFirstAuthorLineIsRemoved)
{
    const QByteArray author = CWebConverter::kTemplateAuthorLine;
    CWebConverter converter;
    CString text;
    ASSERT_EQ(LoadOwn(TemplateOfLength(900, "<!DOCTYPE html>\n" + author + "\n" + author + "\n<!--_METATAGS_-->"),
                      converter, text),
              CString("ok"));
    // One of the two author lines must still be found, and no second one after it.
    const int first = text.Find(CString(CWebConverter::kTemplateAuthorLine));
    ASSERT_GE(first, 0);
    EXPECT_LT(text.Find(CString(CWebConverter::kTemplateAuthorLine), first + 1), 0);
}

TEST(ReadTemplateSettingTest, ReadsTheBracketedValueOfItsKeyBeforeTheFirstComment)
{
    // _BROKEN_ lacks its closing bracket. The next one stands in the _LATER_ line behind the
    // comment, so a search that ran past the comment would return a wrong value instead of none.
    const CString block("#define _LANGUAGE_ [EN]\r\n#define _TEXT1_EN_ [Hello]\r\n#define _DELAYTIME_ [ 7 ]\r\n"
                        "#define _BROKEN_ [open\r\n<!-- end -->\r\n#define _LATER_ [x]\r\n");
    struct Case {
        const char* name;
        const char* suffix;
        const char* value;
    };
    // The suffix is joined to the name: "_TEXT1_" and "EN_" look for _TEXT1_EN_. Blanks inside the
    // brackets belong to the value, as in " 7 ".
    const Case cases[] = {
        {"_LANGUAGE_", "", "EN"}, {"_TEXT1_", "EN_", "Hello"}, {"_DELAYTIME_", "", " 7 "},
        {"_TEXT1_", "DE_", ""},   {"_BROKEN_", "", ""},        {"_LATER_", "", ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a setting that is not found empties the value instead of
        // leaving the old one.
        CString value("stale");
        ReadTemplateSetting(block, c.name, c.suffix, value);
        EXPECT_EQ(value, CString(c.value)) << c.name << c.suffix;
    }

    // A comment before the lines hides every setting; so does a block without any comment.
    CString value;
    ReadTemplateSetting(CString("<!-- -->\r\n#define _LANGUAGE_ [EN]\r\n"), "_LANGUAGE_", "", value);
    EXPECT_TRUE(value.IsEmpty());
    ReadTemplateSetting(CString("#define _LANGUAGE_ [EN]\r\n"), "_LANGUAGE_", "", value);
    EXPECT_TRUE(value.IsEmpty());
}

} // namespace
