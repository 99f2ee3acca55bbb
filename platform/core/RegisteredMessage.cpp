/*
 * Turns a message name into a number by hashing its case-folded form, then walks a process-wide
 * table from there until it meets the same name or a free number. One mutex guards the table for
 * both directions. The reverse look-up returns the folded name, not the caller's spelling.
 */
#include "RegisteredMessage.h"

#include "PathRules.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_mutex;
std::map<UINT, CString>& Names()
{
    static std::map<UINT, CString> names;
    return names;
}

// FNV-1a over the case-folded UTF-16 code units.
UINT NumberOf(const CString& folded)
{
    std::uint32_t hash = 2166136261u;
    for (QChar c : folded.toQString()) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    // The range holds 0x4000 numbers, so a hash of 20000 leaves 3616 and gives 0xCE20.
    const UINT range = zumo::bus::kLastRegisteredMessage - zumo::bus::kFirstRegisteredMessage + 1;
    return zumo::bus::kFirstRegisteredMessage + hash % range;
}

} // namespace

UINT RegisterWindowMessageW(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    const CString folded = zumo::path::FoldCase(name);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& names = Names();
    UINT number = NumberOf(folded);
    for (UINT tries = 0; tries <= zumo::bus::kLastRegisteredMessage - zumo::bus::kFirstRegisteredMessage; ++tries) {
        auto found = names.find(number);
        if (found == names.end()) {
            names.emplace(number, folded);
            return number;
        }
        if (found->second == folded)
            return number;
        // Wrapping after 0xFFFF lets the loop visit every number once, wherever it starts.
        number = number == zumo::bus::kLastRegisteredMessage ? zumo::bus::kFirstRegisteredMessage : number + 1;
    }
    return 0; // every number is taken
}

namespace zumo::bus {

CString RegisteredMessageName(UINT message)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto found = Names().find(message);
    return found == Names().end() ? CString() : found->second;
}

} // namespace zumo::bus
