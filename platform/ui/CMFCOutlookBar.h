// CMFCOutlookBar: a docking pane with pages, one window each, shown one at a time below the page
// buttons. Pages are added through the bar's page control (GetUnderlyingWindow()->AddControl).
#pragma once

#include "CDockablePane.h"

#include <vector>

class QToolBox;

class CMFCOutlookBarTabCtrl : public CWnd {
public:
    // Adds the window as a page with the name; gives FALSE without a window.
    BOOL AddControl(CWnd* wnd, const CString& name, int imageId = -1, BOOL detachable = TRUE, DWORD style = 0);
    int GetTabsNum() const;
    CString GetTabLabel(int index) const;
    int GetActiveTab() const;
    BOOL SetActiveTab(int index);
    void RecalcLayout() {}
    void EnableAnimation(BOOL enable = TRUE) { m_animation = enable; }
    BOOL IsAnimation() const { return m_animation; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QToolBox* Box() const;
    BOOL m_animation = FALSE;
};

class CMFCOutlookBar : public CDockablePane {
public:
    CMFCOutlookBar();
    ~CMFCOutlookBar() override;

    using CDockablePane::Create;
    BOOL Create(const CString& caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style) override;
    // The page control; null before Create.
    CMFCOutlookBarTabCtrl* GetUnderlyingWindow() { return m_tabs.GetSafeHwnd() ? &m_tabs : nullptr; }
    void SetButtonsFont(void*, BOOL = TRUE) {}

private:
    CMFCOutlookBarTabCtrl m_tabs;
};
