// One key and value text of a CHashMap.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CHashPair : public CObject {
public:
    CHashPair(const CString& key, const CString& value) : m_strKey(key), m_strValue(value) {}

    const CString& GetKey() const { return m_strKey; }
    const CString& GetValue() const { return m_strValue; }

private:
    CString m_strKey;
    CString m_strValue;
};
