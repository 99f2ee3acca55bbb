// CZUMOStringArray: an array of owned texts with a read index, used by the contents tree.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <vector>

class CZUMOStringArray : public CObject {
    DECLARE_DYNAMIC(CZUMOStringArray)

public:
    // Appends a copy at the end.
    void Add(const CString& text) { m_texts.push_back(text); }
    // Empties the array and sets the read index to 0.
    void RemoveAll();

    int GetSize() const { return static_cast<int>(m_texts.size()); }
    // The text at an index; an index outside the array gives the empty text.
    CString GetAt(int index) const;

    int GetReadIndex() const { return m_readIndex; }
    void SetReadIndex(int index) { m_readIndex = index; }

private:
    std::vector<CString> m_texts;
    int m_readIndex = 0;
};
