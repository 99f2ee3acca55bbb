/*
 * Flattens the configuration into lines that carry their section, so that a lookup is a plain
 * prefix search from the top of the list; Parse has to run before the getters can find anything.
 */
#include "CMemProfile.h"

#include "foundation/Record.h"

IMPLEMENT_DYNAMIC(CMemProfile, CObject)

void CMemProfile::Parse(const CString& text)
{
    m_rawLines.RemoveAll();
    m_entries.RemoveAll();
    const int first = text.Find(u'[');
    if (first < 0)
        return;
    m_rawLines.Split(text.Mid(first), "\n");

    CString section("[-]");
    CString line;
    m_rawLines.Rewind();
    while (m_rawLines.GetNextLine(line)) {
        line.Trim();
        if (line.IsEmpty())
            continue;
        if (line[0] == u'[') {
            int close = line.Find(u']');
            if (close < 0) {
                // Example: "[abc" becomes "[abc]" and close becomes 4, so Left(5) takes the whole
                // name.
                line += u']';
                close = line.GetLength() - 1;
            }
            section = line.Left(close + 1);
            section.MakeUpper();
            continue;
        }
        const int equals = line.Find(u'=');
        if (equals > 0) {
            CString key = line.Left(equals);
            key.MakeUpper();
            // Example: "Left=20" under "[Window]" is stored as "[WINDOW]LEFT=20".
            m_entries.AddLine(section + key + "=" + line.Mid(equals + 1));
        }
    }
}

// The search stops at the first match, so an empty first entry gives the default even if a later
// duplicate has a value. The default is not cut to the maximum length.
int CMemProfile::GetString(const CString& key, const CString& section, const CString& defaultValue, CString& value)
{
    CString pattern = "[" + section + "]" + key + "=";
    pattern.MakeUpper();
    value.Empty();
    CString entry;
    m_entries.Rewind();
    while (m_entries.GetNextLine(entry)) {
        if (entry.Left(pattern.GetLength()) == pattern) {
            // The value follows the pattern: a section name may itself hold "=".
            value = entry.Mid(pattern.GetLength());
            if (value.GetLength() > MAX_VALUE_LENGTH)
                value.Truncate(MAX_VALUE_LENGTH);
            break;
        }
    }
    if (value.IsEmpty())
        value = defaultValue;
    return value.GetLength();
}

int CMemProfile::GetWindowInt(const CString& key, int defaultValue)
{
    CString value;
    // The empty default makes a missing and an empty value look alike; a stored "0" still counts
    // as a value.
    GetString(key, "WINDOW", CString(), value);
    return value.IsEmpty() ? defaultValue : ParseLeadingInt(value);
}
