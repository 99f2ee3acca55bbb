/*
 * Decides how a request leaves the machine: directly, through a proxy, or not at all.
 * PreconfiguredProxy looks for a proxy variable first; if one is set, the bypass list is tested
 * and then the value is parsed, otherwise Qt's system settings answer. Nothing is cached, so the
 * environment is read anew for each call.
 */
#include "InternetProxy.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace zumo::net {

namespace {

QString Env(const char* name)
{
    return qEnvironmentVariable(name);
}

QString FirstSet(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // A variable holding just blanks counts as unset, so the next name gets its turn.
        const QString value = Env(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

// "host", "host:port", "[v6]" or "[v6]:port"; port 0 when none.
void SplitHostPort(const QString& text, QString& host, int& port)
{
    host = text;
    port = 0;
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        // "[::1]:8080" gives host "::1" and port 8080; the brackets are dropped.
        host = text.mid(1, close - 1);
        const QString rest = close < 0 ? QString() : text.mid(close + 1);
        if (rest.startsWith(':'))
            port = rest.mid(1).toInt();
        return;
    }
    // A bare IPv6 address has several colons and no port.
    if (text.count(':') == 1) {
        const qsizetype colon = text.indexOf(':');
        host = text.left(colon);
        // toInt gives 0 for text that is no number, which callers treat as no port given.
        port = text.mid(colon + 1).toInt();
    }
}

ProxyChoice FromSystem(const QString& host, quint16 port, bool secure)
{
    QUrl url;
    url.setScheme(secure ? "https" : "http");
    url.setHost(host);
    url.setPort(port);
    url.setPath("/");
    // Each path through the body returns, so the first entry decides; if it is neither HTTP nor
    // SOCKS 5, the connection is direct.
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        ProxyChoice choice;
        if (proxy.type() == QNetworkProxy::HttpProxy)
            choice.kind = ProxyChoice::Kind::Http;
        else if (proxy.type() == QNetworkProxy::Socks5Proxy)
            choice.kind = ProxyChoice::Kind::Socks5;
        else
            return ProxyChoice();
        choice.host = proxy.hostName();
        choice.port = proxy.port();
        choice.user = proxy.user();
        choice.password = proxy.password();
        return choice;
    }
    return ProxyChoice();
}

} // namespace

ProxyChoice ParseProxyValue(const QString& value)
{
    ProxyChoice choice;
    // Starting as Unsupported lets an empty host and an unknown scheme fall out as a refusal, not
    // as a direct connection.
    choice.kind = ProxyChoice::Kind::Unsupported;
    QString text = value.trimmed();
    QString scheme = "http";
    if (const qsizetype at = text.indexOf("://"); at >= 0) {
        scheme = text.left(at).toLower();
        text = text.mid(at + 3);
    }
    if (const qsizetype slash = text.indexOf('/'); slash >= 0)
        text = text.left(slash);
    // The last @ ends the login, so a password may contain one. Decoding follows the split:
    // "u:p%40x@proxy:3128" gives user u, password p@x, host proxy and port 3128.
    if (const qsizetype at = text.lastIndexOf('@'); at >= 0) {
        const QString login = text.left(at);
        text = text.mid(at + 1);
        const qsizetype colon = login.indexOf(':');
        choice.user = QUrl::fromPercentEncoding(login.left(colon).toUtf8());
        if (colon >= 0)
            choice.password = QUrl::fromPercentEncoding(login.mid(colon + 1).toUtf8());
    }
    int port = 0;
    SplitHostPort(text, choice.host, port);
    // A port outside 1 to 65535 is replaced as well, before the cast could cut it to another
    // number.
    choice.port = static_cast<quint16>(port > 0 && port <= 0xFFFF ? port : 1080);
    if (choice.host.isEmpty())
        return choice;
    if (scheme == "http")
        choice.kind = ProxyChoice::Kind::Http;
    else if (scheme == "socks5" || scheme == "socks5h")
        choice.kind = ProxyChoice::Kind::Socks5;
    return choice;
}

bool BypassesProxy(const QString& noProxy, const QString& host, quint16 port)
{
    const QString name = host.toLower();
    // Suffix matching is for names; without this test the entry "0.0.1" would match the address
    // 10.0.0.1.
    const bool isAddress = !QHostAddress(name).isNull();
    for (const QString& raw : noProxy.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts)) {
        if (raw == "*")
            return true;
        QString entry;
        int entryPort = 0;
        SplitHostPort(raw.toLower(), entry, entryPort);
        if (entryPort != 0 && entryPort != port)
            continue;
        // "*.example.org" loses its star here and its dot below, so it also matches example.org
        // itself.
        if (entry.startsWith("*."))
            entry = entry.mid(1);
        if (entry.startsWith('.'))
            entry = entry.mid(1);
        if (entry.isEmpty())
            continue;
        if (name == entry)
            return true;
        // The added dot keeps "badexample.org" from matching the entry "example.org".
        if (!isAddress && name.endsWith("." + entry))
            return true;
    }
    return false;
}

ProxyChoice PreconfiguredProxy(const QString& host, quint16 port, bool secure)
{
    const QString value = secure ? FirstSet({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
                                 : FirstSet({"http_proxy", "all_proxy", "ALL_PROXY"});
    if (value.isEmpty())
        return FromSystem(host, port, secure);
    if (BypassesProxy(FirstSet({"no_proxy", "NO_PROXY"}), host, port))
        return ProxyChoice();
    return ParseProxyValue(value);
}

} // namespace zumo::net
