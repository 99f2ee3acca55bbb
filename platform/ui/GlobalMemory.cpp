/*
 * Provides global memory handles through a table of heap blocks, keyed by each block's own
 * address. The public functions take the one mutex before they touch the table and look the handle
 * up there, so an unknown one is refused without being dereferenced. The lock count only shapes
 * what unlocking returns; it does not hold up freeing.
 */
#include "GlobalMemory.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

std::mutex g_mutex;
// Live blocks by handle; the handle is the block's own address.
std::map<const void*, std::unique_ptr<Block>> g_blocks;

// The caller must hold g_mutex, and keep it while it uses the result.
Block* Find(HGLOBAL memory)
{
    const auto it = g_blocks.find(memory);
    return it == g_blocks.end() ? nullptr : it->second.get();
}

} // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, std::size_t bytes)
{
    std::unique_ptr<Block> block;
    try {
        block = std::make_unique<Block>();
        block->bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    // Read before the move below, which empties the pointer.
    HGLOBAL handle = block.get();
    g_blocks.emplace(handle, std::move(block));
    return handle;
}

LPVOID GlobalLock(HGLOBAL memory)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Block* block = Find(memory);
    if (!block)
        return nullptr;
    ++block->locks;
    // A block of no bytes still gives a pointer that names it.
    return block->bytes.empty() ? static_cast<LPVOID>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Block* block = Find(memory);
    if (!block || block->locks == 0)
        return FALSE;
    // After two locks the first unlock goes from 2 to 1 and gives TRUE; the second reaches 0 and
    // gives FALSE, which here means unlocked, not failed.
    return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!memory)
        return nullptr;
    return g_blocks.erase(memory) ? nullptr : memory;
}

std::size_t GlobalSize(HGLOBAL memory)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Block* block = Find(memory);
    return block ? block->bytes.size() : 0;
}

namespace zumo::detail {

bool FindGlobalBlock(const void* handleOrData, const unsigned char** data, std::size_t* size)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const Block* found = nullptr;
    // A handle is found by key; otherwise the start of each block's bytes is compared, so a
    // pointer into the middle of a block finds nothing.
    if (const auto it = g_blocks.find(handleOrData); it != g_blocks.end())
        found = it->second.get();
    else
        for (const auto& [handle, block] : g_blocks)
            if (!block->bytes.empty() && block->bytes.data() == handleOrData) {
                found = block.get();
                break;
            }
    if (!found)
        return false;
    *data = found->bytes.data();
    *size = found->bytes.size();
    return true;
}

} // namespace zumo::detail
