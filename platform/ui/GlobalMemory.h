// Global memory blocks: the handles in which data travels to a drag or a drop.
//
// GlobalAlloc gives a handle to a block of the size (null when it cannot be had; GMEM_ZEROINIT
// clears it, other blocks are cleared too); GlobalLock gives the block's bytes, GlobalUnlock ends a
// lock, GlobalFree releases the block (null on success, else the handle) and GlobalSize gives its
// size. A handle that names no live block (freed, or never given) is refused: null, 0 or FALSE, never
// a crash. Locking a block does not pin it beyond GlobalFree: the bytes are gone when it is freed.
// The functions may be called from any thread.
#pragma once

#include "platform/core/Resource.h"
#include "platform/core/WinTypes.h"

#include <cstddef>

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);

namespace zumo::detail {

// Layer use: the block a handle or a pointer got from GlobalLock belongs to; its bytes and size. False
// when neither names a live block.
bool FindGlobalBlock(const void* handleOrData, const unsigned char** data, std::size_t* size);

} // namespace zumo::detail
