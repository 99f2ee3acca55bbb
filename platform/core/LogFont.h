// LOGFONTW: the logical font description that settings records and the font code exchange.
#pragma once

#include "CString.h"
#include "WinTypes.h"

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    WCHAR lfFaceName[LF_FACESIZE] = {};
};

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;

// The face name up to its first NUL.
inline CString GetFaceName(const LOGFONTW& font)
{
    int length = 0;
    while (length < LF_FACESIZE && font.lfFaceName[length])
        ++length;
    return CString(font.lfFaceName, length);
}
// Puts at most LF_FACESIZE - 1 characters of the name into the font and clears the rest.
inline void SetFaceName(LOGFONTW& font, const CString& name)
{
    const QString& text = name.toQString();
    for (int i = 0; i < LF_FACESIZE; ++i)
        font.lfFaceName[i] = i < LF_FACESIZE - 1 && i < text.size() ? text[i].unicode() : u'\0';
}
