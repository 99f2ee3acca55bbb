// The product's addresses that the help, update and support commands use: the web sites, the update
// server and the support mail address. The program carries fixed defaults; tests pass their own.
#pragma once

#include "platform/core/CString.h"

struct ProductSettings {
    // Base address of the web links for any user interface but German, and the update's WEBURL.
    CString webSiteEnglish;
    // Base address of the web links for a German user interface.
    CString webSiteGerman;
    // Base of the update's DOWNLOADURL; it must be an https address.
    CString updateServer;
    CString supportAddress;
};

// The program's own values.
const ProductSettings& DefaultProductSettings();
