// CProMemFile: a profile text held in memory and read with the profile's lookups (names compared
// case-sensitively). The sections are indexed once when the text is set, so that looking up a section,
// present or not, does not scan the text.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <QHash>
#include <QString>
#include <QStringView>

class CProMemFile : public CObject {
public:
    // An empty text leaves the copy unloaded; otherwise "\r\n" + text + "\r\n" is kept.
    bool SetText(const CString& text);
    // The value, or the default when the section or key is missing or the value is empty.
    int GetString(CString& out, const CString& defaultValue, const CString& section, const CString& key) const;
    int GetInt(const CString& section, const CString& key, int defaultValue) const;
    // The text of a section: what follows "\n[section]" up to the next "\n[".
    bool FindSection(CString& sectionText, const CString& section) const;
    // The value of "\nkey=" in a section's text, up to its line end.
    bool FindKey(const CString& sectionText, const CString& key, CString& value) const;

    bool IsLoaded() const { return m_loaded; }
    bool IsMemoryMode() const { return m_memoryMode; }
    void SetMemoryMode(bool on) { m_memoryMode = on; }

private:
    // Where the text of a section lies in m_text: [begin, end).
    struct SectionSpan {
        qsizetype begin = 0;
        qsizetype end = 0;
    };

    bool FindSectionIn(const CString& section, QStringView& sectionText) const;
    // The first "\n[name]" of every name without "]" or a line break, found in one pass over the text.
    void IndexSections();

    bool m_loaded = false;
    CString m_text;
    QHash<QString, SectionSpan> m_sections;
    bool m_memoryMode = false;
};
