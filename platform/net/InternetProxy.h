// The proxy a request of the preconfigured internet access goes through, as a Linux desktop
// configures it.
//
// - The environment comes first, read as command-line HTTP tools read it: "http_proxy" (lower case
//   only) for http addresses, "https_proxy" or "HTTPS_PROXY" for https addresses, else "all_proxy" or
//   "ALL_PROXY". A value is "[scheme://][user[:password]@]host[:port]"; the scheme is "http" (also when
//   none is given), "socks5" or "socks5h"; the port defaults to 1080. Any other scheme is kept as
//   Unsupported, so a request refuses to go out instead of bypassing the proxy.
// - "no_proxy" or "NO_PROXY" lists, separated by commas or spaces, the hosts reached directly: "*" is
//   every host; a name matches itself and every name below it ("example.org" and ".example.org" both
//   match "www.example.org"); an address matches only itself; a ":port" suffix limits the entry to
//   that port. Names compare without regard to case.
// - When no proxy variable names a proxy for the address, the desktop's own settings answer (Qt's
//   system proxy factory); its first HTTP or SOCKS 5 proxy is taken, anything else is a direct
//   connection.
#pragma once

#include <QString>

namespace zumo::net {

struct ProxyChoice {
    enum class Kind { Direct, Http, Socks5, Unsupported };
    Kind kind = Kind::Direct;
    QString host;
    quint16 port = 0;
    QString user; // the proxy's own login, from the value; empty when none
    QString password;
};

// The proxy for a request to `host`:`port` (`secure` for https).
ProxyChoice PreconfiguredProxy(const QString& host, quint16 port, bool secure);

// One proxy value as above; Unsupported for another scheme or a value without a host.
ProxyChoice ParseProxyValue(const QString& value);
// Whether the no_proxy list sends `host`:`port` directly.
bool BypassesProxy(const QString& noProxy, const QString& host, quint16 port);

} // namespace zumo::net
