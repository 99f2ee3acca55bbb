// What the connections and requests of one CInternetSession share: the agent text, the access type
// and the credentials given for a server during the session. The credentials live in memory only,
// as long as the session or one of its requests does; nothing writes or logs them.
#pragma once

#include "platform/core/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <tuple>

namespace zumo::net {

// The server a login belongs to: scheme, host (lower case) and port.
struct InternetOrigin {
    bool secure = false;
    QString host;
    WORD port = 0;
    bool operator<(const InternetOrigin& other) const
    {
        return std::tie(secure, host, port) < std::tie(other.secure, other.host, other.port);
    }
};

struct InternetCredentials {
    QString user;
    QString password;
};

struct InternetSessionState {
    QByteArray agent;
    DWORD accessType = 0;
    std::map<InternetOrigin, InternetCredentials> logins;
};

} // namespace zumo::net
