// Key and value texts in insertion order, searched from the start; owns its pairs.
#pragma once

#include "foundation/CHashPair.h"
#include "platform/core/Collections.h"

class CHashMap : public CObject {
public:
    CHashMap() = default;
    CHashMap(const CHashMap&) = delete;
    CHashMap& operator=(const CHashMap&) = delete;
    ~CHashMap() override;

    // Appends a pair; an existing pair of the same key is kept and found first.
    void Add(const CString& key, const CString& value);
    // The first pair whose key equals the text exactly, or null.
    CHashPair* FindPair(const CString& key) const;
    bool Lookup(const CString& key, CString& value) const;
    void RemoveAll();
    int GetCount() const { return m_array.GetSize(); }

private:
    CObArray m_array;
};
