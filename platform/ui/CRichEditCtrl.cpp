#include "CRichEditCtrl.h"

#include "RtfImporter.h"

#include "platform/core/AnsiCodePage.h"

#include <QByteArray>
#include <QTextEdit>

#include <algorithm>

namespace {

QTextEdit* EditOf(const CWnd* wnd)
{
    return qobject_cast<QTextEdit*>(wnd->GetWidget());
}

QColor ToColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Streamed bytes are read in pieces of this size.
constexpr LONG kStreamPiece = 4096;

} // namespace

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(CString("RICHEDIT"), CString(), style, rect, parent, id))
        return FALSE;
    QTextEdit* edit = EditOf(this);
    edit->setReadOnly((style & ES_READONLY) != 0);
    edit->setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode((style & WS_HSCROLL) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    return TRUE;
}

QWidget* CRichEditCtrl::CreateWidget(QWidget* parent)
{
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(true);
    return edit;
}

LRESULT CRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_SETREADONLY:
        return SetReadOnly(wParam != 0);
    case EM_SETBKGNDCOLOR:
        return static_cast<LRESULT>(SetBackgroundColor(wParam != 0, static_cast<COLORREF>(lParam)));
    case EM_STREAMIN:
        return lParam ? StreamIn(static_cast<UINT>(wParam), *reinterpret_cast<EDITSTREAM*>(lParam)) : 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly)
{
    QTextEdit* edit = EditOf(this);
    if (!edit)
        return FALSE;
    edit->setReadOnly(readOnly != FALSE);
    return TRUE;
}

bool CRichEditCtrl::IsReadOnly() const
{
    const QTextEdit* edit = EditOf(this);
    return edit && edit->isReadOnly();
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL useSystemColor, COLORREF color)
{
    const COLORREF previous = m_crBackground;
    m_crBackground = useSystemColor ? 0xFFFFFF : color;
    if (QTextEdit* edit = EditOf(this)) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ToColor(m_crBackground));
        palette.setColor(QPalette::Window, ToColor(m_crBackground));
        edit->setPalette(palette);
    }
    return previous;
}

long CRichEditCtrl::StreamIn(UINT format, EDITSTREAM& stream)
{
    QTextEdit* edit = EditOf(this);
    if (!edit || !stream.pfnCallback)
        return 0;
    QByteArray bytes;
    stream.dwError = 0;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + kStreamPiece);
        LONG copied = 0;
        stream.dwError =
            stream.pfnCallback(stream.dwCookie, reinterpret_cast<BYTE*>(bytes.data() + at), kStreamPiece, &copied);
        copied = std::clamp<LONG>(copied, 0, kStreamPiece);
        bytes.resize(at + copied);
        if (stream.dwError != 0 || copied == 0)
            break;
    }

    if (format & SF_RTF) {
        zumo::RtfImporter::Import(bytes, *edit->document());
        return static_cast<long>(bytes.size());
    }
    QString text = (format & SF_UNICODE)
                       ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
                       : zumo::cp1252::Decode(bytes).toQString();
    // CR LF, CR and LF all end a paragraph.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    edit->setPlainText(text);
    return static_cast<long>(bytes.size());
}

CString CRichEditCtrl::GetText() const
{
    const QTextEdit* edit = EditOf(this);
    if (!edit)
        return CString();
    QString text = edit->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return CString(text);
}
