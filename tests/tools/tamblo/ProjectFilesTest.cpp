// The files a new project gets from the template browser: the list of chosen files byte for byte,
// the start page with the chosen names put in, and what a missing folder or a failed copy leaves.
#include "TemplateLibrary.h"

#include "tools/tamblo/ProjectFiles.h"

#include "foundation/TextFiles.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/PrivateProfile.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a small template library in a temporary folder, picks resources from it by thumbnail and
// checks the two files that tamblo::WriteProjectFiles puts into the exchange folder.
// ResourceFiles.ini is compared as raw UTF-16 bytes, Templ.ini mostly as text in which
// placeholders and section names are searched. A resource set is an array indexed by kind minus
// one, so a background of kind 1 sits at index 0. The chosen paths come from ResourceOfThumbnail,
// which looks at the files on disk, so a test that removes a file has to do so before it chooses.
class ProjectFiles : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        // The base runs first because the library and the exchange folder are created inside its
        // temporary folder.
        TempFolderFixture::SetUp();
        // m_buttonName is read here, so a derived fixture has to change it before it calls this
        // SetUp.
        tamblo::test::MakeTemplateLibrary(Q("lib"), m_buttonName);
        // WriteProjectFiles does not create its target: it returns false for a missing folder, so
        // the folder has to exist beforehand.
        QDir().mkpath(Q("exchange"));
    }
    CMenuResource Choose(int kind, const char* category, const QString& thumbnail) const
    {
        // The category is joined with "/" while the file name is later joined with a backslash,
        // which is why the expected list mixes both, as in "/Background\bg1.bmp".
        const QString folder = Q("lib/") + category;
        return ResourceOfThumbnail(kind, CString(folder), CString(folder + "/Thumbnail"), CString(folder + "/Data"),
                                   CString(thumbnail));
    }
    tamblo::ResourceSets BackgroundAndTitleBar() const
    {
        tamblo::ResourceSets sets;
        // Slots 2 and 3 stay empty, which stands for no menu bar and no button chosen.
        sets[0] = Choose(1, "Background", "bg1_tn.bmp");
        sets[1] = Choose(2, "Titlebar", "tb1_tn.bmp");
        return sets;
    }
    tamblo::ResourceSets All() const
    {
        tamblo::ResourceSets sets = BackgroundAndTitleBar();
        sets[2] = Choose(3, "Menubar", "mb1_tn.bmp");
        const QFileInfo button(m_buttonName);
        // The thumbnail's name is the image's name with "_tn" before the extension:
        // "bt_3s_blue.bmp" gives "bt_3s_blue_tn.bmp".
        sets[3] = Choose(4, "Button", button.completeBaseName() + "_tn." + button.suffix());
        return sets;
    }
    CString Page() const
    {
        CString text;
        ReadUnicodeTextFile(P("exchange/Templ.ini"), text);
        return text;
    }
    bool Write(const tamblo::ResourceSets& sets) const
    {
        return tamblo::WriteProjectFiles(P("exchange"), P("lib"), sets);
    }
    static QByteArray Utf16(const QString& text)
    {
        // The byte order mark for little-endian UTF-16. Searches inside a file have to cut it off
        // with mid(2), because it stands only at the very start.
        QByteArray bytes("\xFF\xFE", 2);
        for (QChar c : text) {
            // Low byte first, then high byte: "F" (0x46) becomes 46 00.
            bytes.append(static_cast<char>(c.unicode() & 0xFF));
            bytes.append(static_cast<char>(c.unicode() >> 8));
        }
        return bytes;
    }

    QString m_buttonName = QStringLiteral("bt_3s_blue.bmp");
};

TEST_F(ProjectFiles, BackgroundAndTitleBarListThreeFilesAndLeaveTheOtherPlaceholders)
{
    ASSERT_TRUE(Write(BackgroundAndTitleBar()));
    const QString lib = Q("lib");
    // The close button found through the title bar is listed as a file of its own, so two choices
    // give three entries, numbered from 000.
    const QString expected = "ENCODING=UNICODE\r\n[APPLICATION]\r\nNAME=ZUMO-Vandora\r\nAPP=Tamblo\r\n[FILES]\r\n"
                             "FILE-000=" +
                             lib +
                             "/Background\\bg1.bmp\r\n"
                             "FILE-001=" +
                             lib +
                             "/Titlebar\\tb1.bmp\r\n"
                             "FILE-002=" +
                             lib +
                             "/Titlebar/Data\\close1.bmp\r\n"
                             "FILECNT=3\r\n[STARTMENU]\r\nFILE=Templ.ini\r\n";
    EXPECT_EQ(Read("exchange/ResourceFiles.ini"), Utf16(expected));

    const CString page = Page();
    // Only the first occurrence of the background placeholder is replaced; the AGAIN line shows
    // that a second one stays.
    EXPECT_GE(page.Find(CString(u"BACKGROUND=bg1.bmp\r\nAGAIN=%BACKGROUND-IMAGEFILE%\r\n")), 0)
        << page.toQString().toStdString();
    // Section names are numbered along with the file names: the title bar's section becomes
    // IMAGE-000 and the close button's BUTTON-000.
    EXPECT_GE(page.Find(CString(u"[IMAGE-000]\r\nFILE=tb1.bmp\r\n[BUTTON-000]\r\nFILE=close1.bmp\r\n")), 0)
        << page.toQString().toStdString();
    EXPECT_GE(page.Find(CString(u"[IMAGE-MENUBAR]\r\nFILE=%MENUBAR-IMAGEFILE%\r\n")), 0)
        << page.toQString().toStdString();
    // Without a button image only the first button path goes.
    EXPECT_GE(
        page.Find(CString(u"[BUT-001]\r\nFILE=\r\n[BUT-002]\r\nFILE=%CURRENTDIR%\\RESOURCE\\%BUTTON-IMAGEFILE%\r\n")),
        0)
        << page.toQString().toStdString();
    // The page keeps its CR LF lines: nothing is doubled on the way through.
    EXPECT_EQ(Read("exchange/Templ.ini").indexOf(QByteArray("\r\0\r\0", 4)), -1);
}

TEST_F(ProjectFiles, EveryChoiceFillsThePageAndAThreeStateButtonBecomesABitmap)
{
    ASSERT_TRUE(Write(All()));
    const CString page = Page();
    // The menu bar takes IMAGE-001, the number after the title bar's IMAGE-000.
    EXPECT_GE(page.Find(CString(u"[IMAGE-001]\r\nFILE=mb1.bmp\r\n")), 0) << page.toQString().toStdString();
    // Every button placeholder and section name, and the menu bar's items in place of "[END]".
    EXPECT_GE(page.Find(CString(u"[BUTTON-001]")), 0) << page.toQString().toStdString();
    EXPECT_GE(page.Find(CString(u"[BUTTON-002]")), 0) << page.toQString().toStdString();
    EXPECT_EQ(page.Find(CString(u"%BUTTON-IMAGEFILE%")), -1) << page.toQString().toStdString();
    EXPECT_EQ(page.Find(CString(u"[BUT-00")), -1) << page.toQString().toStdString();
    // The match requires "[END]" right after the item, so the closing mark has to survive the
    // insertion.
    EXPECT_GE(page.Find(CString(u"[MENU-ITEM-1]\r\nTEXT=Home\r\n[END]")), 0) << page.toQString().toStdString();
    // Counting starts at 1 because BUTTON-000 is the close button; "%03d" turns 1 into
    // "BUTTON-001".
    for (int i = 1; i <= 6; ++i) {
        CString type;
        GetPrivateProfileStringW(CString::Formatted("BUTTON-%03d", i), CString(u"TYPE"), CString(), type,
                                 P("exchange/Templ.ini"));
        EXPECT_EQ(type, "BITMAP") << i;
    }
    const QByteArray list = Read("exchange/ResourceFiles.ini");
    // Numbers start at 0, so FILE-004 is the fifth file: background, title bar, close button, menu
    // bar and button.
    EXPECT_NE(list.indexOf(Utf16("FILE-004=").mid(2)), -1);
    EXPECT_NE(list.indexOf(Utf16("FILECNT=5").mid(2)), -1);
}

class UpperCaseButton : public ProjectFiles {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which creates the button image under this name.
        m_buttonName = QStringLiteral("BT_3S_blue.bmp");
        ProjectFiles::SetUp();
    }
};

TEST_F(UpperCaseButton, IsNoThreeStateStrip)
{
    ASSERT_TRUE(Write(All()));
    CString type;
    // The default is empty, so an empty result means that no TYPE was written: the "_3s_" in the
    // name counts here only in lower case.
    GetPrivateProfileStringW(CString(u"BUTTON-001"), CString(u"TYPE"), CString(), type, P("exchange/Templ.ini"));
    EXPECT_TRUE(type.IsEmpty());
    EXPECT_GE(Page().Find(CString(u"FILE=%CURRENTDIR%\\RESOURCE\\BT_3S_blue.bmp")), 0);
}

TEST_F(ProjectFiles, ATitleBarWithoutCloseButtonIsListedButNotPutIntoThePage)
{
    // Removed before the title bar is chosen, so the selection finds no close button and the list
    // holds two files instead of three.
    QFile::remove(Q("lib/Titlebar/Data/close1.bmp"));
    ASSERT_TRUE(Write(BackgroundAndTitleBar()));
    const QByteArray list = Read("exchange/ResourceFiles.ini");
    EXPECT_NE(list.indexOf(Utf16("tb1.bmp").mid(2)), -1);
    EXPECT_NE(list.indexOf(Utf16("FILECNT=2").mid(2)), -1);
    const CString page = Page();
    // Without a close button the title bar's own placeholder and section name stay as well,
    // although its image is in the list.
    for (const char* kept : {"%TITLEBAR-IMAGEFILE%", "IMAGE-TITLEBAR", "%BUTTON-CLOSE-IMAGEFILE%", "BUTTON-CLOSE"})
        EXPECT_GE(page.Find(CString(kept)), 0) << kept;
}

TEST_F(ProjectFiles, AMissingExchangeFolderGetsNothingAndAFailedCopyOnlyTheList)
{
    EXPECT_FALSE(tamblo::WriteProjectFiles(P("gone"), P("lib"), BackgroundAndTitleBar()));
    EXPECT_FALSE(QFileInfo::exists(Q("gone")));
    // An empty exchange path is refused just like a missing folder.
    EXPECT_FALSE(tamblo::WriteProjectFiles(CString(), P("lib"), BackgroundAndTitleBar()));

    // Only reading the library's start page fails. The list is written before that step, so it
    // stays behind while no Templ.ini appears.
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenRead, P("lib/ProjectFiles/Templ.ini"));
    EXPECT_FALSE(Write(BackgroundAndTitleBar()));
    EXPECT_TRUE(QFileInfo::exists(Q("exchange/ResourceFiles.ini")));
    EXPECT_FALSE(QFileInfo::exists(Q("exchange/Templ.ini")));
}

TEST_F(ProjectFiles, NothingChosenListsNoFile)
{
    // The builder separates lines with a bare LF; the CR LF seen in the file on disk comes in when
    // the text is written.
    EXPECT_EQ(tamblo::BuildResourceFilesText({}),
              "ENCODING=UNICODE\n[APPLICATION]\nNAME=ZUMO-Vandora\nAPP=Tamblo\n[FILES]\nFILECNT=0\n[STARTMENU]\n"
              "FILE=Templ.ini\n");
}

} // namespace
