/*
 * Drives a menu document against real files in a temporary project: submenu pages are added,
 * opened, removed and saved, then read by a second document or page, so that what counts is what
 * reached the disk. The start page holds the list of submenu names, and the document keeps one
 * slot per name, which may exist before its page is opened. Loading a page does not create its
 * objects; that takes SetUpEditor and then LoadObjects on the page's profile. Message boxes are
 * caught by an interceptor, and an answer has to be queued before the call that asks.
 */
#include "MenuDocTestSupport.h"

#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CProject.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIGroupBox.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUITextViewer.h"

#include "foundation/CByteBuffer2.h"
#include "foundation/CFileArchive.h"
#include "foundation/CMessageManager.h"
#include "foundation/CPicture.h"
#include "foundation/FileHelpers.h"
#include "foundation/MessageTexts.h"
#include "foundation/Record.h"
#include "foundation/TextFiles.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using zumo::MessageBoxInterceptor;

namespace {

const char* const kHeaderName = "ZUMO-Vandora-V1";
const char* const kVersion = "021500";

// A new project with its start page, as the new-project command makes it.
class MenuDocTest : public ::testing::Test {
protected:
    // The order matters: the project needs the message texts, the document needs the project's
    // root folder, and the start page needs the document's settings. If an assertion fails here,
    // the test body is not run.
    void SetUp() override
    {
        // Several tests compare whole English message texts, so the language is fixed.
        m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_messages);
        m_project.m_pMessageManager = &m_messages;
        ASSERT_TRUE(m_project.Create(CString(zumo::test::MakeTempFolder()), "Demo", kVersion, "ENGLISH"));
        m_root = m_project.GetRootPath();
        m_doc.SetProject(kHeaderName, kVersion, "ENGLISH", "RESOURCE");
        // The document takes the recycle folder for replaced page files from the project. One test
        // sets this pointer to null to see a replacement refused.
        m_doc.m_pProject = &m_project;
        ASSERT_TRUE(m_doc.CreateStartPage(m_root));
        // Submenu pages opened later carry the same message manager as the start page, which one
        // of the tests checks.
        m_doc.m_MainPage.m_pMessageManager = &m_messages;
    }

    // The path has backslashes, as the program's own paths do. Where a test hands it to Qt or
    // compares it with a message text, it goes through ToSlashes first.
    CString PagePath(const char* name) const { return m_root + "\\RESOURCE\\" + name + ".MENU"; }

    // Declared before the project and the document because both keep pointers to it; members are
    // destroyed in reverse order, so it outlives them.
    CMessageManager m_messages;
    CProject m_project;
    CString m_root;
    CMenuDoc m_doc;
};

// Objects of every kind on a page; pictures and texts lie in the project.
void FillPage(CObjManager& objects, const CString& root, int variant)
{
    const CString picture = root + "\\RESOURCE\\quad.png";
    // Several pages of one project are filled in turn, so the picture may already be there from an
    // earlier call.
    if (!FileExists(picture))
        CopyFileOver(CString(zumo::test::DataPath("pictures/quad.png")), picture);
    const CString text = root + "\\FILES\\readme.txt";
    CString content = "Read me";
    WriteTextFile(text, content);

    CString button = Rec(u"TYPE=HALFTRANSPARENT|POSITION=(10,10,160,40)|OBJECT=BUTTON|LINKTEXT=Open<BR>file|"
                         u"FUNC=OPENDOC|TOOLTIP=Opens it|BKCOLOR=(1,2,3)|");
    // Paths below the root are known only at run time, so they are added to the record as separate
    // entries and are not part of the literal.
    AddRecordString(button, "DOC_FILE", root + "\\FILES\\readme.txt");
    // ASSERT_TRUE needs a function that returns nothing, and a failure leaves just this function.
    // The calling test goes on, already marked as failed.
    ASSERT_TRUE(objects.CreateButton(button));
    // The popup menu has two items, each on a line of its own inside ITEMS and each with its own
    // entries.
    ASSERT_TRUE(objects.CreatePopupMenuButton(
        Rec(u"TYPE=COLOR|POSITION=(200,10,300,40)|OBJECT=BUTTON|LINKTEXT=More|FUNC=POPUPMENU|"),
        Rec(u"ITEMS=TEXT=First|FUNC=EXIT|\nTEXT=Second|FUNC=OPENDOC|DOC_FILE=%CURRENTDIR%\\FILES\\b.pdf|\n")));
    CString list = Rec(u"POSITION=(350,10,500,110)|FILETYPE=txt|");
    AddRecordString(list, "FOLDER", root + "\\FILES");
    ASSERT_TRUE(objects.CreateListboxButton(list, Rec(u"TYPE=COLOR|OBJECT=BUTTON|LINKTEXT=Show|FUNC=LISTBOX|")));
    CString withPicture = Rec(u"POSITION=(10,200,60,250)|OBJECT=IMAGE|BFRAME=1|FRCOLOR=(9,9,9)|");
    AddRecordString(withPicture, "IMAGEFILE", picture);
    ASSERT_TRUE(objects.CreateImage(withPicture));
    // An image without a picture, and further down a text viewer without a file, are valid objects
    // too and must survive saving.
    ASSERT_TRUE(objects.CreateImage(Rec(u"POSITION=(70,200,120,250)|OBJECT=IMAGE|")));
    ASSERT_TRUE(objects.CreateStatic(Rec(u"POSITION=(10,300,200,330)|TEXT=Line one<BR>line two|OBJECT=STATIC|"
                                         u"BKTRANSPARENT=0|BKCOLOR=(200,100,50)|POSLOCK=1|")));
    ASSERT_TRUE(objects.CreateGroupBox(
        Rec(u"TEXT=Group|OBJECT=GROUPBOX|POSITION=(250,150,450,300)|BARHEIGHT=30|BARSTYLE=GRADIENT|")));
    CString area = Rec(u"POSITION=(460,150,610,300)|OBJECT=TEXTVIEWER|BHSCROLL=0|");
    AddRecordString(area, "TEXTFILE", text);
    ASSERT_TRUE(objects.CreateTextViewer(area));
    ASSERT_TRUE(objects.CreateTextViewer(Rec(u"POSITION=(460,310,610,420)|OBJECT=TEXTVIEWER|")));
    CString tooltip = Rec(u"TEXT=Help|OBJECT=TOOLTIP|TOOLTIPEN=1|POSITION=(0,400,300,430)|");
    // The variant makes the pages differ: page 0 has a full tooltip and the licence check on, page
    // 1 a bare tooltip with the check off, page 2 a full tooltip with the check off. Pages mixed
    // up on loading would therefore show.
    if (variant == 1)
        tooltip = Rec(u"OBJECT=TOOLTIP|");
    ASSERT_TRUE(objects.CreateTooltip(tooltip));
    objects.m_AccessControl.m_bLicenseEnabled = variant == 0;
    objects.m_AccessControl.m_strLicenseFile = root + "\\FILES\\licence.rtf";
}

// Everything a page file keeps of a page.
std::vector<CString> StateOf(CMenuPage& page)
{
    // The state is a list of texts, so two pages compare with a plain == and a failure prints the
    // differing records.
    std::vector<CString> state{page.m_strName, page.m_PageType.GetCurrentName(), page.m_strSubmenuList};
    CString record;
    page.WriteWindowRecord(record);
    state.push_back(record);
    page.WriteDesktopRecord(record);
    state.push_back(record);
    page.WriteSplashRecord(record);
    state.push_back(record);
    // The variable still holds the splash record. Emptying it keeps those entries out of the
    // access record, whether WriteRecord replaces or appends.
    record.Empty();
    page.m_ObjManager.m_AccessControl.WriteRecord(record);
    state.push_back(record);
    // The kind is put in front of each object's record, so a failed comparison tells which sort of
    // object differs.
    for (const auto& [kind, records] : RecordsByKind(page.m_ObjManager))
        for (const CString& object : records)
            state.push_back(kind + ": " + object);
    return state;
}

TEST_F(MenuDocTest, AStartPageAndTwoSubmenuPagesSaveAndLoadBackEqual)
{
    MessageBoxInterceptor boxes;
    LimitShowingWindow windows[3];
    CMenuPage* start = m_doc.GetMainPage();
    ASSERT_TRUE(start);
    start->m_strTitle = "Title";
    start->m_bSplashEnable = true;
    // The splash screen needs an image here: enabled without one, it is read back as disabled and
    // the states would differ.
    start->m_strSplashImageFile = m_root + "\\RESOURCE\\quad.png";
    // An add without a template makes an empty page. It also enters the name in the submenu list
    // that the reopened document relies on.
    CMenuPage* products = m_doc.AddSubmenu(m_root, "Products", CString());
    CMenuPage* about = m_doc.AddSubmenu(m_root, "About", CString());
    ASSERT_TRUE(products && about);
    EXPECT_EQ(products->m_strMainPageName, CString("START"));
    CMenuPage* pages[] = {start, products, about};
    for (int i = 0; i < 3; ++i) {
        SetUpEditor(pages[i]->m_ObjManager, windows[i], m_root);
        FillPage(pages[i]->m_ObjManager, m_root, i);
    }
    // Saving writes the start page and both submenu pages, and the check after it makes sure that
    // no message box came up on the way.
    ASSERT_TRUE(m_doc.SaveAll());
    EXPECT_EQ(boxes.Count(), 0);
    // The states are taken after saving and not before, because saving itself changes the pages: a
    // link to a file inside the project is turned into its %CURRENTDIR% form in memory as well.
    std::vector<CString> saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = StateOf(*pages[i]);

    CMenuDoc reopened;
    reopened.SetProject(kHeaderName, kVersion, "ENGLISH", "RESOURCE");
    ASSERT_TRUE(reopened.Load(m_project.m_strStartPagePath, m_root, nullptr));
    // Both slots come from the start page's list alone; no submenu page has been opened yet at
    // this point.
    EXPECT_EQ(reopened.m_SubmenuManager.GetCount(), 2);
    // The last name is asked for in lower case on purpose. The slot is found regardless of case,
    // and the page keeps the spelling of the slot, About.
    CMenuPage* loaded[] = {reopened.GetMainPage(), reopened.OpenSubmenuPage("Products"),
                           reopened.OpenSubmenuPage("about")};
    LimitShowingWindow loadedWindows[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(loaded[i]) << i;
        SetUpEditor(loaded[i]->m_ObjManager, loadedWindows[i], m_root);
        // The objects are read from the profile that Load filled, and the manager must have been
        // set up for the editor before.
        loaded[i]->m_ObjManager.LoadObjects(loaded[i]->m_Profile);
        EXPECT_TRUE(loaded[i]->m_bChecksumOk) << i;
        EXPECT_EQ(StateOf(*loaded[i]), saved[i]) << i;
    }
    EXPECT_EQ(loaded[2]->m_strName, CString("About")) << "the slot's name";
    // The loaded objects are whole again: picture, list box, popup menu.
    const CUIImage* image = dynamic_cast<const CUIImage*>(loaded[0]->m_ObjManager.FindById(5100));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->GetPicture().HasPicture());
    // Buttons are numbered from 5000 in the order of creation: the plain button, the popup button,
    // then the list box button as 5002. The first image has 5100.
    const auto* listButton = dynamic_cast<const CUIButton*>(loaded[1]->m_ObjManager.FindById(5002));
    ASSERT_TRUE(listButton && listButton->GetListbox());
    EXPECT_EQ(listButton->GetListbox()->m_strFolder, m_root + "\\FILES");
}

TEST_F(MenuDocTest, APageOpenedWithoutItsObjectsKeepsThemWhenSaved)
{
    CMenuPage* page = m_doc.AddSubmenu(m_root, "Full", CString());
    ASSERT_TRUE(page);
    // The two static texts are the objects that must not get lost. They are saved once, and the
    // reader below never loads them.
    ASSERT_TRUE(page->m_ObjManager.CreateStatic(Rec(u"POSITION=(0,0,90,20)|TEXT=Kept|OBJECT=STATIC|")));
    ASSERT_TRUE(m_doc.m_MainPage.m_ObjManager.CreateStatic(Rec(u"POSITION=(0,0,90,20)|TEXT=Start|OBJECT=STATIC|")));
    ASSERT_TRUE(m_doc.SaveAll());

    // A reader such as the web export opens the pages and reads their objects elsewhere; a change of the menu then
    // saves them.
    CMenuDoc reader;
    reader.SetProject(kHeaderName, kVersion, "ENGLISH", "RESOURCE");
    ASSERT_TRUE(reader.Load(m_project.m_strStartPagePath, m_root, nullptr));
    CMenuPage* full = reader.OpenSubmenuPage("Full");
    ASSERT_TRUE(full);
    // Adding a page changes the submenu list, so the start page has to be written again although
    // its objects were not loaded. Full is changed through its title.
    ASSERT_TRUE(reader.AddSubmenu(m_root, "Added", CString()));
    full->m_strTitle = "Changed";
    ASSERT_TRUE(reader.SaveAll());

    CString text;
    ReadUnicodeTextFile(PagePath("Full"), text);
    // The file's text is searched directly, so the new title and the old object are proven to
    // stand in the same file.
    EXPECT_GE(text.Find(CString("TITLE=Changed\r\n")), 0);
    EXPECT_GE(text.Find(CString("TEXT=Kept\r\n")), 0);
    CMenuPage start;
    ASSERT_TRUE(start.Load(m_project.m_strStartPagePath, m_root, nullptr));
    EXPECT_EQ(start.m_strSubmenuList, CString("Full|Added|"));
    LimitShowingWindow window;
    SetUpEditor(start.m_ObjManager, window, m_root);
    start.m_ObjManager.LoadObjects(start.m_Profile);
    const auto kinds = RecordsByKind(start.m_ObjManager);
    ASSERT_EQ(kinds.count("STATIC"), 1u);
    // The start page kept its static text through a save by a document that held no objects for
    // it.
    EXPECT_EQ(GetRecordString(kinds.at("STATIC").front(), "TEXT", CString()), CString("Start"));
    EXPECT_EQ(kinds.at("TOOLTIP").size(), 1u);
}

TEST_F(MenuDocTest, TheThousandthSubmenuIsTheLast)
{
    CString names;
    for (int i = 0; i < 999; ++i)
        names += CString::Formatted("Page%03d|", i);
    // SetNameList makes slots without needing page files, which is how 999 submenus, Page000 to
    // Page998, are reached quickly.
    m_doc.m_SubmenuManager.SetNameList(names);
    EXPECT_EQ(m_doc.m_SubmenuManager.GetCount(), 999);

    MessageBoxInterceptor boxes;
    // This takes the thousandth slot and still succeeds without a message; the next one is
    // refused.
    ASSERT_TRUE(m_doc.AddSubmenu(m_root, "Last", CString()));
    EXPECT_EQ(m_doc.m_SubmenuManager.GetCount(), 1000);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(m_doc.AddSubmenu(m_root, "OneMore", CString()), nullptr);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, CString("The maximum number of submenus has been reached."));
    // The limit must be checked before anything is created, or a page file would be left behind
    // that no list names.
    EXPECT_FALSE(FileExists(PagePath("OneMore")));
}

TEST_F(MenuDocTest, NamesDifferingInLetterCaseAddressOneSlot)
{
    CMenuPage* first = m_doc.AddSubmenu(m_root, "Products", CString());
    ASSERT_TRUE(first);
    MessageBoxInterceptor boxes;
    // An answer is queued in case the second add asks about an existing page file; whether it asks
    // is not checked here.
    boxes.Answer(IDYES);
    CMenuPage* second = m_doc.AddSubmenu(m_root, "PRODUCTS", CString());
    // The second spelling returns the page already held, not a new one, and the count stays at 1.
    // Two pages would otherwise share names that differ just in case.
    EXPECT_EQ(second, first);
    EXPECT_EQ(m_doc.m_SubmenuManager.GetCount(), 1);
    EXPECT_EQ(m_doc.FindSubmenuPage("products"), first);
    // GetPage knows the start page by its name as well, again regardless of letter case.
    EXPECT_EQ(m_doc.GetPage("start"), &m_doc.m_MainPage);
}

TEST_F(MenuDocTest, UsingAnExistingPageFileAsksFirst)
{
    // The page is made on its own, without the document, so the file exists while no slot has its
    // name. That is the situation in which the document has to ask.
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", "Old", false));
    page.m_strTitle = "The old page";
    ASSERT_TRUE(page.Save());

    MessageBoxInterceptor boxes;
    boxes.Answer(IDYES);
    CMenuPage* used = m_doc.AddSubmenu(m_root, "Old", CString());
    ASSERT_TRUE(used);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The submenu: Old\n with the file: \n" + zumo::path::ToSlashes(PagePath("Old")) +
                                     "\n already exists. \n\n Do you want to use this file?");
    EXPECT_EQ(boxes.Last().Buttons(), (std::vector<int>{IDYES, IDNO}));
    // After Yes the page is loaded from the file and not created anew, which the old title proves.
    EXPECT_EQ(used->m_strTitle, CString("The old page"));
}

TEST_F(MenuDocTest, ANewPageInPlaceOfAnExistingFileSendsTheOldOneToTheRecycleFolder)
{
    CMenuPage page;
    ASSERT_TRUE(page.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", "Old", false));
    page.m_strTitle = "The old page";
    ASSERT_TRUE(page.Save());
    // The bytes are kept before the answer No, so that the file in the recycle folder can be
    // compared as a whole.
    const QByteArray oldBytes = zumo::test::ReadAll(zumo::path::ToSlashes(PagePath("Old")).toQString());

    MessageBoxInterceptor boxes;
    boxes.Answer(IDNO);
    CMenuPage* fresh = m_doc.AddSubmenu(m_root, "Old", CString());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->m_strTitle.IsEmpty());
    const CString recycled = m_project.GetRecyclePath() + "\\Old.MENU";
    EXPECT_EQ(zumo::test::ReadAll(zumo::path::ToSlashes(recycled).toQString()), oldBytes);

    // Without a recycle folder the old page stays and no new page is made.
    ASSERT_TRUE(page.Save());
    // Without a project the document has no recycle folder to move the old file to.
    m_doc.m_pProject = nullptr;
    // The slot made by the first attempt has to go, or the name would be found there. The page
    // file of that name is still on disk afterwards, as the second attempt asks about it.
    m_doc.RemoveSubmenu("Old");
    boxes.Clear();
    boxes.Answer(IDNO);
    EXPECT_EQ(m_doc.AddSubmenu(m_root, "Old", CString()), nullptr);
    // The first box is the question about the existing file, the second reports that it could not
    // be copied.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_GE(boxes.Last().text.Find(CString("Cannot copy file")), 0);
    // A failed add leaves no slot behind, so the name does not get into the submenu list.
    EXPECT_EQ(m_doc.m_SubmenuManager.GetCount(), 0);
    CMenuPage kept;
    ASSERT_TRUE(kept.Load(PagePath("Old"), m_root, nullptr));
    EXPECT_EQ(kept.m_strTitle, CString("The old page"));
}

TEST_F(MenuDocTest, ATemplateBecomesTheNewPage)
{
    CMenuPage templatePage;
    ASSERT_TRUE(templatePage.Create(m_root, "RESOURCE", kHeaderName, kVersion, "ENGLISH", "Template", false));
    templatePage.m_strTitle = "From the template";
    ASSERT_TRUE(templatePage.Save());
    // The third argument is a page file to copy from. The content is taken over, while the name
    // comes from the second argument: the title is the template's, the name is Copy.
    CMenuPage* page = m_doc.AddSubmenu(m_root, "Copy", PagePath("Template"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->m_strName, CString("Copy"));
    EXPECT_EQ(page->m_strTitle, CString("From the template"));
    EXPECT_FALSE(page->m_bNewPage);
}

TEST_F(MenuDocTest, AMissingSubmenuFileIsReportedAndKeepsItsSlot)
{
    m_doc.m_MainPage.m_strSubmenuList = "Gone|Here|";
    // The list is given to the slots directly. Two slots exist now, and neither has a file on
    // disk.
    m_doc.m_SubmenuManager.SetNameList(m_doc.m_MainPage.m_strSubmenuList);
    // Here already has a slot, so the add fills that one and the count stays at 2.
    ASSERT_TRUE(m_doc.AddSubmenu(m_root, "Here", CString()));
    MessageBoxInterceptor boxes;
    EXPECT_EQ(m_doc.OpenSubmenuPage("Gone"), nullptr);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text,
              "Error\n\nThe file: \n\"" + zumo::path::ToSlashes(PagePath("Gone")) + "\"\ndo not exist");
    // Saving passes over the slot whose page could not be opened. No empty file is made for Gone,
    // and its name stays in the list at its place.
    ASSERT_TRUE(m_doc.SaveAll());
    EXPECT_FALSE(FileExists(PagePath("Gone")));
    CString names;
    EXPECT_EQ(m_doc.m_SubmenuManager.GetNameList(names), 2);
    EXPECT_EQ(names, CString("Gone|Here|"));
}

TEST_F(MenuDocTest, SubmenuNamesThatLeaveThePageFolderAreRefused)
{
    MessageBoxInterceptor boxes;
    // The names cover parent folders, a plain .., a backslash and an absolute path. A submenu name
    // becomes a file name, so none of them may be added, opened or turned into a path.
    for (const char* name : {"../../Outside", "..", "a\\b", "/tmp/x"}) {
        EXPECT_EQ(m_doc.AddSubmenu(m_root, name, CString()), nullptr) << name;
        EXPECT_EQ(m_doc.OpenSubmenuPage(name), nullptr) << name;
        EXPECT_TRUE(m_doc.GetPageFilePath(name).IsEmpty()) << name;
    }
    EXPECT_EQ(m_doc.m_SubmenuManager.GetCount(), 0);
    EXPECT_FALSE(FileExists(m_root + "/../Outside.MENU"));

    // The list from a start page goes through the same check: the bad name is dropped and the
    // others keep their order.
    m_doc.m_SubmenuManager.SetNameList("First|..\\..\\Evil|Second|");
    CString names;
    m_doc.m_SubmenuManager.GetNameList(names);
    EXPECT_EQ(names, CString("First|Second|"));
}

TEST_F(MenuDocTest, SavingListsTheSubmenusInSlotOrder)
{
    ASSERT_TRUE(m_doc.AddSubmenu(m_root, "A", CString()));
    ASSERT_TRUE(m_doc.AddSubmenu(m_root, "B", CString()));
    ASSERT_TRUE(m_doc.AddSubmenu(m_root, "C", CString()));
    // A held the first slot, which is now free. D takes it, and not a new one at the end, so the
    // list reads D, B, C.
    m_doc.RemoveSubmenu("A");
    ASSERT_TRUE(m_doc.AddSubmenu(m_root, "D", CString()));
    ASSERT_TRUE(m_doc.SaveAll());
    // SaveAll rebuilds the start page's list from the slots, so the field is up to date just after
    // saving.
    EXPECT_EQ(m_doc.m_MainPage.m_strSubmenuList, CString("D|B|C|"));
    CMenuPage start;
    ASSERT_TRUE(start.Load(m_project.m_strStartPagePath, m_root, nullptr));
    EXPECT_EQ(start.m_strSubmenuList, CString("D|B|C|"));
}

TEST_F(MenuDocTest, SubmenuPagesTakeTheStartPageSizeButKeepTheirType)
{
    m_doc.m_MainPage.m_nWidth = 800;
    m_doc.m_MainPage.m_nHeight = 600;
    const CString path = PagePath("Wide");
    // The file differs from what a submenu page usually holds: it has its own size of 300 by 200
    // and calls itself a main page.
    WriteUnicodeTextFile(path,
                         "ENCODING=UNICODE\n[MENU]\nNAME=Wide\nPAGETYPE=MAINPAGE\n[WINDOW]\nWIDTH=300\nHEIGHT=200\n");
    m_doc.m_SubmenuManager.SetNameList("Wide|");
    CMenuPage* page = m_doc.OpenSubmenuPage("Wide");
    ASSERT_TRUE(page);
    // The size in the file is overridden by the start page's 800 by 600, while the page type is
    // taken as it stands.
    EXPECT_EQ(page->m_nWidth, 800);
    EXPECT_EQ(page->m_nHeight, 600);
    EXPECT_TRUE(page->IsMainPage());
    EXPECT_EQ(page->m_pMessageManager, &m_messages);
}

TEST_F(MenuDocTest, PicturesAndTextsComeFromTheArchiveOfACompiledProject)
{
    const CString resource = m_root + "\\RESOURCE";
    CopyFileOver(CString(zumo::test::DataPath("pictures/quad.png")), resource + "\\quad.png");
    CString notes = "Packed notes";
    WriteTextFile(resource + "\\notes.txt", notes);
    ASSERT_TRUE(m_doc.SaveAll());

    CFileArchive writer;
    // Entries are stored relative to this folder, so a page or picture is later found by its bare
    // name.
    writer.SetBaseFolder(resource);
    for (const char* name : {"START.MENU", "quad.png", "notes.txt"})
        ASSERT_TRUE(writer.AddFile(resource + "\\" + name));
    const CString archivePath = m_root + "\\MENU.DAT";
    ASSERT_TRUE(writer.Save(archivePath));
    CFileArchive archive;
    ASSERT_TRUE(archive.Load(archivePath, false));
    // With the loose files gone, whatever is loaded below can come from the archive alone.
    for (const char* name : {"START.MENU", "quad.png", "notes.txt"})
        DeleteFileChecked(resource + "\\" + name);

    CMenuDoc player;
    // The folder in this path does not exist. With an archive the file name at the end decides
    // which entry is read.
    ASSERT_TRUE(player.Load("/nowhere/RESOURCE/START.MENU", m_root, &archive));
    EXPECT_TRUE(player.m_MainPage.m_bFromArchive);
    EXPECT_TRUE(player.m_MainPage.IsMainPage());

    CPicture picture;
    // The calls take no archive as an argument, so they depend on the loading done above, and the
    // archive object has to stay alive while they run.
    EXPECT_TRUE(LoadPagePicture("%CURRENTDIR%\\RESOURCE\\quad.png", picture));
    EXPECT_GT(picture.GetWidth(), 0);
    CByteBuffer2 buffer;
    ASSERT_TRUE(LoadPageFile(buffer, "/elsewhere/notes.txt"));
    // Twelve characters of text and two zero bytes.
    EXPECT_EQ(buffer.GetSize(), 14u);
    // This constructor reads up to the first zero, so it relies on the zeros that LoadPageFile
    // puts behind the data.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.GetData())), QByteArray("Packed notes"));
    EXPECT_FALSE(LoadPageFile(buffer, "/elsewhere/missing.txt"));
}

TEST_F(MenuDocTest, PageFilesAreReadWholeWithTwoZeroBytes)
{
    const CString path = m_root + "\\FILES\\text.rtf";
    zumo::test::WriteAll(zumo::path::ToSlashes(path).toQString(), "{\\rtf1 x}");
    CByteBuffer2 buffer;
    ASSERT_TRUE(LoadPageFile(buffer, path));
    // Nine bytes of file and two zeros, at 9 and 10. Two are needed so that the data ends properly
    // when read as 8-bit and as 16-bit text.
    ASSERT_EQ(buffer.GetSize(), 11u);
    EXPECT_EQ(buffer.GetData()[9], 0);
    EXPECT_EQ(buffer.GetData()[10], 0);
    zumo::test::WriteAll(zumo::path::ToSlashes(path).toQString(), QByteArray());
    // An empty file counts as a failure, not as an empty text.
    EXPECT_FALSE(LoadPageFile(buffer, path));
}

// A document that was never set up for a project still keeps its pages in the page sub-folder
// "RESOURCE": saving what it loaded changes the files it loaded, and no page file appears elsewhere.
TEST_F(MenuDocTest, ADocumentThatWasNotSetUpSavesBackIntoThePageFiles)
{
    ASSERT_TRUE(m_doc.AddSubmenu(m_root, "Info", CString()));
    ASSERT_TRUE(m_doc.SaveAll());
    {
        // SetProject is deliberately not called. The inner block ends this document before the
        // files are read again.
        CMenuDoc reader;
        ASSERT_TRUE(reader.Load(m_project.m_strStartPagePath, m_root, nullptr));
        reader.m_MainPage.m_bFrameless = true;
        CMenuPage* info = reader.OpenSubmenuPage("Info");
        ASSERT_TRUE(info);
        info->m_bFrameless = true;
        ASSERT_TRUE(reader.SaveAll());
    }
    for (const CString& path : {m_project.m_strStartPagePath, PagePath("Info")}) {
        SCOPED_TRACE(path.toQString().toStdString());
        CMenuPage page;
        ASSERT_TRUE(page.Load(path, m_root, nullptr));
        EXPECT_TRUE(page.m_bFrameless);
    }
    // This is where the pages would land if the page sub-folder were left out of the path.
    EXPECT_FALSE(FileExists(m_root + "\\START.MENU"));
    EXPECT_FALSE(FileExists(m_root + "\\Info.MENU"));
}
} // namespace
