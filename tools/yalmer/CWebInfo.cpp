/*
 * Fetches the information page, splits it into message entries and downloads an entry's picture on
 * demand. SetServer comes first, since it clears the old entries and gives the address that
 * FetchInfo needs; FetchInfo stores the page text and Parse cuts it into entries. SelectEntry then
 * loads one picture into its entry, GetEntry hands out the texts with a pointer to that picture,
 * and SaveInfo writes the page text as it was received.
 */
#include "tools/yalmer/CWebInfo.h"

#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"

#include <memory>

void MessageEntry::Clear()
{
    m_strKey.Empty();
    m_strValue.Empty();
    m_strPicture.Empty();
    m_strLink.Empty();
    m_strTitle.Empty();
    m_strFourth.Empty();
    m_memFile.SetData(nullptr, 0);
}

void CWebInfo::SetServer(const CString& server, const CString& language)
{
    m_strPage.Empty();
    for (MessageEntry& entry : m_entries)
        entry.Clear();
    m_strServer = server;
    m_strLanguage = language;
}

bool CWebInfo::FetchInfo()
{
    if (m_strServer.IsEmpty())
        return false;
    if (!m_client.GetText(m_strServer + "/swinfo.htm", m_strPage))
        return false;
    Parse();
    return true;
}

void CWebInfo::Parse()
{
    if (m_strPage.IsEmpty())
        return;
    CString sw;
    GetTagText(m_strPage, CString(u"SW"), sw);
    sw.MakeLower();
    const CString prefix = sw + "-";
    GetTagText(m_strPage, CString(u"VERSION"), m_strVersion);
    GetTagText(m_strPage, CString(u"KEYS"), m_strKeys);
    m_strKeys.Remove(u' ');
    CString folder;
    GetTagText(m_strPage, CString(u"FOLDER"), folder);
    if (!folder.IsEmpty()) {
        m_strFolderUrl = m_strServer + "/" + prefix + folder;
        m_strMessageUrl = m_strFolderUrl + "/message";
    }

    // Works on a copy, because splitting uses the list up while m_strKeys must stay whole. Empty
    // names take no slot: "A||B" fills entries 0 and 1.
    CString keys = m_strKeys;
    std::size_t filled = 0;
    while (!keys.IsEmpty() && filled < m_entries.size()) {
        CString name;
        SplitAtSeparator(name, keys, CString(u"|"));
        if (name.IsEmpty())
            continue;
        MessageEntry& entry = m_entries[filled++];
        entry.Clear();
        entry.m_strKey = name;
        GetTagText(m_strPage, name, entry.m_strValue);
        // A name without a tag of its own keeps its slot with only the key set, so SelectEntry
        // finds it but answers -1.
        if (entry.m_strValue.IsEmpty())
            continue;
        CString rest = entry.m_strValue;
        for (CString* field : {&entry.m_strPicture, &entry.m_strLink, &entry.m_strTitle, &entry.m_strFourth}) {
            SplitAtSeparator(*field, rest, CString(u"|"));
            field->Trim();
        }
        if (!entry.m_strLink.IsEmpty() && entry.m_strLink.Left(4) != "http")
            entry.m_strLink = m_strFolderUrl + "/" + entry.m_strLink;
    }
}

int CWebInfo::SelectEntry(const CString& key)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        MessageEntry& entry = m_entries[i];
        if (entry.m_strKey != key)
            continue;
        // The first entry with the key decides; a later duplicate is not tried when this one is
        // incomplete.
        if (entry.m_strLink.IsEmpty() || entry.m_strPicture.IsEmpty())
            return -1;
        return DownloadPicture(entry.m_strPicture, entry.m_memFile) ? static_cast<int>(i) : -1;
    }
    return -1;
}

bool CWebInfo::DownloadPicture(const CString& picture, CMyMemFile& file)
{
    BYTE* bytes = nullptr;
    DWORD size = 0;
    const bool ok = m_client.GetBytes(m_strMessageUrl + "/" + picture, bytes, size);
    // Takes ownership before the result is checked, so the bytes are freed on success and on
    // failure alike.
    const std::unique_ptr<BYTE[]> received(bytes);
    if (ok)
        file.SetData(received.get(), size);
    return ok;
}

// The pointer given in `file` leads into this object's own entry: the caller must not free it, and
// its content changes with the next SetServer, Parse or download. On false the outputs stay
// untouched.
bool CWebInfo::GetEntry(int index, CString& link, CString& title, CString& fourth, const CMyMemFile** file) const
{
    if (index < 0 || index >= kEntryCount)
        return false;
    const MessageEntry& entry = m_entries[static_cast<std::size_t>(index)];
    link = entry.m_strLink;
    title = entry.m_strTitle;
    fourth = entry.m_strFourth;
    if (file)
        *file = &entry.m_memFile;
    return true;
}

bool CWebInfo::SaveInfo(const CString& path) const
{
    return WriteScrambledTextFile(path, m_strPage);
}
