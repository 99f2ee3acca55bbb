// String tables: texts by id in a German and an English table, compiled into the program. Each
// program (and the layer, for its own standard texts) adds its tables at start-up; LoadString picks
// the table of the resource language.
// The resource language is the user's interface language (ZUMO_LANGUAGE, then the locale; see
// platform/core/SystemLanguage.h) unless the program fixes one with SetResourceLanguage, as a
// program does when its command line names a language. Dialog descriptions follow the same choice.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/SystemLanguage.h"

#include <initializer_list>

namespace zumo {

struct StringTableEntry {
    UINT id;
    const char* text; // UTF-8
};

class StringTable {
public:
    // Adds texts to the table of the primary language (LANG_GERMAN or LANG_ENGLISH); an id added
    // again takes the newer text.
    static void Add(WORD language, std::initializer_list<StringTableEntry> entries);
    static void Add(WORD language, UINT id, const CString& text);
    // The text of the id in the language's table; false when that table lacks it.
    static bool Find(WORD language, UINT id, CString& text);
};

// LANG_GERMAN or LANG_ENGLISH: the language fixed by SetResourceLanguage, else the user's.
WORD ResourceLanguage();
// Fixes the resource language (a primary language id); LANG_NEUTRAL returns to the user's language.
void SetResourceLanguage(WORD language);

} // namespace zumo

// The text of the id in the resource language's table, else in the other table; false (and an empty
// text) when neither holds it.
BOOL LoadString(UINT id, CString& text);
CString LoadString(UINT id);
