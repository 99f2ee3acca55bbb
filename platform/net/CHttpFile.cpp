#include "CHttpFile.h"

#include <QByteArray>
#include <QList>
#include <QSslSocket>
#include <QTcpSocket>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kConnectTimeoutMs = 60000;
constexpr int kReceiveTimeoutMs = 30000;
// An answer whose headers do not end within this many bytes is not taken.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

int TimeoutMs(int fallback)
{
    if (const char* text = std::getenv("ZUMO_HTTP_TIMEOUT_MS")) {
        const int value = std::atoi(text);
        if (value > 0)
            return value;
    }
    return fallback;
}

DWORD ErrorOf(const QAbstractSocket& socket)
{
    switch (socket.error()) {
    case QAbstractSocket::HostNotFoundError:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case QAbstractSocket::ConnectionRefusedError:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case QAbstractSocket::SocketTimeoutError:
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
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

QByteArray HeaderName(const QByteArray& line)
{
    return line.left(line.indexOf(':')).trimmed().toLower();
}

} // namespace

struct CHttpFile::Private {
    QByteArray agent;
    QString server;
    INTERNET_PORT port = 0;
    bool secure = false;
    QByteArray object;
    QList<QByteArray> headers;

    std::unique_ptr<QTcpSocket> socket;
    bool answered = false;
    DWORD status = 0;
    QByteArray rawHeaders;
    QByteArray pending;

    void Connect();
    void ReadHeaders();
    // Waits for more bytes; false once the server has closed the connection.
    bool WaitForBytes();
};

void CHttpFile::Private::Connect()
{
    if (secure) {
        auto tls = std::make_unique<QSslSocket>();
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
    socket->connectToHost(server, port);
    if (!socket->waitForConnected(TimeoutMs(kConnectTimeoutMs)))
        throw CInternetException(ErrorOf(*socket));
}

bool CHttpFile::Private::WaitForBytes()
{
    if (socket->bytesAvailable() > 0)
        return true;
    if (socket->state() != QAbstractSocket::ConnectedState)
        return false;
    if (socket->waitForReadyRead(TimeoutMs(kReceiveTimeoutMs)))
        return true;
    if (socket->error() == QAbstractSocket::RemoteHostClosedError)
        return false;
    throw CInternetException(ErrorOf(*socket));
}

void CHttpFile::Private::ReadHeaders()
{
    QByteArray received;
    qsizetype end = -1;
    while ((end = received.indexOf("\r\n\r\n")) < 0) {
        if (received.size() > kMaxHeaderBytes || !WaitForBytes())
            throw CInternetException(ERROR_HTTP_INVALID_SERVER_RESPONSE);
        received += socket->readAll();
    }
    rawHeaders = received.left(end + 4);
    pending = received.mid(end + 4);
    // "HTTP/1.x NNN reason"
    const QByteArray statusLine = rawHeaders.left(rawHeaders.indexOf("\r\n"));
    const QList<QByteArray> parts = statusLine.split(' ');
    bool ok = false;
    const int code = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    if (!statusLine.startsWith("HTTP/") || !ok || code < 100 || code > 999)
        throw CInternetException(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    status = static_cast<DWORD>(code);
    answered = true;
}

CHttpFile::CHttpFile(const CString& agent, const CString& server, INTERNET_PORT port, bool secure,
                     const CString& object)
    : d(std::make_unique<Private>())
{
    d->agent = agent.toQString().toLatin1();
    d->server = server.toQString();
    d->port = port;
    d->secure = secure;
    d->object = object.toQString().toUtf8();
}

CHttpFile::~CHttpFile() = default;

BOOL CHttpFile::AddRequestHeaders(const CString& headers, DWORD)
{
    BOOL added = FALSE;
    for (const QByteArray& raw : headers.toQString().toLatin1().split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (!IsHeaderLine(line))
            continue;
        const QByteArray name = HeaderName(line);
        bool known = name == "host" || name == "connection" || name == "user-agent";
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
    for (char c : d->object)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            throw CInternetException(ERROR_INTERNET_INVALID_URL);
    d->Connect();
    QByteArray host = d->server.toUtf8();
    if (host.contains(':'))
        host = "[" + host + "]";
    if (d->port != (d->secure ? 443 : 80))
        host += ":" + QByteArray::number(d->port);
    QByteArray request = "GET " + d->object + " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (!d->agent.isEmpty())
        request += "User-Agent: " + d->agent + "\r\n";
    request += "Connection: close\r\n";
    for (const QByteArray& line : d->headers)
        request += line + "\r\n";
    request += "\r\n";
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
    if (infoLevel == HTTP_QUERY_STATUS_CODE || infoLevel == (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER))
        return QueryInfoStatusCode(value);
    if (infoLevel != (HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER))
        return FALSE;
    for (const QByteArray& line : d->rawHeaders.split('\n')) {
        if (!IsHeaderLine(line.trimmed()) || HeaderName(line) != "content-length")
            continue;
        const QByteArray number = line.mid(line.indexOf(':') + 1).trimmed();
        bool ok = false;
        const qulonglong length = number.toULongLong(&ok);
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

void CHttpFile::Close()
{
    if (d->socket) {
        d->socket->abort();
        d->socket.reset();
    }
    d->answered = false;
    d->status = 0;
    d->rawHeaders.clear();
    d->pending.clear();
}
