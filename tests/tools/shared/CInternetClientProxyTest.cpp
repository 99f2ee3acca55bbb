// Transfers through the proxy that the environment names.
#include "support/LocalHttpServer.h"
#include "support/ScopedEnv.h"

#include "platform/net/CInternetException.h"
#include "tools/shared/CInternetClient.h"

#include <gtest/gtest.h>

using zumo::test::LocalHttpServer;
using zumo::test::ScopedEnv;

namespace {

QString HostPort(const LocalHttpServer& server)
{
    return server.Url("").mid(QString("http://").size());
}

TEST(CInternetClientProxy, APlainRequestGoesToTheProxyWithTheWholeAddress)
{
    LocalHttpServer proxy([](const QByteArray&) { return LocalHttpServer::Answer(200, "vom Proxy"); });
    // The variable is set for the length of the test. The user and password in it must turn up in
    // the Proxy-Authorization header.
    ScopedEnv env("http_proxy", "http://gate:pass@" + HostPort(proxy));
    CInternetClient client;
    CString text;
    // The name need not resolve here: the proxy does that.
    ASSERT_TRUE(client.GetText("http://updates.invalid:8080/de/updateinfo.htm?x=1", text));
    EXPECT_EQ(text.toQString(), "vom Proxy");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    const QByteArray request = proxy.Requests()[0];
    // A proxy gets the whole address in the request line, where a server gets the path alone.
    EXPECT_TRUE(request.startsWith("GET http://updates.invalid:8080/de/updateinfo.htm?x=1 HTTP/1.1\r\n"))
        << request.constData();
    EXPECT_TRUE(request.contains("\r\nHost: updates.invalid:8080\r\n"));
    EXPECT_TRUE(request.contains("\r\nProxy-Authorization: Basic Z2F0ZTpwYXNz\r\n")); // gate:pass
}

TEST(CInternetClientProxy, NoProxyHostsAreReachedDirectly)
{
    LocalHttpServer proxy([](const QByteArray&) { return LocalHttpServer::Answer(200, "vom Proxy"); });
    // Both servers would answer with 200, so the differing bodies and the empty request list of
    // the proxy tell which way was taken.
    LocalHttpServer server([](const QByteArray&) { return LocalHttpServer::Answer(200, "direkt"); });
    ScopedEnv env("http_proxy", "http://" + HostPort(proxy));
    ScopedEnv bypass("no_proxy", "localhost,127.0.0.1");
    CInternetClient client;
    CString text;
    ASSERT_TRUE(client.GetText(CString(server.Url("/page")), text));
    EXPECT_EQ(text.toQString(), "direkt");
    EXPECT_TRUE(server.Requests().at(0).startsWith("GET /page HTTP/1.1\r\n"));
    EXPECT_TRUE(proxy.Requests().empty());
}

TEST(CInternetClientProxy, TlsGoesThroughATunnelAndAnUnsupportedProxyStopsTheRequest)
{
    // The proxy refuses the tunnel, so the test needs no TLS server behind it.
    LocalHttpServer proxy([](const QByteArray&) { return LocalHttpServer::Answer(403, "no tunnels"); });
    CMySession session;
    BYTE* block = nullptr;
    DWORD length = 0, read = 0;
    {
        // The inner blocks end the first setting before the second one is made.
        ScopedEnv env("https_proxy", "http://" + HostPort(proxy));
        EXPECT_EQ(HttpGet(&session, "https://updates.invalid/de/x", &block, &length, &read),
                  int(ERROR_INTERNET_CANNOT_CONNECT));
        ASSERT_EQ(proxy.Requests().size(), 1u);
        // The address names no port; the client adds 443, the default for https.
        EXPECT_TRUE(proxy.Requests()[0].startsWith("CONNECT updates.invalid:443 HTTP/1.1\r\n"))
            << proxy.Requests()[0].constData();
    }
    {
        ScopedEnv env("https_proxy", "https://" + HostPort(proxy));
        EXPECT_EQ(HttpGet(&session, "https://updates.invalid/de/x", &block, &length, &read),
                  int(ERROR_INTERNET_INVALID_PROXY_REQUEST));
        // Still the one request from the first block: a proxy address with https is turned down
        // before any contact.
        EXPECT_EQ(proxy.Requests().size(), 1u);
    }
    EXPECT_EQ(block, nullptr);
}

} // namespace
