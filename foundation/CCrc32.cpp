#include "CCrc32.h"

#include <algorithm>
#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Row 0 is the byte table: entry i is the register after eight reflected shifts of i. Row k
// advances a row 0 value by k more zero bytes, so eight bytes are folded in with eight look-ups.
using Tables = std::array<std::array<DWORD, 256>, 8>;

constexpr Tables MakeTables()
{
    Tables tables{};
    for (DWORD i = 0; i < 256; ++i) {
        DWORD value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        tables[0][i] = value;
    }
    for (std::size_t row = 1; row < tables.size(); ++row)
        for (std::size_t i = 0; i < 256; ++i)
            tables[row][i] = (tables[row - 1][i] >> 8) ^ tables[0][tables[row - 1][i] & 0xFF];
    return tables;
}

constexpr Tables kTables = MakeTables();

// The low bytes of eight code units, the first one lowest.
std::uint64_t LowBytes(const char16_t* units)
{
#ifdef __SSE2__
    const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i low = _mm_and_si128(loaded, _mm_set1_epi16(0xFF));
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(low, low)));
#else
    std::uint64_t bytes = 0;
    for (int i = 7; i >= 0; --i)
        bytes = (bytes << 8) | (units[i] & 0xFFu);
    return bytes;
#endif
}

} // namespace

void CCrc32::BuildTable()
{
    std::copy(kTables[0].begin(), kTables[0].end(), m_table);
}

DWORD CCrc32::CalcStringCrc(int count, const CString& text) const
{
    const int length = std::clamp(count, 0, text.GetLength());
    return Finish(Update(kStart, text.GetString(), static_cast<std::size_t>(length)));
}

DWORD CCrc32::Update(DWORD reg, const char16_t* units, std::size_t count) const
{
    const char16_t* const end = units + count;
    for (; end - units >= 8; units += 8) {
        const std::uint64_t bytes = LowBytes(units) ^ reg;
        reg = kTables[7][bytes & 0xFF] ^ kTables[6][(bytes >> 8) & 0xFF] ^ kTables[5][(bytes >> 16) & 0xFF] ^
              kTables[4][(bytes >> 24) & 0xFF] ^ kTables[3][(bytes >> 32) & 0xFF] ^ kTables[2][(bytes >> 40) & 0xFF] ^
              kTables[1][(bytes >> 48) & 0xFF] ^ kTables[0][bytes >> 56];
    }
    for (; units != end; ++units)
        reg = (reg >> 8) ^ m_table[(reg ^ (*units & 0xFFu)) & 0xFF];
    return reg;
}
