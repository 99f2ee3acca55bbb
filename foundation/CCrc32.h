// CCrc32: the standard CRC-32 (reflected polynomial 0xEDB88320) over the low bytes of a text.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <cstddef>

class CCrc32 : public CObject {
public:
    // The table is filled at once.
    CCrc32() { BuildTable(); }

    void BuildTable();
    // CRC-32 of the low 8 bits of the first `count` code units of the text (count is clamped to
    // the text's length). For texts below U+0100 this is the CRC-32 of their Latin-1 bytes.
    DWORD CalcStringCrc(int count, const CString& text) const;

    // The same CRC taken piece by piece: a register starts at kStart, Update feeds it the low bytes
    // of `count` code units, and Finish of the register after the last piece is CalcStringCrc of
    // all pieces joined.
    static constexpr DWORD kStart = 0xFFFFFFFFu;
    DWORD Update(DWORD reg, const char16_t* units, std::size_t count) const;
    static DWORD Finish(DWORD reg) { return ~reg; }

private:
    DWORD m_table[256] = {};
};
