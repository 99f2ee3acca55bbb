// CMemProfile: the help configuration, an INI-like text parsed in memory.
//
// Text format: lines separated by "\n", each trimmed of white space before it is examined; all text
// before the first "[" is ignored. A line beginning with "[" names the section (up to its first
// "]", which is added when missing); a line holding "=" after its first character is a key line
// (key before the first "=", value after it, neither trimmed further); every other line is ignored.
// Section and key names match in any letter case; values keep theirs. Key lines before the first
// section line belong to the section "-". When a key occurs twice in a section, the first wins.
#pragma once

#include "CTextList.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CMemProfile : public CObject {
    DECLARE_DYNAMIC(CMemProfile)

public:
    static constexpr int MAX_VALUE_LENGTH = 4096;

    // Replaces the entries by those of the text.
    void Parse(const CString& text);
    // The value of the key (cut to MAX_VALUE_LENGTH characters); the default when the key is
    // missing or its value empty. The result is the value's length.
    int GetString(const CString& key, const CString& section, const CString& defaultValue, CString& value);
    // The key of section WINDOW as a leading decimal number (no digits give 0); the default when its
    // value is missing or empty.
    int GetWindowInt(const CString& key, int defaultValue);

    // One line per key line, "[SECTION]KEY=value" with section and key upper-cased.
    CTextList& GetEntries() { return m_entries; }

private:
    CTextList m_rawLines;
    CTextList m_entries;
};
