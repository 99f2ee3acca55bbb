// CZUMO_CString: the text class with the help viewer's conversions.
#pragma once

#include "platform/core/CString.h"

class CZUMO_CString : public CString {
public:
    using CString::CString;
    CZUMO_CString() = default;
    CZUMO_CString(const CString& text) : CString(text) {}
    virtual ~CZUMO_CString() = default;

    // The rolling value of the password transformation: it starts at ROLLING_START for the first
    // character, grows by one per character and returns to ROLLING_START after ROLLING_END. The
    // program that protects help containers uses the same two values.
    static constexpr int ROLLING_START = 3;
    static constexpr int ROLLING_END = 23;

    // Replaces every occurrence from left to right, going on after each inserted replacement (so a
    // replacement is never searched again). True when at least one was replaced; false for an empty
    // text or an empty find.
    bool ReplaceAll(const CString& find, const CString& replacement);
    // No bytes or a count of 0 give the empty text. A first byte below 0xFE: all bytes are ANSI text
    // of the code page; otherwise UTF-16 LE up to the first NUL character or the end, a byte-order
    // mark staying the first character (an odd last byte is dropped). The result is the length.
    int FromBytes(const unsigned char* bytes, int count);
    // XORs every character with the rolling value, in place.
    void RollingXor();
    // Every character becomes two upper-case hexadecimal digits of its low byte.
    void ToHexBytes();
};
