/*
 * Turns numbers into decimal digits, from a table for 0 to 999 and digit by digit above that, and
 * takes more room from the record when a RecordWriter runs short.
 */
#include "RecordWriter.h"

#include <array>

namespace zumo::record::detail {

constexpr std::array<SmallNumber, 1000> kSmallNumbers = [] {
    std::array<SmallNumber, 1000> numbers{};
    for (int n = 0; n < 1000; ++n) {
        SmallNumber& number = numbers[static_cast<std::size_t>(n)];
        number.length = n < 10 ? 1 : n < 100 ? 2 : 3;
        for (int at = number.length - 1, rest = n; at >= 0; --at, rest /= 10)
            number.units[at] = static_cast<char16_t>(u'0' + rest % 10);
    }
    return numbers;
}();

} // namespace zumo::record::detail

void RecordWriter::Grow(int count)
{
    // The text must first end behind the entries already written, or the new room would start
    // behind the unused rest of the old.
    if (m_out)
        m_record.EndAppendAt(m_out);
    int taken = 0;
    m_out = m_record.AppendRoomAtLeast(count, taken);
    m_end = m_out + taken;
}

char16_t* zumo::record::detail::PutLargeDecimal(char16_t* out, unsigned magnitude)
{
    int digits = 1;
    for (unsigned rest = magnitude; rest >= 10; rest /= 10)
        ++digits;
    char16_t* const end = out + digits;
    char16_t* digit = end;
    do {
        *--digit = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return end;
}
