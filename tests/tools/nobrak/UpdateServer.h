// A local update server for the update manager's tests: the update area "/up/en" serves
// "updateinfo.htm" and the files of "/up/en/download/", each as set by the test; anything else is
// a 404. Downloads may be held and let through one by one.
#pragma once

#include "support/LocalHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <map>
#include <mutex>

namespace nobrak::test {

class UpdateServer {
public:
    UpdateServer()
        : m_server([this](const QByteArray& line) {
              const QByteArray path = line.split(' ').value(1);
              std::unique_lock<std::mutex> lock(m_mutex);
              if (path.startsWith("/up/en/download/")) {
                  m_released.wait(lock, [this] { return !m_holding || m_permits > 0; });
                  --m_permits;
              }
              const auto found = m_files.find(path);
              return found == m_files.end() ? zumo::test::LocalHttpServer::Answer(404, "missing")
                                            : zumo::test::LocalHttpServer::Answer(200, found->second);
          })
    {
    }

    // The update area's address without its language suffix.
    QString Base() const { return m_server.Url("/up"); }
    void SetDescription(const QByteArray& page) { Set("/up/en/updateinfo.htm", page); }
    void SetDescription(const QByteArray& version, const QByteArray& files)
    {
        SetDescription("<HTML><BODY><INFO>\r\n<VERSION>" + version + "</VERSION><DATE>19.12.2026</DATE>\r\n<FILES>" +
                       files + "</FILES>\r\n</INFO></BODY></HTML>");
    }
    void SetFile(const QByteArray& name, const QByteArray& bytes) { Set("/up/en/download/" + name, bytes); }
    std::vector<QByteArray> Requests() const { return m_server.Requests(); }
    // From now on each download waits until Release lets it through.
    void HoldDownloads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_holding = true;
    }
    void Release(int downloads)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_permits += downloads;
        }
        m_released.notify_all();
    }
    // Lets every held download through, so the server can stop.
    ~UpdateServer() { Release(1000); }

private:
    void Set(const QByteArray& path, const QByteArray& bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[path] = bytes;
    }

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    int m_permits = 0;
    std::map<QByteArray, QByteArray> m_files;
    zumo::test::LocalHttpServer m_server; // last: it stops before the files go
};

} // namespace nobrak::test
