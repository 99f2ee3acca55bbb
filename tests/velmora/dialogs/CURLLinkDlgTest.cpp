// The web link dialog: reading browser and viewer links back, the links it writes, the proposed button
// text, the address check and the viewer settings button.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CCobrinSettingsDlg.h"
#include "velmora/dialogs/CURLLinkDlg.h"
#include "velmora/model/CLink.h"

namespace {

using URLLinkDlgTest = zumo::test::LinkDialogFixture;

TEST_F(URLLinkDlgTest, LinksAreReadBackWithTheirViewerChoice)
{
    const struct {
        int function;
        const char* doc;
        const char* param;
        const char* address;
        int viewer;
    } cases[] = {
        {LINK_OPENDOC, "https://www.example.org", "", "https://www.example.org", 0},
        {LINK_STARTEXE, "", "https://www.example.org /CLOSEALL=1 /MENUBAR=1", "https://www.example.org", 1},
        {LINK_STARTEXE, "", "https://www.example.org", "https://www.example.org", 1},
        {LINK_EMAIL, "a@b.c", "x|y", "http://", 0},
    };
    for (const auto& c : cases) {
        CLink link;
        link.SetFunction(c.function);
        link.m_strDocFile = c.doc;
        link.m_strParamFile = c.param;
        link.m_strLinkText = "Web";
        CURLLinkDlg dialog;
        dialog.LoadFromLink(&link);
        EXPECT_EQ(dialog.m_strAddress, CString(c.address)) << c.param;
        EXPECT_EQ(dialog.m_nViewer, c.viewer) << c.param;
        EXPECT_EQ(dialog.m_strButtonText, CString("Web"));
        // Options stored in the link are not read back: the second row carries /MENUBAR=1, yet the
        // dialog holds the defaults.
        EXPECT_EQ(dialog.m_strViewerOptions, CString(kDefaultViewerOptions));
    }
}

TEST_F(URLLinkDlgTest, AViewerLinkStartsCobrinWithTheAddressAndTheDefaultOptions)
{
    CLink link;
    link.SetFunction(LINK_STARTEXE);
    link.m_strParamFile = "https://www.example.org /CLOSEALL=1 /WINDOW=MAX";
    CURLLinkDlg dialog;
    dialog.LoadFromLink(&link);
    m_dialogs.Script(IDD_URL_LINK).Set(IDC_URL_BUTTONTEXT, "Site").Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // StoreToLink writes into the link that LoadFromLink was given and returns it, so that link
    // has to outlive the dialog.
    ASSERT_EQ(dialog.StoreToLink(), &link);
    EXPECT_EQ(link.GetFunction(), LINK_STARTEXE);
    EXPECT_TRUE(link.m_strDocFile.IsEmpty());
    EXPECT_EQ(link.m_strExeFile, m_state->m_strFilesFolder + "\\Cobrin.exe");
    // The old /WINDOW=MAX is gone, replaced by the defaults. No separator is added here because
    // kDefaultViewerOptions begins with a blank.
    EXPECT_EQ(link.m_strParamFile, CString("https://www.example.org") + kDefaultViewerOptions);
    EXPECT_EQ(link.m_strLinkText, CString("Site"));

    // The link just written is turned back into a browser link. Its program and parameters must be
    // emptied, or it would keep remains of the viewer link beside the new document address.
    CURLLinkDlg browser;
    browser.LoadFromLink(&link);
    m_dialogs.Script(IDD_URL_LINK).Set(IDC_URL_BROWSER, "1").Press(IDOK);
    ASSERT_EQ(browser.DoModal(), IDOK);
    browser.StoreToLink();
    EXPECT_EQ(link.GetFunction(), LINK_OPENDOC);
    EXPECT_EQ(link.m_strDocFile, CString("https://www.example.org"));
    EXPECT_TRUE(link.m_strExeFile.IsEmpty());
    EXPECT_TRUE(link.m_strParamFile.IsEmpty());
}

TEST_F(URLLinkDlgTest, AddressesOkAccepts)
{
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"http://abc", false}, // 10 characters
        {"http://abcd", true}, // 11 characters
        {"HTTPS://WWW.EXAMPLE.ORG", true},
        {"www.example.org", false},
        {"ftp://www.example.org", false},
        {"", false},
        {"https://www.example.org /NOMENU", false},
        {"https://www.example.org\t/X", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CURLLinkDlg::IsValidAddress(CString(c.address)), c.valid) << c.address;

    // The first OK meets an address with a blank, shows the message and leaves the dialog open;
    // the second finds a valid address and closes it. Exactly one message is therefore expected.
    CURLLinkDlg dialog;
    m_dialogs.Script(IDD_URL_LINK)
        .Set(IDC_URL_ADDRESS, "http://x.org /TITLE=x")
        .Press(IDOK)
        .Set(IDC_URL_ADDRESS, "http://x.org/a")
        .Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Please first enter a valid address (http://www....).")});
}

TEST_F(URLLinkDlgTest, LeavingTheAddressProposesAButtonTextOnce)
{
    const struct {
        const char* address;
        const char* proposal;
    } cases[] = {
        {"https://www.example.org/docs/page.html", "example.org/docs/page"},
        {"http://example.org", "example"},
        {"HTTP://www.example.org", "example"},
        {"localhost", "localhost"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CURLLinkDlg::ProposeButtonText(CString(c.address)), CString(c.proposal)) << c.address;

    // Moving the focus to the button text is what leaves the address field. The first move fills
    // in the proposal; the second, after the address has changed, must not replace it.
    CURLLinkDlg dialog;
    m_dialogs.Script(IDD_URL_LINK)
        .Set(IDC_URL_ADDRESS, "https://www.example.org/docs/page.html")
        .Focus(IDC_URL_BUTTONTEXT)
        .Set(IDC_URL_ADDRESS, "https://www.other.org/")
        .Focus(IDC_URL_BUTTONTEXT)
        .Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strButtonText, CString("example.org/docs/page"));
}

TEST_F(URLLinkDlgTest, ViewerSettingsAreOpenOnlyForTheViewer)
{
    CURLLinkDlg dialog;
    // A new dialog starts with the browser chosen, so the settings button is disabled and the
    // script fails at this step.
    m_dialogs.Script(IDD_URL_LINK).Press(IDC_URL_SETTINGS);
    dialog.DoModal();
    EXPECT_FALSE(m_dialogs.Last().error.IsEmpty());

    // The address is needed only so that OK is accepted. Choosing the viewer has to come before
    // pressing the settings button, since it is what enables it.
    m_dialogs.Script(IDD_URL_LINK)
        .Set(IDC_URL_ADDRESS, "https://www.example.org")
        .Set(IDC_URL_VIEWER, "1")
        .Press(IDC_URL_SETTINGS)
        .Press(IDOK);
    m_dialogs.Script(IDD_COBRIN_SETTINGS).Set(IDC_COBRIN_MENUBAR, "1").Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // MENUBAR=1 is the one value set in the inner dialog; finding it here shows that its options
    // came back to the link dialog.
    EXPECT_EQ(dialog.m_strViewerOptions,
              CString(" /CLOSEALL=0 /MENUBAR=1 /TITLETEXT=0 /TITLE=\"\" /WINDOW=10,10,600,400"));
}

} // namespace
