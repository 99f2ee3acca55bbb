// CMFCStatusBar: the status bar of a frame, with panes given by indicator ids (a pane's starting text
// is the string resource of its id; ID_SEPARATOR starts empty). Pane 0 takes the room the others leave;
// a pane with a width keeps it.
#pragma once

#include "CWnd.h"

#include <vector>

class QLabel;

class CMFCStatusBar : public CWnd {
public:
    CMFCStatusBar();
    ~CMFCStatusBar() override;

    using CWnd::Create;
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x8000, UINT id = 0xE801);
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void SetPaneWidth(int index, int width);
    int GetPaneWidth(int index) const;
    BOOL SetPaneText(int index, const CString& text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void SetPaneStyle(int, UINT) {}

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    struct Pane {
        UINT id;
        QLabel* label;
    };
    std::vector<Pane> m_panes;
};
