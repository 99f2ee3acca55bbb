/*
 * Checks an address with QUrl and splits it into the parts a CHttpFile request is made from.
 */
#include "InternetUrl.h"

#include <QUrl>

BOOL AfxParseURL(const CString& url, DWORD& serviceType, CString& server, CString& object, INTERNET_PORT& port)
{
    // Cleared first, so each FALSE return leaves an unknown service, empty texts and port 0.
    serviceType = AFX_INET_SERVICE_UNK;
    server = CString();
    object = CString();
    port = 0;
    const QString& text = url.toQString();
    for (QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f)
            return FALSE;
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return FALSE;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == "http")
        serviceType = AFX_INET_SERVICE_HTTP;
    else if (scheme == "https")
        serviceType = AFX_INET_SERVICE_HTTPS;
    else
        return FALSE;
    server = CString(parsed.host());
    // The encoded form keeps "%20" as it is; decoding it would put a space into the object, which
    // SendRequest refuses.
    QString path = parsed.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = "/";
    if (parsed.hasQuery())
        path += "?" + parsed.query(QUrl::FullyEncoded);
    object = CString(path);
    port = static_cast<INTERNET_PORT>(parsed.port(serviceType == AFX_INET_SERVICE_HTTPS ? 443 : 80));
    return TRUE;
}
