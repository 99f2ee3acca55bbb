/*
 * A menu is a tree: each CMenu holds a vector of items, and an item with a popup owns a further
 * CMenu. Loading, searching, updating and building the Qt menus walk this tree by recursion. The
 * Qt menus are built from the items as they are at that moment, so UpdateItems has to run before a
 * build for the handlers' states to show. TrackPopupMenu follows that order: update, record the
 * items, get a choice, check it against the records, then return or post it.
 */
#include "CMenu.h"

#include "CCmdTarget.h"
#include "CFrameWnd.h"
#include "CWnd.h"
#include "FrameActions.h"
#include "MenuResource.h"
#include "PopupMenuInterceptor.h"
#include "StringTable.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// A description with sub-items becomes a popup whatever its id; only one without them and with id
// 0 becomes a separator.
void LoadItems(CMenu& menu, const std::vector<zumo::MenuItemDescription>& items, bool german)
{
    for (const zumo::MenuItemDescription& item : items) {
        const CString& text = german ? item.german : item.english;
        if (!item.items.empty()) {
            auto popup = std::make_unique<CMenu>();
            popup->CreatePopupMenu();
            LoadItems(*popup, item.items, german);
            // AppendMenu takes the sub-menu as a number in its id parameter, so ownership is
            // released here and taken up again by the new item.
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.release()), text);
        } else if (item.id == 0) {
            menu.AppendMenu(MF_SEPARATOR);
        } else {
            menu.AppendMenu(MF_STRING | item.flags, item.id, text);
        }
    }
}

// Flattens the tree into one list in display order. Sub-menus contribute their items but no record
// of their own, and entries with id 0 are left out, so 0 can stand for "nothing chosen" later.
void RecordItems(const CMenu& menu, std::vector<zumo::PopupMenuItemRecord>& records)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu.GetSubMenu(i)) {
            RecordItems(*sub, records);
            continue;
        }
        const UINT id = menu.GetMenuItemID(i);
        if (id == 0)
            continue;
        CString text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        records.push_back({id, text, !(state & (MF_GRAYED | MF_DISABLED)), (state & MF_CHECKED) != 0});
    }
}

} // namespace

BOOL CMenu::LoadMenu(UINT id)
{
    // The lookup comes before DestroyMenu, so an unknown id leaves the present items as they are.
    const auto* items = zumo::MenuResource::Find(id);
    if (!items)
        return FALSE;
    DestroyMenu();
    m_created = true;
    LoadItems(*this, *items, zumo::ResourceLanguage() == LANG_GERMAN);
    return TRUE;
}

BOOL CMenu::CreateMenu()
{
    DestroyMenu();
    m_created = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

BOOL CMenu::DestroyMenu()
{
    const bool was = m_created;
    // Clearing the items also deletes the sub-menus they own, so pointers obtained from GetSubMenu
    // end here.
    m_items.clear();
    m_created = false;
    return was;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || position >= GetMenuItemCount())
        return static_cast<UINT>(-1);
    const Item& item = m_items[static_cast<std::size_t>(position)];
    return item.popup ? static_cast<UINT>(-1) : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || position >= GetMenuItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(position)].popup.get();
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const Item* found = FindItem(item, flags);
    text = found ? found->text : CString();
    return text.GetLength();
}

// With MF_POPUP the id must be the address of a CMenu allocated with new, which the caller must
// not delete afterwards. For ordinary items only the grayed, disabled and checked bits of the
// flags are kept.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const CString& text)
{
    m_created = true;
    Item item;
    if (flags & MF_SEPARATOR) {
        item.separator = true;
    } else if (flags & MF_POPUP) {
        item.popup.reset(reinterpret_cast<CMenu*>(id)); // the menu takes the sub-menu
        item.text = text;
    } else {
        item.id = static_cast<UINT>(id);
        item.text = text;
        item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    }
    m_items.push_back(std::move(item));
    return TRUE;
}

// By position only this menu is looked at, and a sub-menu there goes with all it holds. By command
// the first match in display order is removed, sub-menus searched in passing; a sub-menu itself
// never matches, having no command of its own.
BOOL CMenu::DeleteMenu(UINT item, UINT flags)
{
    if (flags & MF_BYPOSITION) {
        if (item >= m_items.size())
            return FALSE;
        m_items.erase(m_items.begin() + item);
        return TRUE;
    }
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (!it->popup && !it->separator && it->id == item) {
            m_items.erase(it);
            return TRUE;
        }
        if (it->popup && it->popup->DeleteMenu(item, flags))
            return TRUE;
    }
    return FALSE;
}

CMenu::Item* CMenu::FindItem(UINT item, UINT flags)
{
    // The const overload does the search; casting the result back is valid because this object is
    // not const.
    return const_cast<Item*>(static_cast<const CMenu*>(this)->FindItem(item, flags));
}

// A position counts in this menu alone. A command id is searched depth first and the first match
// wins, so a duplicate id further down is not reached.
const CMenu::Item* CMenu::FindItem(UINT item, UINT flags) const
{
    if (flags & MF_BYPOSITION)
        return item < m_items.size() ? &m_items[item] : nullptr;
    for (const Item& entry : m_items) {
        if (entry.popup) {
            if (const Item* found = entry.popup->FindItem(item, flags))
                return found;
        } else if (!entry.separator && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

// The one argument carries both the way of addressing (MF_BYPOSITION) and the new state.
// MF_ENABLED is 0, so passing it clears both the grayed and the disabled bit.
UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    Item* found = FindItem(item, enable);
    if (!found)
        return static_cast<UINT>(-1);
    const UINT previous = found->state & (MF_GRAYED | MF_DISABLED);
    found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    Item* found = FindItem(item, check);
    if (!found)
        return static_cast<UINT>(-1);
    const UINT previous = found->state & MF_CHECKED;
    found->state = (found->state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const Item* found = FindItem(item, flags);
    if (!found)
        return static_cast<UINT>(-1);
    // A grayed and checked item gives 0x0001 | 0x0008 = 0x0009. The (UINT)-1 for a missing item
    // has all bits set, so compare with it before testing single bits.
    return found->state | (found->separator ? MF_SEPARATOR : 0) | (found->popup ? MF_POPUP : 0);
}

void CMenu::UpdateItems(CCmdTarget* route, BOOL disableIfNoHandler)
{
    for (Item& item : m_items) {
        if (item.popup) {
            item.popup->UpdateItems(route, disableIfNoHandler);
            continue;
        }
        if (item.separator)
            continue;
        CCmdUI ui(item.id);
        ui.DoUpdate(route, disableIfNoHandler);
        // Each property changes only if a handler set it; otherwise the item keeps its earlier
        // state and text. Disabling through a handler leaves MF_GRAYED alone, even where
        // MF_DISABLED was set before.
        if (ui.Enabled())
            item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (*ui.Enabled() ? 0 : MF_GRAYED);
        if (ui.Checked())
            item.state = (item.state & ~MF_CHECKED) | (*ui.Checked() ? MF_CHECKED : 0);
        if (ui.Text())
            item.text = *ui.Text();
    }
}

void CMenu::FillMenu(QMenu* menu) const
{
    for (const Item& item : m_items) {
        if (item.separator) {
            menu->addSeparator();
        } else if (item.popup) {
            QMenu* sub = menu->addMenu(item.text.toQString());
            item.popup->FillMenu(sub);
        } else {
            QAction* action = zumo::MakeCommandAction(menu, item.id, item.text);
            action->setEnabled(!(item.state & (MF_GRAYED | MF_DISABLED)));
            if (item.state & MF_CHECKED) {
                // Qt lets only checkable actions be checked, so this comes before setChecked;
                // unchecked items stay plain actions.
                action->setCheckable(true);
                action->setChecked(true);
            }
            menu->addAction(action);
        }
    }
}

QMenu* CMenu::BuildPopup(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    FillMenu(menu);
    return menu;
}

void CMenu::BuildMenuBar(QMenuBar* bar) const
{
    // The bar is emptied first so that a rebuild does not add the menus a second time.
    bar->clear();
    for (const Item& item : m_items) {
        if (item.popup) {
            QMenu* sub = bar->addMenu(item.text.toQString());
            item.popup->FillMenu(sub);
        } else if (!item.separator) {
            bar->addAction(zumo::MakeCommandAction(bar, item.id, item.text));
        }
    }
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    // The owner's frame updates the items as it does before its own menus open.
    for (CWnd* wnd = owner; wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) {
            // The nearest frame, starting with the owner itself, is the route; without one the
            // items keep the state they have.
            UpdateItems(frame, frame->m_bAutoMenuEnable);
            break;
        }
    std::vector<zumo::PopupMenuItemRecord> records;
    // Recorded after the update, so a script and the check below see the current texts and states.
    RecordItems(*this, records);
    UINT chosen = 0;
    if (!zumo::PopupMenuInterceptor::AnswerCall(records, chosen)) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            chosen = 0;
        } else {
            // The menu may have no parent, so the unique_ptr is what deletes it. The chosen
            // command is read from the action while the menu still exists.
            std::unique_ptr<QMenu> menu(BuildPopup(owner ? owner->GetWidget() : nullptr));
            QAction* action = menu->exec(QPoint(x, y));
            chosen = action ? zumo::CommandOfAction(action) : 0;
        }
    }
    // Only an enabled item can be chosen.
    const auto it = std::find_if(records.begin(), records.end(),
                                 [chosen](const zumo::PopupMenuItemRecord& r) { return r.id == chosen && r.enabled; });
    // This also catches an id that is not in the menu, and 0, which no record holds.
    if (it == records.end())
        chosen = 0;
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // Posting lets this call return before the command runs. Without an owner nothing is posted,
    // yet the result still tells whether an item was chosen.
    if (chosen && owner)
        owner->PostMessage(WM_COMMAND, chosen, 0);
    return chosen != 0;
}
