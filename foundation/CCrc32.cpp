#include "CCrc32.h"

#include <algorithm>

void CCrc32::BuildTable()
{
    for (DWORD i = 0; i < 256; ++i) {
        DWORD value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        m_table[i] = value;
    }
}

DWORD CCrc32::CalcStringCrc(int count, const CString& text) const
{
    const int length = std::clamp(count, 0, text.GetLength());
    const char16_t* units = text.GetString();
    DWORD crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i)
        crc = (crc >> 8) ^ m_table[(crc ^ (units[i] & 0xFF)) & 0xFF];
    return ~crc;
}
