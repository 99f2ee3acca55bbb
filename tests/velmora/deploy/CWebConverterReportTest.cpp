/*
 * Checks how the web export turns colours into text, sorts link targets into lists, formats error
 * lines and writes those lists out as the conversion report. The first tests call single converter
 * steps and compare the strings these leave in the converter's members. The fixture tests fill the
 * same members, have the report written below the test root and compare it byte for byte. A launch
 * recorder shows there whether the report was opened afterwards.
 */
#include "WebExportTestSupport.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"

#include <gtest/gtest.h>

namespace {

using zumo::FaultInjector;
using zumo::FaultOp;
using zumo::launch::ScopedLaunchRecorder;

class WebReportTest : public WebExportFixture {};

TEST(WebColorTextTest, IsSixUpperCaseDigitsOfRedGreenAndBlue)
{
    CString text;
    // A COLORREF holds red in its lowest byte, so printing the number as it stands would give
    // E7CFB9; the order of the bytes has to be turned round.
    CWebConverter::ColorToHex(RGB(185, 207, 231), text);
    EXPECT_EQ(text, CString("B9CFE7"));
    CWebConverter::ColorToHex(RGB(0, 10, 255), text);
    EXPECT_EQ(text, CString("000AFF"));
}

TEST(WebLinkClassificationTest, SortsTargetsIntoTheirListsOnceAndMarksWhatABrowserCannotOpen)
{
    CWebConverter converter;
    const char* const targets[] = {"files/setup.exe",         "files/setup.exe", "http://example.com/a.php",
                                   "HTTPS://example.com/",    "notes_1.htm",     "products.htm",
                                   "Files/Price.PDF",         "files/readme",    "messagebox_1.htm",
                                   "http://example.com/a.php"};
    for (const char* target : targets)
        converter.ClassifyLinkedFile(target);
    // The second files/setup.exe adds nothing, and Files/Price.PDF is taken in although its folder
    // is written with a capital.
    EXPECT_EQ(converter.m_strCopiedLinks, CString("files/setup.exe|Files/Price.PDF|files/readme|"));
    EXPECT_EQ(converter.m_strWebLinks, CString("http://example.com/a.php|HTTPS://example.com/|"));
    EXPECT_EQ(converter.m_strOtherLinks, CString("notes_1.htm|products.htm|messagebox_1.htm|"));
    // An .exe and a name without an extension land here as well as in the copied list; the .php
    // address does not, since it is a web link.
    EXPECT_EQ(converter.m_strProblematicLinks, CString("files/setup.exe|files/readme|"));
}

TEST(WebErrorLineTest, NamesKindPathAndTextLeavingOutEmptyParts)
{
    CWebConverter converter;
    converter.AddError(6, "Price List.PDF", "Price_List.PDF");
    converter.AddError(4, "/t/menu.htm", " The file does not exist");
    converter.AddError(2, "", "");
    converter.AddError(3, "", " file corrupt");
    // An empty part drops its separator too, so code 2 stands alone. The double blank before some
    // texts is the separator's blank plus the text's own.
    EXPECT_EQ(converter.m_strErrorLines, CString("  6, Price List.PDF, Price_List.PDF\n"
                                                 "  4, /t/menu.htm,  The file does not exist\n"
                                                 "  2\n"
                                                 "  3,  file corrupt\n"));
}

TEST_F(WebReportTest, AnEmptyRunStillWritesEverySectionAndOpensTheReport)
{
    ScopedLaunchRecorder launches;
    CWebConverter converter;
    converter.WriteConversionReport(P("out"));
    EXPECT_TRUE(launches.Records().empty()) << "a report that cannot be written is not opened";

    // The converter does not create the report's folder, so the same call succeeds only once the
    // folder exists.
    QDir().mkpath(Q("out"));
    converter.WriteConversionReport(P("out"));
    EXPECT_EQ(Read("out/WebFilesReport.txt"),
              QByteArray("Conversion Report\r\n=================\r\n\r\n"
                         "Created files:\r\n--------------\r\n \r\n"
                         "Linked files:\r\n-------------\r\n \r\n"
                         "Linked web files:\r\n-----------------\r\n \r\n"
                         "Problematic linked files:\r\n-------------------------\r\n \r\n"
                         "Errors:\r\n-------\r\n\r\n\r\n"));
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("open"));
    EXPECT_EQ(launches.Records()[0].file, P("out") + "\\WebFilesReport.txt");
    EXPECT_TRUE(launches.Records()[0].parameters.IsEmpty());
    EXPECT_TRUE(launches.Records()[0].directory.IsEmpty());
}

TEST_F(WebReportTest, ListsTheItemsOfEachSectionUpToAnEmptyItem)
{
    QDir().mkpath(Q("out"));
    CWebConverter converter;
    converter.AddCreatedFile("/w/menu/index.htm");
    // Created files are listed as often as they are added, unlike links.
    converter.AddCreatedFile("/w/menu/index.htm");
    converter.ClassifyLinkedFile("products.htm");
    converter.ClassifyLinkedFile("files/setup.exe");
    converter.ClassifyLinkedFile("https://example.com/");
    // The extra separators form an empty item behind the two pages; reading stops there, so
    // /w/hidden.htm must not appear in the report.
    converter.m_strCreatedFiles += "||/w/hidden.htm|";
    converter.AddError(5, "/t/menu.htm", " file corrupt");
    ScopedLaunchRecorder launches;
    converter.WriteConversionReport(P("out"));
    // files/setup.exe comes before products.htm although it was classified later: copied links are
    // printed first, other links after them. The line feed ending the stored error line is written
    // as CR LF.
    EXPECT_EQ(Read("out/WebFilesReport.txt"), QByteArray("Conversion Report\r\n=================\r\n\r\n"
                                                         "Created files:\r\n--------------\r\n"
                                                         "  /w/menu/index.htm\r\n  /w/menu/index.htm\r\n \r\n"
                                                         "Linked files:\r\n-------------\r\n"
                                                         "  files/setup.exe\r\n  products.htm\r\n \r\n"
                                                         "Linked web files:\r\n-----------------\r\n"
                                                         "  https://example.com/\r\n \r\n"
                                                         "Problematic linked files:\r\n-------------------------\r\n"
                                                         "  files/setup.exe\r\n \r\n"
                                                         "Errors:\r\n-------\r\n"
                                                         "  5, /t/menu.htm,  file corrupt\r\n\r\n\r\n"));

    // Both opening the file for writing and renaming onto it are made to fail, so neither way of
    // putting the report in place can succeed.
    FaultInjector::Fail(FaultOp::OpenWrite, P("out/WebFilesReport.txt"));
    FaultInjector::Fail(FaultOp::Rename, P("out/WebFilesReport.txt"));
    converter.WriteConversionReport(P("out"));
    EXPECT_EQ(launches.Records().size(), 1u) << "a failed write opens nothing";
}

} // namespace
