// Texts that cross between the copy tool's threads are copied with storage of their own, so that no
// text's shared storage is ever released by one thread while another uses it: the values a worker is
// started with, the lists it fills and what their readers get are such copies. Nothing else is shared.
#pragma once

#include "platform/core/CString.h"

#include <vector>

namespace jostal {

inline CString OwnCopy(const CString& text)
{
    return text.IsEmpty() ? CString() : CString(text.GetString(), text.GetLength());
}

inline std::vector<CString> OwnCopies(const std::vector<CString>& texts)
{
    std::vector<CString> copies;
    copies.reserve(texts.size());
    for (const CString& text : texts)
        copies.push_back(OwnCopy(text));
    return copies;
}

} // namespace jostal
