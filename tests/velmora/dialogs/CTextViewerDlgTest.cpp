// The text viewer link dialog and its viewer settings: reading a link back, the viewer parameters, the
// copy of an outside document into the project (and its removal when the dialog is cancelled), and the
// options the settings dialog builds.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CCobrinSettingsDlg.h"
#include "velmora/dialogs/CTextViewerDlg.h"
#include "velmora/model/CLink.h"
#include "velmora/model/CMenuPage.h"

namespace {

using zumo::test::LinkDialogFixture;

// Each test starts with a page and a link dialog that both point at the fixture's project, so a
// test only has to script the dialog and look at what it leaves behind. Tests that need one dialog
// per table row build their own instead of using m_dialog.
class TextViewerDlgTest : public LinkDialogFixture {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it creates the project that Root() asks for and the
        // m_state whose message manager the page borrows.
        LinkDialogFixture::SetUp();
        m_page.m_strProjectFolder = Root();
        m_page.m_pMessageManager = &m_state->m_messages;
        m_dialog.m_strRootFolder = Root();
        m_dialog.m_pPage = &m_page;
    }
    // The link's parameter text as the dialog would write it now: the quoted document path, a
    // blank, then the viewer options. Nothing is stored, so a test may call it again after
    // changing a member.
    CString Parameters() const
    {
        CString parameters;
        m_dialog.GetViewerParameters(parameters);
        return parameters;
    }

    // Declared before m_dialog on purpose: members are destroyed in reverse order, so the page
    // that m_dialog.m_pPage points to outlives the dialog.
    CMenuPage m_page;
    CTextViewerDlg m_dialog;
};

TEST_F(TextViewerDlgTest, LoadingALinkSplitsDocumentAndOptionsAndSetsTheViewerFlag)
{
    // The extension decides the flag, whatever its case: .rtf sets m_bRtf, while .HTML and .txt
    // both set m_bHtml. With .doc or .rtf2 neither flag is set and the path stays empty, yet
    // options behind such a path are still taken over, as the /MENUBAR=1 row shows. A path may
    // also come without quotes, as in the readme.txt row.
    const struct {
        const char* parameters;
        const char* document; // "" : the path stays empty
        bool rtf;
        bool html;
        const char* options; // null: the default options stay
    } cases[] = {
        {"\"%CURRENTDIR%\\FILES\\a.rtf\" /CLOSEALL=1 /MENUBAR=0", "%CURRENTDIR%\\FILES\\a.rtf", true, false,
         "/CLOSEALL=1 /MENUBAR=0"},
        {"\"/p/Page.HTML\" /TITLETEXT=1", "/p/Page.HTML", false, true, "/TITLETEXT=1"},
        {"/p/readme.txt", "/p/readme.txt", false, true, nullptr},
        {"\"/p/letter.doc\" /MENUBAR=1", "", false, false, "/MENUBAR=1"},
        {"\"/p/a.rtf2\"", "", false, false, nullptr},
    };
    for (const auto& c : cases) {
        // A new dialog for each row, so flags, path and options left by the row before cannot make
        // a wrong result look right.
        CTextViewerDlg dialog;
        CLink link;
        link.m_strLinkText = "Read me";
        link.m_strParamFile = c.parameters;
        dialog.LoadFromLink(link);
        EXPECT_EQ(dialog.m_strButtonText, CString("Read me"));
        EXPECT_EQ(dialog.m_strDocumentPath, CString(c.document)) << c.parameters;
        EXPECT_EQ(dialog.m_bRtf, c.rtf) << c.parameters;
        EXPECT_EQ(dialog.m_bHtml, c.html) << c.parameters;
        EXPECT_EQ(dialog.m_strViewerOptions, CString(c.options ? c.options : kDefaultViewerOptions)) << c.parameters;
    }
}

TEST_F(TextViewerDlgTest, AnRtfLinkShowsGaskelAndOffersOnlyRtfFiles)
{
    CLink link;
    link.m_strParamFile = "\"/p/a.rtf\" /CLOSEALL=1";
    m_dialog.LoadFromLink(link);
    // The file dialog is opened but answered with Cancel: the test wants the request it was given,
    // and the loaded document has to survive the cancelled choice.
    m_files.AnswerCancel();
    m_dialogs.Script(IDD_TEXTVIEWER_LINK).Press(IDC_TEXTVIEWER_BROWSE).Press(IDOK);
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_TEXTVIEWER_VIEWER), CString("Gaskel"));
    ASSERT_EQ(m_files.Count(), 1);
    // The filter follows the RTF flag that LoadFromLink set from a.rtf, so an RTF link can only be
    // pointed at another RTF file.
    EXPECT_EQ(m_files.Last().request.filter, CString("Rtf Files (rtf)|*.rtf||"));
    EXPECT_EQ(m_files.Last().request.initialFolder, Root());
    // The text comes out exactly as it was loaded: one blank separates path and options, because
    // options read from a link are kept without a leading blank.
    EXPECT_EQ(Parameters(), CString("\"/p/a.rtf\" /CLOSEALL=1"));
}

TEST_F(TextViewerDlgTest, ANewLinkToADocumentInTheProjectCarriesTwoBlanksBeforeTheOptions)
{
    // The file already lies below the root folder, so browsing to it only rewrites its path to
    // start with %CURRENTDIR%; the expected path has no FILES part.
    TouchInRoot("guide.htm");
    m_files.AnswerPath(InRoot("guide.htm"));
    m_dialogs.Script(IDD_TEXTVIEWER_LINK).Press(IDC_TEXTVIEWER_BROWSE).Press(IDOK);
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    // The button text was empty and is filled from the file name: guide.htm loses its extension
    // and gets a capital first letter.
    EXPECT_EQ(m_dialog.m_strButtonText, CString("Guide"));
    EXPECT_EQ(Parameters(), CString("\"%CURRENTDIR%\\guide.htm\" ") + kDefaultViewerOptions);
    // The search for the quote starts at index 1 to skip the opening one, so both sides must give
    // the place of the closing quote, here 23. The first blank behind it is the separator, the
    // second is the one kDefaultViewerOptions begins with. Two failed searches would also be equal
    // at -1, but the comparison above already rules that out.
    EXPECT_EQ(Parameters().Find(CString("\"  /CLOSEALL=0")), Parameters().Find(u'"', 1));
    EXPECT_TRUE(FileExists(InRoot("guide.htm")));
}

TEST_F(TextViewerDlgTest, AnOutsideDocumentIsCopiedAndRemovedAgainWhenTheDialogIsCancelled)
{
    // A different file of the same name in FILES stays as it was: the copy takes a free name, and
    // that copy goes again when the dialog is cancelled.
    const struct {
        const char* name;
        const char* stored; // the copy's name in FILES
        bool thereBefore;
        int end; // IDOK or IDCANCEL
        bool kept;
    } cases[] = {
        {"manual.txt", "manual.txt", false, IDOK, true},
        {"notes.txt", "notes.txt", false, IDCANCEL, false},
        {"old.txt", "old_2.txt", true, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString stored = QString::fromLatin1(c.stored);
        // The outside file holds "outside" and the one already in FILES holds "before", so the
        // content check at the end can tell whether the older file was overwritten.
        Touch("outside/" + name, "outside");
        if (c.thereBefore)
            TouchInRoot("FILES/" + name, "before");
        // SetUp prepares only m_dialog, so this dialog needs its own root folder and page before
        // it can place the copy in the project.
        CTextViewerDlg dialog;
        dialog.m_strRootFolder = Root();
        dialog.m_pPage = &m_page;
        m_files.AnswerPath(P("outside/" + name));
        m_dialogs.Script(IDD_TEXTVIEWER_LINK).Press(IDC_TEXTVIEWER_BROWSE).Press(c.end);
        EXPECT_EQ(dialog.DoModal(), c.end) << c.name;
        // The path names the copy after either ending: Cancel removes the file but leaves the
        // member as it was. For old.txt the name is old_2.txt, because FILES/old.txt is taken.
        EXPECT_EQ(dialog.m_strDocumentPath, CString("%CURRENTDIR%\\FILES\\") + c.stored);
        EXPECT_EQ(m_dialogs.Last().values.at(IDC_TEXTVIEWER_DOCUMENT), CString("%CURRENTDIR%\\FILES\\") + c.stored);
        EXPECT_EQ(FileExists(InRoot("FILES/" + stored)), c.kept) << c.name;
        // The document is copied, not moved, so the source must remain whether the dialog ended
        // with OK or Cancel.
        EXPECT_TRUE(FileExists(P("outside/" + name)));
        if (c.thereBefore) {
            EXPECT_EQ(zumo::test::ReadAll(InRoot("FILES/" + name).toQString()), QByteArray("before"));
        }
    }
}

TEST_F(TextViewerDlgTest, ProgramsAreRefusedAndQuotesCannotLeaveThePath)
{
    Touch("outside/setup.exe");
    m_files.AnswerPath(P("outside/setup.exe"));
    m_dialogs.Script(IDD_TEXTVIEWER_LINK).Press(IDC_TEXTVIEWER_BROWSE).Press(IDOK);
    // Refusing the program does not block the dialog: OK still closes it, with an empty document
    // path and no copy in FILES.
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Excecutable programs cannot be linked here.")});
    EXPECT_TRUE(m_dialog.m_strDocumentPath.IsEmpty());
    EXPECT_FALSE(FileExists(InRoot("FILES/setup.exe")));

    // Set directly, without the dialog, to look at the quoting alone. A quote inside the path
    // would end it early and turn /NOMENU into an option; both inner quotes are dropped, so the
    // whole text stays between the outer pair.
    m_dialog.m_strDocumentPath = "/p/a\" /NOMENU \"b.htm";
    EXPECT_EQ(Parameters(), CString("\"/p/a /NOMENU b.htm\" ") + kDefaultViewerOptions);
}

TEST_F(TextViewerDlgTest, TheSettingsDialogReplacesTheOptionsOnlyOnOK)
{
    // The link dialog's script comes before that of the settings dialog, in the order in which the
    // two open. The outer OK follows once the inner dialog has closed.
    m_dialogs.Script(IDD_TEXTVIEWER_LINK).Press(IDC_TEXTVIEWER_SETTINGS).Press(IDOK);
    m_dialogs.Script(IDD_COBRIN_SETTINGS).Set(IDC_COBRIN_CLOSEALL, "1").Set(IDC_COBRIN_TITLE, "Hello").Press(IDCANCEL);
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialog.m_strViewerOptions, CString(kDefaultViewerOptions));

    // The same steps again on the same m_dialog, with OK in the inner dialog as the only
    // difference, so the changed options can come from nothing else.
    m_dialogs.Script(IDD_TEXTVIEWER_LINK).Press(IDC_TEXTVIEWER_SETTINGS).Press(IDOK);
    m_dialogs.Script(IDD_COBRIN_SETTINGS).Set(IDC_COBRIN_CLOSEALL, "1").Set(IDC_COBRIN_TITLE, "Hello").Press(IDOK);
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    // Only CLOSEALL and TITLE were scripted; the other values are what the settings dialog shows
    // when nobody touches its fields.
    EXPECT_EQ(m_dialog.m_strViewerOptions,
              CString(" /CLOSEALL=1 /MENUBAR=0 /TITLETEXT=0 /TITLE=\"Hello\" /WINDOW=10,10,600,400"));
}

using CobrinSettingsDlgTest = LinkDialogFixture;

TEST_F(CobrinSettingsDlgTest, OptionsClampSmallWindowsAndKeepTheTitleInsideItsQuotes)
{
    // A width below 150 becomes 150 and a height below 100 becomes 100, but -1 is exempt and
    // passes unchanged: 149 x -2 gives 150,100 while -1 x -1 stays. Quotes are taken out of the
    // title, so its /PASSWORD=1 remains part of the title text instead of becoming an option of
    // its own.
    const struct {
        const char* width;
        const char* height;
        const char* title;
        const char* expected;
    } cases[] = {
        {"600", "400", "", " /CLOSEALL=0 /MENUBAR=1 /TITLETEXT=1 /TITLE=\"\" /WINDOW=-1,20,600,400"},
        {"100", "50", "Demo", " /CLOSEALL=0 /MENUBAR=1 /TITLETEXT=1 /TITLE=\"Demo\" /WINDOW=-1,20,150,100"},
        {"-1", "-1", "Demo", " /CLOSEALL=0 /MENUBAR=1 /TITLETEXT=1 /TITLE=\"Demo\" /WINDOW=-1,20,-1,-1"},
        {"149", "-2", "x\" /PASSWORD=1 \"y",
         " /CLOSEALL=0 /MENUBAR=1 /TITLETEXT=1 /TITLE=\"x /PASSWORD=1 y\" /WINDOW=-1,20,150,100"},
    };
    for (const auto& c : cases) {
        CCobrinSettingsDlg dialog;
        m_dialogs.Script(IDD_COBRIN_SETTINGS)
            .Set(IDC_COBRIN_MENUBAR, "1")
            .Set(IDC_COBRIN_TITLETEXT, "1")
            .Set(IDC_COBRIN_TITLE, c.title)
            .Set(IDC_COBRIN_X, "-1")
            .Set(IDC_COBRIN_Y, "20")
            .Set(IDC_COBRIN_WIDTH, c.width)
            .Set(IDC_COBRIN_HEIGHT, c.height)
            .Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
        EXPECT_EQ(dialog.m_strOptions, CString(c.expected)) << c.width << "x" << c.height;
    }
    // The clamped values go back into their fields before the dialog closes.
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_COBRIN_WIDTH), CString("150"));
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_COBRIN_HEIGHT), CString("100"));
}

} // namespace
