/*
 * Answers three language-ID queries from one German-or-English test that reads the environment
 * afresh on each call.
 */
#include "SystemLanguage.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace zumo {

bool IsGermanUserInterface()
{
    if (const char* forced = std::getenv("ZUMO_LANGUAGE"); forced && *forced)
        return std::strcmp(forced, "GERMAN") == 0;
    // The first non-empty variable decides, even against a later one: LC_ALL=en_US with LANG=de_DE
    // gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return std::strncmp(value, "de", 2) == 0;
    return false;
}

} // namespace zumo

LANGID GetUserDefaultUILanguage()
{
    return MAKELANGID(zumo::IsGermanUserInterface() ? LANG_GERMAN : LANG_ENGLISH, SUBLANG_DEFAULT);
}

LANGID GetUserDefaultLangID()
{
    return GetUserDefaultUILanguage();
}

LANGID GetSystemDefaultLangID()
{
    return GetUserDefaultUILanguage();
}
