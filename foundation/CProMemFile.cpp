#include "CProMemFile.h"

#include "Record.h"

#include <QString>
#include <QStringView>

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
    if (text.IsEmpty())
        return false;
    m_text = "\r\n" + text + "\r\n";
    m_loaded = true;
    return true;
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
