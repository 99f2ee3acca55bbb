// CCmdUI: the state an update handler gives a command's menu item or toolbar button.
//
// The frame builds one per command before a menu opens and on idle for its toolbars, routes it to the
// update handlers (CCmdTarget::OnCmdMsg with CN_UPDATE_COMMAND_UI) and then applies what the handler
// set. A command without an update handler is enabled while some target on the route handles it, and
// disabled otherwise (DoUpdate). What the handler did not set keeps its previous state.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <optional>

class CCmdTarget;

class CCmdUI {
public:
    explicit CCmdUI(UINT id = 0) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE) { m_enabled = on != FALSE; }
    // 0 unchecked, 1 checked, 2 indeterminate (shown as checked by menus).
    virtual void SetCheck(int check = 1) { m_check = check; }
    virtual void SetRadio(BOOL on = TRUE) { m_check = on ? 1 : 0; }
    virtual void SetText(const CString& text) { m_text = text; }

    // Routes the update to target; without an update handler, enables the item when a command handler
    // exists on the route (disableIfNoHandler) and leaves it alone otherwise. Gives whether anything
    // took the update.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    // What the handlers set; empty where they set nothing.
    const std::optional<bool>& Enabled() const { return m_enabled; }
    const std::optional<int>& Checked() const { return m_check; }
    const std::optional<CString>& Text() const { return m_text; }

    UINT m_nID;

private:
    std::optional<bool> m_enabled;
    std::optional<int> m_check;
    std::optional<CString> m_text;
};
