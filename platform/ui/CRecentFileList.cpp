/*
 * Keeps a bounded list of paths in memory, newest first, and exchanges it with one section of the
 * application profile. Add and Remove change only the copy in memory, so a change outlives the run
 * only after WriteList; ReadList discards what memory held. EntryName supplies the same entry
 * names to both directions.
 */
#include "CRecentFileList.h"

#include "CWinApp.h"

#include "platform/core/PathRules.h"

#include <algorithm>

CRecentFileList::CRecentFileList(UINT start, const CString& section, const CString& entryFormat, int size)
    : m_start(start), m_section(section), m_entryFormat(entryFormat), m_size(std::max(0, size))
{
}

CString CRecentFileList::operator[](int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[static_cast<std::size_t>(index)] : CString();
}

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty() || m_size == 0)
        return;
    // Erasing the old entry before inserting keeps the list free of duplicates and spares the
    // oldest entry: with A B C D in a list of four, adding C gives C A B D and nothing falls off.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const CString& entry) { return zumo::path::SamePath(entry, path); }),
                    m_entries.end());
    m_entries.insert(m_entries.begin(), path);
    if (GetCount() > m_size)
        m_entries.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_entries.erase(m_entries.begin() + index);
}

// Indexes count from 0 but names from 1, so index 0 with the format "File%d" gives "File1".
CString CRecentFileList::EntryName(int index) const
{
    return CString::Formatted(m_entryFormat, index + 1);
}

void CRecentFileList::ReadList()
{
    m_entries.clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Empty entries are skipped, so the list closes up: with File2 empty, File3 is read to index
    // 1.
    for (int i = 0; i < m_size; ++i) {
        const CString path = app->GetProfileString(m_section, EntryName(i));
        if (!path.IsEmpty())
            m_entries.push_back(path);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // The section is written afresh, so removed entries do not come back.
    app->WriteProfileString(m_section, nullptr, nullptr);
    for (int i = 0; i < GetCount(); ++i)
        app->WriteProfileString(m_section, EntryName(i), m_entries[static_cast<std::size_t>(i)]);
}

std::vector<CString> CRecentFileList::MenuTexts() const
{
    std::vector<CString> texts;
    for (int i = 0; i < GetCount(); ++i)
        texts.push_back(CString::Formatted(u"&%d ", i + 1) +
                        zumo::path::ToSlashes(m_entries[static_cast<std::size_t>(i)]));
    return texts;
}
