#include "CProMemFile.h"

#include "Record.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

// The value of "\nkey=" in a section's text, up to its own line end (CR or LF, whichever comes first).
bool FindKeyIn(QStringView sectionText, const CString& key, CString& value)
{
    value.Empty();
    const QString search = QLatin1Char('\n') + key.toQString() + QLatin1Char('=');
    const qsizetype at = sectionText.indexOf(search);
    if (at < 0)
        return false;
    const qsizetype start = at + search.size();
    qsizetype end = start;
    while (end < sectionText.size() && sectionText[end] != QLatin1Char('\r') && sectionText[end] != QLatin1Char('\n'))
        ++end;
    value = CString(sectionText.mid(start, end - start).toString());
    return !value.IsEmpty();
}

} // namespace

bool CProMemFile::SetText(const CString& text)
{
    m_loaded = false;
    m_text.Empty();
    m_sections.clear();
    if (text.IsEmpty())
        return false;
    m_text = "\r\n" + text + "\r\n";
    IndexSections();
    m_loaded = true;
    return true;
}

void CProMemFile::IndexSections()
{
    const QString& text = m_text.toQString();
    const QLatin1String opening("\n[");
    std::vector<qsizetype> starts;
    for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at + 1))
        starts.push_back(at);
    for (const qsizetype at : starts) {
        qsizetype close = at + 2;
        while (close < text.size() && text[close] != QLatin1Char(']') && text[close] != QLatin1Char('\r') &&
               text[close] != QLatin1Char('\n'))
            ++close;
        if (close >= text.size() || text[close] != QLatin1Char(']'))
            continue;
        const QString name = text.mid(at + 2, close - at - 2);
        if (m_sections.contains(name))
            continue;
        // A section ends at the first "\n[" after its first character, as FindSectionIn reads it.
        const qsizetype begin = close + 1;
        const auto next = std::upper_bound(starts.begin(), starts.end(), begin);
        m_sections.insert(name, SectionSpan{begin, next == starts.end() ? text.size() : *next});
    }
}

int CProMemFile::GetString(CString& out, const CString& defaultValue, const CString& section, const CString& key) const
{
    QStringView sectionText;
    CString value;
    if (FindSectionIn(section, sectionText) && FindKeyIn(sectionText, key, value))
        out = value;
    else
        out = defaultValue;
    return out.GetLength();
}

int CProMemFile::GetInt(const CString& section, const CString& key, int defaultValue) const
{
    CString value;
    GetString(value, CString(), section, key);
    return value.IsEmpty() ? defaultValue : ParseLeadingInt(value);
}

bool CProMemFile::FindSection(CString& sectionText, const CString& section) const
{
    QStringView view;
    const bool found = FindSectionIn(section, view);
    sectionText = CString(view.toString());
    return found;
}

bool CProMemFile::FindKey(const CString& sectionText, const CString& key, CString& value) const
{
    return FindKeyIn(QStringView(sectionText.toQString()), key, value);
}

bool CProMemFile::FindSectionIn(const CString& section, QStringView& sectionText) const
{
    sectionText = QStringView();
    const QString& text = m_text.toQString();
    const QString& name = section.toQString();
    if (!name.contains(QLatin1Char(']')) && !name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n'))) {
        const auto found = m_sections.constFind(name);
        if (found == m_sections.constEnd())
            return false;
        sectionText = QStringView(text).mid(found->begin, found->end - found->begin);
        return !sectionText.isEmpty();
    }
    // Names the index cannot hold are looked for in the text.
    const QString header = QLatin1String("\n[") + section.toQString() + QLatin1Char(']');
    const qsizetype at = text.indexOf(header);
    if (at < 0)
        return false;
    sectionText = QStringView(text).mid(at + header.size());
    const qsizetype next = sectionText.indexOf(QLatin1String("\n["), 1);
    if (next >= 0)
        sectionText = sectionText.left(next);
    return !sectionText.isEmpty();
}
