/*
 * Tests the project wizard by walking its pages with scripted button presses and then checking the
 * records written from the answers. Walk queues the presses that lead to a page, the test adds its
 * own steps, and DoModal plays them. The recorded run then tells which pages were active, in which
 * order, and what their controls held. Two branches matter throughout: a colour background leads
 * through pages 443 and 444, an image background through 445 and 446, and both meet at the title
 * page 447. Back depends on a history of visited pages with a fixed capacity, which has tests of
 * its own.
 */
#include "velmora/dialogs/CProjWizard.h"
#include "velmora/dialogs/CImageOpen.h"

#include "AuthoringDialogFixture.h"

#include "velmora/model/CMenuPage.h"

#include "foundation/Record.h"
#include "foundation/TextFiles.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/ui/CColorDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using zumo::DialogScript;
using zumo::test::AuthoringDialogFixture;

// The pages of the colour branch, in the order Next visits them.
const std::vector<UINT> kColourRoute = {440, 441, 442, 443, 444, 447, 454, 455, 456, 457, 458, 459, 460, 464, 461};

// Adds the entries in the order given. The comparisons with written records are exact, so a key in
// another place fails as much as a wrong value.
CString RecordOf(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    CString record;
    for (const auto& [key, value] : entries)
        AddRecordString(record, CString(key), CString(value));
    return record;
}

class CProjWizardTest : public AuthoringDialogFixture {
protected:
    void SetUp() override
    {
        AuthoringDialogFixture::SetUp();
        // The folder has to exist before a run, because the wizard returns IDCANCEL without
        // showing a page when its repository is missing.
        QDir().mkpath(Q("repository"));
        m_wizard.m_strRepositoryFolder = P("repository");
    }

    // Presses Next from the start page along the colour branch, with the name "Shop", until the page is
    // active.
    DialogScript& Walk(UINT target)
    {
        // The whole wizard runs under one script, queued under the id of its start page. Next is
        // pressed once for each page before the target and not on the target itself. For target
        // 442 that is Next on 440, then the name and Next on 441. The returned reference lets the
        // test append its steps, which must happen before DoModal.
        DialogScript& script = m_dialogs.Script(CProjWizardStart::IDD);
        for (UINT page : kColourRoute) {
            if (page == target)
                break;
            // The name page lets Next pass only with a usable name, so the name is set before the
            // press.
            if (page == CProjWizardName::IDD)
                script.Set(CProjWizardName::kName, "Shop");
            script.Press(ID_WIZNEXT);
        }
        return script;
    }
    // The id of the page active when the run ended.
    UINT ActivePage() const
    {
        // Activations are listed in the order they happened, so the last one is where the run
        // stopped. 0 stands for a run that showed no page.
        const auto& activated = m_dialogs.Last().activated;
        return activated.empty() ? 0 : activated.back();
    }
    CString PageValue(UINT page, int id) const
    {
        const auto& pages = m_dialogs.Last().pages;
        const auto found = pages.find(page);
        // A page never recorded or a control it lacks gives a marker text, so the comparison fails
        // with a readable message instead of at() throwing.
        if (found == pages.end() || !found->second.count(id))
            return CString("<none>");
        return found->second.at(id);
    }
    // A background picture the image browser offers on the next Browse of the page.
    void OfferPicture(DialogScript& page, int browseId, const CString& picture)
    {
        // Both answers are queued before the press that needs them: Browse on the page opens the
        // image browser, whose own Browse asks for the path. Path and colour answers share one
        // order, so call this at the point where the picture is asked for.
        m_files.AnswerPath(picture);
        m_dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK);
        page.Press(browseId);
    }

    CProjWizard m_wizard;
};

TEST_F(CProjWizardTest, AMissingRepositoryShowsNothing)
{
    // An empty folder name and a folder that does not exist are treated alike.
    for (const CString& folder : {CString(), P("no-such-folder")}) {
        CProjWizard wizard;
        wizard.m_strRepositoryFolder = folder;
        EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(m_dialogs.Count(), 0);
}

TEST_F(CProjWizardTest, FinishingWithEveryDefaultWritesTheStartPageRecords)
{
    // Info is the last page of the route, so this walk presses Next 14 times before Finish and
    // accepts each page's default apart from the name.
    Walk(CProjWizardInfo::IDD).Press(ID_WIZFINISH);
    ASSERT_EQ(m_wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(m_dialogs.Last().activated, kColourRoute);
    EXPECT_EQ(m_dialogs.Last().caption, CString("Project Wizard"));
    EXPECT_EQ(m_wizard.GetProjectName(), CString("Shop"));

    CString record;
    WriteWizardWindowKeys(record, m_wizard);
    EXPECT_EQ(record, RecordOf({{"WIDTH", "620"},
                                {"HEIGHT", "450"},
                                {"TITLE", "Menu"},
                                {"BGIMAGE", "0"},
                                {"BGIMAGEFILE", ""},
                                {"BFRAMELESS", "0"},
                                {"BGCOLOR", "(204,204,204)"},
                                {"ICONFILE", ""},
                                {"BBGSOUND", "0"},
                                {"BGSOUNDFILE", ""},
                                {"BGSOUNDREPEAT", "0"}}));
    // The same string is passed to each writer without being cleared, yet the expected text holds
    // just the keys of the latest one. Each writer therefore starts its record afresh.
    WriteWizardDesktopKeys(record, m_wizard);
    EXPECT_EQ(record, RecordOf({{"ENABLE", "0"}, {"BGCOLOR", "(128,192,255)"}}));
    WriteWizardSplashKeys(record, m_wizard);
    EXPECT_EQ(record, RecordOf({{"ENABLE", "0"}, {"BGIMAGEFILE", ""}, {"AUTOCLOSE", "0"}, {"DURATION", "5"}}));
    WriteWizardAccessKeys(record, m_wizard);
    EXPECT_EQ(record, RecordOf({{"LICENSE_EN", "0"},
                                {"LICENSEFILE", ""},
                                {"NOTE_EN", "0"},
                                {"NOTEFILE", ""},
                                {"PASSWORD_EN", "0"},
                                {"PASSWORD", ""}}));
    EXPECT_EQ(m_wizard.m_pageButtonCnt.m_nButtons, 10);
    EXPECT_EQ(m_boxes.Count(), 0);

    // The records as the start page reads and saves them into its page file.
    QDir().mkpath(Q("repository/Shop/RESOURCE"));
    CMenuPage start;
    ASSERT_TRUE(start.Create(P("repository/Shop"), "RESOURCE", "ZUMO-Vandora-V1", "021500", "ENGLISH", "START", true));
    // Each record is read into the page before the next one is written, because the next writer
    // replaces the contents of the shared string.
    WriteWizardWindowKeys(record, m_wizard);
    start.ReadWindowRecord(record);
    WriteWizardDesktopKeys(record, m_wizard);
    start.ReadDesktopRecord(record);
    WriteWizardSplashKeys(record, m_wizard);
    start.ReadSplashRecord(record);
    ASSERT_TRUE(start.Save());
    CString file;
    ASSERT_GT(ReadUnicodeTextFile(start.GetFilePath(), file), 0);
    // The three sections must follow one another without a gap and with CRLF line ends. Their
    // offset is left open, since other text may come before them in the file.
    const CString sections("[WINDOW]\r\nWIDTH=620\r\nHEIGHT=450\r\nTITLE=Menu\r\nBGIMAGE=0\r\nBGIMAGEFILE=\r\n"
                           "BFRAMELESS=0\r\nBGCOLOR=(204,204,204)\r\nICONFILE=\r\nBBGSOUND=0\r\nBGSOUNDFILE=\r\n"
                           "BGSOUNDREPEAT=0\r\n[DESKTOP]\r\nENABLE=0\r\nBGCOLOR=(128,192,255)\r\n[SPLASHSCREEN]\r\n"
                           "ENABLE=0\r\nBGIMAGEFILE=\r\nAUTOCLOSE=0\r\nDURATION=5\r\n");
    EXPECT_GE(file.Find(sections), 0) << file.toStdString();
}

TEST_F(CProjWizardTest, EveryAnswerReachesItsRecord)
{
    Touch("media/menu.ico");
    Touch("media/loop.mp3");
    Touch("docs/licence.rtf");
    Touch("docs/terms.txt");
    const CString splash = Picture("media/splash.png", 300, 200);
    // The answers are used in the order the wizard asks: background colour, icon, sound, desktop
    // colour. OfferPicture adds the splash path later, which makes five calls, and the indexes
    // checked at the end follow this order.
    m_files.AnswerColour(RGB(10, 20, 30));
    m_files.AnswerPath(P("media/menu.ico"));
    m_files.AnswerPath(P("media/loop.mp3"));
    m_files.AnswerColour(RGB(0, 0, 0));
    DialogScript& script = Walk(CProjWizardBgColor::IDD);
    script.Press(CProjWizardBgColor::kChoose).Press(ID_WIZNEXT);
    // Both numbers lie inside the allowed window size, 300 to 800 wide and 200 to 600 high, so
    // they reach the record unchanged.
    script.Set(1005, "700").Set(1006, "500").Press(ID_WIZNEXT);
    script.Set(1011, "Shop menu").Press(ID_WIZNEXT);
    // Control 1023 selects the second choice on these pages. It has to be set first, because the
    // controls that belong to it are disabled until then and a step on them would end the script.
    script.Set(1023, "1").Press(CProjWizardIcon::kBrowse).Press(ID_WIZNEXT);
    script.Set(1023, "1").Press(CProjWizardSound::kBrowse).Set(1236, "1").Press(ID_WIZNEXT);
    script.Set(1023, "1").Press(CProjWizardDesktop::kChoose).Press(ID_WIZNEXT);
    // The order matters here: 1023 enables the auto-close check 1038, and that check enables the
    // display time 1037.
    script.Set(1023, "1").Set(1038, "1").Set(1037, "7");
    OfferPicture(script, CProjWizardSplash::kBrowse, splash);
    script.Press(ID_WIZNEXT);
    script.Set(1023, "1").Set(1224, P("docs/licence.rtf")).Press(ID_WIZNEXT);
    script.Set(1023, "1").Set(1224, P("docs/terms.txt")).Press(ID_WIZNEXT);
    // The password has exactly 8 characters, the shortest length the page accepts.
    script.Set(1023, "1").Set(1226, "secret12").Press(ID_WIZNEXT);
    script.Set(1513, "5").Press(ID_WIZNEXT).Press(ID_WIZFINISH);
    ASSERT_EQ(m_wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(m_boxes.Count(), 0);

    CString record;
    WriteWizardWindowKeys(record, m_wizard);
    EXPECT_EQ(record, RecordOf({{"WIDTH", "700"},
                                {"HEIGHT", "500"},
                                {"TITLE", "Shop menu"},
                                {"BGIMAGE", "0"},
                                {"BGIMAGEFILE", ""},
                                {"BFRAMELESS", "0"},
                                {"BGCOLOR", "(10,20,30)"},
                                {"ICONFILE", P("media/menu.ico").toStdString().c_str()},
                                {"BBGSOUND", "1"},
                                {"BGSOUNDFILE", P("media/loop.mp3").toStdString().c_str()},
                                {"BGSOUNDREPEAT", "1"}}));
    WriteWizardDesktopKeys(record, m_wizard);
    EXPECT_EQ(record, RecordOf({{"ENABLE", "1"}, {"BGCOLOR", "(0,0,0)"}}));
    WriteWizardSplashKeys(record, m_wizard);
    EXPECT_EQ(
        record,
        RecordOf(
            {{"ENABLE", "1"}, {"BGIMAGEFILE", splash.toStdString().c_str()}, {"AUTOCLOSE", "1"}, {"DURATION", "7"}}));
    WriteWizardAccessKeys(record, m_wizard);
    EXPECT_EQ(record, RecordOf({{"LICENSE_EN", "1"},
                                {"LICENSEFILE", P("docs/licence.rtf").toStdString().c_str()},
                                {"NOTE_EN", "1"},
                                {"NOTEFILE", P("docs/terms.txt").toStdString().c_str()},
                                {"PASSWORD_EN", "1"},
                                {"PASSWORD", "secret12"}}));
    EXPECT_EQ(m_wizard.m_pageButtonCnt.m_nButtons, 5);

    // The colour dialogs open fully at the page's colour; the files dialogs with their filters.
    const auto& calls = m_files.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].request.colour, RGB(204, 204, 204));
    EXPECT_NE(calls[0].request.flags & CC_FULLOPEN, 0u);
    EXPECT_EQ(calls[2].request.filter, CString("Sound Files (mp3, wav, mid, mp2)|*.mp3;*.mp2;*.wav;*.mid|(*.mp3)|*.mp3|"
                                               "(*.wav)|*.wav|(*.mid)|*.mid|(*.mp2)|*.mp2||"));
    EXPECT_EQ(calls[3].request.colour, RGB(128, 192, 255));
}

TEST_F(CProjWizardTest, BackRetracesTheBranchActuallyTaken)
{
    const CString picture = Picture("pictures/background.png", 640, 480);
    DialogScript& script = Walk(CProjWizardBackground::IDD);
    // Takes the image branch first, so that the history holds 445 and 446 before the colour branch
    // is chosen.
    script.Set(1023, "1").Press(ID_WIZNEXT);
    OfferPicture(script, CProjWizardBgImage::kBrowse, picture);
    script.Press(ID_WIZNEXT).Set(1023, "1").Press(ID_WIZNEXT);                   // BgFrame: frameless, then Title
    script.Press(ID_WIZBACK).Press(ID_WIZBACK).Press(ID_WIZBACK);                // BgFrame, BgImage, Background
    script.Set(1022, "1").Press(ID_WIZNEXT).Press(ID_WIZNEXT).Press(ID_WIZNEXT); // BgColor, BgSize, Title
    // Title was last reached through the colour branch, so Back has to lead to 444 and not to 446,
    // the page left behind earlier.
    script.Press(ID_WIZBACK).Press(ID_WIZNEXT);
    // Nine presses lead from Title 447 over 454 to 460 and 464 to the last page 461.
    for (int i = 0; i < 9; ++i)
        script.Press(ID_WIZNEXT);
    script.Press(ID_WIZFINISH);
    ASSERT_EQ(m_wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();

    // The first 447 comes through 445 and 446. Back then retraces 446, 445 and 442, and the second
    // 447 comes through 443 and 444.
    const std::vector<UINT> visited = {440, 441, 442, 445, 446, 447, 446, 445, 442, 443, 444, 447,
                                       444, 447, 454, 455, 456, 457, 458, 459, 460, 464, 461};
    EXPECT_EQ(m_dialogs.Last().activated, visited);
    // The colour background wins over the image and the frameless window of the branch left.
    CString record;
    WriteWizardWindowKeys(record, m_wizard);
    // The picture is 640 wide, but the width is the 620 of the size page. The picture's path stays
    // in the record, while BGIMAGE 0 says that it is not used.
    EXPECT_EQ(GetRecordString(record, CString("WIDTH"), CString()), CString("620"));
    EXPECT_EQ(GetRecordString(record, CString("BGIMAGE"), CString()), CString("0"));
    EXPECT_EQ(GetRecordString(record, CString("BGIMAGEFILE"), CString()), picture);
    EXPECT_EQ(GetRecordString(record, CString("BFRAMELESS"), CString()), CString("0"));
}

TEST_F(CProjWizardTest, AnImageBackgroundGivesTheWindowTheImageSize)
{
    const CString picture = Picture("pictures/background.png", 640, 480);
    DialogScript& script = Walk(CProjWizardBackground::IDD);
    script.Set(1023, "1").Press(ID_WIZNEXT);
    OfferPicture(script, CProjWizardBgImage::kBrowse, picture);
    script.Press(ID_WIZNEXT).Set(1023, "1");
    // One press leaves the frame page for Title, and nine more reach the last page.
    for (int i = 0; i < 10; ++i)
        script.Press(ID_WIZNEXT);
    script.Press(ID_WIZFINISH);
    // The image branch never shows the size page, so its width is set by hand. The record must
    // still give 640, the width of the picture.
    m_wizard.m_pageBgSize.m_nWidth = 800;
    ASSERT_EQ(m_wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();
    CString record;
    WriteWizardWindowKeys(record, m_wizard);
    // Cuts the record just before TITLE, so that the comparison covers width and height and
    // nothing else.
    EXPECT_EQ(record.Left(record.Find(CString("TITLE="))), RecordOf({{"WIDTH", "640"}, {"HEIGHT", "480"}}));
    EXPECT_EQ(GetRecordString(record, CString("BGIMAGE"), CString()), CString("1"));
    EXPECT_EQ(GetRecordString(record, CString("BFRAMELESS"), CString()), CString("1"));
}

TEST_F(CProjWizardTest, AFullHistoryLeavesBackToTheOrderOfAdding)
{
    // 94 pages entered before, then Start, Name, Background, BgColor, BgSize and Title fill the history:
    // Back from Title goes to the page added before it, BgFrame, although the colour branch was taken.
    for (int i = 0; i < 94; ++i)
        m_wizard.StoreInHistory(i % 2 ? CProjWizardBgSize::IDD : CProjWizardBgColor::IDD);
    // Walk stops at Title, whose entry is the hundredth. A full history gives Back no target, so
    // both presses follow the order in which the pages were added: 446, then 445.
    Walk(CProjWizardTitle::IDD).Press(ID_WIZBACK).Press(ID_WIZBACK);
    m_wizard.DoModal();
    const std::vector<UINT> visited = {440, 441, 442, 443, 444, 447, 446, 445};
    EXPECT_EQ(m_dialogs.Last().activated, visited);
    // The pages activated by Back are not stored any more, so the size stays at 100 and Title
    // remains the last entry.
    EXPECT_EQ(m_wizard.GetHistory().size(), 100u);
    EXPECT_EQ(m_wizard.GetHistory().back(), CProjWizardTitle::IDD);
}

// TakeBackTarget returns the last entry but one and removes the last two, since the page returned
// to is stored again when it becomes active. From 440, 441, 442 it gives 441 and leaves 440. With
// fewer than two entries, or with a full history, it gives 0 and removes nothing.
TEST(CProjWizardHistory, BackNeedsTwoPagesAndFreesTheLastTwo)
{
    CProjWizard wizard;
    EXPECT_EQ(wizard.TakeBackTarget(), 0);
    wizard.StoreInHistory(440);
    EXPECT_EQ(wizard.TakeBackTarget(), 0);
    EXPECT_EQ(wizard.GetHistory(), std::vector<UINT>{440});
    wizard.StoreInHistory(441);
    wizard.StoreInHistory(442);
    EXPECT_EQ(wizard.TakeBackTarget(), 441);
    EXPECT_EQ(wizard.GetHistory(), std::vector<UINT>{440});

    // One entry is already there, so 99 of these 104 calls fill the history and the rest have no
    // effect.
    for (int i = 1; i < CProjWizard::kHistorySize + 5; ++i)
        wizard.StoreInHistory(443);
    EXPECT_EQ(wizard.GetHistory().size(), 100u);
    EXPECT_EQ(wizard.TakeBackTarget(), 0);
    EXPECT_EQ(wizard.GetHistory().size(), 100u);
}

// One visit to a page: the walk there is done by the test, and the steps cover just what happens
// from that page on.
struct PageCase {
    const char* name;
    UINT page;
    std::function<void(DialogScript&)> steps; // on the page
    // The texts of the message boxes in the order they appear; an empty list demands that none is
    // shown.
    std::vector<CString> boxes;
    UINT activeAfter;                                // the page active when the steps ended
    std::vector<std::pair<int, const char*>> values; // the page's controls afterwards
};

TEST_F(CProjWizardTest, EachPageChecksAndClampsItsAnswerOnNext)
{
    // A folder of this name in the repository is what makes the name Existing count as taken.
    QDir().mkpath(Q("repository/Existing"));
    Touch("docs/licence.txt");
    const CString licence = P("docs/licence.txt");
    const CString splash = Picture("pictures/splash.png", 300, 300);
    const CString noGraphic("Error\n\nPlease enter a graphic file:");
    const CString exists("ERROR \n\n A project with that name already exists. \n\n Please give the project a "
                         "different name.");
    const CString unclear("Please give the project a clear name.");
    // Numbers out of range are pulled to the nearest limit on Next: a width of 1000 becomes 800
    // and -5 becomes 300, a height of 100 becomes 200 and 700 becomes 600, 50 buttons become 30
    // and -3 become 0. Missing answers keep the page active, in general with a message; the
    // licence path that does not exist holds it without one. Without a splash image the page stops
    // before it raises the time, so 1 remains. Switching the licence off lets Next pass whatever
    // path was typed.
    const std::vector<PageCase> cases = {
        {"empty name", 441, [](DialogScript& s) { s.Set(1000, "").Press(ID_WIZNEXT); }, {unclear}, 441, {}},
        {"existing project",
         441,
         [](DialogScript& s) { s.Set(1000, "Existing").Press(ID_WIZNEXT); },
         {exists},
         441,
         {}},
        {"name with a separator",
         441,
         [](DialogScript& s) { s.Set(1000, "..\\Shop").Press(ID_WIZNEXT); },
         {unclear},
         441,
         {}},
        {"name ..", 441, [](DialogScript& s) { s.Set(1000, "..").Press(ID_WIZNEXT); }, {unclear}, 441, {}},
        {"window size clamped",
         444,
         [](DialogScript& s) { s.Set(1005, "1000").Set(1006, "100").Press(ID_WIZNEXT).Press(ID_WIZBACK); },
         {},
         444,
         {{1005, "800"}, {1006, "200"}}},
        {"window size raised",
         444,
         [](DialogScript& s) { s.Set(1005, "-5").Set(1006, "700").Press(ID_WIZNEXT); },
         {},
         447,
         {{1005, "300"}, {1006, "600"}}},
        {"no background image",
         442,
         [](DialogScript& s) { s.Set(1023, "1").Press(ID_WIZNEXT).Press(ID_WIZNEXT); },
         {noGraphic},
         445,
         {}},
        {"empty title", 447, [](DialogScript& s) { s.Set(1011, "").Press(ID_WIZNEXT); }, {}, 454, {{1011, "Menu"}}},
        {"own icon without a file",
         454,
         [](DialogScript& s) { s.Set(1023, "1").Press(ID_WIZNEXT); },
         {CString("Please enter an icon-file first.")},
         454,
         {}},
        {"sound without a file",
         455,
         [](DialogScript& s) { s.Set(1023, "1").Press(ID_WIZNEXT); },
         {CString("Please specify a sound file.")},
         455,
         {}},
        {"splash without an image keeps the time",
         457,
         [](DialogScript& s) { s.Set(1023, "1").Set(1038, "1").Set(1037, "1").Press(ID_WIZNEXT); },
         {noGraphic},
         457,
         {{1037, "1"}}},
        {"licence without a file",
         458,
         [](DialogScript& s) { s.Set(1023, "1").Press(ID_WIZNEXT); },
         {CString("Please specify a file for the license agreement first(txt, rtf).")},
         458,
         {}},
        {"licence file that does not exist",
         458,
         [](DialogScript& s) { s.Set(1023, "1").Set(1224, "/nowhere/licence.txt").Press(ID_WIZNEXT); },
         {},
         458,
         {}},
        {"licence switched off again",
         458,
         [](DialogScript& s) { s.Set(1023, "1").Set(1224, "/nowhere/x.txt").Set(1022, "1").Press(ID_WIZNEXT); },
         {},
         459,
         {}},
        {"licence file",
         458,
         [licence](DialogScript& s) { s.Set(1023, "1").Set(1224, licence).Press(ID_WIZNEXT); },
         {},
         459,
         {}},
        {"terms of use without a file",
         459,
         [](DialogScript& s) { s.Set(1023, "1").Press(ID_WIZNEXT); },
         {CString("Please specify a file (txt, rtf) for usage information first.")},
         459,
         {}},
        {"password of 7",
         460,
         [](DialogScript& s) { s.Set(1023, "1").Set(1226, "1234567").Press(ID_WIZNEXT); },
         {CString("Password must have at least 8 characters.")},
         460,
         {}},
        {"password of 8",
         460,
         [](DialogScript& s) { s.Set(1023, "1").Set(1226, "12345678").Press(ID_WIZNEXT); },
         {},
         464,
         {}},
        {"50 buttons",
         464,
         [](DialogScript& s) { s.Set(1513, "50").Press(ID_WIZNEXT).Press(ID_WIZBACK); },
         {},
         464,
         {{1513, "30"}}},
        {"-3 buttons",
         464,
         [](DialogScript& s) { s.Set(1513, "-3").Press(ID_WIZNEXT).Press(ID_WIZBACK); },
         {},
         464,
         {{1513, "0"}}},
    };
    for (const PageCase& c : cases) {
        // This interceptor lives for one round, so the texts compared below belong to this case
        // alone.
        zumo::MessageBoxInterceptor boxes;
        DialogScript& script = Walk(c.page);
        c.steps(script);
        // A new wizard for each case starts with default answers and an empty history. Most
        // scripts end without Finish, so the checks rely on the recorded pages and not on the
        // result of DoModal.
        CProjWizard wizard;
        wizard.m_strRepositoryFolder = P("repository");
        wizard.DoModal();
        std::vector<CString> texts;
        for (const auto& call : boxes.Calls())
            texts.push_back(call.text);
        EXPECT_EQ(texts, c.boxes) << c.name;
        EXPECT_EQ(ActivePage(), c.activeAfter) << c.name << ": " << m_dialogs.Last().error.toStdString();
        for (const auto& [id, value] : c.values)
            EXPECT_EQ(PageValue(c.page, id), CString(value)) << c.name << " control " << id;
    }

    // Display time 1 with a splash image becomes 3 on Next, auto-close off.
    DialogScript& script = Walk(CProjWizardSplash::IDD);
    // The time field accepts input only while auto-close is checked, so the check is set for
    // typing the 1 and then taken off again.
    script.Set(1023, "1").Set(1038, "1").Set(1037, "1").Set(1038, "0");
    OfferPicture(script, CProjWizardSplash::kBrowse, splash);
    // Next applies the minimum time, and Back makes the splash page active again with the
    // corrected value in its control.
    script.Press(ID_WIZNEXT).Press(ID_WIZBACK);
    CProjWizard wizard;
    wizard.m_strRepositoryFolder = P("repository");
    wizard.DoModal();
    EXPECT_EQ(PageValue(CProjWizardSplash::IDD, 1037), CString("3"));
    EXPECT_EQ(wizard.m_pageSplash.m_strPath, splash);
    EXPECT_EQ(wizard.m_pageSplash.m_nImageWidth, 300);
}

TEST_F(CProjWizardTest, ChoicesEnableTheirControlsAndAnAbandonedIconIsNotWritten)
{
    // Controls that the first choice disables refuse a step; the second choice enables them.
    struct Case {
        UINT page;
        int control;
        const char* value;
    };
    // A null value means that the control is a button to press; otherwise the text is set. In each
    // case the choice on the page is left at its default, so the step must be refused.
    const Case disabled[] = {{454, 1201, nullptr}, {455, 1236, "1"}, {456, 1510, nullptr}, {457, 1038, "1"},
                             {457, 1037, "4"},     {458, 1224, "x"}, {459, 1220, nullptr}, {460, 1226, "x"}};
    for (const Case& c : disabled) {
        DialogScript& script = Walk(c.page);
        if (c.value)
            script.Set(c.control, c.value);
        else
            script.Press(c.control);
        CProjWizard wizard;
        wizard.m_strRepositoryFolder = P("repository");
        wizard.DoModal();
        // The script's error has to mention the disabled control. A step that went through would
        // leave no such text and fail here.
        EXPECT_NE(m_dialogs.Last().error.Find(CString("disabled")), -1)
            << c.page << "/" << c.control << ": " << m_dialogs.Last().error.toStdString();
    }
    // With display chosen the splash time follows the auto-close check.
    DialogScript& splash = Walk(CProjWizardSplash::IDD);
    // Here the same time control that was refused above takes its value, because both controls it
    // depends on are set first.
    splash.Set(1023, "1").Set(1038, "1").Set(1037, "7");
    CProjWizard wizard;
    wizard.m_strRepositoryFolder = P("repository");
    wizard.DoModal();
    EXPECT_EQ(PageValue(CProjWizardSplash::IDD, 1037), CString("7")) << m_dialogs.Last().error.toStdString();

    // An icon chosen and then the standard icon again: no ICONFILE.
    Touch("icons/menu.ico");
    m_files.AnswerPath(P("icons/menu.ico"));
    DialogScript& icon = Walk(CProjWizardIcon::IDD);
    icon.Set(1023, "1").Press(1201).Set(1022, "1");
    // Eight presses lead from the icon page 454 to the last page 461.
    for (int i = 0; i < 8; ++i)
        icon.Press(ID_WIZNEXT);
    icon.Press(ID_WIZFINISH);
    ASSERT_EQ(m_wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(m_files.Last().request.filter, CString("Icon Files (ico)|*.ico||"));
    // The page keeps the path after the choice is taken back; leaving it out is up to the writer,
    // which looks at the choice.
    EXPECT_EQ(m_wizard.m_pageIcon.m_strPath, P("icons/menu.ico"));
    CString record;
    WriteWizardWindowKeys(record, m_wizard);
    // The fallback text differs from an empty value, so this also shows that the ICONFILE key is
    // present in the record.
    EXPECT_EQ(GetRecordString(record, CString("ICONFILE"), CString("?")), CString());
}

TEST_F(CProjWizardTest, APageReachedBackFromTheLastOneOffersNextAgain)
{
    // Finish on the button page would skip its clamp; Back from Info shows Next there.
    Walk(CProjWizardInfo::IDD).Press(ID_WIZBACK).Set(1513, "50").Press(ID_WIZNEXT).Press(ID_WIZFINISH);
    ASSERT_EQ(m_wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();
    // The 50 typed after going Back passes through Next and is limited to 30 before Finish is
    // pressed on the Info page.
    EXPECT_EQ(m_wizard.m_pageButtonCnt.m_nButtons, 30);
}

TEST_F(CProjWizardTest, TheExplorerButtonsOpenTheRepository)
{
    // While this object lives, launches are recorded for the test to read, so it has to exist
    // before the button is pressed.
    zumo::launch::ScopedLaunchRecorder launches;
    DialogScript& script = Walk(CProjWizardName::IDD);
    script.Press(CProjWizardName::kExplorer);
    // The script stops on the name page without Finish, so the result is of no interest; the
    // recorded launch and the page's values are.
    m_wizard.DoModal();
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("explore"));
    EXPECT_EQ(launches.Records()[0].file, P("repository"));
    EXPECT_EQ(PageValue(CProjWizardName::IDD, CProjWizardName::kRepository), P("repository"));
}

} // namespace
