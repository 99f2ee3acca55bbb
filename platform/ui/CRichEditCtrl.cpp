/*
 * Puts the rich-edit interface on top of a QTextEdit, which holds the text, the selection and the
 * default font; the class itself stores only the background colour. Three window messages are
 * unpacked in WindowProc and passed to the member functions, so both ways in behave alike. After
 * Create, the methods fetch the widget anew through EditOf and fall back to a neutral result when
 * there is none. StreamIn collects the whole stream first and decodes it afterwards, so a
 * character or RTF group may straddle two pieces.
 */
#include "CRichEditCtrl.h"

#include "RtfImporter.h"

#include "platform/core/AnsiCodePage.h"

#include <QByteArray>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace {

// Gives null when the window has no widget or one of another class, which is why callers test the
// result.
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
    // The style bits below are applied to the widget itself, so the base class has to have created
    // it first.
    if (!CWnd::Create(CString("RICHEDIT"), CString(), style, rect, parent, id))
        return FALSE;
    QTextEdit* edit = EditOf(this);
    edit->setReadOnly((style & ES_READONLY) != 0);
    edit->setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The same bit decides the scroll bar and the wrapping: without a horizontal bar, unwrapped
    // long lines would run out of view with no bar to reach them.
    edit->setLineWrapMode((style & WS_HSCROLL) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    return TRUE;
}

QWidget* CRichEditCtrl::CreateWidget(QWidget* parent)
{
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(true);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

// The parameters carry what the member functions take: for EM_SETBKGNDCOLOR, wParam is the
// system-colour flag and lParam the colour; for EM_STREAMIN, wParam is the format and lParam
// points to the caller's EDITSTREAM, where dwError is written back. A null pointer reads nothing
// and gives 0.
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
    // The colour is recorded even without a widget, so the next call still reports it as the
    // previous one.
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
        // The buffer grows by a full piece, the callback fills the new tail, and the tail is then
        // cut to what was copied. A stream of 5000 bytes may arrive as 4096, 904 and 0, leaving
        // sizes of 4096, 5000 and 5000.
        const qsizetype at = bytes.size();
        bytes.resize(at + kStreamPiece);
        LONG copied = 0;
        stream.dwError =
            stream.pfnCallback(stream.dwCookie, reinterpret_cast<BYTE*>(bytes.data() + at), kStreamPiece, &copied);
        // The count comes from the callback; clamping it keeps the buffer from shrinking into
        // earlier pieces or growing past this one.
        copied = std::clamp<LONG>(copied, 0, kStreamPiece);
        bytes.resize(at + copied);
        // An error ends the reading but not the import: the bytes received up to then still
        // replace the content.
        if (stream.dwError != 0 || copied == 0)
            break;
    }

    // RTF is tested first, so SF_UNICODE has no effect when both bits are set.
    if (format & SF_RTF) {
        zumo::RtfImporter::Import(bytes, *edit->document());
        return static_cast<long>(bytes.size());
    }
    // Two bytes make one UTF-16 unit; the division drops an odd last byte.
    QString text = (format & SF_UNICODE)
                       ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
                       : zumo::cp1252::Decode(bytes).toQString();
    // CR LF, CR and LF all end a paragraph.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Only lone CRs are left here. Replacing them before the CR LF pairs would turn each pair into
    // two paragraph ends.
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
    // The added CR makes this text longer than the control's own count: two paragraphs "a" and "b"
    // span 3 character positions but give 4 characters here, so GetSel positions are not indexes
    // into this text.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return CString(text);
}

void CRichEditCtrl::SetSel(long start, long end)
{
    QTextEdit* edit = EditOf(this);
    if (!edit)
        return;
    QTextCursor cursor(edit->document());
    // The document counts a closing paragraph separator too, so a text of 5 characters has a count
    // of 6 and 5 as its last position.
    const int last = cursor.document()->characterCount() - 1;
    // A negative position or one past the end becomes the end, for start as well: (0, -1) selects
    // everything, (-1, -1) puts the caret at the end.
    const auto place = [last](long at) { return static_cast<int>(at < 0 || at > last ? last : at); };
    cursor.setPosition(place(start));
    // The first call set anchor and caret together; keeping the anchor now makes the range between
    // them the selection.
    cursor.setPosition(place(end), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    start = end = 0;
    if (const QTextEdit* edit = EditOf(this)) {
        // Start is the lower position whichever way the selection was made, so its direction is
        // not reported.
        start = edit->textCursor().selectionStart();
        end = edit->textCursor().selectionEnd();
    }
}

WORD CRichEditCtrl::GetSelectionType() const
{
    const QTextEdit* edit = EditOf(this);
    if (!edit)
        return SEL_EMPTY;
    int objects = 0;
    int characters = 0;
    // An embedded picture appears in the selected text as the object replacement character;
    // everything else, paragraph separators included, counts as a character. Two letters and one
    // picture give SEL_TEXT, SEL_MULTICHAR and SEL_OBJECT, together 0x7.
    for (const QChar c : edit->textCursor().selectedText())
        ++(c == QChar::ObjectReplacementCharacter ? objects : characters);
    WORD type = SEL_EMPTY;
    if (characters > 0)
        type |= characters > 1 ? SEL_TEXT | SEL_MULTICHAR : SEL_TEXT;
    if (objects > 0)
        type |= objects > 1 ? SEL_MULTIOBJECT : SEL_OBJECT;
    return type;
}

void CRichEditCtrl::SelectAll()
{
    if (QTextEdit* edit = EditOf(this))
        edit->selectAll();
}

void CRichEditCtrl::Copy()
{
    if (QTextEdit* edit = EditOf(this))
        edit->copy();
}

BOOL CRichEditCtrl::SetDefaultCharFormat(const CHARFORMAT2& format)
{
    QTextEdit* edit = EditOf(this);
    if (!edit)
        return FALSE;
    // Starting from the current font lets fields outside dwMask keep their values.
    QFont font = edit->document()->defaultFont();
    if (format.dwMask & CFM_FACE)
        font.setFamily(QString::fromUtf16(reinterpret_cast<const char16_t*>(format.szFaceName)));
    if (format.dwMask & CFM_BOLD)
        font.setBold((format.dwEffects & CFE_BOLD) != 0);
    if (format.dwMask & CFM_ITALIC)
        font.setItalic((format.dwEffects & CFE_ITALIC) != 0);
    if (format.dwMask & CFM_UNDERLINE)
        font.setUnderline((format.dwEffects & CFE_UNDERLINE) != 0);
    if (format.dwMask & CFM_STRIKEOUT)
        font.setStrikeOut((format.dwEffects & CFE_STRIKEOUT) != 0);
    edit->document()->setDefaultFont(font);
    if (format.dwMask & CFM_COLOR) {
        QPalette palette = edit->palette();
        // A default-constructed QPalette carries the application's colours, so CFE_AUTOCOLOR
        // undoes a text colour set earlier on this widget.
        palette.setColor(QPalette::Text, (format.dwEffects & CFE_AUTOCOLOR) ? QPalette().color(QPalette::Text)
                                                                            : ToColor(format.crTextColor));
        edit->setPalette(palette);
    }
    return TRUE;
}

void CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2& format) const
{
    format.dwMask = CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    format.dwEffects = 0;
    const QTextEdit* edit = EditOf(this);
    if (!edit)
        return;
    const QFont font = edit->document()->defaultFont();
    // One place is kept for the terminator; the fill below zeroes the whole array, so a shorter
    // name ends in zero too.
    const QString face = font.family().left(LF_FACESIZE - 1);
    std::fill(std::begin(format.szFaceName), std::end(format.szFaceName), WCHAR(0));
    std::copy_n(reinterpret_cast<const WCHAR*>(face.utf16()), face.size(), format.szFaceName);
    format.dwEffects = (font.bold() ? CFE_BOLD : 0) | (font.italic() ? CFE_ITALIC : 0) |
                       (font.underline() ? CFE_UNDERLINE : 0) | (font.strikeOut() ? CFE_STRIKEOUT : 0);
}
