// CMFCToolBar: a toolbar of a frame: buttons with pictures and command ids from a toolbar description
// (ToolBarResource.h). A click sends WM_COMMAND with the button's id to the frame; the frame's update
// handlers enable and check the buttons on idle (CFrameWnd::UpdateCommandUIs).
//
// Customisation: the buttons shown and their order can change (SetButtons, the customisation dialog);
// the toolbar keeps them in the application profile (section "Toolbars", entry "Buttons-<resource id>",
// the ids separated by commas, 0 for a gap) and LoadToolBar brings them back; ids the description does
// not hold are dropped. RestoreOriginalState returns to the description's buttons.
//
// A toolbar made in a window that is not a frame (a pane) is a plain child of that window, laid out by
// it; its buttons send their commands to the nearest frame above it, or to its owner when routing via
// the frame is off; the frame's update handlers then ask the owner (CFrameWnd::UpdateCommandUIs), so a
// button whose command the owner does not handle is shown disabled. A button's tip is the text of its
// menu item, else the part after "\n" of the string with the command's id (StringTable.h).
#pragma once

#include "CWnd.h"

#include "platform/core/CRect.h"

#include <vector>

class CFrameWnd;
class QToolBar;

class CMFCToolBar : public CWnd {
public:
    CMFCToolBar();
    ~CMFCToolBar() override;

    using CWnd::Create;
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0x0800, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000,
                  CRect borders = CRect(1, 1, 1, 1), UINT id = 0xE800);
    BOOL LoadToolBar(UINT resourceId, UINT unused1 = 0, UINT unused2 = 0, BOOL locked = FALSE);
    // A user toolbar of the frame: named, with the id for its kept state, offering every command of the
    // frame's menu; it starts with the buttons kept for the id (none for a new one).
    BOOL CreateUserToolBar(CFrameWnd* frame, const CString& name, UINT id);
    BOOL IsUserDefined() const { return m_user; }
    // A button at the end that sends the command (the customisation command).
    void EnableCustomizeButton(BOOL enable, int commandId, const CString& text);
    void SetPaneStyle(DWORD style) { m_paneStyle = style; }
    DWORD GetPaneStyle() const { return m_paneStyle; }
    void EnableDocking(DWORD alignment) { m_docking = alignment; }

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int index) const;
    UINT GetResourceID() const { return m_resourceId; }
    const std::vector<UINT>& GetButtons() const { return m_buttons; }
    // The commands the description offers (no gaps), for the customisation.
    std::vector<UINT> GetAvailableCommands() const;
    // The description's buttons, gaps included.
    std::vector<UINT> GetOriginalButtons() const;
    void SetButtons(const std::vector<UINT>& buttons);
    void RestoreOriginalState();
    BOOL SaveState();

    // Where the commands go when not via the frame; null: the frame.
    void SetOwner(CWnd* owner);
    void SetRouteCommandsViaFrame(BOOL viaFrame);
    // The size the toolbar asks for (its buttons in one row).
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) const;

    QToolBar* ToolBarWidget() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    void Rebuild();
    void LoadState();

    UINT m_resourceId = 0;
    DWORD m_paneStyle = 0;
    DWORD m_docking = 0;
    std::vector<UINT> m_buttons;
    int m_customizeCommand = 0;
    CString m_customizeText;
    bool m_user = false;
    CWnd* m_owner = nullptr;
    bool m_viaFrame = true;
    std::vector<UINT> m_menuCommands; // what a user toolbar offers
};
