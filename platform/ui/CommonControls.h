// What the standard controls share: the notification codes of WM_NOTIFY that several controls send,
// and the helpers with which a control notifies the window that holds it and answers the text
// messages from its widget.
// Controls notify their parent synchronously, on the user-interface thread: WM_COMMAND with
// MAKEWPARAM(control id, code) and the control's handle in lParam, or WM_NOTIFY with the control id in
// wParam and an NMHDR-headed block in lParam that lives for the call.
#pragma once

#include "CWnd.h"

#include <QObject>

#include <cstdint>
#include <functional>

using DWORD_PTR = std::uintptr_t;

class QString;

// Codes of WM_NOTIFY shared by the report list and the tree.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT NM_RCLICK = static_cast<UINT>(-5);

namespace zumo::detail {

// The context of a control's connections to its widget's signals: they end with the control object,
// also where the widget itself is deleted later (a dialog destroyed while one of its events runs).
class SignalContext {
public:
    QObject* get() { return &m_object; }

private:
    QObject m_object;
};

// WM_COMMAND to the parent; nothing without a parent.
void NotifyParent(CWnd* control, UINT code);
// WM_NOTIFY to the parent with hwndFrom and idFrom filled in; the parent's answer, 0 without one.
LRESULT NotifyParent(CWnd* control, NMHDR* header, UINT code);

// Answers WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH from the widget's text; false for other
// messages.
bool AnswerTextMessage(UINT message, WPARAM wParam, LPARAM lParam, const std::function<QString()>& get,
                       const std::function<void(const QString&)>& set, LRESULT* result);

// The first of `count` entries after `start` (-1: from the beginning, wrapping round) whose text begins
// with `text` (equals it, when exact), without regard to case; -1 when none does.
int FindEntryText(int count, const std::function<QString(int)>& textAt, int start, const QString& text, bool exact);

} // namespace zumo::detail
