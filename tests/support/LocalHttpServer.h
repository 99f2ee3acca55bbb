// A small HTTP server on 127.0.0.1 (an ephemeral port) running on its own thread, so that blocking
// clients can be tested from the test's thread. Each connection gets the answer the handler gives
// for the request's first line.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zumo::test {

struct HttpReply {
    QByteArray bytes;  // written as they stand
    bool hang = false; // then keep the connection open without a word until the server stops
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const QByteArray& requestLine)>;
    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();

    QString Url(const QString& path) const;
    // Every request received so far, headers included.
    std::vector<QByteArray> Requests() const;

    // An answer with a status, a body and its Content-Length.
    static HttpReply Answer(int status, const QByteArray& body, const QByteArray& extraHeaders = QByteArray());

private:
    void Run();

    Handler m_handler;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_port{0};
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_requests;
    std::thread m_thread;
};

} // namespace zumo::test
