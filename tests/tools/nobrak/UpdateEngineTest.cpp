// The update engine on its own: reading the update description, downloading the files it names
// from a local server, refusing names that would leave the download folder, and installing.
#include "UpdateServer.h"

#include "tools/nobrak/CUpdate.h"
#include "tools/nobrak/CUpdateThread.h"

#include "platform/core/FaultInjector.h"
#include "platform/ui/CWnd.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(UpdateDescription, ValuesAreReadInsideInfoAndTheFilesCountedToTheFirstEmptyName)
{
    const struct {
        const char* page;
        const char* version;
        const char* files;
        int count;
    } cases[] = {
        {"<INFO><VERSION> 10203 </VERSION><DATE>1.1.2027</DATE><FILES>a.exe|b.dll|c.txt|</FILES></INFO>", "10203",
         "a.exe|b.dll|c.txt|", 3},
        {"<INFO><VERSION>2</VERSION><FILES>a.exe||b.dll</FILES></INFO>", "2", "a.exe||b.dll", 1},
        {"<INFO><VERSION>2</VERSION><FILES>only</FILES></INFO>", "2", "only", 1},
        {"<INFO><VERSION>2</VERSION><FILES>|a</FILES></INFO>", "2", "|a", 0},
        // VERSION outside INFO is not found.
        {"<VERSION>9</VERSION><INFO><FILES>a</FILES></INFO>", "", "a", 1},
        // Closing before opening, a missing closing tag, tags in lower case.
        {"<INFO></VERSION>3<VERSION><FILES>a</FILES></INFO>", "", "a", 1},
        {"<INFO><VERSION>3<FILES>a</FILES></INFO>", "", "a", 1},
        {"<info><VERSION>3</VERSION><FILES>a</FILES></info>", "", "", 0},
        {"<INFO><VERSION>3</VERSION><FILES>a</FILES>", "", "", 0},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        CUpdate update;
        update.m_strPage = CString(c.page);
        update.Parse();
        EXPECT_EQ(update.m_strVersion, c.version);
        EXPECT_EQ(update.m_strFiles, c.files);
        EXPECT_EQ(update.m_nFileCount, c.count);
    }
}

TEST(UpdateDescription, OnlyPlainFileNamesAndSecureAddressesAreAccepted)
{
    for (const char* name : {"Velmora.exe", "a..b.txt", "libzumo sound.so", ".hidden"})
        EXPECT_TRUE(IsPlainFileName(CString(name))) << name;
    for (const char* name :
         {"", ".", "..", "../Velmora.exe", "..\\x", "sub/x", "sub\\x", "/etc/passwd", "C:x.exe", "C:\\x.exe", "a\tb"})
        EXPECT_FALSE(IsPlainFileName(CString(name))) << name;

    for (const char* address :
         {"https://up.example/v1/de", "HTTPS://up.example", "http://127.0.0.1:8080/up/en", "http://localhost/x"})
        EXPECT_TRUE(IsSecureUpdateAddress(CString(address))) << address;
    for (const char* address : {"http://up.example/v1/de", "http://127.0.0.1.evil.example/x", "http://128.0.0.1/x",
                                "ftp://up.example/x", "up.example/v1", "", "https://"})
        EXPECT_FALSE(IsSecureUpdateAddress(CString(address))) << address;
}

// Receives the engine's commands and starts the next download on each per-file command, as the view
// does.
class EngineDriver : public CWnd {
public:
    explicit EngineDriver(CUpdate& update) : m_update(update) {}
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        if (wParam == kFile) {
            ++m_update.m_nDownloadsDone;
            m_update.DownloadNext();
        } else if (wParam == kFinal) {
            ++finals;
        } else if (wParam == kFetched) {
            ++fetched;
        }
        return TRUE;
    }
    static constexpr WPARAM kFile = 312;
    static constexpr WPARAM kFinal = 313;
    static constexpr WPARAM kFetched = 316;
    int finals = 0;
    int fetched = 0;

private:
    CUpdate& m_update;
};

class UpdateEngine : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        ASSERT_TRUE(m_driver.CreateEx(0, CString(), "Engine", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        QDir().mkpath(Q("local"));
        QDir().mkpath(Q("prog"));
    }
    // The description fetched on the worker, as the view starts it.
    bool Fetch()
    {
        m_thread.Start(&m_update, CString(m_server.Base() + "/en"), m_driver.GetSafeHwnd(), EngineDriver::kFetched);
        EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return m_driver.fetched == 1; }, 10000));
        return !m_thread.m_Parameter.m_bFailed;
    }
    void Download()
    {
        m_update.StartDownloads(P("local"), m_driver.GetSafeHwnd(), EngineDriver::kFile, EngineDriver::kFinal);
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return m_driver.finals == 1; }, 20000));
        m_update.DropDownloadSession();
    }
    std::vector<QByteArray> RequestLines() const
    {
        std::vector<QByteArray> lines;
        for (const QByteArray& request : m_server.Requests())
            lines.push_back(request.left(request.indexOf("\r\n")));
        return lines;
    }

    nobrak::test::UpdateServer m_server;
    CUpdate m_update;
    CUpdateThread m_thread;
    EngineDriver m_driver{m_update};
};

TEST_F(UpdateEngine, AWholeRunFetchesEveryNamedFileFromTheDownloadFolderAndInstallsIt)
{
    m_server.SetDescription("10203", "Velmora.exe|Ostrel.exe|readme.txt|");
    m_server.SetFile("Velmora.exe", "new program");
    const QByteArray program = QByteArray("\x7f"
                                          "ELF") +
                               QByteArray(120000, 'h');
    m_server.SetFile("Ostrel.exe", program);
    m_server.SetFile("readme.txt", "notes");
    Touch("prog/Velmora.exe", "old program");
    QFile::setPermissions(Q("prog/Velmora.exe"), QFile::permissions(Q("prog/Velmora.exe")) | QFile::ExeOwner);
    Touch("local/readme.txt", "left by an earlier run");

    ASSERT_TRUE(Fetch());
    EXPECT_EQ(m_update.m_strVersion, "10203");
    EXPECT_EQ(m_update.m_strDate, "19.12.2026");
    EXPECT_EQ(m_update.m_nFileCount, 3);
    EXPECT_EQ(m_update.m_nLastStatus, 200);

    Download();
    EXPECT_EQ(m_update.m_nDownloadsDone, 3);
    EXPECT_TRUE(m_update.AllDownloadsArrived());
    EXPECT_EQ(m_update.m_strDownloaded,
              P("local") + "\\Velmora.exe|" + P("local") + "\\Ostrel.exe|" + P("local") + "\\readme.txt|");
    const std::vector<QByteArray> expected = {
        "GET /up/en/updateinfo.htm HTTP/1.1", "GET /up/en/download/Velmora.exe HTTP/1.1",
        "GET /up/en/download/Ostrel.exe HTTP/1.1", "GET /up/en/download/readme.txt HTTP/1.1"};
    EXPECT_EQ(RequestLines(), expected);

    EXPECT_EQ(m_update.Install(P("prog")), 3);
    EXPECT_TRUE(m_update.m_strErrorList.IsEmpty());
    EXPECT_EQ(Read("prog/Velmora.exe"), "new program");
    EXPECT_EQ(Read("prog/Ostrel.exe"), program);
    EXPECT_EQ(Read("prog/readme.txt"), "notes");
    // The replaced program and the new native one can be started; the text file stays a text file.
    EXPECT_TRUE(QFileInfo(Q("prog/Velmora.exe")).isExecutable());
    EXPECT_TRUE(QFileInfo(Q("prog/Ostrel.exe")).isExecutable());
    EXPECT_FALSE(QFileInfo(Q("prog/readme.txt")).isExecutable());
}

TEST_F(UpdateEngine, AFailedDownloadLeavesNoFileBehindNotEvenOneOfAnEarlierRun)
{
    m_server.SetDescription("7", "a.exe|gone.dll|");
    m_server.SetFile("a.exe", "a");
    Touch("local/gone.dll", "stale");
    ASSERT_TRUE(Fetch());
    Download();
    // The per-file command came for both downloads.
    EXPECT_EQ(m_update.m_nDownloadsDone, 2);
    EXPECT_FALSE(QFileInfo::exists(Q("local/gone.dll")));
    EXPECT_FALSE(m_update.AllDownloadsArrived());
}

TEST_F(UpdateEngine, NamesThatWouldLeaveTheFolderAreRefusedAndNeverRequested)
{
    m_server.SetDescription("7", "../escape.exe|ok.txt|sub/x.txt|C:evil|");
    m_server.SetFile("ok.txt", "fine");
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(m_update.m_nFileCount, 4);
    Download();
    EXPECT_EQ(m_update.m_nDownloadsDone, 1);
    EXPECT_EQ(m_update.m_strRefused, "../escape.exe\nsub/x.txt\nC:evil\n");
    EXPECT_EQ(m_update.m_strDownloaded, P("local") + "\\ok.txt|");
    EXPECT_EQ(RequestLines().size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(Q("escape.exe")));
}

TEST_F(UpdateEngine, AFetchFailsWithoutAUsableDescriptionAndTellsWhetherAServerAnswered)
{
    m_server.SetDescription("<HTML><VERSION>9</VERSION><INFO><FILES>a</FILES></INFO></HTML>");
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(m_update.m_nLastStatus, 200);

    CUpdate nothing;
    EXPECT_FALSE(nothing.FetchInfo()); // no address: nothing is fetched
    EXPECT_EQ(nothing.m_nLastStatus, 0);

    // A port on which nobody listens: no answer at all.
    CUpdate unanswered;
    unanswered.SetBaseUrl(CString(u"http://127.0.0.1:1/up/en"));
    EXPECT_FALSE(unanswered.FetchInfo());
    EXPECT_EQ(unanswered.m_nLastStatus, 0);
}

TEST_F(UpdateEngine, ATargetThatCannotBeReplacedIsListedAndTheOthersAreInstalled)
{
    Touch("local/a.exe", "A");
    Touch("local/b.exe", "B");
    Touch("prog/a.exe", "old A");
    m_update.m_strDownloaded = P("local") + "\\a.exe|" + P("local") + "\\b.exe|";
    m_update.m_nFileCount = 2;
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, P("prog/a.exe"));
    zumo::FaultInjector::Fail(zumo::FaultOp::Rename, P("prog/a.exe"));
    EXPECT_EQ(m_update.Install(P("prog")), 1);
    EXPECT_EQ(m_update.m_strErrorList, P("prog") + "\\a.exe\n");
    EXPECT_EQ(Read("prog/a.exe"), "old A");
    EXPECT_EQ(Read("prog/b.exe"), "B");
}

} // namespace
