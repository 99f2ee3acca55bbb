/*
 * Serves version queries in three steps: the size, a copy into the caller's buffer, then lookups
 * inside that copy. The first two each read the program file again and share no state; the lookup
 * needs only the block.
 */
#include "VersionInfo.h"

#include <cstring>

namespace {

// The file's well-formed version block, or an empty array.
QByteArray VersionBlockOf(const CString& file)
{
    zumo::ResourceTable table;
    if (!zumo::ReadProgramResources(file, table))
        return {};
    const zumo::ResourceEntry* entry = table.FindAnyLanguage(RT_VERSION, VS_VERSION_INFO);
    if (!entry || zumo::VersionBlockLength(entry->data.constData(), entry->data.size()) == 0)
        return {};
    return entry->data;
}

} // namespace

DWORD GetFileVersionInfoSizeW(const CString& file, DWORD* handle)
{
    if (handle)
        *handle = 0;
    return static_cast<DWORD>(VersionBlockOf(file).size());
}

BOOL GetFileVersionInfoW(const CString& file, DWORD, DWORD length, LPVOID data)
{
    const QByteArray block = VersionBlockOf(file);
    // The size is checked again here, as the file may have changed since the caller asked for it.
    if (block.isEmpty() || !data || length < DWORD(block.size()))
        return FALSE;
    std::memcpy(data, block.constData(), std::size_t(block.size()));
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, const CString& subBlock, LPVOID* buffer, UINT* length)
{
    zumo::VersionBlockValue value;
    if (!zumo::QueryVersionBlock(static_cast<const char*>(block), subBlock.toQString(), value))
        return FALSE;
    // The pointer leads into the caller's block, or to a static empty text, so the block must
    // outlive its use.
    if (buffer)
        *buffer = const_cast<char*>(value.data);
    if (length)
        *length = value.length;
    return TRUE;
}
