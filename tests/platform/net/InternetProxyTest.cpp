// Reading the proxy variables of the environment.
#include "platform/net/InternetProxy.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <vector>

using zumo::net::BypassesProxy;
using zumo::net::ParseProxyValue;
using zumo::net::PreconfiguredProxy;
using Kind = zumo::net::ProxyChoice::Kind;

TEST(InternetProxy, ProxyValuesGiveKindHostPortAndLogin)
{
    struct Case {
        const char* value;
        Kind kind;
        const char* host;
        quint16 port;
        const char* user;
        const char* password;
    };
    const std::vector<Case> cases = {
        {"http://proxy.example:3128/", Kind::Http, "proxy.example", 3128, "", ""},
        {"proxy.example", Kind::Http, "proxy.example", 1080, "", ""},
        {"HTTP://anna:p%40ss%3Aw@10.0.0.1:8080", Kind::Http, "10.0.0.1", 8080, "anna", "p@ss:w"},
        {"socks5h://[::1]:9050", Kind::Socks5, "::1", 9050, "", ""},
        {"socks5://gate", Kind::Socks5, "gate", 1080, "", ""},
        {"https://proxy.example:443", Kind::Unsupported, "proxy.example", 443, "", ""},
        {"socks4://gate:1080", Kind::Unsupported, "gate", 1080, "", ""},
        {"http://", Kind::Unsupported, "", 1080, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const zumo::net::ProxyChoice choice = ParseProxyValue(c.value);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.host, c.host);
        EXPECT_EQ(choice.port, c.port);
        EXPECT_EQ(choice.user, c.user);
        EXPECT_EQ(choice.password, c.password);
    }
}

TEST(InternetProxy, NoProxyMatchesNamesBelowEntriesAndWholeAddresses)
{
    struct Case {
        const char* list;
        const char* host;
        quint16 port;
        bool direct;
    };
    const std::vector<Case> cases = {
        {"example.org", "example.org", 80, true},
        {"example.org", "www.EXAMPLE.org", 80, true},
        {".example.org", "www.example.org", 80, true},
        {"*.example.org", "www.example.org", 80, true},
        {"example.org", "badexample.org", 80, false},
        {"example.org", "example.org.evil", 80, false},
        {"localhost, 127.0.0.1  intranet", "127.0.0.1", 8080, true},
        {"localhost,127.0.0.1", "127.0.0.10", 80, false},
        {"0.1", "127.0.0.1", 80, false}, // an address matches only whole
        {"example.org:8080", "example.org", 8080, true},
        {"example.org:8080", "example.org", 80, false},
        {"[::1]", "::1", 80, true},
        {"*", "anything", 80, true},
        {"", "example.org", 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.host);
        EXPECT_EQ(BypassesProxy(c.list, c.host, c.port), c.direct);
    }
}

TEST(InternetProxy, EachSchemeReadsItsOwnVariables)
{
    zumo::test::ScopedEnv http("http_proxy", "http://plain:1");
    zumo::test::ScopedEnv https("HTTPS_PROXY", "http://secure:2");
    zumo::test::ScopedEnv none("no_proxy", "direct.example");
    EXPECT_EQ(PreconfiguredProxy("a.example", 80, false).host, "plain");
    EXPECT_EQ(PreconfiguredProxy("a.example", 443, true).host, "secure");
    EXPECT_EQ(PreconfiguredProxy("direct.example", 80, false).kind, Kind::Direct);
    EXPECT_EQ(PreconfiguredProxy("www.direct.example", 443, true).kind, Kind::Direct);
    {
        zumo::test::ScopedEnv all("all_proxy", "socks5://any:3");
        zumo::test::ScopedEnv upper("HTTP_PROXY", "http://ignored:4");
        zumo::test::ScopedEnv cleared("http_proxy", "");
        // Only the lower-case http_proxy names a proxy for http.
        EXPECT_EQ(PreconfiguredProxy("a.example", 80, false).host, "any");
    }
}
