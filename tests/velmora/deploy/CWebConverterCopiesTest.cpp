/*
 * Checks how names of project files become names for the web and how linked files are copied into
 * the menu's sub folders. The name is cleaned first, and both the copy and the address given back
 * use the cleaned name. A changed name is also noted in the converter's error lines. The copy
 * tests need the project folders of the fixture, while the name test works on a converter alone.
 */
#include "WebExportTestSupport.h"

#include <gtest/gtest.h>

namespace {

class WebCopiesTest : public WebExportFixture {};

// A space becomes an underscore, other characters and inner dots are dropped, and the last dot
// keeps the extension apart, so "a.b.txt" gives "ab.txt". Lower case comes last: the error line
// still shows "Price_List.PDF", and a name that changes only in case gives no line.
TEST(WebFileNameTest, KeepsLettersDigitsDashAndUnderscoreOfTheTitleInLowerCase)
{
    struct Case {
        const char* name;
        const char* web;
        const char* error; // the error line, empty when the name needed no cleaning
    };
    const Case cases[] = {
        {"Price List.PDF", "price_list.pdf", "  6, Price List.PDF, Price_List.PDF\n"},
        {"Café menu.jpg", "caf_menu.jpg", "  6, Café menu.jpg, Caf_menu.jpg\n"},
        {"README", "readme", ""},
        {"setup-2_x.EXE", "setup-2_x.exe", ""},
        {"a.b.txt", "ab.txt", "  6, a.b.txt, ab.txt\n"},
        {"..", "", "  6, ..\n"},
    };
    for (const Case& c : cases) {
        // A new converter for each name, because error lines add up over its lifetime.
        CWebConverter converter;
        CString name(c.name);
        converter.MakeWebFileName(name);
        EXPECT_EQ(name, CString(c.web)) << c.name;
        EXPECT_EQ(converter.m_strErrorLines, CString(c.error)) << c.name;
    }
}

TEST_F(WebCopiesTest, ALinkedDocumentIsCopiedIntoTheFilesFolderUnderItsWebFileName)
{
    CWebConverter converter;
    PrepareConverter(converter);
    Touch("projects/Demo/ROOT/docs/Price List.PDF", "pdf");

    CString address;
    ASSERT_TRUE(converter.CopyToFilesFolder("%CURRENTDIR%\\docs\\Price List.PDF", converter.m_strMenuFolder, address));
    EXPECT_EQ(address, CString("files/price_list.pdf"));
    EXPECT_EQ(zumo::test::ReadAll(W("menu/files/price_list.pdf")), QByteArray("pdf"));

    // A relative path belongs to the root folder; the copy overwrites the earlier one.
    Touch("projects/Demo/ROOT/docs/Price List.PDF", "newer");
    // Points to the same source as the placeholder path above, so both must end in one target
    // file.
    ASSERT_TRUE(converter.CopyToFilesFolder("docs\\Price List.PDF", converter.m_strMenuFolder, address));
    EXPECT_EQ(zumo::test::ReadAll(W("menu/files/price_list.pdf")), QByteArray("newer"));

    // Pictures go to the resource folder.
    ASSERT_TRUE(converter.CopyToResourceFolder(P("projects/Demo/ROOT/docs/Price List.PDF"), converter.m_strMenuFolder,
                                               address));
    EXPECT_EQ(address, CString("resource/price_list.pdf"));
    EXPECT_TRUE(QFile::exists(W("menu/resource/price_list.pdf")));
}

TEST_F(WebCopiesTest, AFailedCopyStillGivesTheAddressAndNothingLeavesTheSubFolder)
{
    CWebConverter converter;
    PrepareConverter(converter);
    CString address;
    // The address is filled in even on failure, so only the return value tells whether the file is
    // there.
    EXPECT_FALSE(converter.CopyToFilesFolder("%CURRENTDIR%\\missing.doc", converter.m_strMenuFolder, address));
    EXPECT_EQ(address, CString("files/missing.doc"));

    // A name that cleans to nothing names no file; the copy is refused, not made onto the folder.
    Touch("projects/Demo/ROOT/@@", "x");
    EXPECT_FALSE(converter.CopyLinkedFile(P("projects/Demo/ROOT/@@"), converter.m_strMenuFolder, "files", address));
    EXPECT_EQ(address, CString("files/"));
    // An empty folder shows that the refused copies left no partial or nameless file.
    EXPECT_EQ(Entries("projects/Demo/WEB/WEBSERVER/menu/files"), QStringList());
}

} // namespace
