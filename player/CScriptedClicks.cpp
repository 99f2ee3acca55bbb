#include "CScriptedClicks.h"

#include "foundation/StringHelpers.h"

namespace {

constexpr UINT WM_NEXT_CLICK = WM_APP + 1;

// A whole decimal number of 0 or more.
bool ParseCoordinate(CString text, LONG& value)
{
    text.Trim();
    if (text.IsEmpty() || text.GetLength() > 6)
        return false;
    value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

} // namespace

bool CScriptedClicks::ParsePoints(const CString& text, std::vector<CPoint>& points)
{
    points.clear();
    CString rest = text;
    while (!rest.IsEmpty()) {
        CString entry;
        SplitAtSeparator(entry, rest, CString(u";"));
        CString x;
        if (!SplitAtFirst(x, entry, CString(u","))) {
            points.clear();
            return false;
        }
        CPoint point;
        if (!ParseCoordinate(x, point.x) || !ParseCoordinate(entry, point.y)) {
            points.clear();
            return false;
        }
        points.push_back(point);
    }
    return true;
}

CScriptedClicks::CScriptedClicks(CWnd& target, std::vector<CPoint> points)
    : m_target(target), m_points(std::move(points))
{
}

bool CScriptedClicks::Start()
{
    if (!Create(CString(), CString(), WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0))
        return false;
    return PostMessage(WM_NEXT_CLICK, 0, 0);
}

LRESULT CScriptedClicks::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NEXT_CLICK)
        return CWnd::WindowProc(message, wParam, lParam);
    const std::size_t next = static_cast<std::size_t>(wParam);
    if (next >= m_points.size() || !m_target.GetSafeHwnd()) {
        if (m_OnDone)
            m_OnDone();
        return 0;
    }
    Click(m_points[next]);
    // Posted after what the click queued, so it is handled after the click's link has run.
    PostMessage(WM_NEXT_CLICK, static_cast<WPARAM>(next + 1), 0);
    return 0;
}

void CScriptedClicks::Click(const CPoint& point)
{
    const LPARAM position = MAKELPARAM(point.x, point.y);
    m_target.SendMessage(WM_MOUSEMOVE, 0, position);
    m_target.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, position);
    m_target.SendMessage(WM_LBUTTONUP, 0, position);
}
