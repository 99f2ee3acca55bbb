/*
 * Puts a Qt text widget behind the Win32 edit control: a QLineEdit for one line, a MultiLineEdit
 * for ES_MULTILINE. PreCreateWindow keeps the style and CreateWidget builds the widget from it, so
 * PreCreateWindow has to run first. Later calls find the widget again through LineOf or TextOf,
 * which give null for the other kind. WindowProc turns edit messages into calls of the class's own
 * methods. Texts and positions of several lines are converted between the widget's line feeds and
 * the control's CR LF, and changes of text and focus go to the parent through NotifyParent.
 */
#include "CEdit.h"

#include "CommonControls.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QValidator>

#include <algorithm>
#include <climits>

namespace {

// A multi-line edit without ES_WANTRETURN leaves Enter to its dialog.
class MultiLineEdit : public QPlainTextEdit {
public:
    MultiLineEdit(QWidget* parent, bool wantReturn) : QPlainTextEdit(parent), m_wantReturn(wantReturn) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Qt has separate codes for the main Enter key (Key_Return) and the one on the keypad
        // (Key_Enter).
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !m_wantReturn && !(event->modifiers() & Qt::ControlModifier)) {
            // An ignored key event travels on to the parent widget, which is how the dialog gets
            // the key. With Ctrl held, Enter takes the normal path below.
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    bool m_wantReturn;
};

// What the user may type: digits only (ES_NUMBER) and at most the limit. The program's own texts are
// not held to it, as the system holds only typing to an edit's limit.
class InputRule : public QValidator {
public:
    InputRule(QObject* parent, bool digitsOnly) : QValidator(parent), m_digitsOnly(digitsOnly) {}

    // QLineEdit refuses an edit whose result is Invalid, so the whole new text is judged, not just
    // the typed character. With a limit of 3, "123" passes and "1234" is refused. The empty text
    // passes, and a limit of 0 skips the length test.
    State validate(QString& input, int&) const override
    {
        if (m_limit > 0 && input.size() > m_limit)
            return Invalid;
        if (m_digitsOnly)
            for (QChar c : input)
                if (!c.isDigit())
                    return Invalid;
        return Acceptable;
    }
    void SetLimit(int limit) { m_limit = limit; }
    int Limit() const { return m_limit; }

private:
    bool m_digitsOnly;
    int m_limit = 0;
};

QLineEdit* LineOf(const CWnd* wnd)
{
    // Null when the widget is of another class, so callers can try LineOf first and TextOf next.
    return qobject_cast<QLineEdit*>(wnd->GetWidget());
}

QPlainTextEdit* TextOf(const CWnd* wnd)
{
    return qobject_cast<QPlainTextEdit*>(wnd->GetWidget());
}

// The widget keeps line feeds; the control gives and takes CR LF.
QString ToControlText(QString text)
{
    // Expects bare line feeds; a CR LF already in the text would come out as CR CR LF.
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString FromControlText(QString text)
{
    // CR LF has to go first: replacing single CRs before it would make two line breaks of each
    // pair. "a\r\nb\rc" becomes "a\nb\nc".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(CString("EDIT"), CString(), style, rect, parent, id);
}

BOOL CEdit::PreCreateWindow(CREATESTRUCT& cs)
{
    // CreateWidget receives only the parent widget, so the style is kept here for it.
    m_createStyle = cs.style;
    return CWnd::PreCreateWindow(cs);
}

QWidget* CEdit::CreateWidget(QWidget* parent)
{
    const DWORD style = m_createStyle;
    if (style & ES_MULTILINE) {
        auto* edit = new MultiLineEdit(parent, (style & ES_WANTRETURN) != 0);
        edit->setReadOnly((style & ES_READONLY) != 0);
        // Tab moves the focus to the next control instead of putting a tab into the text.
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // An edit that can scroll sideways keeps long lines whole; otherwise they wrap at the
        // widget's width.
        edit->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                      : QPlainTextEdit::WidgetWidth);
        // The lambda holds this, so the connection is bound to the context object in m_signals and
        // ends when that object is destroyed. m_settingText holds back EN_CHANGE while SetText
        // fills the widget.
        QObject::connect(edit, &QPlainTextEdit::textChanged, m_signals.get(), [this] {
            if (!m_settingText)
                zumo::detail::NotifyParent(this, EN_CHANGE);
        });
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly((style & ES_READONLY) != 0);
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    // The rule is installed even without ES_NUMBER, because SetLimitText stores the limit in it.
    // The edit is its parent and deletes it.
    edit->setValidator(new InputRule(edit, (style & ES_NUMBER) != 0));
    if (style & ES_CENTER)
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (style & ES_RIGHT)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(edit, &QLineEdit::textChanged, m_signals.get(),
                     [this] { zumo::detail::NotifyParent(this, EN_CHANGE); });
    return edit;
}

QString CEdit::Text() const
{
    if (const QLineEdit* line = LineOf(this))
        return line->text();
    if (const QPlainTextEdit* text = TextOf(this))
        return ToControlText(text->toPlainText());
    return QString();
}

void CEdit::SetText(const QString& value)
{
    if (QLineEdit* line = LineOf(this)) {
        line->setText(value);
        // setText leaves the cursor at the end; moving it to 0 shows a long text from its
        // beginning.
        line->setCursorPosition(0);
    } else if (QPlainTextEdit* text = TextOf(this)) {
        // setPlainText emits textChanged before it returns, so the flag needs to be set only
        // around this call.
        m_settingText = true;
        text->setPlainText(FromControlText(value));
        m_settingText = false;
    }
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Text messages are answered first, through Text and SetText; only what AnswerTextMessage
    // declines reaches the switch.
    if (zumo::detail::AnswerTextMessage(
            message, wParam, lParam, [this] { return Text(); }, [this](const QString& text) { SetText(text); },
            &result))
        return result;
    switch (message) {
    case EM_SETSEL:
        SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        // The start goes into the low word and the end into the high word: 2 and 5 give
        // 0x00050002.
        return MAKELPARAM(start, end);
    }
    case EM_REPLACESEL:
        ReplaceSel(CString(reinterpret_cast<const char16_t*>(lParam)), static_cast<BOOL>(wParam));
        return 0;
    case EM_LIMITTEXT:
        SetLimitText(static_cast<UINT>(wParam));
        return 0;
    case EM_SETREADONLY:
        return SetReadOnly(static_cast<BOOL>(wParam));
    case EM_SCROLLCARET:
        if (QPlainTextEdit* text = TextOf(this))
            text->ensureCursorVisible();
        return TRUE;
    case WM_COPY:
        Copy();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CEdit::SetSel(int start, int end, BOOL /*noScroll*/)
{
    const int length = static_cast<int>(Text().size());
    // A negative end, or one past the text, means the end of the text: with 5 characters, 0 and -1
    // select 0 to 5. The start is then clamped into the text as well.
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, length);
    if (QLineEdit* line = LineOf(this)) {
        line->setSelection(start, end - start);
    } else if (QPlainTextEdit* text = TextOf(this)) {
        // Positions count CR LF as two characters; the widget holds one.
        const QString control = Text();
        // Takes off one for each CR before the position. In "ab\r\ncd" the "c" is at 4 for the
        // control and at 3 in the widget; position 3, between CR and LF, becomes 2, the end of the
        // first line.
        auto widgetPos = [&](int pos) { return pos - static_cast<int>(control.left(pos).count(u'\r')); };
        QTextCursor cursor = text->textCursor();
        // The first call sets both anchor and cursor; KeepAnchor in the second moves only the
        // cursor, which makes the selection.
        cursor.setPosition(widgetPos(start));
        cursor.setPosition(widgetPos(end), QTextCursor::KeepAnchor);
        // textCursor gave a copy, so the selection shows only once it is set back.
        text->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (const QLineEdit* line = LineOf(this)) {
        // selectionStart is -1 without a selection, so the cursor position then serves as both
        // start and end.
        if (line->hasSelectedText()) {
            start = static_cast<int>(line->selectionStart());
            end = start + static_cast<int>(line->selectedText().size());
        } else {
            start = end = line->cursorPosition();
        }
    } else if (const QPlainTextEdit* text = TextOf(this)) {
        const QTextCursor cursor = text->textCursor();
        const QString plain = text->toPlainText();
        // The reverse of widgetPos in SetSel: each line feed before the position counts once more,
        // so 3 in "ab\ncd" becomes 4.
        auto controlPos = [&](int pos) { return pos + static_cast<int>(plain.left(pos).count(u'\n')); };
        start = controlPos(cursor.selectionStart());
        end = controlPos(cursor.selectionEnd());
    }
}

void CEdit::ReplaceSel(const CString& value, BOOL /*canUndo*/)
{
    // Without a selection the text goes in at the cursor. In a one-line edit the result must pass
    // InputRule, unlike a text set by SetText. m_settingText stays false here, so a multi-line
    // edit also sends EN_CHANGE.
    if (QLineEdit* line = LineOf(this))
        line->insert(value.toQString());
    else if (QPlainTextEdit* text = TextOf(this))
        text->insertPlainText(FromControlText(value.toQString()));
}

void CEdit::SetPasswordChar(WCHAR ch)
{
    // The character only switches hiding on or off; which one is shown is left to Qt, and
    // GetPasswordChar answers "*" for whatever was set.
    if (QLineEdit* line = LineOf(this))
        line->setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
}

WCHAR CEdit::GetPasswordChar() const
{
    const QLineEdit* line = LineOf(this);
    return line && line->echoMode() == QLineEdit::Password ? WCHAR(u'*') : WCHAR(0);
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    if (QLineEdit* line = LineOf(this))
        line->setReadOnly(readOnly != FALSE);
    else if (QPlainTextEdit* text = TextOf(this))
        text->setReadOnly(readOnly != FALSE);
    else
        return FALSE;
    return TRUE;
}

void CEdit::SetLimitText(UINT maximum)
{
    // InputRule has no Q_OBJECT macro, so dynamic_cast finds it rather than qobject_cast;
    // validator() returns a const pointer, hence the const_cast. A maximum above INT_MAX is stored
    // as 0, no limit.
    if (QLineEdit* line = LineOf(this))
        if (auto* rule = dynamic_cast<InputRule*>(const_cast<QValidator*>(line->validator())))
            rule->SetLimit(maximum > INT_MAX ? 0 : static_cast<int>(maximum));
}

UINT CEdit::GetLimitText() const
{
    const QLineEdit* line = LineOf(this);
    const auto* rule = line ? dynamic_cast<const InputRule*>(line->validator()) : nullptr;
    // No limit is reported as INT_MAX, also when there is no InputRule to ask.
    return rule && rule->Limit() > 0 ? static_cast<UINT>(rule->Limit()) : static_cast<UINT>(INT_MAX);
}

void CEdit::Copy()
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    if (const QLineEdit* line = LineOf(this)) {
        // A hidden password is not copied. Without a selection the clipboard keeps what it has.
        if (line->hasSelectedText() && line->echoMode() == QLineEdit::Normal)
            clipboard->setText(line->selectedText());
    } else if (const QPlainTextEdit* text = TextOf(this)) {
        // selectedText separates lines with U+2029 instead of line feeds, so these are turned into
        // line feeds first and then into CR LF.
        const QString selected = text->textCursor().selectedText();
        if (!selected.isEmpty())
            clipboard->setText(ToControlText(QString(selected).replace(QChar::ParagraphSeparator, u'\n')));
    }
}

void CEdit::OnSetFocus(CWnd* oldWnd)
{
    // The base class handles the focus change before the parent hears of it; OnKillFocus keeps the
    // same order.
    CWnd::OnSetFocus(oldWnd);
    zumo::detail::NotifyParent(this, EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    zumo::detail::NotifyParent(this, EN_KILLFOCUS);
}
