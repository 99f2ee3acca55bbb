// CScriptedClicks: clicks on the menu window that an end-to-end test asks for (ZUMO_PLAYER_CLICKS),
// delivered as the window's own mouse messages, one after the other. Each click is a move onto the
// point, a press and a release there (client coordinates); the next one comes once the messages the
// click queued (the link it runs) have been handled, so a click after a submenu link lands on the new
// page. When the last click's messages are handled, m_OnDone runs.
#pragma once

#include "platform/core/CPoint.h"
#include "platform/core/CString.h"
#include "platform/ui/CWnd.h"

#include <functional>
#include <vector>

class CScriptedClicks : public CWnd {
public:
    // "x,y;x,y;...": the points in order; false (and no points) when an entry is not two numbers of 0
    // or more separated by ",".
    static bool ParsePoints(const CString& text, std::vector<CPoint>& points);

    CScriptedClicks(CWnd& target, std::vector<CPoint> points);

    // Creates the hidden window that paces the clicks and queues the first one; false when the
    // window cannot be made.
    bool Start();

    std::function<void()> m_OnDone;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Click(const CPoint& point);

    CWnd& m_target;
    std::vector<CPoint> m_points;
};
