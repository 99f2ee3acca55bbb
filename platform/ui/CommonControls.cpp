/*
 * Sends a control's notifications to its parent and serves text and search requests through
 * callbacks, so nothing here depends on the widget type behind them. Notifications go out with
 * SendMessage, so the parent's handler has finished when NotifyParent returns. AnswerTextMessage
 * tells by its return value whether it took the message and leaves the answer itself in result.
 */
#include "CommonControls.h"

#include <QString>

#include <algorithm>

namespace zumo::detail {

void NotifyParent(CWnd* control, UINT code)
{
    if (CWnd* parent = control ? control->GetParent() : nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(control->GetDlgCtrlID(), static_cast<int>(code)),
                            reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}

LRESULT NotifyParent(CWnd* control, NMHDR* header, UINT code)
{
    CWnd* parent = control ? control->GetParent() : nullptr;
    if (!parent || !header)
        return 0;
    header->hwndFrom = control->GetSafeHwnd();
    header->idFrom = static_cast<UINT_PTR>(control->GetDlgCtrlID());
    header->code = code;
    return parent->SendMessage(WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

bool AnswerTextMessage(UINT message, WPARAM wParam, LPARAM lParam, const std::function<QString()>& get,
                       const std::function<void(const QString&)>& set, LRESULT* result)
{
    switch (message) {
    case WM_SETTEXT:
        set(lParam ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : QString());
        *result = TRUE;
        return true;
    case WM_GETTEXTLENGTH:
        *result = get().size();
        return true;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char16_t*>(lParam);
        const qsizetype capacity = static_cast<qsizetype>(wParam);
        *result = 0;
        if (!buffer || capacity <= 0)
            return true;
        const QString text = get();
        // The capacity includes the terminator: with room for 4, "Hello" is cut to "Hel", the null
        // goes to index 3 and the result is 3.
        const qsizetype count = std::min(capacity - 1, text.size());
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, buffer);
        buffer[count] = u'\0';
        *result = count;
        return true;
    }
    default:
        return false;
    }
}

int FindEntryText(int count, const std::function<QString(int)>& textAt, int start, const QString& text, bool exact)
{
    for (int step = 1; step <= count; ++step) {
        // With count 3 and start 2 the steps visit 0, 1 and 2, so the start entry is tried last. A
        // count of 0 skips the loop and its division.
        const int index = ((start < 0 ? -1 : start) + step) % count;
        const QString entry = textAt(index);
        if (exact ? QString::compare(entry, text, Qt::CaseInsensitive) == 0
                  : entry.startsWith(text, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

} // namespace zumo::detail
