/*
 * Carries out one HTTP GET over a blocking Qt socket and turns socket errors into
 * CInternetException numbers. SendRequest drives the work: it drops the former answer, lets
 * Private::Connect pick the proxy and open a plain or TLS socket, writes the request and has
 * ReadHeaders split what arrives into header text and first body bytes. The queries and Read build
 * on that result, so they report no answer until a SendRequest has succeeded. After a 401 the
 * caller reads the challenge, sets credentials and sends again; the login also enters the state
 * shared with the session's other requests.
 */
#include "CHttpFile.h"

#include "InternetProxy.h"
#include "InternetSessionState.h"

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr int kConnectTimeoutMs = 60000;
constexpr int kReceiveTimeoutMs = 30000;
// An answer whose headers do not end within this many bytes is not taken.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

int TimeoutMs(int fallback)
{
    // atoi gives 0 for text that is no number, so "abc", "0" and "-5" all keep the fallback, while
    // "200" replaces it.
    if (const char* text = std::getenv("ZUMO_HTTP_TIMEOUT_MS")) {
        const int value = std::atoi(text);
        if (value > 0)
            return value;
    }
    return fallback;
}

DWORD ErrorOf(const QAbstractSocket& socket)
{
    // Errors without a case of their own become CONNECTION_RESET; Connect relies on that default
    // to recognise an unnamed TLS failure.
    switch (socket.error()) {
    case QAbstractSocket::HostNotFoundError:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::SocketAccessError: // also a proxy that refuses the tunnel
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return ERROR_INTERNET_TIMEOUT;
    case QAbstractSocket::RemoteHostClosedError:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default:
        return ERROR_INTERNET_CONNECTION_RESET;
    }
}

bool IsHeaderLine(const QByteArray& line)
{
    // Position 0 is refused as well as -1, because a line such as ": x" has no name.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    // The cast keeps bytes from 0x80 up from counting as negative, so they pass. A stray CR is
    // refused here, which stops one header from turning into two.
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

QByteArray HeaderName(const QByteArray& line)
{
    // Needs a line with a colon: without one, left(-1) would return the whole line as the name.
    // Callers test IsHeaderLine first.
    return line.left(line.indexOf(':')).trimmed().toLower();
}

QByteArray BasicLogin(const QString& user, const QString& password)
{
    // The pair is encoded as UTF-8 before Base64: user "a" with password "b" gives "Basic YTpi".
    return "Basic " + (user + ":" + password).toUtf8().toBase64();
}

QNetworkProxy SocketProxy(const zumo::net::ProxyChoice& proxy)
{
    // Every kind but Socks5 becomes an HTTP proxy here, so Connect sorts out Direct and
    // Unsupported before calling.
    const auto type =
        proxy.kind == zumo::net::ProxyChoice::Kind::Socks5 ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy;
    return QNetworkProxy(type, proxy.host, proxy.port, proxy.user, proxy.password);
}

} // namespace

// The first group of fields describes the request and outlives Close, so the same request can be
// sent again; the group from socket on belongs to one answer and is reset by Close.
struct CHttpFile::Private {
    std::shared_ptr<zumo::net::InternetSessionState> session;
    QString server;
    INTERNET_PORT port = 0;
    bool secure = false;
    QByteArray object;
    // Checked lines without their CR LF; SendRequest adds the line ends.
    QList<QByteArray> headers;
    std::optional<zumo::net::InternetCredentials> login; // given for this request
    // Chosen anew by each Connect; SendRequest reads it afterwards to pick the form of the request
    // line.
    zumo::net::ProxyChoice proxy;

    std::unique_ptr<QTcpSocket> socket;
    // Set last in ReadHeaders, once the status line has been accepted; the queries and Read test
    // it first.
    bool answered = false;
    DWORD status = 0;
    QByteArray rawHeaders;
    // Body bytes that arrived together with the headers; Read must hand them out before it turns
    // to the socket.
    QByteArray pending;

    zumo::net::InternetOrigin Origin() const;
    // The login this request sends: its own, else over TLS the one its session holds for the server.
    const zumo::net::InternetCredentials* Login() const;
    void Connect();
    void ReadHeaders();
    // Waits for more bytes; false once the server has closed the connection.
    bool WaitForBytes();
};

zumo::net::InternetOrigin CHttpFile::Private::Origin() const
{
    // The login map compares hosts case-sensitively, so lower case makes "Example.org" and
    // "example.org" the same key.
    return {secure, server.toLower(), port};
}

void CHttpFile::Private::Connect()
{
    using Kind = zumo::net::ProxyChoice::Kind;
    proxy = session->accessType == INTERNET_OPEN_TYPE_PRECONFIG ? zumo::net::PreconfiguredProxy(server, port, secure)
                                                                : zumo::net::ProxyChoice();
    if (proxy.kind == Kind::Unsupported)
        throw CInternetException(ERROR_INTERNET_INVALID_PROXY_REQUEST);
    if (secure) {
        // The socket stays in this local pointer until the handshake is done, so a failure leaves
        // no half-open socket in the request.
        auto tls = std::make_unique<QSslSocket>();
        // Through an HTTP proxy the socket asks for a CONNECT tunnel.
        tls->setProxy(proxy.kind == Kind::Direct ? QNetworkProxy(QNetworkProxy::NoProxy) : SocketProxy(proxy));
        tls->connectToHostEncrypted(server, port);
        if (!tls->waitForEncrypted(TimeoutMs(kConnectTimeoutMs))) {
            const DWORD error = ErrorOf(*tls);
            // A certificate that does not verify ends the handshake.
            throw CInternetException(error == ERROR_INTERNET_CONNECTION_RESET ? ERROR_INTERNET_SECURITY_CHANNEL_ERROR
                                                                              : error);
        }
        socket = std::move(tls);
        return;
    }
    socket = std::make_unique<QTcpSocket>();
    // A plain request through an HTTP proxy connects to the proxy as if it were the server, with
    // Qt's own proxy support off, since SendRequest writes the full address itself. NoProxy also
    // overrides an application-wide Qt proxy.
    if (proxy.kind == Kind::Socks5) {
        socket->setProxy(SocketProxy(proxy));
    } else {
        socket->setProxy(QNetworkProxy::NoProxy);
    }
    if (proxy.kind == Kind::Http)
        socket->connectToHost(proxy.host, proxy.port);
    else
        socket->connectToHost(server, port);
    if (!socket->waitForConnected(TimeoutMs(kConnectTimeoutMs)))
        throw CInternetException(ErrorOf(*socket));
}

bool CHttpFile::Private::WaitForBytes()
{
    // Buffered bytes are checked before the state, because data received before the server closed
    // can still be read afterwards.
    if (socket->bytesAvailable() > 0)
        return true;
    if (socket->state() != QAbstractSocket::ConnectedState)
        return false;
    if (socket->waitForReadyRead(TimeoutMs(kReceiveTimeoutMs)))
        return true;
    // The server closing during the wait is the normal end of an answer, not an error; any other
    // failure, a time-out included, is raised.
    if (socket->error() == QAbstractSocket::RemoteHostClosedError)
        return false;
    throw CInternetException(ErrorOf(*socket));
}

void CHttpFile::Private::ReadHeaders()
{
    QByteArray received;
    qsizetype end = -1;
    while ((end = received.indexOf("\r\n\r\n")) < 0) {
        // A connection that closes before the blank line counts as an invalid answer, as do
        // headers that grow past the limit.
        if (received.size() > kMaxHeaderBytes || !WaitForBytes())
            throw CInternetException(ERROR_HTTP_INVALID_SERVER_RESPONSE);
        received += socket->readAll();
    }
    // The blank line stays with the headers. For "HTTP/1.1 200 OK", CR LF CR LF, "abc", end is 15:
    // rawHeaders takes 19 bytes and pending gets "abc".
    rawHeaders = received.left(end + 4);
    pending = received.mid(end + 4);
    // "HTTP/1.x NNN reason"
    const QByteArray statusLine = rawHeaders.left(rawHeaders.indexOf("\r\n"));
    const QList<QByteArray> parts = statusLine.split(' ');
    bool ok = false;
    // "HTTP/1.1 200 OK" splits into three parts and parts[1] gives 200; a missing or non-numeric
    // code leaves ok false and is refused below.
    const int code = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    if (!statusLine.startsWith("HTTP/") || !ok || code < 100 || code > 999)
        throw CInternetException(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    status = static_cast<DWORD>(code);
    answered = true;
}

const zumo::net::InternetCredentials* CHttpFile::Private::Login() const
{
    // The pointer leads into this request or into the session's map, so use it before either login
    // changes.
    if (login)
        return &*login;
    if (!secure)
        return nullptr;
    const auto known = session->logins.find(Origin());
    return known == session->logins.end() ? nullptr : &known->second;
}

CHttpFile::CHttpFile(std::shared_ptr<zumo::net::InternetSessionState> session, const CString& server,
                     INTERNET_PORT port, bool secure, const CString& object)
    : d(std::make_unique<Private>())
{
    // Sharing the state lets this request outlive the session object that made it.
    d->session = std::move(session);
    d->server = server.toQString();
    d->port = port;
    d->secure = secure;
    d->object = object.toQString().toUtf8();
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares that type.
CHttpFile::~CHttpFile() = default;

BOOL CHttpFile::AddRequestHeaders(const CString& headers, DWORD)
{
    BOOL added = FALSE;
    // Splitting at LF and then dropping one trailing CR accepts both CR LF and bare LF between
    // lines.
    for (const QByteArray& raw : headers.toQString().toLatin1().split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (!IsHeaderLine(line))
            continue;
        const QByteArray name = HeaderName(line);
        // SendRequest writes these headers itself, so a caller's copy would send them twice or
        // replace the login logic. They are refused even when SendRequest has no value for them.
        bool known = name == "host" || name == "connection" || name == "user-agent" || name == "authorization" ||
                     name == "proxy-authorization";
        // Lines added earlier in this same call count too: "A: 1" followed by "a: 2" keeps only
        // the first.
        for (const QByteArray& existing : d->headers)
            known = known || HeaderName(existing) == name;
        if (!known) {
            d->headers.append(line);
            added = TRUE;
        }
    }
    return added;
}

BOOL CHttpFile::SendRequest()
{
    Close();
    // A space or line break in the object would end the address early or start a new header line,
    // so it is refused before any connection is made.
    for (char c : d->object)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            throw CInternetException(ERROR_INTERNET_INVALID_URL);
    d->Connect();
    QByteArray host = d->server.toUtf8();
    // The colons of an IPv6 address would be mistaken for a port: "::1" on port 8080 becomes
    // "[::1]:8080".
    if (host.contains(':'))
        host = "[" + host + "]";
    if (d->port != (d->secure ? 443 : 80))
        host += ":" + QByteArray::number(d->port);
    const bool viaHttpProxy = !d->secure && d->proxy.kind == zumo::net::ProxyChoice::Kind::Http;
    const QByteArray target = viaHttpProxy ? "http://" + host + d->object : d->object;
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (!d->session->agent.isEmpty())
        request += "User-Agent: " + d->session->agent + "\r\n";
    // Read finds the end of the body by the connection closing, so the server must be asked to
    // close it.
    request += "Connection: close\r\n";
    // For a tunnel or SOCKS 5 the proxy login was handed to Qt in SocketProxy instead and must not
    // go to the server.
    if (viaHttpProxy && !d->proxy.user.isEmpty())
        request += "Proxy-Authorization: " + BasicLogin(d->proxy.user, d->proxy.password) + "\r\n";
    if (const zumo::net::InternetCredentials* login = d->Login())
        request += "Authorization: " + BasicLogin(login->user, login->password) + "\r\n";
    for (const QByteArray& line : d->headers)
        request += line + "\r\n";
    request += "\r\n";
    // write just queues the bytes; the loop below pushes them out before the wait for an answer
    // begins.
    d->socket->write(request);
    while (d->socket->bytesToWrite() > 0)
        if (!d->socket->waitForBytesWritten(TimeoutMs(kReceiveTimeoutMs)))
            throw CInternetException(ErrorOf(*d->socket));
    d->ReadHeaders();
    return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& status) const
{
    status = d->status;
    return d->answered ? TRUE : FALSE;
}

BOOL CHttpFile::QueryInfo(DWORD infoLevel, CString& text) const
{
    if (!d->answered || infoLevel != HTTP_QUERY_RAW_HEADERS_CRLF)
        return FALSE;
    text = CString(QString::fromLatin1(d->rawHeaders));
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD infoLevel, DWORD& value) const
{
    if (!d->answered)
        return FALSE;
    // The status code comes as a number with or without the number flag; the length below needs
    // the flag.
    if (infoLevel == HTTP_QUERY_STATUS_CODE || infoLevel == (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER))
        return QueryInfoStatusCode(value);
    if (infoLevel != (HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER))
        return FALSE;
    for (const QByteArray& line : d->rawHeaders.split('\n')) {
        // Splitting at LF leaves a CR at the end of the line, which IsHeaderLine would refuse,
        // hence the trim.
        if (!IsHeaderLine(line.trimmed()) || HeaderName(line) != "content-length")
            continue;
        const QByteArray number = line.mid(line.indexOf(':') + 1).trimmed();
        bool ok = false;
        const qulonglong length = number.toULongLong(&ok);
        // toULongLong takes a leading plus sign, which a length may not have. The first
        // Content-Length line decides, and value stays untouched on FALSE.
        if (!ok || number.startsWith('+') || length > 0xFFFFFFFFull)
            return FALSE;
        value = static_cast<DWORD>(length);
        return TRUE;
    }
    return FALSE;
}

UINT CHttpFile::Read(void* buffer, UINT count)
{
    if (!d->answered || count == 0)
        return 0;
    // Returns what is pending without topping it up from the socket, so fewer than count bytes
    // does not mean the end; call again until 0.
    if (!d->pending.isEmpty()) {
        const UINT n = static_cast<UINT>(std::min<qsizetype>(count, d->pending.size()));
        std::memcpy(buffer, d->pending.constData(), n);
        d->pending.remove(0, n);
        return n;
    }
    if (!d->socket || !d->WaitForBytes())
        return 0;
    const qint64 n = d->socket->read(static_cast<char*>(buffer), count);
    if (n < 0)
        throw CInternetException(ERROR_INTERNET_CONNECTION_RESET);
    return static_cast<UINT>(n);
}

HttpAuthChallenge CHttpFile::QueryAuthChallenge() const
{
    HttpAuthChallenge challenge;
    challenge.secure = d->secure;
    // Server and secure are filled in for any answer, so a caller can name the server even when
    // basic is false.
    challenge.server =
        CString(d->port == (d->secure ? 443 : 80) ? d->server : d->server + ":" + QString::number(d->port));
    if (!d->answered || d->status != HTTP_STATUS_DENIED)
        return challenge;
    // A challenge starts with its scheme, at the start of the value or after a comma; its realm is
    // the first realm parameter after it.
    static const QRegularExpression basic(R"re((?:^|,)\s*Basic(?:\s+|,|$)(.*))re",
                                          QRegularExpression::CaseInsensitiveOption);
    // Group 1 is a quoted realm, group 2 a bare word.
    static const QRegularExpression realm(R"re(\brealm\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^\s,]*)))re",
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& raw : d->rawHeaders.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!IsHeaderLine(line) || HeaderName(line) != "www-authenticate")
            continue;
        const QString value = QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
        const QRegularExpressionMatch found = basic.match(value);
        if (!found.hasMatch())
            continue;
        challenge.basic = true;
        // Searching just the text after "Basic" skips another scheme's realm: Digest realm="x",
        // Basic realm="y" gives y.
        const QRegularExpressionMatch name = realm.match(found.captured(1));
        if (name.hasMatch()) {
            // A group that took no part is null, while an empty quoted realm is empty but not
            // null, so isNull tells them apart.
            QString text = name.captured(1).isNull() ? name.captured(2) : name.captured(1);
            static const QRegularExpression escaped(R"(\\(.))");
            // Removes the backslash from each escaped character, so a\"b becomes a"b.
            text.replace(escaped, "\\1");
            challenge.realm = CString(text);
        }
        break;
    }
    return challenge;
}

void CHttpFile::SetCredentials(const CString& user, const CString& password)
{
    d->login = zumo::net::InternetCredentials{user.toQString(), password.toQString()};
    // Replaces any earlier login for this origin. It is stored for plain http too, but Login looks
    // it up just for TLS requests.
    d->session->logins[d->Origin()] = *d->login;
}

void CHttpFile::Close()
{
    if (d->socket) {
        // abort drops the connection at once, without waiting for unsent data.
        d->socket->abort();
        d->socket.reset();
    }
    d->answered = false;
    d->status = 0;
    d->rawHeaders.clear();
    d->pending.clear();
}
