/*
 * Keeps menus and shortcut tables in two maps keyed by resource id, one map for each kind, so a
 * menu and a table can share an id. Registering an id again replaces its content; looking up an
 * unknown id gives null.
 */
#include "MenuResource.h"

#include "CommandIds.h"
#include "VirtualKeys.h"

#include <map>

namespace zumo {
namespace {

std::map<UINT, std::vector<MenuItemDescription>>& Menus()
{
    // Built on first use, so static initialisers in other source files can already register.
    static std::map<UINT, std::vector<MenuItemDescription>> menus;
    return menus;
}

std::map<UINT, std::vector<ACCEL>>& Accelerators()
{
    static std::map<UINT, std::vector<ACCEL>> tables;
    return tables;
}

} // namespace

void MenuResource::Register(UINT id, std::vector<MenuItemDescription> items)
{
    Menus()[id] = std::move(items);
}

const std::vector<MenuItemDescription>* MenuResource::Find(UINT id)
{
    const auto it = Menus().find(id);
    // Map nodes do not move, so the pointer stays valid; registering the id again changes the
    // vector behind it.
    return it == Menus().end() ? nullptr : &it->second;
}

void MenuResource::RegisterAccelerators(UINT id, std::vector<ACCEL> table)
{
    Accelerators()[id] = std::move(table);
}

const std::vector<ACCEL>* MenuResource::FindAccelerators(UINT id)
{
    const auto it = Accelerators().find(id);
    return it == Accelerators().end() ? nullptr : &it->second;
}

std::vector<ACCEL> StandardEditAccelerators()
{
    const BYTE ctrl = FVIRTKEY | FCONTROL;
    const BYTE shift = FVIRTKEY | FSHIFT;
    return {
        {ctrl, 'C', ID_EDIT_COPY},       {ctrl, VK_INSERT, ID_EDIT_COPY}, {ctrl, 'X', ID_EDIT_CUT},
        {shift, VK_DELETE, ID_EDIT_CUT}, {ctrl, 'V', ID_EDIT_PASTE},      {shift, VK_INSERT, ID_EDIT_PASTE},
    };
}

} // namespace zumo
