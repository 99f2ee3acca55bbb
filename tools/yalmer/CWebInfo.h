// CWebInfo: the software-information page "swinfo.htm" of the information server: its newest
// version, up to ten message entries (a picture with a link) and the saved copy for the authoring
// program.
//
// Page format: each value stands between "<NAME>" and "</NAME>" (the first of each, trimmed, exact
// letter case). SW is the software's short name, VERSION the newest version, KEYS the entry names
// separated by "|" (blanks removed; at most ten non-empty names), FOLDER the software's folder; each
// name in KEYS tags "picture|link|title|fourth".
//
// Rules callers rely on:
// - Folder address = server "/" lower-cased SW "-" FOLDER; message folder = folder address
//   "/message"; both stay empty without FOLDER. A picture lies in the message folder; a link that
//   begins with "http" stands as it is, any other is the folder address "/" link.
// - FetchInfo succeeds when the page was fetched, whatever it holds.
// - SelectEntry gives the index of the first entry of that key (exact case) that has a picture and
//   a link and whose picture downloads, else -1.
// - SaveInfo writes the whole page as a scrambled text file (foundation/TextFiles.h).
#pragma once

#include "tools/yalmer/CMyMemFile.h"

#include "tools/shared/CInternetClient.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <array>

struct MessageEntry {
    CString m_strKey;
    CString m_strValue;
    CString m_strPicture;
    CString m_strLink;
    CString m_strTitle;
    CString m_strFourth;
    CMyMemFile m_memFile;

    void Clear();
};

class CWebInfo : public CObject {
public:
    static constexpr int kEntryCount = 10;

    // Empties the page and the entries, then keeps the server address and the language.
    void SetServer(const CString& server, const CString& language);
    bool FetchInfo();
    void Parse();
    int SelectEntry(const CString& key);
    bool DownloadPicture(const CString& picture, CMyMemFile& file);
    // Link, title, fourth field and the picture of the entry; false for an index outside 0 to 9.
    bool GetEntry(int index, CString& link, CString& title, CString& fourth, const CMyMemFile** file) const;
    bool SaveInfo(const CString& path) const;

    // The page text as the authoring program gets it (for tests and Parse).
    void SetPage(const CString& page) { m_strPage = page; }
    const CString& GetPage() const { return m_strPage; }
    const MessageEntry& Entry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

    CString m_strVersion;
    CString m_strKeys;
    CString m_strFolderUrl;
    CString m_strMessageUrl;
    CInternetClient m_client;
    CString m_strServer;
    CString m_strLanguage;

private:
    CString m_strPage;
    std::array<MessageEntry, kEntryCount> m_entries;
};
