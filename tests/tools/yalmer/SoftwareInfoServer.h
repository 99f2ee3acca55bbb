// An information server for the web message tool's tests: "swinfo.htm" with three message entries
// under the folder "vandora-Menu-Maker", the picture of two of them, and a page that is not there.
#pragma once

#include "support/LocalHttpServer.h"

#include "support/TestSupport.h"

#include <QByteArray>

#include <memory>

namespace yalmer::test {

inline constexpr int kPictureWidth = 120;
inline constexpr int kPictureHeight = 80;

inline QByteArray SoftwareInfoPage()
{
    return "<HTML><SW>VANDORA</SW>\r\n<VERSION> 20501 </VERSION>\r\n"
           "<KEYS> UPGRADE | UPDATE|MESSAGE |BROKEN</KEYS>\r\n<FOLDER>Menu-Maker</FOLDER>\r\n"
           "<UPGRADE>gone.png|https://shop.example/upgrade|Upgrade|</UPGRADE>\r\n"
           "<UPDATE>update.png|news.htm|News of the update|4th</UPDATE>\r\n"
           "<MESSAGE>message.png|http-run.sh|A message|</MESSAGE>\r\n"
           "<BROKEN>broken.png|http://127.0.0.1/broken|Broken|</BROKEN></HTML>\r\n";
}

// Serves the page at /swinfo.htm (404 for every other path outside the message folder).
inline std::unique_ptr<zumo::test::LocalHttpServer> StartSoftwareInfoServer(QByteArray page = SoftwareInfoPage())
{
    const QByteArray picture =
        zumo::test::Encoded(zumo::test::Canvas(kPictureWidth, kPictureHeight, qRgb(20, 120, 200)), "PNG");
    return std::make_unique<zumo::test::LocalHttpServer>([page, picture](const QByteArray& line) {
        using zumo::test::LocalHttpServer;
        const QByteArray path = line.split(' ').value(1);
        if (path == "/swinfo.htm")
            return LocalHttpServer::Answer(200, page);
        if (path == "/vandora-Menu-Maker/message/update.png" || path == "/vandora-Menu-Maker/message/message.png")
            return LocalHttpServer::Answer(200, picture);
        if (path == "/vandora-Menu-Maker/message/broken.png")
            return LocalHttpServer::Answer(200, "not a picture");
        return LocalHttpServer::Answer(404, "not here");
    });
}

} // namespace yalmer::test
