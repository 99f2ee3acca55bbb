#include "DropFiles.h"

#include "CWnd.h"
#include "GlobalMemory.h"

#include <cstring>

namespace {

// The block's layout: a header of five 32-bit values (offset of the names, drop point x and y, a
// non-client flag, a wide-names flag), then every name in UTF-16 ending in 0, then one more 0.
constexpr std::size_t kHeaderBytes = 20;

} // namespace

namespace zumo::detail {

HGLOBAL MakeFileDrop(const std::vector<CString>& files, POINT point)
{
    std::size_t units = 1;
    for (const CString& file : files)
        units += static_cast<std::size_t>(file.GetLength()) + 1;
    HGLOBAL block = GlobalAlloc(GHND, kHeaderBytes + units * sizeof(char16_t));
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    if (!bytes)
        return nullptr;
    const std::int32_t header[5] = {static_cast<std::int32_t>(kHeaderBytes), point.x, point.y, 0, 1};
    std::memcpy(bytes, header, sizeof header);
    unsigned char* at = bytes + kHeaderBytes;
    for (const CString& file : files) {
        const std::size_t size = static_cast<std::size_t>(file.GetLength()) * sizeof(char16_t);
        std::memcpy(at, file.GetString(), size);
        at += size + sizeof(char16_t); // the block is cleared: the 0 is there
    }
    GlobalUnlock(block);
    return block;
}

std::vector<CString> FileDropFiles(const void* handleOrData)
{
    std::vector<CString> files;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!handleOrData || !FindGlobalBlock(handleOrData, &data, &size) || size < kHeaderBytes)
        return files;
    std::int32_t header[5];
    std::memcpy(header, data, sizeof header);
    const auto offset = static_cast<std::uint32_t>(header[0]);
    if (header[4] == 0 || offset < kHeaderBytes || offset > size)
        return files;
    // Names up to the empty one; a name without its 0 at the block's end is not taken.
    const std::size_t count = (size - offset) / sizeof(char16_t);
    std::vector<char16_t> units(count);
    std::memcpy(units.data(), data + offset, count * sizeof(char16_t));
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (units[i] != 0)
            continue;
        if (i == start)
            break;
        files.emplace_back(QString::fromUtf16(units.data() + start, static_cast<qsizetype>(i - start)));
        start = i + 1;
    }
    return files;
}

} // namespace zumo::detail

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size)
{
    const std::vector<CString> files = zumo::detail::FileDropFiles(drop);
    if (index == 0xFFFFFFFF)
        return static_cast<UINT>(files.size());
    if (index >= files.size())
        return 0;
    const CString& file = files[index];
    const auto length = static_cast<UINT>(file.GetLength());
    if (!buffer)
        return length;
    if (size == 0)
        return 0;
    const UINT copied = std::min(length, size - 1);
    std::memcpy(buffer, file.GetString(), copied * sizeof(char16_t));
    buffer[copied] = 0;
    return copied;
}

void DragFinish(HDROP drop)
{
    GlobalFree(drop);
}

void DragAcceptFiles(HWND window, BOOL accept)
{
    if (CWnd* wnd = CWnd::FromHandle(window))
        wnd->DragAcceptFiles(accept);
}
