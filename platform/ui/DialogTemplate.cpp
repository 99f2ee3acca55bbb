/*
 * Keeps dialog descriptions in one process-wide map keyed by dialog id and primary language, and
 * finds them again by id. Registration and lookup both reduce the language to German or English,
 * so an entry stored under one sublanguage answers a request for another. The pointers handed out
 * refer to the map's own entries, so registering the same id and language again changes what they
 * show.
 */
#include "DialogTemplate.h"

#include "StringTable.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace zumo {

namespace {

std::map<std::pair<UINT, WORD>, DialogTemplate>& Registry()
{
    static std::map<std::pair<UINT, WORD>, DialogTemplate> registry;
    return registry;
}

WORD Primary(WORD language)
{
    // Whatever is not German counts as English: Swiss German gives LANG_GERMAN, French gives
    // LANG_ENGLISH.
    return PRIMARYLANGID(language) == LANG_GERMAN ? LANG_GERMAN : LANG_ENGLISH;
}

} // namespace

DialogItem MakeDialogItem(ControlKind kind, int id, const CString& text, DWORD style)
{
    DialogItem item;
    item.kind = kind;
    item.id = id;
    item.text = text;
    item.style = style;
    return item;
}

void DialogTemplate::Register(DialogTemplate description)
{
    const auto key = std::make_pair(description.id, Primary(description.language));
    Registry()[key] = std::move(description);
}

void DialogTemplate::RegisterOnce(Describe describe)
{
    // Recursive: a describe function may register another dialog's descriptions.
    static std::recursive_mutex mutex;
    static std::set<Describe> registered;
    const std::lock_guard lock(mutex);
    if (registered.count(describe))
        return;
    // Both languages are built before either is stored, and the function is marked last, so a
    // describe that throws cannot leave a dialog with one language only.
    DialogTemplate english = describe(LANG_ENGLISH);
    DialogTemplate german = describe(LANG_GERMAN);
    Register(std::move(english));
    Register(std::move(german));
    registered.insert(describe);
}

const DialogTemplate* DialogTemplate::Find(UINT id, WORD language)
{
    const auto& registry = Registry();
    const auto it = registry.find(std::make_pair(id, Primary(language)));
    return it == registry.end() ? nullptr : &it->second;
}

const DialogTemplate* DialogTemplate::Find(UINT id)
{
    const WORD language = ResourceLanguage();
    if (const DialogTemplate* found = Find(id, language))
        return found;
    return Find(id, language == LANG_GERMAN ? LANG_ENGLISH : LANG_GERMAN);
}

} // namespace zumo
