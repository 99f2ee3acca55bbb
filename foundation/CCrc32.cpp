#include "CCrc32.h"

#include "platform/core/CpuFeatures.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZUMO_CRC_FOLD 1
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
    std::uint64_t bytes = 0;
    for (int i = 7; i >= 0; --i)
        bytes = (bytes << 8) | (units[i] & 0xFFu);
    return bytes;
}

#ifdef ZUMO_CRC_FOLD
// `x` carried over as many bytes as `by` stands for, with `next` added.
__attribute__((target("pclmul,sse4.1"))) inline __m128i FoldInto(__m128i x, __m128i by, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, by, 0x00), _mm_clmulepi64_si128(x, by, 0x11)), next);
}

// Carry-less multiplication folds 16 bytes a step: the constants are x^(128+32), x^(128-32) and
// x^64 modulo the polynomial, bit-reflected, then a Barrett reduction brings the rest to 32 bits.
// From 64 units on, four registers fold 64 bytes a step (by x^(512+32) and x^(512-32)), each its
// own chain, and are then folded into one.
// Takes the register over the first `count / 16 * 16` units (count >= 16); the tables do the rest.
__attribute__((target("pclmul,sse4.1"))) DWORD FoldUnits(DWORD reg, const char16_t* units, std::size_t count)
{
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    const auto block = [&](const char16_t* at) {
        const __m128i first = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), lowByte);
        const __m128i second = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8)), lowByte);
        return _mm_packus_epi16(first, second);
    };
    const __m128i fold = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    __m128i x = _mm_xor_si128(block(units), _mm_cvtsi32_si128(static_cast<int>(reg)));
    std::size_t at = 16;
    if (count >= 64) {
        const __m128i fold4 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
        __m128i x1 = block(units + 16);
        __m128i x2 = block(units + 32);
        __m128i x3 = block(units + 48);
        for (at = 64; count - at >= 64; at += 64) {
            x = FoldInto(x, fold4, block(units + at));
            x1 = FoldInto(x1, fold4, block(units + at + 16));
            x2 = FoldInto(x2, fold4, block(units + at + 32));
            x3 = FoldInto(x3, fold4, block(units + at + 48));
        }
        x = FoldInto(FoldInto(FoldInto(x, fold, x1), fold, x2), fold, x3);
    }
    for (; count - at >= 16; at += 16)
        x = FoldInto(x, fold, block(units + at));
    // 128 bits to 64.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x = _mm_xor_si128(_mm_srli_si128(x, 8), _mm_clmulepi64_si128(x, fold, 0x10));
    const __m128i shifted = _mm_srli_si128(x, 4);
    x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), _mm_set_epi64x(0, 0x0163cd6124), 0x00), shifted);
    // Barrett reduction to 32 bits.
    const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x, low32), barrett, 0x10), low32);
    t = _mm_clmulepi64_si128(t, barrett, 0x00);
    return static_cast<DWORD>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}
#endif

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
#ifdef ZUMO_CRC_FOLD
    // Below 64 units the tables are as quick.
    if (count >= 64 && zumo::cpu::CanUseClmul()) {
        reg = FoldUnits(reg, units, count);
        units += count / 16 * 16;
    }
#endif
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
