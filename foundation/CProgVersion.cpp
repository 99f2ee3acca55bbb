/*
 * Fills in a module's version details through two independent reads, each starting from the
 * module's own path. One loads the version block and cuts the first three numbers out of the file
 * version text; the other takes a date from the status of the module's folder. Both return early
 * on failure and leave the fields they would have set as they were.
 */
#include "CProgVersion.h"

#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/FileSystem.h"
#include "platform/core/VersionInfo.h"

#include <QByteArray>
#include <QDateTime>

namespace {

CString QueryString(const QByteArray& block, const CString& key)
{
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.constData(), key, &value, &length) || length == 0)
        return CString();
    // The value pointer leads into the block, so the block must stay alive until the text has been
    // taken.
    return CString(static_cast<const char16_t*>(value));
}

// The number before the next "." (which must not be the first character), taken off the text with it.
std::int32_t TakeVersionNumber(CString& text)
{
    const int dot = text.Find(u'.');
    if (dot < 1)
        return 0;
    const std::int32_t number = ParseLeadingInt(text.Left(dot));
    text = text.Mid(dot + 1);
    return number;
}

} // namespace

CProgVersion::CProgVersion(const CString& stringTable) : m_strStringTable(stringTable) {}

void CProgVersion::ReadVersionResource(HINSTANCE module)
{
    CString path;
    GetModuleFileNameW(module, path);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0)
        return;
    QByteArray block(qsizetype(size), '\0');
    if (!GetFileVersionInfoW(path, handle, size, block.data()))
        return;

    GetFolderPart(path, m_strProgFolder);
    const CString table = "\\StringFileInfo\\" + m_strStringTable + "\\";
    m_strFileVersion = QueryString(block, table + "FILEVERSION");
    m_strCopyright = QueryString(block, table + "LegalCopyright");

    CString text = m_strFileVersion;
    m_nMajor = TakeVersionNumber(text);
    m_nMinor = TakeVersionNumber(text);
    m_nRelease = TakeVersionNumber(text);
    m_strVersion.Format("%02d%02d%02d", m_nMajor, m_nMinor, m_nRelease);
}

void CProgVersion::ReadFileDate(HINSTANCE module)
{
    CString path;
    GetModuleFileNameW(module, path);
    CString folder;
    GetFolderPart(path, folder);
    zumo::fs::FileInfo info;
    if (folder.IsEmpty() || !zumo::fs::Stat(folder, info))
        return;
    m_tFolderCreated = info.created;
    // The conversion gives local time, so the day can differ from the UTC day; 7 March 2024
    // becomes "240307".
    const QDate date = QDateTime::fromSecsSinceEpoch(info.created).date();
    m_strDate.Format("%02i%02i%02i", date.year() - 2000, date.month(), date.day());
}
