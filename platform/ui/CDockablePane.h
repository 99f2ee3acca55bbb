// CDockablePane: a pane that docks at a side of its frame (CBRS_LEFT, ...), with a caption. Its
// content is one window (SetContent; the first child window made in it otherwise).
#pragma once

#include "CWnd.h"

#include "platform/core/CRect.h"

class CDockablePane : public CWnd {
public:
    CDockablePane();
    ~CDockablePane() override;

    using CWnd::Create;
    virtual BOOL Create(const CString& caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style);
    void SetContent(CWnd* content);
    void EnableDocking(DWORD alignment) { m_docking = alignment; }
    void SetPaneStyle(DWORD style) { m_paneStyle = style; }
    DWORD GetPaneStyle() const { return m_paneStyle; }
    // Docks the pane as a tab beside the target pane (in the target's place); the tabs keep the order
    // in which panes were attached. False when either pane is not docked in the same frame.
    BOOL AttachToTabWnd(CDockablePane* target);
    // Shows or hides the pane; an activated pane becomes the shown tab of its group.
    void ShowPane(BOOL show, BOOL delay, BOOL activate);
    // The pane's name (its caption, by default).
    virtual CString GetPaneName() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    DWORD m_docking = 0;
    DWORD m_paneStyle = 0;
};
