// CMenu: a menu bar or popup menu held as items (command id, text, state, sub-menu), loaded from a
// description (MenuResource.h) in the resource language. Frames build their menu bar from it;
// TrackPopupMenu shows a context menu.
//
// Items are addressed by command id (MF_BYCOMMAND, searched through the sub-menus too) or by position
// (MF_BYPOSITION). TrackPopupMenu first runs the update handlers of the owner's frame for the items
// (CCmdUI), then shows the menu: with TPM_RETURNCMD it gives the chosen command (0 when none) and sends
// nothing; otherwise it posts WM_COMMAND with the chosen id to the owner and gives whether one was
// chosen. Under a popup menu script (PopupMenuInterceptor.h) the script answers; without a display the
// menu is dismissed at once.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <memory>
#include <vector>

class CWnd;
class QMenu;
class QMenuBar;
class QWidget;
class CCmdTarget;

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Loads the described menu; false when the id has no description.
    BOOL LoadMenu(UINT id);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL IsLoaded() const { return m_created; }

    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // The command id at the position; 0 for a separator, (UINT)-1 for a sub-menu or a bad position.
    UINT GetMenuItemID(int position) const;
    CMenu* GetSubMenu(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;

    // MF_STRING or MF_SEPARATOR items (MF_GRAYED and MF_CHECKED may be added).
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const CString& text = CString());
    BOOL DeleteMenu(UINT item, UINT flags);
    // Give the previous state (MF_GRAYED/MF_CHECKED) or (UINT)-1 when there is no such item.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    UINT GetMenuState(UINT item, UINT flags) const;

    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    // For the frames: the state and text of the items from the update handlers of the route.
    void UpdateItems(CCmdTarget* route, BOOL disableIfNoHandler);
    // The toolkit's menus of the items; each action carries its command id (zumo::CommandOfAction).
    QMenu* BuildPopup(QWidget* parent) const;
    void BuildMenuBar(QMenuBar* bar) const;

private:
    struct Item {
        UINT id = 0;
        CString text;
        UINT state = 0; // MF_GRAYED, MF_CHECKED
        bool separator = false;
        std::unique_ptr<CMenu> popup;
    };
    Item* FindItem(UINT item, UINT flags);
    const Item* FindItem(UINT item, UINT flags) const;
    void FillMenu(QMenu* menu) const;

    std::vector<Item> m_items;
    bool m_created = false;
};
