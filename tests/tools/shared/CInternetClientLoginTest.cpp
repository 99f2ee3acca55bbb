// A server's demand for a login: the credentials dialog, the retried request and where the login
// may travel afterwards.
#include "support/LocalHttpServer.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include "platform/net/dialogs/InternetCredentialsDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogScript.h"
#include "tools/shared/CInternetClient.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using zumo::IDC_INTERNET_CREDENTIALS_PASSWORD;
using zumo::IDC_INTERNET_CREDENTIALS_TEXT;
using zumo::IDC_INTERNET_CREDENTIALS_USER;
using zumo::IDD_INTERNET_CREDENTIALS;
using zumo::test::HttpReply;
using zumo::test::LocalHttpServer;

namespace {

// "anna" with the password "geh:eim".
constexpr const char* kGoodLogin = "Authorization: Basic YW5uYTpnZWg6ZWlt\r\n";
// Ends with its own line break, like the other header blocks given to Answer here, because it is
// inserted among the reply's headers.
const QByteArray kChallenge = "WWW-Authenticate: Basic realm=\"Update area\"\r\n";

// A server whose answers depend on the whole request, headers included.
class RequestServer {
public:
    using Handler = std::function<HttpReply(const QByteArray& request)>;
    // The inner server passes its callback just a line, so the wrapper fetches the full text of
    // the newest stored request. The lambda holds this, so the object must stay where it was
    // built.
    explicit RequestServer(Handler handler)
        : m_handler(std::move(handler)),
          m_server([this](const QByteArray&) { return m_handler(m_server.Requests().back()); })
    {
    }
    QString Url(const QString& path) const { return m_server.Url(path); }
    std::vector<QByteArray> Requests() const { return m_server.Requests(); }

private:
    // Declared before the server: it is then ready when the server starts and is destroyed after
    // the server has gone.
    Handler m_handler;
    LocalHttpServer m_server;
};

// The page for anna's login, else a 401 with the Basic challenge.
HttpReply Protected(const QByteArray& request)
{
    // The searched text includes the line break, so a longer value that merely begins like the
    // right login does not match.
    if (request.contains(kGoodLogin))
        return LocalHttpServer::Answer(200, "geheime Seite");
    return LocalHttpServer::Answer(401, "login first", kChallenge);
}

// Prepares the answer to one dialog. Several calls queue up and are used in order, as the test
// with the wrong login relies on.
void AnswerWithLogin(zumo::DialogInterceptor& dialogs, const char* user, const char* password)
{
    dialogs.Script(IDD_INTERNET_CREDENTIALS)
        .Set(IDC_INTERNET_CREDENTIALS_USER, user)
        .Set(IDC_INTERNET_CREDENTIALS_PASSWORD, password)
        .Press(IDOK);
}

// Each test gets a new fixture object, so the counts of requests and dialogs start at zero.
class CInternetClientLoginTest : public zumo::test::TempFolderFixture {
protected:
    RequestServer m_server{Protected};
    zumo::DialogInterceptor m_dialogs;
};

TEST_F(CInternetClientLoginTest, TheRetriedRequestCarriesTheLoginAndThePageArrives)
{
    AnswerWithLogin(m_dialogs, "anna", "geh:eim");
    CInternetClient client;
    CString text;
    ASSERT_TRUE(client.GetText(CString(m_server.Url("/secret")), text));
    EXPECT_EQ(text.toQString(), "geheime Seite");
    EXPECT_EQ(client.m_nLastStatus, 200);

    const std::vector<QByteArray> requests = m_server.Requests();
    // An assertion that stops the test, because the lines below index both requests.
    ASSERT_EQ(requests.size(), 2u);
    // The login is sent after the server has asked for it, not in advance.
    EXPECT_FALSE(requests[0].contains("Authorization:"));
    EXPECT_TRUE(requests[1].startsWith("GET /secret HTTP/1.1\r\n"));
    EXPECT_TRUE(requests[1].contains(kGoodLogin));
    // The second request is the first one again, with its own headers kept, plus the login.
    EXPECT_TRUE(requests[1].contains("\r\nAccept: text/*\r\n"));

    ASSERT_EQ(m_dialogs.Count(), 1);
    const zumo::DialogRecord shown = m_dialogs.Last();
    EXPECT_EQ(shown.result, IDOK);
    // The user learns from the dialog's text which area is asking; the realm stands there in
    // quotes.
    EXPECT_TRUE(shown.values.at(IDC_INTERNET_CREDENTIALS_TEXT).toQString().contains("\"Update area\""));
    // The record of the dialog does not keep the password.
    EXPECT_EQ(shown.values.at(IDC_INTERNET_CREDENTIALS_PASSWORD).toQString(), "");
}

TEST_F(CInternetClientLoginTest, CancelEndsTheTransferWithResultOneAndNoBody)
{
    // The user name is filled in although the dialog is cancelled: the button decides, so no
    // second request may follow.
    m_dialogs.Script(IDD_INTERNET_CREDENTIALS).Set(IDC_INTERNET_CREDENTIALS_USER, "anna").Press(IDCANCEL);
    CMySession session;
    BYTE* block = nullptr;
    // The 9s are there to show that HttpGet sets both values to zero itself.
    DWORD length = 9, read = 9;
    EXPECT_EQ(HttpGet(&session, CString(m_server.Url("/secret")), &block, &length, &read), 1);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(m_server.Requests().size(), 1u);
    EXPECT_EQ(m_dialogs.Last().result, IDCANCEL);
}

TEST_F(CInternetClientLoginTest, AWrongLoginIsTriedOnceAndEndsAsTheServerAnswers)
{
    AnswerWithLogin(m_dialogs, "anna", "falsch");
    AnswerWithLogin(m_dialogs, "anna", "geh:eim"); // not asked for: one dialog per transfer
    CInternetClient client;
    CString text;
    EXPECT_FALSE(client.GetText(CString(m_server.Url("/secret")), text));
    // The status is that of the second answer: the wrong login was sent and refused, and this ends
    // the transfer without another dialog.
    EXPECT_EQ(client.m_nLastStatus, 401);
    EXPECT_EQ(m_dialogs.Count(), 1);
    const std::vector<QByteArray> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].contains("Authorization: Basic YW5uYTpmYWxzY2g=\r\n"));

    // The next transfer is a session of its own: it asks again and takes the right login.
    EXPECT_TRUE(client.GetText(CString(m_server.Url("/secret")), text));
    // The second script, left over from the first transfer, has answered this dialog.
    EXPECT_EQ(m_dialogs.Count(), 2);
}

TEST_F(CInternetClientLoginTest, AServerThatOffersNoBasicLoginGetsNoDialog)
{
    RequestServer digest([](const QByteArray&) {
        return LocalHttpServer::Answer(401, "", "WWW-Authenticate: Digest realm=\"x\", nonce=\"1\"\r\n");
    });
    // A ready answer is scripted all the same, so that a dialog shown by mistake would be answered
    // and counted instead of the test depending on a missing script.
    AnswerWithLogin(m_dialogs, "anna", "geh:eim");
    CMySession session;
    BYTE* block = nullptr;
    DWORD length = 0, read = 0;
    EXPECT_EQ(HttpGet(&session, CString(digest.Url("/secret")), &block, &length, &read), 1);
    EXPECT_EQ(m_dialogs.Count(), 0);
    // Without a login to add there is nothing to retry, so the server sees a single request.
    EXPECT_EQ(digest.Requests().size(), 1u);
}

TEST_F(CInternetClientLoginTest, TheDialogNamesTheRealmOfTheBasicChallenge)
{
    struct Case {
        QByteArray headers;
        const char* realm; // null: no dialog
    };
    // The cases cover a scheme in lower case with an unquoted realm, escaped quotes and a comma
    // inside the realm, Basic as the second challenge of one header, Basic in a second header
    // after another parameter, and a scheme that merely starts with the word Basic.
    const std::vector<Case> cases = {
        {"WWW-Authenticate: basic realm=Downloads\r\n", "Downloads"},
        {"WWW-Authenticate: Basic realm=\"say \\\"hi\\\", then go\"\r\n", "say \"hi\", then go"},
        {"WWW-Authenticate: Digest realm=\"digest\", nonce=\"1\", Basic realm=\"plain\"\r\n", "plain"},
        {"WWW-Authenticate: Bearer\r\nWWW-Authenticate: Basic charset=\"UTF-8\", realm=\"zweite\"\r\n", "zweite"},
        {"WWW-Authenticate: Basicish realm=\"no\"\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.constData());
        RequestServer server([&](const QByteArray&) { return LocalHttpServer::Answer(401, "", c.headers); });
        // A separate interceptor for each case, so that Count starts at zero and no unused script
        // carries over from the last case, where no dialog appears.
        zumo::DialogInterceptor dialogs;
        dialogs.Script(IDD_INTERNET_CREDENTIALS).Press(IDCANCEL);
        CMySession session;
        BYTE* block = nullptr;
        DWORD length = 0, read = 0;
        EXPECT_EQ(HttpGet(&session, CString(server.Url("/")), &block, &length, &read), 1);
        // Stops here on a wrong count, since Last below needs a recorded dialog.
        ASSERT_EQ(dialogs.Count(), c.realm ? 1 : 0);
        if (c.realm) {
            const QString text = dialogs.Last().values.at(IDC_INTERNET_CREDENTIALS_TEXT).toQString();
            EXPECT_TRUE(text.contains(QString("\"%1\"").arg(QString::fromUtf8(c.realm)))) << text.toStdString();
        }
    }
}

// The chain is the same in both rounds: 401, the request with the login, 302, then the target,
// which must be asked without the login.
TEST_F(CInternetClientLoginTest, TheLoginNeverFollowsARedirect)
{
    RequestServer other([](const QByteArray&) { return LocalHttpServer::Answer(200, "anderswo"); });
    // another server, and the same server over plain http: only the address the login was given for
    // gets it
    for (const bool sameServer : {false, true}) {
        SCOPED_TRACE(sameServer ? "same server" : "other server");
        // The handler needs the address of the very server it is built into. The pointer is set
        // right after construction and read when a request arrives, which is later.
        const RequestServer* self = nullptr;
        // The path /elsewhere is tested first and answers without a login. Were it behind the
        // login check, the redirected request would get a 401 and not the page.
        RequestServer first([&](const QByteArray& request) {
            if (request.startsWith("GET /elsewhere "))
                return LocalHttpServer::Answer(200, "hier");
            if (!request.contains(kGoodLogin))
                return LocalHttpServer::Answer(401, "", kChallenge);
            const QString to = sameServer ? self->Url("/elsewhere") : other.Url("/page");
            return LocalHttpServer::Answer(302, "", "Location: " + to.toUtf8() + "\r\n");
        });
        self = &first;
        AnswerWithLogin(m_dialogs, "anna", "geh:eim");
        CInternetClient client;
        CString text;
        EXPECT_TRUE(client.GetText(CString(first.Url("/secret")), text));
        EXPECT_EQ(text.toQString(), sameServer ? "hier" : "anderswo");
        // The last request at the server that was the target of the redirect is the one that must
        // be free of the login.
        const QByteArray last = (sameServer ? first : other).Requests().back();
        EXPECT_TRUE(last.startsWith(sameServer ? "GET /elsewhere " : "GET /page ")) << last.constData();
        EXPECT_FALSE(last.contains("Authorization:")) << last.constData();
    }
}

// Counts the commands sent to the window; a download reports its end this way.
class CommandWindow : public CWnd {
public:
    int commands = 0;
    BOOL OnCommand(WPARAM, LPARAM) override
    {
        ++commands;
        return TRUE;
    }
};

// The download worker asks through the user-interface thread, which runs its events meanwhile.
TEST_F(CInternetClientLoginTest, ADownloadAsksOnTheUserInterfaceThread)
{
    CommandWindow window;
    ASSERT_TRUE(window.CreateEx(0, CString(), "Downloads", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CInternetClient client;
    // The flag marks the session as the client's own, so the test does not delete it.
    client.m_pSession = new CMySession;
    client.m_bOwnSession = true;
    // The count is taken before the start, so a command that arrives early is not missed. The wait
    // runs events on this thread, without which the worker's question would not be answered; it
    // gives up after 10 seconds. A failed assertion leaves the lambda, not the whole test.
    const auto download = [&](const char* file) {
        const int before = window.commands;
        ASSERT_TRUE(client.DownloadToFile(CString(m_server.Url("/secret")), P(file), window.GetSafeHwnd(), 312));
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return window.commands > before; }, 10000));
    };

    m_dialogs.Script(IDD_INTERNET_CREDENTIALS).Press(IDCANCEL);
    download("cancelled.bin");
    // The same result 1 that HttpGet gives for a cancelled dialog.
    EXPECT_EQ(client.m_ThreadParameter.m_nResult, 1);
    EXPECT_FALSE(QFile::exists(Q("cancelled.bin")));

    AnswerWithLogin(m_dialogs, "anna", "geh:eim");
    download("page.bin");
    EXPECT_EQ(client.m_ThreadParameter.m_nResult, 0);
    EXPECT_EQ(Read("page.bin"), "geheime Seite");
    // The folder was empty after the cancelled download and now holds one file, so neither
    // transfer has left a partial file behind.
    EXPECT_EQ(QDir(Q("")).entryList(QDir::Files), QStringList{"page.bin"});
    EXPECT_EQ(m_dialogs.Count(), 2);
}

} // namespace
