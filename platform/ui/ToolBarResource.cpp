/*
 * Holds toolbar descriptions in one process-wide map by id: Register adds or replaces an entry,
 * Find looks it up.
 */
#include "ToolBarResource.h"

#include <map>

namespace zumo {
namespace {

std::map<UINT, ToolBarResource>& Table()
{
    static std::map<UINT, ToolBarResource> table;
    return table;
}

} // namespace

void ToolBarResource::Register(ToolBarResource description)
{
    const UINT id = description.id;
    Table()[id] = std::move(description);
}

const ToolBarResource* ToolBarResource::Find(UINT id)
{
    const auto it = Table().find(id);
    // Map entries do not move, so the pointer survives later registrations; registering the same
    // id changes what it points at.
    return it == Table().end() ? nullptr : &it->second;
}

} // namespace zumo
