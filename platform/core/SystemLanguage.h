// The user's interface language, as the system queries report it: from the locale that setlocale
// resolves (LC_ALL, then LC_MESSAGES, then LANG; a value beginning with "de" is German, anything
// else English), unless ZUMO_LANGUAGE=GERMAN|ENGLISH chooses one.
#pragma once

#include "WinTypes.h"

using LANGID = WORD;

constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_GERMAN = 0x07;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD SUBLANG_DEFAULT = 0x01;

constexpr LANGID MAKELANGID(WORD primary, WORD sub)
{
    return static_cast<LANGID>((sub << 10) | primary);
}
constexpr WORD PRIMARYLANGID(LANGID id)
{
    return static_cast<WORD>(id & 0x3FF);
}
constexpr WORD SUBLANGID(LANGID id)
{
    return static_cast<WORD>(id >> 10);
}

// German (primary language 7) or English (9), sub-language default.
LANGID GetUserDefaultUILanguage();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();

namespace zumo {

bool IsGermanUserInterface();

} // namespace zumo
