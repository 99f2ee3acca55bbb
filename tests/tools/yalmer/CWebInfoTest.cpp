// The software-information page: how its values and message entries are read, which entry a key
// selects, and the scrambled copy saved for the authoring program.
#include "SoftwareInfoServer.h"

#include "tools/yalmer/CWebInfo.h"

#include "foundation/TextFiles.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a temporary folder and its own CWebInfo. A test either hands it page text
// through ParsePage, without any network, or points it at a local server and calls FetchInfo.
class WebInfo : public zumo::test::TempFolderFixture {
protected:
    // The page parsed as from the server.
    void ParsePage(const QByteArray& page, const CString& server = CString(u"http://info.example"))
    {
        // The server address is set before Parse because the folder addresses read afterwards
        // begin with it.
        m_info.SetServer(server, CString(u"GER"));
        m_info.SetPage(CString(QString::fromLatin1(page)));
        m_info.Parse();
    }
    CWebInfo m_info;
};

TEST_F(WebInfo, ThePageGivesTheVersionTheFolderAddressesAndTheEntries)
{
    ParsePage(yalmer::test::SoftwareInfoPage());
    // The page has blanks around the number, " 20501 ", and they are trimmed.
    EXPECT_EQ(m_info.m_strVersion, "20501");
    // The names are trimmed as well and joined again with bars: " UPGRADE | UPDATE|MESSAGE
    // |BROKEN" loses its blanks.
    EXPECT_EQ(m_info.m_strKeys, "UPGRADE|UPDATE|MESSAGE|BROKEN");
    // SW in small letters, FOLDER as written.
    EXPECT_EQ(m_info.m_strFolderUrl, "http://info.example/vandora-Menu-Maker");
    // The test server offers the pictures under this message folder, not beside the page.
    EXPECT_EQ(m_info.m_strMessageUrl, "http://info.example/vandora-Menu-Maker/message");

    const MessageEntry& upgrade = m_info.Entry(0);
    EXPECT_EQ(upgrade.m_strKey, "UPGRADE");
    EXPECT_EQ(upgrade.m_strPicture, "gone.png");
    // A complete address is kept as written, while the relative "news.htm" of the next entry is
    // put behind the folder address.
    EXPECT_EQ(upgrade.m_strLink, "https://shop.example/upgrade");
    EXPECT_EQ(upgrade.m_strTitle, "Upgrade");
    const MessageEntry& update = m_info.Entry(1);
    EXPECT_EQ(update.m_strLink, "http://info.example/vandora-Menu-Maker/news.htm");
    EXPECT_EQ(update.m_strTitle, "News of the update");
    // UPDATE is the one entry of the page with text after its third bar.
    EXPECT_EQ(update.m_strFourth, "4th");
    EXPECT_EQ(m_info.Entry(3).m_strKey, "BROKEN");
    // The four keys fill entries 0 to 3. Entry 4 can still be asked for and is empty.
    EXPECT_TRUE(m_info.Entry(4).m_strKey.IsEmpty());
}

// KEYS holds eleven names and one empty place between A and B. The empty place is dropped, A to J
// fill the ten entries, and K is left out although the page has a tag for it.
TEST_F(WebInfo, KeysSkipEmptyNamesStopAfterTenAndEntriesWithoutATagStayEmpty)
{
    ParsePage("<KEYS>A||B|C|D|E|F|G|H|I|J|K</KEYS><A> a.png | http://x/a | Title A | </A><K>k.png|http://x/k|K|</K>");
    // Entry i must hold the letter 'A' + i. If the empty name took a place, entry 1 would be empty
    // instead of B.
    for (int i = 0; i < CWebInfo::kEntryCount; ++i)
        EXPECT_EQ(m_info.Entry(i).m_strKey, CString(QString(QChar('A' + i)))) << i;
    EXPECT_EQ(m_info.Entry(0).m_strPicture, "a.png");
    EXPECT_EQ(m_info.Entry(0).m_strTitle, "Title A");
    // B is named in KEYS but has no tag of its own, so it has a key and no contents.
    EXPECT_TRUE(m_info.Entry(1).m_strValue.IsEmpty());
    EXPECT_TRUE(m_info.Entry(1).m_strPicture.IsEmpty());
    // Without FOLDER the addresses stay empty.
    EXPECT_TRUE(m_info.m_strFolderUrl.IsEmpty());
    EXPECT_TRUE(m_info.m_strMessageUrl.IsEmpty());
}

TEST_F(WebInfo, AKeySelectsItsEntryOnlyWhenItsPictureDownloads)
{
    const auto server = yalmer::test::StartSoftwareInfoServer();
    m_info.SetServer(CString(server->Url("")), CString(u"ENU"));
    // The cases below need the fetched entries, so the test stops here if the page did not arrive.
    ASSERT_TRUE(m_info.FetchInfo());
    const struct {
        const char* key;
        int index;
    } cases[] = {
        {"UPGRADE", -1},                                // picture missing on the server
        {"UPDATE", 1},   {"MESSAGE", 2}, {"BROKEN", 3}, // a picture that does not decode still downloads
        {"update", -1},  {"NONE", -1},   {"", -1},
    };
    // Keys are compared with their letter case, so "update" finds nothing; the command line has
    // upper-cased its keys by then. The empty key must not match the unused entries, whose keys
    // are empty too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(m_info.SelectEntry(CString(c.key)), c.index);
    }
    CString link;
    CString title;
    CString fourth;
    const CMyMemFile* file = nullptr;
    // Entry 1 can give its picture because the UPDATE case above has downloaded it. The test looks
    // at the bytes through a const pointer and does not free them.
    ASSERT_TRUE(m_info.GetEntry(1, link, title, fourth, &file));
    EXPECT_EQ(title, "News of the update");
    ASSERT_NE(file, nullptr);
    EXPECT_GT(file->GetCount(), 0u);
    // With ten entries the last index is 9, so 10 is refused instead of read.
    EXPECT_FALSE(m_info.GetEntry(10, link, title, fourth, &file));
}

TEST_F(WebInfo, AnEntryWithoutPictureOrLinkSelectsNothing)
{
    // NOPIC has an empty first field before its link. NOLINK has no bar at all, so its text is the
    // picture and the link stays empty.
    ParsePage("<KEYS>NOPIC|NOLINK</KEYS><FOLDER>f</FOLDER><NOPIC>|http://x/</NOPIC><NOLINK>p.png</NOLINK>");
    EXPECT_EQ(m_info.SelectEntry(CString(u"NOPIC")), -1);
    EXPECT_EQ(m_info.SelectEntry(CString(u"NOLINK")), -1);
}

TEST_F(WebInfo, AFetchFailsWithoutServerOrPage)
{
    const auto server = yalmer::test::StartSoftwareInfoServer();
    // The first address is empty. The second reaches the server, but under a path where it answers
    // 404 instead of giving the page.
    for (const CString& address : {CString(), CString(server->Url("/elsewhere"))}) {
        SCOPED_TRACE(address.toStdString());
        m_info.SetServer(address, CString(u"ENU"));
        EXPECT_FALSE(m_info.FetchInfo());
        EXPECT_TRUE(m_info.m_strVersion.IsEmpty());
    }
}

TEST_F(WebInfo, TheSavedFileIsTheScrambledPageThatReadsBack)
{
    const auto server = yalmer::test::StartSoftwareInfoServer();
    m_info.SetServer(CString(server->Url("")), CString(u"ENU"));
    ASSERT_TRUE(m_info.FetchInfo());
    ASSERT_TRUE(m_info.SaveInfo(P("swinfo.tmp")));
    const QByteArray bytes = Read("swinfo.tmp");
    // The marker at the head stays readable while the text behind it is scrambled, which is why
    // the tag cannot be found.
    EXPECT_TRUE(bytes.startsWith("ZUMO-SCR-01-OMUZ"));
    EXPECT_FALSE(bytes.contains("<VERSION>"));
    CString text;
    ASSERT_TRUE(ScrambledTextReader(P("swinfo.tmp"), text));
    // The reader drops the marker and gives back the page exactly, with its \r\n line ends.
    EXPECT_EQ(text.toQString().toLatin1(), yalmer::test::SoftwareInfoPage());

    // The folder "missing" does not exist, and SaveInfo reports failure instead of creating it.
    EXPECT_FALSE(m_info.SaveInfo(P("missing/swinfo.tmp")));
}

} // namespace
