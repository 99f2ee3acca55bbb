/*
 * Drives a toolkit progress bar through window messages: the public methods only send them, and
 * WindowProc does the work. Range and position live in the widget itself, so there is no second
 * copy to keep in step; the step width is the control's own. Changes of position go through
 * MoveTo, which also supplies the previous value to return.
 */
#include "CProgressCtrl.h"

#include <QProgressBar>

#include <algorithm>

namespace {

// Null when the widget is missing or of another type; WindowProc then leaves the message to the
// base class.
QProgressBar* BarOf(const CWnd* wnd)
{
    return qobject_cast<QProgressBar*>(wnd->GetWidget());
}

// Moves to the position, kept inside the range; gives the previous one.
int MoveTo(QProgressBar* bar, int pos)
{
    const int previous = bar->value();
    // The widget ignores a value outside its range, so the clamp is what brings 150 to 100 in a
    // range of 0 to 100. The inner maximum keeps the bounds in order, which std::clamp requires.
    bar->setValue(std::clamp(pos, bar->minimum(), std::max(bar->minimum(), bar->maximum())));
    return previous;
}

} // namespace

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(CString("PROGRESS"), CString(), style, rect, parent, id);
}

QWidget* CProgressCtrl::CreateWidget(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

LRESULT CProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QProgressBar* bar = BarOf(this);
    if (!bar)
        return CWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        const int previous = MAKELPARAM(bar->minimum(), bar->maximum());
        // The 16-bit form packs both limits into lParam, and the cast to short restores the sign:
        // a word of 0xFFF6 is -10.
        const int lower = message == PBM_SETRANGE ? static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)))
                                                  : static_cast<int>(wParam);
        const int upper = message == PBM_SETRANGE ? static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))
                                                  : static_cast<int>(lParam);
        // Read before the range changes, because the widget resets a value that falls outside the
        // new range. A position of 80 thus ends at 50 when the range becomes 0 to 50.
        const int pos = bar->value();
        bar->setRange(lower, std::max(lower, upper));
        MoveTo(bar, pos);
        return previous;
    }
    case PBM_SETPOS:
        return MoveTo(bar, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return MoveTo(bar, bar->value() + static_cast<int>(wParam));
    case PBM_SETSTEP:
        return std::exchange(m_step, static_cast<int>(wParam));
    case PBM_STEPIT: {
        int next = bar->value() + m_step;
        // The overshoot carries over: in 0 to 100, a step of 10 from 95 reaches 105 and lands on
        // 5, while exactly 100 stays. The divisor is at least 1, so an empty range does not divide
        // by zero.
        if (next > bar->maximum())
            next = bar->minimum() + (next - bar->maximum()) % std::max(1, bar->maximum() - bar->minimum());
        else if (next < bar->minimum())
            next = bar->maximum();
        return MoveTo(bar, next);
    }
    case PBM_GETRANGE:
        return wParam ? bar->minimum() : bar->maximum();
    case PBM_GETPOS:
        return bar->value();
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CProgressCtrl::SetRange(short lower, short upper)
{
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    auto* self = const_cast<CProgressCtrl*>(this);
    lower = static_cast<int>(self->SendMessage(PBM_GETRANGE, TRUE));
    upper = static_cast<int>(self->SendMessage(PBM_GETRANGE, FALSE));
}

int CProgressCtrl::SetPos(int pos)
{
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos)));
}

int CProgressCtrl::OffsetPos(int delta)
{
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
}

int CProgressCtrl::SetStep(int step)
{
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step)));
}

int CProgressCtrl::StepIt()
{
    return static_cast<int>(SendMessage(PBM_STEPIT));
}

int CProgressCtrl::GetPos() const
{
    return static_cast<int>(const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETPOS));
}
