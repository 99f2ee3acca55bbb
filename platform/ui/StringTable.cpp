/*
 * Keeps the program's texts in two process-wide maps by id, one German and one English, which Add
 * fills and Find reads. LoadString asks ResourceLanguage which map comes first and falls back to
 * the other one. The fixed language here decides that choice until it is set back to LANG_NEUTRAL.
 */
#include "StringTable.h"

#include <map>

namespace zumo {

namespace {

std::map<UINT, CString>& Table(WORD language)
{
    // Local statics are built on first use, so texts can be added even from static initializers of
    // other files.
    static std::map<UINT, CString> german;
    static std::map<UINT, CString> english;
    return PRIMARYLANGID(language) == LANG_GERMAN ? german : english;
}

WORD g_fixedLanguage = LANG_NEUTRAL;

} // namespace

void StringTable::Add(WORD language, std::initializer_list<StringTableEntry> entries)
{
    std::map<UINT, CString>& table = Table(language);
    for (const StringTableEntry& entry : entries)
        table[entry.id] = CString::FromUtf8(entry.text ? entry.text : "");
}

void StringTable::Add(WORD language, UINT id, const CString& text)
{
    Table(language)[id] = text;
}

bool StringTable::Find(WORD language, UINT id, CString& text)
{
    const std::map<UINT, CString>& table = Table(language);
    const auto it = table.find(id);
    if (it == table.end())
        return false;
    text = it->second;
    return true;
}

WORD ResourceLanguage()
{
    if (g_fixedLanguage != LANG_NEUTRAL)
        return g_fixedLanguage;
    return IsGermanUserInterface() ? LANG_GERMAN : LANG_ENGLISH;
}

void SetResourceLanguage(WORD language)
{
    const WORD primary = PRIMARYLANGID(language);
    // Any language but German or neutral fixes English. A sublanguage is dropped first: 0x0407
    // becomes 7, LANG_GERMAN.
    g_fixedLanguage = primary == LANG_GERMAN ? LANG_GERMAN : primary == LANG_NEUTRAL ? LANG_NEUTRAL : LANG_ENGLISH;
}

} // namespace zumo

BOOL LoadString(UINT id, CString& text)
{
    const WORD language = zumo::ResourceLanguage();
    const WORD other = language == LANG_GERMAN ? LANG_ENGLISH : LANG_GERMAN;
    // Find leaves text untouched on a miss, and the second table is searched only then.
    if (zumo::StringTable::Find(language, id, text) || zumo::StringTable::Find(other, id, text))
        return TRUE;
    text.Empty();
    return FALSE;
}

CString LoadString(UINT id)
{
    CString text;
    LoadString(id, text);
    return text;
}
