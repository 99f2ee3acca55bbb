/*
 * Shows text or a frame on a QLabel. Text messages end in WindowProc, which keeps the raw text in
 * m_text and lets ShowText derive what the label displays. Create turns the style bits into label
 * settings, and the mouse handlers report clicks to the parent.
 */
#include "CStatic.h"

#include "CommonControls.h"

#include <QLabel>

namespace {

// The text as a static shows it: "&&" is one "&", a single "&" only marks a letter.
QString ShownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // "Save && E&xit" comes out as "Save & Exit". A pair is consumed in one step, so "&&&" gives
    // one "&", and a lone "&" at the end is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                shown += u'&', ++i;
            continue;
        }
        shown += text[i];
    }
    return shown;
}

} // namespace

BOOL CStatic::Create(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(CString("STATIC"), text, style, rect, parent, id))
        return FALSE;
    auto* label = static_cast<QLabel*>(GetWidget());
    const DWORD type = style & SS_TYPEMASK;
    // The types up to SS_RIGHT are 0, 1 and 2, the wrapping ones; SS_LEFTNOWORDWRAP is 0x0C and
    // stays on one line.
    label->setWordWrap(type <= SS_RIGHT);
    label->setAlignment((type == SS_CENTER  ? Qt::AlignHCenter
                         : type == SS_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                        ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    if (type == SS_BLACKFRAME || type == SS_GRAYFRAME)
        label->setFrameShape(QFrame::Box);
    else if (type == SS_ETCHEDFRAME || (style & SS_SUNKEN))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetWindowText(text);
    return TRUE;
}

QWidget* CStatic::CreateWidget(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Without this QLabel would guess the format, and a text that contains tags would show as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void CStatic::ShowText()
{
    // Only the label gets the reduced text. A text query is answered from m_text, with its
    // ampersands intact.
    if (auto* label = qobject_cast<QLabel*>(GetWidget()))
        label->setText((GetStyle() & SS_NOPREFIX) ? m_text : ShownText(m_text));
}

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (zumo::detail::AnswerTextMessage(
            message, wParam, lParam, [this] { return m_text; },
            [this](const QString& text) {
                m_text = text;
                ShowText();
            },
            &result))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CStatic::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    if (GetStyle() & SS_NOTIFY)
        zumo::detail::NotifyParent(this, STN_CLICKED);
}

void CStatic::OnLButtonDblClk(UINT flags, CPoint point)
{
    CWnd::OnLButtonDblClk(flags, point);
    if (GetStyle() & SS_NOTIFY)
        zumo::detail::NotifyParent(this, STN_DBLCLK);
}
