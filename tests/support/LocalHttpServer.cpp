/*
 * Serves one connection at a time with blocking socket calls, on a thread that the constructor
 * starts and the destructor joins. Run reads a request up to the blank line that ends its headers,
 * records it, and writes the reply the handler gives. The stop flag and the port are atomics
 * shared between the two threads, while the request list is shared under the mutex.
 */
#include "support/LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <memory>

namespace zumo::test {

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler))
{
    m_thread = std::thread([this] { Run(); });
    // Holds the caller until Run stores a port, so Url can be used at once; a failed listen stores
    // -1, which ends this wait too.
    while (m_port.load() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag also ends the wait of a hanging reply, without which the join would not return.
    m_stop = true;
    m_thread.join();
}

QString LocalHttpServer::Url(const QString& path) const
{
    return QString("http://127.0.0.1:%1%2").arg(m_port.load()).arg(path);
}

std::vector<QByteArray> LocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

HttpReply LocalHttpServer::Answer(int status, const QByteArray& body, const QByteArray& extraHeaders)
{
    return {"HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\n" + extraHeaders + "\r\n" + body,
            false};
}

void LocalHttpServer::Run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        m_port = -1;
        return;
    }
    m_port = server.serverPort();
    while (!m_stop) {
        if (!server.waitForNewConnection(50))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray request;
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(2000))
            request += socket->readAll();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the reply goes out, so a client that has its answer finds its
            // request in Requests.
            m_requests.push_back(request);
        }
        const HttpReply reply = m_handler(request.left(request.indexOf("\r\n")));
        socket->write(reply.bytes);
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(2000)) {
        }
        while (reply.hang && !m_stop)
            socket->waitForReadyRead(50);
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
    }
}

} // namespace zumo::test
