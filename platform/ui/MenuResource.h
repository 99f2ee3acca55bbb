// Menu and accelerator descriptions: a program's menus and keyboard shortcuts as data, registered by
// resource id at start-up, with each item's German and English text. CMenu::LoadMenu and the frames
// read them; the text shown is the one of the resource language (zumo::ResourceLanguage).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

// Accelerator flags (fVirt).
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0; // a virtual-key code (VirtualKeys.h)
    WORD cmd = 0;
};

namespace zumo {

struct MenuItemDescription {
    UINT id = 0; // 0 with no items: a separator
    CString german;
    CString english;
    std::vector<MenuItemDescription> items; // a popup's items
    UINT flags = 0;                         // MF_GRAYED, MF_CHECKED at load

    static MenuItemDescription Separator() { return {}; }
    static MenuItemDescription Popup(CString de, CString en, std::vector<MenuItemDescription> children)
    {
        return {0, std::move(de), std::move(en), std::move(children), 0};
    }
};

class MenuResource {
public:
    // Adds (or replaces) the menu of the resource id: the top-level items of a menu bar, or the popups
    // of a context-menu resource.
    static void Register(UINT id, std::vector<MenuItemDescription> items);
    static const std::vector<MenuItemDescription>* Find(UINT id);

    static void RegisterAccelerators(UINT id, std::vector<ACCEL> table);
    static const std::vector<ACCEL>* FindAccelerators(UINT id);
};

// The editing accelerators of the class library's standard tables: Ctrl+C and Ctrl+Insert copy,
// Ctrl+X and Shift+Delete cut, Ctrl+V and Shift+Insert paste.
std::vector<ACCEL> StandardEditAccelerators();

} // namespace zumo
