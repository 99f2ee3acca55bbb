/*
 * Runs transfers of CInternetClient and HttpGet against servers on the local machine and checks
 * the text, bytes, status, error numbers and files that result. ByPath chooses the reply from the
 * requested path, so a test picks the server's behaviour, from a full page to a broken header or
 * silence, by the address alone. The download fixture adds a window and a session to the basic
 * one, because a download runs in the background and reports its end as a command to a window. Its
 * tests therefore run the event loop until that command comes, and look at the files afterwards.
 */
#include "support/LocalHttpServer.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include "platform/net/CInternetException.h"
#include "platform/ui/CWnd.h"
#include "tools/shared/CInternetClient.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <vector>

using zumo::test::HttpReply;
using zumo::test::LocalHttpServer;

namespace {

HttpReply ByPath(const QByteArray& line)
{
    // From "GET /page?a=1 HTTP/1.1" the first split takes /page?a=1 and the second /page. A
    // malformed line gives an empty path and so the 404 at the end.
    const QByteArray path = line.split(' ').value(1).split('?').value(0);
    // The umlauts are single bytes of the ANSI code page. The literal is split because the e that
    // follows is a hex digit and would be read as part of the escape.
    if (path == "/page")
        return LocalHttpServer::Answer(200, "Gr\xfc\xdf"
                                            "e aus dem Netz");
    // The length 8 is given explicitly, because a plain literal would end at the zero byte after
    // "vor".
    if (path == "/zero")
        return LocalHttpServer::Answer(200, QByteArray("vor\0nach", 8));
    if (path == "/empty")
        return LocalHttpServer::Answer(200, "");
    // Proper HTTP, but without a Content-Length; the client is expected to refuse it although the
    // status is 200.
    if (path == "/chunked")
        return {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhallo\r\n0\r\n\r\n", false};
    // Promises 100 bytes and sends 12, so the connection ends in the middle of the body.
    if (path == "/short")
        return {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnur ein Teil", false};
    if (path == "/headersonly")
        return {"HTTP/1.1 200 OK\r\nContent-Le", false};
    if (path == "/nolocation")
        return LocalHttpServer::Answer(302, "moved");
    // A 401 that names no login scheme, so there is nothing to ask the user for.
    if (path == "/denied")
        return LocalHttpServer::Answer(401, "who?");
    // Sends nothing, and the flag keeps the client waiting, unlike the replies above that break
    // off.
    if (path == "/hang")
        return {QByteArray(), true};
    return LocalHttpServer::Answer(404, "not here");
}

// The status is what m_nLastStatus must hold afterwards; 0 means that no answer was accepted.
struct TextCase {
    const char* path;
    bool ok;
    QString text;
    int status;
};

class CInternetClientTest : public zumo::test::TempFolderFixture {
protected:
    LocalHttpServer m_server{ByPath};
};

TEST_F(CInternetClientTest, GetTextSucceedsOnlyForACompleteAnswerOf200)
{
    // A 200 alone is not enough: an empty, chunked or shortened body fails too, while its status
    // stays 200. The text of /zero stops at the zero byte, but the transfer counts as complete.
    const std::vector<TextCase> cases = {
        {"/page", true, QString::fromUtf8("Grüße aus dem Netz"), 200},
        {"/zero", true, "vor", 200},
        {"/empty", false, "", 200},
        {"/chunked", false, "", 200},
        {"/short", false, "", 200},
        {"/missing", false, "", 404},
        {"/denied", false, "", 0},
        {"/nolocation", false, "", 302},
        {"/headersonly", false, "", 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.path);
        CInternetClient client;
        // The old content shows that a failed call empties the text and does not leave it as it
        // was.
        CString text("old");
        EXPECT_EQ(client.GetText(CString(m_server.Url(c.path)), text), c.ok);
        EXPECT_EQ(text.toQString(), c.text);
        EXPECT_EQ(client.m_nLastStatus, c.status);
        // GetText works with a session of its own and has given it up by the time it returns,
        // after failures as well.
        EXPECT_EQ(client.m_pSession, nullptr);
        EXPECT_FALSE(client.m_bOwnSession);
    }
}

TEST_F(CInternetClientTest, RequestCarriesTheAgentAndOnlyRealHeaderLines)
{
    CInternetClient client;
    CString text;
    ASSERT_TRUE(client.GetText(CString(m_server.Url("/page?a=1")), text));
    const QByteArray request = m_server.Requests().back();
    EXPECT_TRUE(request.startsWith("GET /page?a=1 HTTP/1.1\r\n")) << request.constData();
    EXPECT_TRUE(request.contains("\r\nUser-Agent: ZUMO Nobrak\r\n"));
    EXPECT_TRUE(request.contains("\r\nAccept: text/*\r\n"));
    // The agent's name belongs behind User-Agent and must not appear as a line by itself.
    EXPECT_FALSE(request.contains("\r\nZUMO Nobrak\r\n"));
}

TEST_F(CInternetClientTest, GetBytesHandsOverTheWholeBodyReadInChunks)
{
    QByteArray body(200000, '\0');
    // The low byte of i * 7 runs through all 256 values, zeros included: i = 37 gives 259 and so
    // 3. A text function that stops at a zero byte would be noticed, as would lost or swapped
    // pieces of most lengths.
    for (int i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7);
    LocalHttpServer big([&](const QByteArray&) { return LocalHttpServer::Answer(200, body); });
    CInternetClient client;
    BYTE* bytes = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(client.GetBytes(CString(big.Url("/pic.png")), bytes, size));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, static_cast<DWORD>(body.size()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), size), body);
    // One zero byte follows the data and is not counted in size, so the block can also be read as
    // a string.
    EXPECT_EQ(bytes[size], 0);
    // The block belongs to the caller and is released with delete[].
    delete[] bytes;
}

TEST_F(CInternetClientTest, FollowsExactlyOneRedirectToAnotherServer)
{
    // The address /once leads from the first server to /target and ends with 200. The address
    // /twice leads to /again here, which points on to m_server; that second step must not be
    // taken.
    LocalHttpServer second([&](const QByteArray& line) {
        if (line.startsWith("GET /again "))
            return LocalHttpServer::Answer(302, "", "Location: " + m_server.Url("/page").toUtf8() + "\r\n");
        return LocalHttpServer::Answer(200, "drüben");
    });
    LocalHttpServer first([&](const QByteArray& line) {
        const QByteArray to = line.startsWith("GET /twice ") ? "/again" : "/target";
        return LocalHttpServer::Answer(302, "", "Location: " + second.Url(to).toUtf8() + "\r\n");
    });

    CInternetClient client;
    CString text;
    EXPECT_TRUE(client.GetText(CString(first.Url("/once")), text));
    EXPECT_EQ(text.toQString(), "dr\u00c3\u00bcben"); // the UTF-8 bytes read as the ANSI code page
    EXPECT_EQ(client.m_nLastStatus, 200);
    EXPECT_TRUE(second.Requests().back().startsWith("GET /target "));

    EXPECT_FALSE(client.GetText(CString(first.Url("/twice")), text));
    // The second redirect is returned as the result, and m_server has seen no request at all.
    EXPECT_EQ(client.m_nLastStatus, 302);
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(CInternetClientTest, TransferErrorsGiveTheirInternetErrorNumber)
{
    // Listening briefly yields a port that was free; once closed, nothing answers there and the
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QString("http://127.0.0.1:%1/x").arg(closed.serverPort());
    closed.close();

    struct Case {
        QString url;
        int result;
    };
    // The cases go from no connection through unusable addresses to unusable answers. The address
    // with line breaks must be refused before sending, or its second line would become a header.
    // The result 1 for /denied equals that of a cancelled login.
    const std::vector<Case> cases = {
        {refused, int(ERROR_INTERNET_CANNOT_CONNECT)},
        {"ftp://127.0.0.1/x", int(ERROR_INTERNET_INVALID_URL)},
        {"http:///nohost", int(ERROR_INTERNET_INVALID_URL)},
        {m_server.Url("/page HTTP/1.1\r\nX-Injected: 1\r\n"), int(ERROR_INTERNET_INVALID_URL)},
        {m_server.Url("/headersonly"), int(ERROR_HTTP_INVALID_SERVER_RESPONSE)},
        {m_server.Url("/denied"), 1},
        // https speaks TLS, so a plain server is no partner
        {QString(m_server.Url("/page")).replace("http:", "https:"), int(ERROR_INTERNET_SECURITY_CHANNEL_ERROR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        CMySession session;
        // The odd pointer and the 9s show that HttpGet resets its outputs even when it fails
        // before any data arrives.
        BYTE* block = reinterpret_cast<BYTE*>(1);
        DWORD length = 9, read = 9;
        EXPECT_EQ(HttpGet(&session, CString(c.url), &block, &length, &read), c.result);
        EXPECT_EQ(block, nullptr);
        EXPECT_EQ(read, 0u);
        EXPECT_EQ(session.m_nStatus, 0);
    }
    // Looks at what the server really received, in addition to the error number above.
    for (const QByteArray& request : m_server.Requests())
        EXPECT_FALSE(request.contains("X-Injected"));
}

TEST_F(CInternetClientTest, ASilentServerTimesOut)
{
    // Shortens the wait to 200 milliseconds for this test, since the server will not answer.
    zumo::test::ScopedEnv timeout("ZUMO_HTTP_TIMEOUT_MS", "200");
    CMySession session;
    BYTE* block = nullptr;
    DWORD length = 0, read = 0;
    EXPECT_EQ(HttpGet(&session, CString(m_server.Url("/hang")), &block, &length, &read), int(ERROR_INTERNET_TIMEOUT));
    EXPECT_EQ(block, nullptr);
}

// Keeps every command with its number, so a test can tell which download has ended.
class CommandWindow : public CWnd {
public:
    std::vector<WPARAM> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return TRUE;
    }
};

class CInternetClientDownloadTest : public CInternetClientTest {
protected:
    // The base fixture goes first because it prepares the folder for the files. The client gets a
    // session in advance so that its status can still be read after a download.
    void SetUp() override
    {
        CInternetClientTest::SetUp();
        ASSERT_TRUE(m_window.CreateEx(0, CString(), "Downloads", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        m_client.m_pSession = new CMySession;
        m_client.m_bOwnSession = true;
    }
    // Starts the download and waits for its command.
    void Download(const QString& path, const QString& file, int command = 4711)
    {
        // Counted before the start, so that a command which arrives quickly still ends the wait.
        const size_t before = m_window.commands.size();
        ASSERT_TRUE(m_client.DownloadToFile(CString(m_server.Url(path)), P(file), m_window.GetSafeHwnd(), command));
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return m_window.commands.size() > before; }, 10000));
        EXPECT_EQ(m_window.commands.back(), WPARAM(command));
        // When the command arrives the worker must already be finished: no longer busy and its
        // buffer released, so that the next download can start at once.
        EXPECT_EQ(m_client.m_ThreadParameter.m_nBusy, 0);
        EXPECT_EQ(m_client.m_ThreadParameter.m_pBuffer, nullptr);
    }
    QStringList Files() const { return QDir(Q("")).entryList(QDir::Files); }

    // Declared before the client, so the client is destroyed first, while the window it reports to
    // still exists.
    CommandWindow m_window;
    CInternetClient m_client;
};

TEST_F(CInternetClientDownloadTest, TwoDownloadsInARowWriteTheirOwnFiles)
{
    Download("/page", "one.txt");
    // Another command number than the default proves that the command belongs to this second
    // download.
    Download("/zero", "two.bin", 4712);
    EXPECT_EQ(Read("one.txt"), "Gr\xfc\xdf"
                               "e aus dem Netz");
    EXPECT_EQ(Read("two.bin"), QByteArray("vor\0nach", 8));
    EXPECT_EQ(m_client.m_pSession->m_nStatus, 200);
}

TEST_F(CInternetClientDownloadTest, AFailedDownloadLeavesTheOldFileAndNothingBesideIt)
{
    // Four ways to fail: a wrong status, a shortened body, an empty body and a refused login. The
    // target is written anew each time and must keep its content; the file list shows that no
    // partial file remains beside it.
    for (const char* path : {"/missing", "/short", "/empty", "/denied"}) {
        SCOPED_TRACE(path);
        Write("target.exe", "old program");
        Download(path, "target.exe");
        EXPECT_EQ(Read("target.exe"), "old program");
        EXPECT_EQ(Files(), QStringList{"target.exe"});
    }
    Download("/short", "new.exe");
    // With no old file present nothing may appear, not even under a longer name, since the filter
    // matches "new" anywhere in it.
    EXPECT_TRUE(Files().filter("new").isEmpty());
}

TEST_F(CInternetClientDownloadTest, ACommandOfZeroPostsNothing)
{
    ASSERT_TRUE(m_client.DownloadToFile(CString(m_server.Url("/page")), P("quiet.txt"), m_window.GetSafeHwnd(), 0));
    // No command will come, so the end of the download is read from the busy counter.
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return m_client.m_ThreadParameter.m_nBusy == 0; }, 10000));
    // Events run for another 50 milliseconds, so that a command posted late would still be seen by
    // the check below.
    zumo::test::ProcessEvents(50);
    EXPECT_TRUE(m_window.commands.empty());
    EXPECT_EQ(Read("quiet.txt"), "Gr\xfc\xdf"
                                 "e aus dem Netz");
}

} // namespace
