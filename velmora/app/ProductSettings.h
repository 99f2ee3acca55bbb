// The product's fixed addresses: its web sites by language and the update server. They are passed
// unchanged to the tool programs (" /SERVER=", " /WEBURL=", " /DOWNLOADURL=").
#pragma once

#include "platform/core/CString.h"

inline CString ProductWebSite(bool german)
{
    return german ? CString(u"https://www.zumo-vandora.de") : CString(u"https://www.zumo-vandora.com");
}
