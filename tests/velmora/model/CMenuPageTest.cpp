/*
 * Checks a single page file: what a page writes, how it reads its own and hand-made files, and
 * which lines its checksum covers. The fixture offers a project root with two sub-folders and
 * loads a page with its objects in the order the editor needs. Round trips compare the objects'
 * records, and one test compares a saved file byte by byte with a stored one. The fast checksum
 * functions, one for text and one for file bytes, are held against a slow rule written out here,
 * over random texts and over lines shifted through the text. A last test lets the file operations
 * of a save fail.
 */
#include "MenuDocTestSupport.h"

#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIStatic.h"
#include "velmora/model/CUITextViewer.h"
#include "velmora/model/CUITooltip.h"

#include "foundation/CCrc32.h"
#include "foundation/CFileArchive.h"
#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/MessageTexts.h"
#include "foundation/Record.h"
#include "foundation/TextFiles.h"
#include "platform/core/PrivateProfile.h"
#include "support/SaveFaultWalk.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>

namespace {

const char* const kHeaderName = "ZUMO-Vandora-V1";
const char* const kVersion = "021500";

// A project root folder with its RESOURCE and FILES folders.
class PageFileTest : public ::testing::Test {
protected:
    // No project object is involved: the folders are made directly, and a page gets the root
    // passed to Create or Load.
    void SetUp() override
    {
        m_root = CString(zumo::test::MakeTempFolder());
        QDir().mkpath((m_root + "/RESOURCE").toQString());
        QDir().mkpath((m_root + "/FILES").toQString());
        m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_messages);
    }

    CString InRoot(const char* relative) const { return m_root + "\\" + relative; }
    // Written with slashes, while InRoot uses backslashes. The page accepts both and returns its
    // own path with backslashes, so expected values have to be spelled accordingly.
    CString PagePath(const char* name) const { return m_root + "/RESOURCE/" + name + ".MENU"; }
    CString WritePage(const char* name, const CString& text) const
    {
        const CString path = PagePath(name);
        // The text is stored just as given, without a checksum, so pages made this way are read as
        // hand-written ones.
        WriteUnicodeTextFile(path, text);
        return path;
    }
    // Loads a page and its objects as the editor does.
    void LoadWithObjects(CMenuPage& page, const CString& path)
    {
        ASSERT_TRUE(page.Load(path, m_root, nullptr));
        // Load is given a file and a root but not the name of the sub-folder; it is set here so
        // that a later Save goes back to RESOURCE.
        page.SetFileFolder("RESOURCE");
        SetUpEditor(page.m_ObjManager, m_window, m_root);
        // This comes last because it reads the profile filled by Load and needs the manager set up
        // by SetUpEditor.
        page.m_ObjManager.LoadObjects(page.m_Profile);
    }

    CString m_root;
    CMessageManager m_messages;
    LimitShowingWindow m_window;
};

TEST_F(PageFileTest, TheSavedStartPageMatchesTheGoldenFile)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", CString(), true));
    // The values from here on are fixed by hand because the saved file is compared byte for byte.
    page.m_strInternet = "https://www.zu-mo.example";
    page.m_nWidth = 640;
    page.m_nHeight = 480;
    page.m_strTitle = "Demo menu";
    page.m_crBgColor = RGB(0, 64, 128);
    page.m_bDesktopEnable = true;
    page.m_crDesktopBgColor = RGB(0, 0, 0);
    page.m_bSplashEnable = true;
    page.m_strSplashImageFile = InRoot("RESOURCE\\splash.png");
    page.m_bAutoClose = true;
    page.m_nDuration = 3;
    page.m_strSubmenuList = "Products|About|";

    CObjManager& objects = page.m_ObjManager;
    // SetUpEditor is not used in this test, so the object manager gets the project folder
    // directly. The picture and document paths below lie inside it.
    objects.m_strProjectFolder = m_root;
    CString image;
    AddRecordRect(image, "POSITION", RECT{0, 0, 640, 80});
    AddRecordString(image, "IMAGEFILE", InRoot("RESOURCE\\title.png"));
    ASSERT_TRUE(objects.CreateImage(image));
    CString button =
        Rec(u"TYPE=COLOR|POSITION=(10,100,160,130)|OBJECT=BUTTON|LINKTEXT=Open|FUNC=OPENDOC|TOOLTIP=Opens a|");
    AddRecordString(button, "DOC_FILE", InRoot("FILES\\a.pdf"));
    ASSERT_TRUE(objects.CreateButton(button));
    ASSERT_TRUE(objects.CreateStatic(Rec(u"POSITION=(10,150,300,170)|TEXT=Welcome|OBJECT=STATIC|")));
    ASSERT_TRUE(objects.CreateTooltip(CString()));

    ASSERT_TRUE(page.Save());
    // Comparing the bytes also covers key order, line ends and the checksum line. A wanted change
    // of the file format therefore needs a new stored file along with it.
    EXPECT_EQ(zumo::test::ReadAll(PagePath("START").toQString()),
              zumo::test::ReadAll(zumo::test::DataPath("model/document/START.MENU")));
    EXPECT_EQ(page.GetFilePath(), m_root + "\\RESOURCE\\START.MENU");

    CMenuPage loaded;
    ASSERT_TRUE(loaded.Load(page.GetFilePath(), m_root, nullptr));
    EXPECT_TRUE(loaded.m_bChecksumOk);
    EXPECT_TRUE(loaded.IsMainPage());
    // The file holds the path with the %CURRENTDIR% placeholder; loading puts the root back in.
    EXPECT_EQ(loaded.m_strSplashImageFile, m_root + "\\RESOURCE\\splash.png");
    EXPECT_EQ(loaded.m_strSubmenuList, CString("Products|About|"));
    EXPECT_EQ(loaded.m_Profile.GetName(), CString(kHeaderName));
}

TEST_F(PageFileTest, TextsThatHoldKeysReadBackAsTexts)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", "Keys", false));
    CString button;
    AddRecordString(button, "TYPE", "COLOR");
    AddRecordRect(button, "POSITION", RECT{10, 100, 160, 130});
    AddRecordString(button, "OBJECT", "BUTTON");
    // The values look like entries themselves. A reader that searched for a key anywhere in the
    // record, and not at the start of an entry, would take the function EXIT and the wrong
    // position from this text.
    AddRecordString(button, "LINKTEXT", "Go FUNC=EXIT POSITION=(300,300,400,330)");
    AddRecordString(button, "FUNC", "OPENDOC");
    AddRecordString(button, "TOOLTIP", "x DOC_FILE=y");
    ASSERT_TRUE(page.m_ObjManager.CreateButton(button));
    ASSERT_TRUE(page.m_ObjManager.CreateStatic(Rec(u"POSITION=(10,150,300,170)|TEXT=a TEXTCOLOR=(1,2,3)|")));
    ASSERT_TRUE(page.Save());

    CMenuPage loaded;
    LoadWithObjects(loaded, page.GetFilePath());
    ASSERT_EQ(loaded.m_ObjManager.GetObjectCount(), 3); // the static text, the button, the tooltip area
    // The button is second although it was created first: after loading, the static text stands in
    // front of it.
    const auto* readButton = dynamic_cast<const CUIButton*>(loaded.m_ObjManager.GetObject(1));
    ASSERT_NE(readButton, nullptr);
    EXPECT_EQ(readButton->m_rect, CRect(10, 100, 160, 130));
    EXPECT_EQ(readButton->m_strText, CString("Go FUNC=EXIT POSITION=(300,300,400,330)"));
    EXPECT_EQ(readButton->m_Link.GetFunctionName(), CString("OPENDOC"));
    EXPECT_EQ(readButton->m_Link.m_strLinkText, CString("Go FUNC=EXIT POSITION=(300,300,400,330)"));
    EXPECT_EQ(readButton->m_Link.m_strTooltip, CString("x DOC_FILE=y"));
    // No document was set, so the DOC_FILE=y inside the tooltip must not be taken for one.
    EXPECT_EQ(readButton->m_Link.m_strDocFile, CString());
    const auto* readStatic = dynamic_cast<const CUIStatic*>(loaded.m_ObjManager.GetObject(0));
    ASSERT_NE(readStatic, nullptr);
    EXPECT_EQ(readStatic->m_strText, CString("a TEXTCOLOR=(1,2,3)"));
}

TEST_F(PageFileTest, GapsAndStraySectionsAreReadAndSavedRenumbered)
{
    // The link is a nested record, so its entries end with U+00A6 and it fits on a single line of
    // the section.
    const CString link = CString(u"LINK=LINKTEXT=b\u00A6FUNC=EXIT\u00A6\n");
    // The left edge serves as a mark: each odd section gets its own, such as 100 for BUTTON-040,
    // so it can be recognised after loading whatever its index is.
    auto button = [&](const char* section, int left) {
        return CString::Formatted("[%s]\nTYPE=COLOR\nPOSITION=(%d,0,%d,20)\nOBJECT=BUTTON\n", section, left,
                                  left + 50) +
               link;
    };
    CString text = "ENCODING=UNICODE\n[APPLICATION]\nNAME=X\n[MENU]\nNAME=Gaps\nPAGETYPE=SUBPAGE\n";
    for (const char* section : {"BUTTON-000", "BUTTON-001", "BUTTON-002", "BUTTON-003", "BUTTON-004"})
        text += button(section, 0);
    text += button("BUTTON-040", 100);
    // This section stands in the file before button-010, so the order of loading can be told from
    // the order in the file.
    text += button("BUTTON-500", 200);
    text += button("button-010", 300);
    text += "[BUTTON-007]\nPOSITION=(0,0,50,20)\nOBJECT=BUTTON\n"; // no TYPE: not a button
    // One digit where the others have three, so the section is skipped.
    text += button("BUTTON-7", 400);                               // not a numbered section
    text += CString(u"[BUTTON-020]\nTYPE=COLOR\nPOSITION=(0,40,80,60)\nOBJECT=BUTTON\n"
                    u"LINK=LINKTEXT=a/*b\u00A6FUNC=OPENDOC\u00A6DOC_FILE=x.exe /* the comment\n");
    for (const char* section : {"TEXT-000", "TEXT-001", "TEXT-015", "TEXT-900"})
        text += CString::Formatted("[%s]\nPOSITION=(0,100,90,120)\nTEXTCOLOR=(1,2,3)\nTEXT=%s\nOBJECT=STATIC\n",
                                   section, section);
    text += "[IMAGE-003]\nPOSITION=(0,200,90,290)\nIMAGEFILE=\nOBJECT=IMAGE\n";
    text += "[TEXTAREA-002]\nPOSITION=(300,200,450,350)\nTEXTFILE=\nOBJECT=TEXTVIEWER\n";
    text += "[GROUPBOX-020]\nTEXT=Group\nOBJECT=GROUPBOX\nPOSITION=(400,0,600,100)\n";
    text += "[TOOLTIP]\nTEXT=Tip\nOBJECT=TOOLTIP\nTOOLTIPEN=1\nPOSITION=(0,400,620,430)\n";
    const CString path = WritePage("Gaps", text);

    CMenuPage page;
    LoadWithObjects(page, path);
    const auto loaded = RecordsByKind(page.m_ObjManager);
    // Five sections from 000 to 004 and those numbered 010, 020, 040 and 500. The one without TYPE
    // and BUTTON-7 are left out.
    ASSERT_EQ(loaded.at("BUTTON").size(), 9u);
    EXPECT_EQ(loaded.at("STATIC").size(), 4u);
    EXPECT_EQ(loaded.at("IMAGE").size(), 1u);
    EXPECT_EQ(loaded.at("TEXTVIEWER").size(), 1u);
    EXPECT_EQ(loaded.at("GROUPBOX").size(), 1u);
    EXPECT_EQ(loaded.at("TOOLTIP").size(), 1u);
    // Sections load in the order of their numbers.
    const auto& buttons = loaded.at("BUTTON");
    // Behind indexes 0 to 4 come 010 at 5, 020 at 6, 040 at 7 and 500 at 8. The lower-case section
    // name is accepted as well.
    EXPECT_EQ(GetRecordRect(buttons[5], "POSITION", RECT{}).left, 300) << "button-010";
    EXPECT_EQ(GetRecordRect(buttons[7], "POSITION", RECT{}).left, 100) << "BUTTON-040";
    EXPECT_EQ(GetRecordRect(buttons[8], "POSITION", RECT{}).left, 200) << "BUTTON-500";
    // Only a comment after white space is cut from the link.
    const CUIButton* commented = dynamic_cast<const CUIButton*>(page.m_ObjManager.FindById(5006));
    ASSERT_TRUE(commented);
    EXPECT_EQ(commented->m_Link.m_strLinkText, CString("a/*b"));
    EXPECT_EQ(commented->m_Link.m_strDocFile, CString("x.exe"));

    ASSERT_TRUE(page.Save());
    CStringArray names;
    GetPrivateProfileSectionNamesW(names, path);
    std::vector<CString> sections(names.begin(), names.end());
    // Saving numbers each kind from 000 without gaps: the texts 000, 001, 015 and 900 become 000
    // to 003. The two skipped button sections vanish from the file, and WINDOW and ACCESS are
    // written although the source had neither.
    const std::vector<CString> expected{
        "APPLICATION", "MENU",       "WINDOW",     "IMAGE-000",    "BUTTON-000",   "BUTTON-001", "BUTTON-002",
        "BUTTON-003",  "BUTTON-004", "BUTTON-005", "BUTTON-006",   "BUTTON-007",   "BUTTON-008", "TEXT-000",
        "TEXT-001",    "TEXT-002",   "TEXT-003",   "GROUPBOX-000", "TEXTAREA-000", "TOOLTIP",    "ACCESS"};
    EXPECT_EQ(sections, expected);

    CMenuPage again;
    LoadWithObjects(again, path);
    // Renumbering must not change the objects or their order.
    EXPECT_EQ(RecordsByKind(again.m_ObjManager), RecordsByKind(page.m_ObjManager));
}

TEST_F(PageFileTest, APageReadFromAnArchiveLoadsTheSameObjects)
{
    const CString path = WritePage("Packed", "ENCODING=UNICODE\n[MENU]\nNAME=Packed\nPAGETYPE=SUBPAGE\n"
                                             "[BUTTON-000]\nTYPE=COLOR\nPOSITION=(0,0,50,20)\nOBJECT=BUTTON\n"
                                             "[BUTTON-077]\nTYPE=COLOR\nPOSITION=(60,0,110,20)\nOBJECT=BUTTON\n"
                                             "[IMAGE-012]\nPOSITION=(0,30,50,80)\nOBJECT=IMAGE\n");
    CMenuPage fromFile;
    LoadWithObjects(fromFile, path);

    CFileArchive writer;
    writer.SetBaseFolder(m_root + "/RESOURCE");
    ASSERT_TRUE(writer.AddFile(path));
    const CString archivePath = m_root + "/MENU.DAT";
    ASSERT_TRUE(writer.Save(archivePath));
    CFileArchive archive;
    ASSERT_TRUE(archive.Load(archivePath, false));
    // The same path is used for loading below, so the loose file has to be gone to prove that the
    // archive is read.
    DeleteFileChecked(path);

    CMenuPage packed;
    ASSERT_TRUE(packed.Load(path, m_root, &archive));
    EXPECT_TRUE(packed.m_bFromArchive);
    EXPECT_EQ(packed.m_strName, CString("Packed"));
    LimitShowingWindow window;
    SetUpEditor(packed.m_ObjManager, window, m_root);
    packed.m_ObjManager.LoadObjects(packed.m_Profile);
    EXPECT_EQ(RecordsByKind(packed.m_ObjManager), RecordsByKind(fromFile.m_ObjManager));
    // Two buttons, one image and a tooltip area, which a page gets on loading even if its file has
    // no section for it.
    EXPECT_EQ(packed.m_ObjManager.GetObjectCount(), 4);
}

TEST_F(PageFileTest, AStartPageKeepsItsStartPageSectionsWhateverTheFormOfItsPageType)
{
    // No PAGETYPE at all, blanks around it, another letter case: the page is the start page.
    for (const char* pageType : {"", "PAGETYPE=MAINPAGE \n", "PAGETYPE=mainpage\n", "PAGETYPE=\tMainPage \n"}) {
        // The submenu numbers have a gap, 000 and then 005, as a file edited by hand might.
        const CString path =
            WritePage("START", CString("ENCODING=UNICODE\n[MENU]\nNAME=START\n") + pageType +
                                   "[WINDOW]\nWIDTH=700\n"
                                   "[DESKTOP]\nENABLE=1\nBGCOLOR=(1,2,3)\n"
                                   "[SPLASHSCREEN]\nENABLE=1\nBGIMAGEFILE=%CURRENTDIR%\\RESOURCE\\s.png\n"
                                   "[SUBMENUS]\nSUBMENU-000=First\nSUBMENU-005=Second\n");
        CMenuPage page;
        LoadWithObjects(page, path);
        EXPECT_TRUE(page.IsMainPage()) << pageType;
        EXPECT_TRUE(page.m_strTitle.IsEmpty()) << "a present but empty TITLE";
        EXPECT_EQ(page.m_strSubmenuList, CString("First|Second|"));
        // The save is the real test: a page wrongly taken for a submenu page would lose its
        // desktop, splash and submenu sections here, and the second load would show it.
        ASSERT_TRUE(page.Save());

        CMenuPage again;
        ASSERT_TRUE(again.Load(path, m_root, nullptr));
        EXPECT_TRUE(again.IsMainPage()) << pageType;
        EXPECT_TRUE(again.m_bDesktopEnable) << pageType;
        EXPECT_EQ(again.m_crDesktopBgColor, RGB(1, 2, 3)) << pageType;
        EXPECT_TRUE(again.m_bSplashEnable) << pageType;
        EXPECT_EQ(again.m_strSubmenuList, CString("First|Second|")) << pageType;
        CString value;
        // The gap is closed on saving: Second was stored under SUBMENU-005 and now has
        // SUBMENU-001.
        again.m_Profile.GetString("SUBMENUS", "SUBMENU-001", value, CString());
        EXPECT_EQ(value, CString("Second")) << pageType;
    }
}

TEST_F(PageFileTest, ImagesWithoutPictureAndTextAreasWithoutTextLoadAgain)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", "Plain", false));
    SetUpEditor(page.m_ObjManager, m_window, m_root);
    ASSERT_TRUE(page.m_ObjManager.CreateImage(Rec(u"POSITION=(0,0,90,90)|OBJECT=IMAGE|BFRAME=1|")));
    ASSERT_TRUE(page.m_ObjManager.CreateTextViewer(Rec(u"POSITION=(100,0,300,200)|OBJECT=TEXTVIEWER|")));
    ASSERT_TRUE(page.Save());

    CMenuPage loaded;
    LoadWithObjects(loaded, page.GetFilePath());
    const auto kinds = RecordsByKind(loaded.m_ObjManager);
    EXPECT_EQ(kinds.count("IMAGE"), 1u);
    EXPECT_EQ(kinds.count("TEXTVIEWER"), 1u);
    // The text area is counted even though it has no text file.
    EXPECT_EQ(loaded.m_ObjManager.m_nTextAreaCount, 1);
}

TEST_F(PageFileTest, SplashWithoutImageAndSubmenuListsFollowTheirRules)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", CString(), true));
    // Enabled without an image file, the splash screen comes back disabled after a save and a
    // load.
    page.m_bSplashEnable = true;
    // An empty name ends the list on reading back, so C is lost and A and B remain.
    page.m_strSubmenuList = "A|B||C|";
    ASSERT_TRUE(page.Save());
    CMenuPage loaded;
    ASSERT_TRUE(loaded.Load(page.GetFilePath(), m_root, nullptr));
    EXPECT_FALSE(loaded.m_bSplashEnable);
    EXPECT_EQ(loaded.m_strSubmenuList, CString("A|B|"));
    EXPECT_EQ(loaded.m_Profile.GetVersion(), CString(kVersion));
}

TEST_F(PageFileTest, NamesThatLeadOutOfThePageFolderAreNeverWritten)
{
    CMenuPage page;
    // A page's name becomes its file name, so names with a folder part and the plain .. are
    // refused before a file is made.
    for (const char* name : {"../Outside", "..", "a/b", "/tmp/abs"})
        EXPECT_FALSE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", name, false)) << name;
    // The file itself lies properly in RESOURCE; it is the NAME inside it that points elsewhere.
    const CString path = WritePage("Evil", "ENCODING=UNICODE\n[MENU]\nNAME=..\\..\\Outside\nPAGETYPE=SUBPAGE\n");
    LoadWithObjects(page, path);
    // Loading takes such a name as it is. The refusal comes on saving, because that is when the
    // name is turned into a path.
    EXPECT_FALSE(page.Save());
    EXPECT_FALSE(FileExists(m_root + "/../Outside.MENU"));
    EXPECT_FALSE(FileExists(m_root + "/Outside.MENU"));
}

TEST_F(PageFileTest, NamesWithControlCharactersAreRefusedAndNothingIsWritten)
{
    // The ends of the control range below the blank, 0 and 0x1F, one value between them, and 0x7F.
    // With 0 the name still has five characters, so code that stops at a zero would see just Ab.
    for (const WCHAR control : {WCHAR(0), WCHAR(1), WCHAR(0x1F), WCHAR(0x7F)}) {
        const CString name = CString("Ab") + control + CString("cd");
        CMenuPage created;
        EXPECT_FALSE(created.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", name, false)) << int(control);

        const CString path =
            WritePage("Sub", CString("ENCODING=UNICODE\n[MENU]\nNAME=") + name + "\nPAGETYPE=SUBPAGE\n");
        CMenuPage page;
        LoadWithObjects(page, path);
        // The name must be read whole, control character included; a shortened one would pass as
        // valid and the page would be saved under it.
        EXPECT_EQ(page.m_strName, name) << int(control);
        EXPECT_FALSE(page.Save()) << int(control);
        // Sub.MENU is the file the test wrote itself. Neither a page nor a backup or temporary
        // file may have joined it.
        EXPECT_EQ(QDir((m_root + "/RESOURCE").toQString()).entryList(QDir::Files), QStringList{"Sub.MENU"})
            << int(control);
    }
}

// One edit of the base text: the text to replace, its replacement, and whether the checksum has to
// change with it.
struct ChecksumCase {
    const char* change;
    const char* to;
    bool counts;
};

TEST_F(PageFileTest, TheChecksumTakesOnlyTheLinesThatCount)
{
    const CString base = "ENCODING=UNICODE\r\n[WINDOW]\r\nWIDTH=620\r\nTITLE=Menu\r\nICONFILE=%CURRENTDIR%\\a.ico\r\n"
                         "BGIMAGEFILE=%CURRENTDIR%\\RESOURCE\\back.png\r\n[BUTTON-000]\r\nPOSITION=(0,0,10,10)\r\n"
                         "LINK=LINKTEXT=x\u00A6FUNC=OPENDOC\u00A6\r\nABCDEFGCOLOR=(1,2,3)\r\nTEXTCOLOR=(1,2,3)\r\n"
                         "[ACCESS]\r\nPASSWORD=secret\r\nLINK=FUNC=EXIT\u00A6FUNC=OPENURL\u00A6\r\n"
                         "SIZECOLOR=(1)\u00A6BKCOLOR=(4,5,6)\r\n";
    // Some lines count in part. Of BGIMAGEFILE= the first 25 characters count, which end with the
    // backslash after %CURRENTDIR%, so a new file name is ignored but a slash in that place is
    // not. From the first FUNC= nine characters count: OPENDOC and OPENXXX both give FUNC=OPEN,
    // while OPEXDOC gives FUNC=OPEX.
    const ChecksumCase cases[] = {
        {"TITLE=Menu", "TITLE=Other", false},
        {"ICONFILE=%CURRENTDIR%\\a.ico", "ICONFILE=b.ico", false},
        {"BGIMAGEFILE=%CURRENTDIR%\\RESOURCE\\back.png", "BGIMAGEFILE=%CURRENTDIR%\\RESOURCE\\zzzz.png", false},
        {"BGIMAGEFILE=%CURRENTDIR%\\RESOURCE\\back.png", "BGIMAGEFILE=%CURRENTDIR%/RESOURCE\\back.png", true},
        {"ABCDEFGCOLOR=(1,2,3)", "ABCDEFGCOLOR=(9,9,9)", false},
        {"TEXTCOLOR=(1,2,3)", "TEXTCOLOR=(9,9,9)", true},
        {"WIDTH=620", "WIDTH=621", true},
        {"POSITION=(0,0,10,10)", "POSITION=(0,0,10,11)", true},
        {"FUNC=OPENDOC", "FUNC=OPENXXX", false},
        {"FUNC=OPENDOC", "FUNC=OPEXDOC", true},
        {"PASSWORD=secret", "PASSWORD=other", true},
        {"\r\n[ACCESS]", "\r\n\r\n   [ACCESS]  ", false},
        {"FUNC=EXIT\u00A6", "FUNC=QUIT\u00A6", true},
        {"\u00A6FUNC=OPENURL", "\u00A6FUNC=OPENXYZ", false}, // the first FUNC= of a line counts
        {"BKCOLOR=(4,5,6)", "BKCOLOR=(9,9,9)", true},        // the line's first COLOR=( stands at 4: all of it counts
    };
    CString reference;
    ASSERT_TRUE(PageTextChecksum(reference, base));
    // The CRC is written as a decimal number with leading zeros; ten digits hold the largest
    // 32-bit value, 4294967295.
    EXPECT_EQ(reference.GetLength(), 10);
    for (const ChecksumCase& c : cases) {
        // Each case starts from the base again, so the changes do not add up.
        CString changed = base;
        // Exactly one place must be changed. A misspelt case would otherwise change nothing and
        // pass wherever no effect is expected.
        ASSERT_EQ(changed.Replace(CString(c.change), CString(c.to)), 1) << c.change;
        CString checksum;
        ASSERT_TRUE(PageTextChecksum(checksum, changed));
        EXPECT_EQ(checksum != reference, c.counts) << c.change << " -> " << c.to;
    }
    CString none;
    // A text needs more than 100 characters to get a checksum. At 100 the function fails and
    // leaves the output empty.
    EXPECT_FALSE(PageTextChecksum(none, base.Left(100)));
    EXPECT_TRUE(none.IsEmpty());

    // A file's bytes give the checksum of the text as it is read, lines joined by CR LF: LF-only
    // lines and a last line without its end included, in UTF-16 and in the other encodings.
    CString lfOnly = base;
    lfOnly.Replace(CString("\r\n"), CString("\n"));
    // Takes off the last line end, so the final line is left open.
    lfOnly.TrimRight();
    CString fromBytes;
    ASSERT_TRUE(PageBytesChecksum(fromBytes, zumo::test::Utf16File(lfOnly.toQString())));
    EXPECT_EQ(fromBytes, reference);
    // The same text as UTF-8 with its byte order mark must give the same sum, since the characters
    // are summed and not the bytes of the file.
    ASSERT_TRUE(PageBytesChecksum(fromBytes, QByteArray("\xEF\xBB\xBF") + base.toQString().toUtf8()));
    EXPECT_EQ(fromBytes, reference);
    // 100 characters as read (the CR LF after the last line counted) are too few.
    EXPECT_FALSE(PageBytesChecksum(none, zumo::test::Utf16File(base.Left(98).toQString())));
    // 99 characters and the CR LF added in reading make 101, the shortest length that is summed.
    EXPECT_TRUE(PageBytesChecksum(none, zumo::test::Utf16File(base.Left(99).toQString())));
}

// The checksum rule written the plain way, line by line with CString's own search: the reference
// for the page checksum over generated texts.
bool ReferenceChecksum(CString& checksum, const CString& text)
{
    // Emptied before the length check, so a refused text does not leave an old checksum in the
    // output.
    checksum.Empty();
    if (text.GetLength() <= 100)
        return false;
    // Left gives the whole line if it is shorter than the key, which then simply does not match.
    const auto startsWith = [](const CString& line, const char* start) {
        return line.Left(CString(start).GetLength()) == CString(start);
    };
    CString joined;
    int start = 0;
    while (start < text.GetLength()) {
        // Lines are split at LF alone. The CR of a CR LF pair is removed by the Trim below, which
        // is why both kinds of line end give the same sum.
        int end = text.Find(u'\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        start = end + 1;
        // Indented keys count because the blanks go first, and lines left empty are skipped
        // altogether.
        line.Trim();
        if (line.IsEmpty())
            continue;
        bool counts = false;
        // The whole line counts unless one of the branches below shortens it.
        CString part = line;
        // These keys count at the start of a line and take precedence: a line that starts with one
        // is summed whole, even if FUNC= stands further on.
        for (const char* key :
             {"[", "NAME=", "NO=", "USER=", "DATE=", "WIDTH=", "HEIGHT=", "BGIMAGE=", "BFRAMELESS=", "POSITION=("})
            counts = counts || startsWith(line, key);
        // This key is not caught by BGIMAGE= above, since there an equals sign has to follow
        // directly.
        if (!counts && startsWith(line, "BGIMAGEFILE=")) {
            part = line.Left(25);
            counts = true;
        } else if (!counts && line.Find(CString("FUNC=")) >= 0) {
            // The search stops at the first FUNC= of the line, so a second one has no influence. A
            // line that also holds COLOR=( adds just these nine characters.
            part = line.Mid(line.Find(CString("FUNC=")), 9);
            counts = true;
        } else if (!counts && line.Find(CString("COLOR=(")) >= 0) {
            // The key must start within the first seven characters: in TEXTCOLOR=( it stands at 4
            // and counts, in ABCDEFGCOLOR=( at 7 and does not. Having found it, the chain ends
            // either way, so a PASSWORD= later in such a line is not looked for.
            counts = line.Find(CString("COLOR=(")) < 7;
        } else if (!counts && startsWith(line, "TYPE=")) {
            // Counts just at the start of a line, so FRAMETYPE= is not covered. It is tried after
            // FUNC= and COLOR=(, which win if the line holds them.
            counts = true;
        } else if (!counts && line.Find(CString("ENABLE=")) >= 0) {
            // The same limit as for colours: a key that starts at 7 or later does not count.
            counts = line.Find(CString("ENABLE=")) < 7;
        } else if (!counts) {
            // These may stand anywhere in the line, which then counts as a whole.
            for (const char* key : {"LICENSE_EN=", "LICENSEFILE=", "PASSWORD_EN=", "PASSWORD="})
                counts = counts || line.Find(CString(key)) >= 0;
        }
        // The parts are joined without any sign between them, so blank lines and the form of the
        // line ends leave no trace in the sum.
        if (counts)
            joined += part;
    }
    // A long text without a single counting line still gets a checksum, that of an empty string,
    // and the function reports success.
    checksum.Format("%010u", static_cast<unsigned int>(CCrc32().CalcStringCrc(joined.GetLength(), joined)));
    return true;
}

// A page-like text of random lines: the keys the checksum looks for at the start of a line and
// inside it, at varying places, among other text, blanks, separators and units above U+00FF (some
// with the low byte of a line end or a sign). Some lines are long, as a button's link line is.
CString RandomPageText(QRandomGenerator& random)
{
    // The last entries are traps for code that looks at one byte of a unit: U+010A ends in 0A like
    // a line feed and U+013D in 3D like an equals sign, yet neither is one. The near misses, such
    // as FUNC without its equals sign, do the same for the key search.
    static const char16_t* const pieces[] = {
        // The keys that count at the start of a line.
        u"[", u"]", u"NAME=", u"NO=", u"USER=", u"DATE=", u"WIDTH=", u"HEIGHT=", u"BGIMAGE=", u"BGIMAGEFILE=",
        u"BFRAMELESS=", u"POSITION=(", u"TYPE=",
        // The keys that count inside a line, and near misses.
        u"FUNC=", u"FUNC", u"UNC", u"COLOR=(", u"COLOR=", u"TEXTCOLOR=(", u"ENABLE=", u"LICENSE_EN=", u"LICENSEFILE=",
        u"PASSWORD_EN=", u"PASSWORD=", u"OPTION=", u"IMAGEFILE=", u"FRAMETYPE=",
        // Other text.
        u"=", u"==", u"\u00B6", u"\u00A6", u"LINK=", u"OPENDOC", u"%CURRENTDIR%\\RESOURCE\\x.png", u"(1,2,3)", u"a",
        u"XY", u"0123456", u" ", u"\t", u"\r", u"\v", u"\u0141\u20AC", u"\u013D=", u"\u0100", u"\u010A\u0A3D\uFF0A"};
    // The upper bound is exclusive, so there are 1 to 59 lines. Short texts are wanted too, as
    // they test the refusal below the length limit.
    const int lines = random.bounded(1, 60);
    CString text;
    for (int i = 0; i < lines; ++i) {
        // About one line in six is long, with 8 to 39 pieces; the others have 0 to 7, so empty
        // lines occur too.
        const int count = random.bounded(6) == 0 ? random.bounded(8, 40) : random.bounded(0, 8);
        for (int j = 0; j < count; ++j)
            text += CString(pieces[random.bounded(static_cast<int>(std::size(pieces)))]);
        text += random.bounded(3) == 0 ? CString("\r\n") : CString("\n");
    }
    // In about a quarter of the texts the last line has no end, so a counting key has to be found
    // right up to the end.
    if (random.bounded(4) == 0)
        text += CString("TYPE=no line end at the end");
    return text;
}

TEST_F(PageFileTest, TheChecksumOfGeneratedPagesMatchesThePlainRule)
{
    // The seed is fixed, so each run builds the same texts and the round number in a failure
    // message is enough to find the text again.
    QRandomGenerator random(1502);
    int counted = 0;
    for (int round = 0; round < 3000; ++round) {
        const CString text = RandomPageText(random);
        CString expected;
        const bool summed = ReferenceChecksum(expected, text);
        counted += summed ? 1 : 0;
        CString checksum;
        // The return value is compared as well, so texts too short to be summed have to be refused
        // by both.
        ASSERT_EQ(PageTextChecksum(checksum, text), summed) << round;
        ASSERT_EQ(checksum, expected) << round;

        // From a file's bytes: the text as reading gives it, lines joined by CR LF.
        const QByteArray bytes = zumo::test::Utf16File(text.toQString());
        CString read;
        UnicodeTextFromBytes(bytes, read);
        // The expected value is worked out anew, as reading may change the text: different line
        // ends and a missing last one make it longer or shorter, which can even move it across the
        // length limit.
        const bool readSummed = ReferenceChecksum(expected, read);
        ASSERT_EQ(PageBytesChecksum(checksum, bytes), readSummed) << round;
        ASSERT_EQ(checksum, expected) << round;
    }
    // Guards the test itself: if the generator made mostly short texts, two refusals would agree
    // and little would be compared.
    EXPECT_GT(counted, 1000); // most texts are long enough to be summed
}

// The text is read in steps of many units: keys, line ends and long lines at every place relative
// to those steps, and texts ending there, sum as the plain rule does.
TEST_F(PageFileTest, TheChecksumDoesNotDependOnWhereALineStandsInTheText)
{
    // The samples cover the different rules, among them a line that counts in part, an indented
    // key, a colour in the middle of a line and one line that does not count at all.
    const CString lines[] = {"LINK=LINKTEXT=a\u00A6DOC_FILE=%CURRENTDIR%\\FILES\\document-000.pdf\u00A6EXE_FILE=\u00A6"
                             "PARAM_FILE=\u00A6FOLDER_FILE=\u00A6TOOLTIP=Opens document 0\u00A6FUNC=OPENDOC\u00A6",
                             "TEXTCOLOR=(0,0,0)", "  POSITION=(0,0,55,18)", "OPTION=", "[BUTTON-000]",
                             "BGIMAGEFILE=%CURRENTDIR%\\RESOURCE\\back.png", "X=1 COLOR=(2)", "TYPE=COLOR",
                             // Longer than the signs of 16 windows kept without an allocation.
                             "A=" + CString(u'z', 600) + "B=" + CString(u'z', 500) + " FUNC=OPENDOCUMENT",
                             // A counted part longer than the units gathered for the CRC at a time.
                             "[" + CString(u's', 2100) + "]"};
    int compared = 0;
    for (const CString& line : lines)
        for (int pad = 0; pad < 140; ++pad) {
            // The padding pushes the sample on by one character at a time, from 0 to 139. The 100
            // letters in front keep even the shortest text above the length limit. The sample
            // stands there twice, once inside the text and once as its very end, without a line
            // end.
            const CString text = "ENCODING=UNICODE\r\nNOTE=" + CString(u'y', 100) + "\r\n" + CString(u'x', pad) +
                                 "\r\n" + line + "\r\n[MENU]\r\n" + line;
            CString expected;
            ASSERT_TRUE(ReferenceChecksum(expected, text)) << pad;
            CString checksum;
            ASSERT_TRUE(PageTextChecksum(checksum, text));
            ASSERT_EQ(checksum, expected) << line.toQString().toStdString() << " after " << pad;
            // The bytes get a final line end that the text does not have; it must not change the
            // sum, so the same expected value applies.
            ASSERT_TRUE(PageBytesChecksum(checksum, zumo::test::Utf16File((text + "\r\n").toQString())));
            ASSERT_EQ(checksum, expected) << line.toQString().toStdString() << " after " << pad;
            ++compared;
        }
    // Ten samples with 140 positions each. The count has to be adjusted when a sample is added.
    EXPECT_EQ(compared, 10 * 140);
}

TEST_F(PageFileTest, AHandEditedPageStillLoadsWithItsChecksumStateFalse)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", "Edited", false));
    CString text;
    // Create has already written the page with its checksum, so there is a valid file to edit.
    ReadUnicodeTextFile(page.GetFilePath(), text);
    // Two edits that do not count: other line ends and a new title. The stored checksum must still
    // fit.
    text.Replace(CString("\r\n"), CString("\n"));
    text.Replace(CString("TITLE=\n"), CString("TITLE=By hand\n"));
    WriteUnicodeTextFile(page.GetFilePath(), text);
    CMenuPage titled;
    ASSERT_TRUE(titled.Load(page.GetFilePath(), m_root, nullptr));
    EXPECT_TRUE(titled.m_bChecksumOk);
    EXPECT_EQ(titled.m_strTitle, CString("By hand"));

    // The width does count, so the stored checksum no longer fits. The page is loaded all the
    // same, with the new value; the mismatch shows in the flag alone.
    text.Replace(CString("WIDTH=620\n"), CString("WIDTH=700\n"));
    WriteUnicodeTextFile(page.GetFilePath(), text);
    CMenuPage widened;
    ASSERT_TRUE(widened.Load(page.GetFilePath(), m_root, nullptr));
    EXPECT_FALSE(widened.m_bChecksumOk);
    EXPECT_EQ(widened.m_nWidth, 700);

    // Far too short to be summed at all, so the flag is false here as well, while the load
    // succeeds.
    const CString tiny = WritePage("Tiny", "ENCODING=UNICODE\n[MENU]\nNAME=Tiny\n");
    CMenuPage small;
    ASSERT_TRUE(small.Load(tiny, m_root, nullptr));
    EXPECT_FALSE(small.m_bChecksumOk);
}

TEST_F(PageFileTest, LinkFilesInsideTheProjectAreStoredWithThePlaceholder)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", "Links", false));
    SetUpEditor(page.m_ObjManager, m_window, m_root);
    CString inside = Rec(u"TYPE=COLOR|POSITION=(0,0,80,20)|OBJECT=BUTTON|FUNC=OPENDOC|");
    AddRecordString(inside, "DOC_FILE", InRoot("FILES\\a.pdf"));
    CUIButton* in = page.m_ObjManager.CreateButton(inside);
    // This document lies outside the project and must keep its path as it is.
    CUIButton* out = page.m_ObjManager.CreateButton(
        Rec(u"TYPE=COLOR|POSITION=(0,30,80,50)|OBJECT=BUTTON|FUNC=OPENDOC|DOC_FILE=/elsewhere/b.pdf|"));
    ASSERT_TRUE(in && out);
    ASSERT_TRUE(page.Save());
    // Saving changes the link of the live button too, not just the text in the file. Code that
    // uses the link after a save has to expect the placeholder.
    EXPECT_EQ(in->m_Link.m_strDocFile, CString("%CURRENTDIR%\\FILES\\a.pdf"));
    EXPECT_EQ(out->m_Link.m_strDocFile, CString("/elsewhere/b.pdf"));
    CString link;
    // The profile is asked for the stored form, in which the link stands as a nested record with
    // U+00A6 behind the file name.
    page.m_Profile.GetString("BUTTON-000", "LINK", link, CString());
    EXPECT_GE(link.Find(CString(u"DOC_FILE=%CURRENTDIR%\\FILES\\a.pdf\u00A6")), 0);
}

TEST_F(PageFileTest, CurrentDirPathsAndCopiesIntoTheProject)
{
    CMenuPage page;
    // The page is not created or loaded; for these path methods the project folder and the message
    // manager are set by hand.
    page.m_strProjectFolder = m_root;
    page.m_pMessageManager = &m_messages;
    CString path = m_root + "/RESOURCE/a.png";
    EXPECT_TRUE(page.MakeCurrentDirPath(path));
    // The root and the slash behind it become %CURRENTDIR% and a backslash, and the rest keeps its
    // slashes. Expanding therefore does not give back the exact first spelling.
    EXPECT_EQ(path, CString("%CURRENTDIR%\\RESOURCE/a.png"));
    page.ExpandCurrentDirPath(path);
    EXPECT_EQ(path, m_root + "\\RESOURCE/a.png");
    // This folder's name merely begins with the root's name. Comparing the start of the path
    // without the separator would wrongly take it for a part of the project.
    CString sibling = m_root + "2/a.png";
    EXPECT_FALSE(page.MakeCurrentDirPath(sibling));

    const CString outside = CString(zumo::test::MakeTempFolder()) + "/picture.png";
    zumo::test::WriteAll(outside.toQString(), "PNG");
    CString copied = outside;
    EXPECT_TRUE(page.CopyFileToProject(copied, "RESOURCE\\pictures"));
    // The argument is changed to the path of the copy, and the sub-folder pictures, which did not
    // exist before, has been made.
    EXPECT_EQ(copied, m_root + "\\RESOURCE\\pictures\\picture.png");
    EXPECT_TRUE(FileExists(copied));

    // Another folder's picture.png does not replace the first; the same bytes again reuse the copy.
    const CString other = CString(zumo::test::MakeTempFolder()) + "/picture.png";
    zumo::test::WriteAll(other.toQString(), "GIF");
    CString second = other;
    EXPECT_TRUE(page.CopyFileToProject(second, "RESOURCE\\pictures"));
    // The name is taken by a file with other content, so the copy gets _2 and the path returned
    // names that file. Callers must use the changed path, not build it themselves.
    EXPECT_EQ(second, m_root + "\\RESOURCE\\pictures\\picture_2.png");
    EXPECT_EQ(zumo::test::ReadAll(m_root.toQString() + "/RESOURCE/pictures/picture.png"), QByteArray("PNG"));
    CString again = outside;
    EXPECT_TRUE(page.CopyFileToProject(again, "RESOURCE\\pictures"));
    // Same name and same bytes as the first copy, so no third file is made.
    EXPECT_EQ(again, copied);

    zumo::MessageBoxInterceptor boxes;
    CString missing = outside + ".none";
    EXPECT_FALSE(page.CopyFileToProject(missing, "RESOURCE"));
    // On failure the path stays as it was and one message is shown.
    EXPECT_EQ(missing, outside + ".none");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_GE(boxes.Last().text.Find(CString("Cannot copy file")), 0);
}

// Every file operation of a page save fails in turn: the page file and its backup stay as they were.
TEST_F(PageFileTest, ASaveThatFailsKeepsThePageAndItsBackup)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", CString(), true));
    // Needed because SetUpEditor is not called; the document paths of the buttons below lie in
    // this folder.
    page.m_ObjManager.m_strProjectFolder = m_root;
    for (int i = 0; i < 20; ++i) {
        CString button = Rec(u"TYPE=COLOR|OBJECT=BUTTON|FUNC=OPENDOC|");
        AddRecordRect(button, "POSITION", RECT{i * 30, 10, i * 30 + 25, 30});
        AddRecordString(button, "LINKTEXT", CString::Formatted("Button %d", i));
        AddRecordString(button, "DOC_FILE", InRoot("FILES\\a.pdf"));
        ASSERT_TRUE(page.m_ObjManager.CreateButton(button));
    }
    // Create has already written the file once, so this second write leaves a backup beside it.
    // Both must exist before the walk can check that they stay.
    ASSERT_TRUE(page.Save());
    ASSERT_TRUE(QFile::exists(m_root.toQString() + "/RESOURCE/START.bak"));

    int round = 0;
    zumo::test::SaveFaultWalk walk;
    walk.folder = (m_root + "/RESOURCE").toQString();
    walk.watched = QStringList{walk.folder + "/START.MENU", walk.folder + "/START.bak"};
    // A new title for each round makes the page differ from the file on disk, so an old and a
    // newly written file can be told apart.
    walk.prepare = [&] { page.m_strTitle = CString::Formatted("Title %d", ++round); };
    walk.save = [&] { return page.Save(); };
    EXPECT_GT(walk.Run(), 3);

    // The page saved last reads back whole.
    CMenuPage loaded;
    LoadWithObjects(loaded, page.GetFilePath());
    EXPECT_GE(loaded.m_ObjManager.GetObjectCount(), 20);
    // The title set in the last round must be the one on disk, so the walk ended with a save that
    // went through.
    EXPECT_EQ(loaded.m_strTitle, page.m_strTitle);
}

} // namespace
