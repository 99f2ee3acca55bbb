/*
 * Keeps a choice both as an index and as a name over one comma-separated list. Parse fills the
 * list and the default; SetName and SetIndex then change index and name together. Lookups rely on
 * a comma after the last name too.
 */
#include "OptionList.h"

// "ON,OFF,|OFF" gives the list "ON,OFF,", the default "OFF", index 1 and, from two commas less
// one, the highest index 1.
void OptionList::Parse(const CString& text)
{
    const int mark = text.Find(CString(",|"));
    if (mark < 0)
        return;
    m_names = text.Left(mark + 1);
    m_defaultName = text.Mid(mark + 2);
    m_name = m_defaultName;
    m_index = IndexOf(m_defaultName);
    m_defaultIndex = m_index;
    UpdateMaxIndex();
}

CString OptionList::GetName() const
{
    return GetNameAt(m_index);
}

CString OptionList::GetNameAt(int index) const
{
    if (index < 0)
        return m_defaultName;
    int start = 0;
    for (int i = 0;; ++i) {
        const int comma = m_names.Find(u',', start);
        if (comma < 0)
            return m_defaultName;
        if (i == index)
            return m_names.Mid(start, comma - start);
        start = comma + 1;
    }
}

int OptionList::IndexOf(const CString& name) const
{
    // The names are compared where they stand in the list, without a text made of each.
    const QStringView wanted(name.IsEmpty() ? m_defaultName.toQString() : name.toQString());
    const QStringView names(m_names.toQString());
    qsizetype start = 0;
    for (int i = 0;; ++i) {
        const qsizetype comma = names.indexOf(u',', start);
        if (comma < 0)
            return 0;
        if (names.sliced(start, comma - start) == wanted)
            return i;
        start = comma + 1;
    }
}

// For an unknown name the index becomes 0, so GetName returns the first name while GetCurrentName
// returns the given text.
void OptionList::SetName(const CString& name)
{
    m_index = IndexOf(name);
    m_name = name;
}

void OptionList::SetIndex(int index)
{
    m_index = index;
    m_name = GetNameAt(index);
}

bool OptionList::IsName(const CString& text) const
{
    return m_name == text;
}

void OptionList::UpdateMaxIndex()
{
    int commas = 0;
    for (int i = 0; i < m_names.GetLength(); ++i)
        if (m_names[i] == u',')
            ++commas;
    m_maxIndex = commas - 1;
}
