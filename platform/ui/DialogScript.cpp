/*
 * Plays scripted steps on a modal dialog in place of a person and records what its controls held
 * at the end. Scripts come from the innermost DialogInterceptor or, without one, from the file
 * named by ZUMO_DIALOG_SCRIPT, and wait in a queue per dialog id. StartScriptedRun takes the next
 * script, Start and Next play one step per turn of the event loop, and Finish hands the record to
 * the interceptor or appends it to the log. A step that cannot be played cancels the dialog, and
 * the record carries the first error. The current interceptor and the environment's scripts are
 * static state shared by all runs.
 */
#include "DialogScript.h"

#include "CButton.h"
#include "CComboBox.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CMFCColorButton.h"
#include "CProgressCtrl.h"
#include "CPropertySheet.h"
#include "CRichEditCtrl.h"
#include "CStatic.h"
#include "CTreeCtrl.h"
#include "CommonControls.h"

#include "platform/core/MessageBox.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

namespace zumo {

namespace {

// The innermost living interceptor. While it is set, new runs take their scripts from it and not
// from the environment.
DialogInterceptor* g_interceptor = nullptr;

// The runs of ZUMO_DIALOG_SCRIPT, read again whenever the variables change.
struct EnvironmentScript {
    // Both variables' values joined by a zero byte: the key that tells whether the rest is still
    // current.
    QByteArray source;
    std::map<UINT, std::deque<DialogScript>> runs;
    QString logPath;
    QString error;
};

EnvironmentScript* Environment()
{
    static EnvironmentScript env;
    const QByteArray scriptPath = qgetenv("ZUMO_DIALOG_SCRIPT");
    const QByteArray logPath = qgetenv("ZUMO_DIALOG_LOG");
    if (scriptPath.isEmpty())
        return nullptr;
    // The file is read once per pair of values, not once per call: StartScriptedRun removes runs
    // from the queues, and reading again would bring back those already played. A change to the
    // file under the same path is therefore not noticed.
    if (env.source != scriptPath + '\0' + logPath) {
        env = EnvironmentScript();
        env.source = scriptPath + '\0' + logPath;
        env.logPath = QString::fromLocal8Bit(logPath);
        QFile file(QString::fromLocal8Bit(scriptPath));
        std::vector<DialogScriptRun> runs;
        if (!file.open(QIODevice::ReadOnly))
            env.error = QStringLiteral("cannot read the dialog script");
        else if (!DialogScript::Parse(QString::fromUtf8(file.readAll()), runs, &env.error))
            runs.clear();
        for (DialogScriptRun& run : runs)
            env.runs[run.dialogId].push_back(std::move(run.script));
    }
    return &env;
}

QString Escape(QString text)
{
    // The backslash has to go first, or the backslashes written for tabs and line ends would be
    // doubled. Without tabs and line ends in its values, a log record stays one line of
    // tab-separated fields.
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
}

QString Unescape(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            // A character other than n, t or r after a backslash stands for itself, so two
            // backslashes give one. A single backslash at the very end is kept, as nothing follows
            // it.
            out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next == u'r' ? QChar(u'\r') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

CString ColorText(COLORREF color)
{
    return CString::Formatted("#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

bool ParseColor(const CString& text, COLORREF& color)
{
    const QString value = text.toQString().trimmed();
    bool ok = false;
    // #FF8000 reads as 0xFF8000, which splits into red 255, green 128 and blue 0. RGB then puts
    // them in COLORREF's order, with red in the lowest byte. On a malformed text `color` stays as
    // it was.
    const uint rgb = value.mid(1).toUInt(&ok, 16);
    if (!value.startsWith(u'#') || value.size() != 7 || !ok)
        return false;
    color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

HTREEITEM FindTreeItem(const CTreeCtrl& tree, HTREEITEM item, const CString& text)
{
    // Depth first: an item is compared before its children, and its children before its next
    // sibling, so of several items with the same text the topmost in the fully expanded tree is
    // found. A null item, as for an empty tree or a leaf's children, ends the search.
    for (; item; item = tree.GetNextSiblingItem(item)) {
        if (tree.GetItemText(item) == text)
            return item;
        if (HTREEITEM found = FindTreeItem(tree, tree.GetChildItem(item), text))
            return found;
    }
    return nullptr;
}

bool IsReadOnly(CWnd* control)
{
    // An edit may be backed by either of these widgets; another kind of widget counts as writable.
    if (auto* line = qobject_cast<QLineEdit*>(control->GetWidget()))
        return line->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control->GetWidget()))
        return text->isReadOnly();
    return false;
}

CString Id(int id)
{
    return CString::Formatted("%d", id);
}

// Sheets are scripted by their first page's id.
UINT ScriptId(const CDialog& dialog)
{
    if (const auto* sheet = dynamic_cast<const CPropertySheet*>(&dialog))
        return sheet->GetPageCount() > 0 ? sheet->GetPage(0)->GetTemplateId() : 0;
    return dialog.GetTemplateId();
}

// The control a step names: on a sheet, the active page's, else the sheet's own button.
CWnd* StepControl(CDialog& dialog, int id)
{
    if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog))
        if (CPropertyPage* page = sheet->GetActivePage(); page && page->GetDlgItem(id))
            return page->GetDlgItem(id);
    return dialog.GetDlgItem(id);
}

std::map<int, CString> ControlValues(const CDialog& dialog)
{
    std::map<int, CString> values;
    for (CWnd* control : dialog.GetControls()) {
        const int id = control->GetDlgCtrlID();
        auto* button = dynamic_cast<CButton*>(control);
        // Push buttons and group boxes hold no value to record. A colour button does, its colour,
        // so it is kept out of this test.
        const bool plainButton =
            button && !dynamic_cast<CMFCColorButton*>(control) && (button->IsPushButton() || button->IsGroupBox());
        // Labels share IDC_STATIC and so cannot be told apart by id. If another id occurs twice,
        // the control later in tab order overwrites the earlier value.
        if (id > 0 && id != IDC_STATIC && !plainButton)
            values[id] = ControlValue(control);
    }
    return values;
}

} // namespace

// Scripts

DialogScript& DialogScript::Set(int id, const CString& value)
{
    // Steps are only stored here, with -1 where an action uses no index. Returning the script lets
    // calls be chained.
    m_steps.push_back({Action::Set, id, value, -1});
    return *this;
}

DialogScript& DialogScript::Select(int id, int index)
{
    m_steps.push_back({Action::Select, id, CString(), index});
    return *this;
}

DialogScript& DialogScript::Focus(int id)
{
    m_steps.push_back({Action::Focus, id, CString(), -1});
    return *this;
}

DialogScript& DialogScript::Press(int id)
{
    m_steps.push_back({Action::Press, id, CString(), -1});
    return *this;
}

DialogScript& DialogScript::DoubleClick(int id, int index)
{
    m_steps.push_back({Action::DoubleClick, id, CString(), index});
    return *this;
}

// Appends to `runs` and stops at the first bad line, leaving the runs read so far for the caller
// to keep or drop. A `dialog` line opens a run and the step lines after it belong to that run.
bool DialogScript::Parse(const QString& text, std::vector<DialogScriptRun>& runs, QString* error)
{
    const QStringList lines = text.split(u'\n');
    for (int number = 0; number < lines.size(); ++number) {
        QString line = lines[number];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // Only a whole line can be a comment, so "set 1005 #FF0000" keeps its value.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        auto fail = [&] {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(number + 1).arg(trimmed);
            return false;
        };
        // word, id, then the rest of the line as the value
        const qsizetype wordEnd = trimmed.indexOf(u' ');
        // Single spaces part the word, the id and the value: "set 1001 two words" gives set, 1001
        // and "two words". A second space before the id leaves the id empty and fails the line.
        const QString word = trimmed.left(wordEnd < 0 ? trimmed.size() : wordEnd).toLower();
        const QString rest = wordEnd < 0 ? QString() : trimmed.mid(wordEnd + 1);
        const qsizetype idEnd = rest.indexOf(u' ');
        bool ok = false;
        const int id = rest.left(idEnd < 0 ? rest.size() : idEnd).toInt(&ok);
        const QString value = idEnd < 0 ? QString() : rest.mid(idEnd + 1);
        if (!ok)
            return fail();
        if (word == QLatin1String("dialog")) {
            if (id <= 0 || !value.isEmpty())
                return fail();
            runs.push_back({static_cast<UINT>(id), DialogScript()});
            continue;
        }
        // A step ahead of the first `dialog` line has no run to join.
        if (runs.empty())
            return fail();
        DialogScript& script = runs.back().script;
        if (word == QLatin1String("set")) {
            script.Set(id, CString(Unescape(value)));
        } else if (word == QLatin1String("select") || word == QLatin1String("dblclick")) {
            // The index may be left out for dblclick only, giving -1, which keeps the selection as
            // it is. For select it must be written, and there -1 asks for no selection.
            bool indexOk = value.isEmpty() && word == QLatin1String("dblclick");
            const int index = value.isEmpty() ? -1 : value.trimmed().toInt(&indexOk);
            if (!indexOk)
                return fail();
            if (word == QLatin1String("select"))
                script.Select(id, index);
            else
                script.DoubleClick(id, index);
        } else if ((word == QLatin1String("press") || word == QLatin1String("focus")) && value.trimmed().isEmpty()) {
            if (word == QLatin1String("press"))
                script.Press(id);
            else
                script.Focus(id);
        } else {
            return fail();
        }
    }
    return true;
}

// Interceptor

DialogInterceptor::DialogInterceptor() : m_outer(g_interceptor)
{
    // Interceptors nest: the newest takes over and its destructor puts the outer one back, so they
    // must be destroyed in the reverse order of their creation.
    g_interceptor = this;
}

DialogInterceptor::~DialogInterceptor()
{
    g_interceptor = m_outer;
}

DialogScript& DialogInterceptor::Script(UINT dialogId)
{
    // The new script goes to the back of the id's queue and is returned empty for the caller to
    // fill. The dialog's first opening takes the first script, its second the next.
    return m_scripts[dialogId].emplace_back();
}

std::size_t DialogInterceptor::PendingScripts() const
{
    std::size_t count = 0;
    for (const auto& [id, scripts] : m_scripts)
        count += scripts.size();
    return count;
}

DialogScript DialogInterceptor::TakeScript(UINT dialogId)
{
    auto it = m_scripts.find(dialogId);
    if (it == m_scripts.end() || it->second.empty())
        return DialogScript();
    DialogScript script = std::move(it->second.front());
    it->second.pop_front();
    return script;
}

bool DialogScriptActive()
{
    return g_interceptor != nullptr || Environment() != nullptr;
}

// Control values

CString ControlValue(CWnd* control)
{
    if (!control)
        return CString();
    // The colour button must be tested before CButton, which would otherwise take it and give an
    // empty value.
    if (auto* color = dynamic_cast<CMFCColorButton*>(control))
        return ColorText(color->GetColor());
    if (auto* button = dynamic_cast<CButton*>(control))
        return button->IsRadio() || button->IsCheckBox() ? Id(button->GetCheck()) : CString();
    if (auto* list = dynamic_cast<CListBox*>(control)) {
        QStringList selected;
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetSel(i) > 0) {
                CString text;
                list->GetText(i, text);
                selected << text.toQString();
            }
        return CString(selected.join(u'|'));
    }
    // Selected rows are given by index, as in "0,2", the form SetControlValue reads back.
    if (auto* report = dynamic_cast<CListCtrl*>(control)) {
        QStringList rows;
        POSITION pos = report->GetFirstSelectedItemPosition();
        while (pos)
            rows << QString::number(report->GetNextSelectedItem(pos));
        return CString(rows.join(u','));
    }
    if (auto* tree = dynamic_cast<CTreeCtrl*>(control))
        return tree->GetItemText(tree->GetSelectedItem());
    if (auto* progress = dynamic_cast<CProgressCtrl*>(control))
        return Id(progress->GetPos());
    if (auto* rich = dynamic_cast<CRichEditCtrl*>(control))
        return rich->GetText();
    CString text;
    control->GetWindowText(text);
    return text;
}

// Besides setting the value, most branches send the parent the notification a person's action
// would cause, so the dialog's handlers run as well. On refusal the reason goes to `error`, when
// given, and false is returned.
bool SetControlValue(CWnd* control, const CString& value, CString* error)
{
    auto refuse = [&](const char* why) {
        if (error)
            *error = CString::Formatted("control %d: %s", control ? control->GetDlgCtrlID() : 0, why);
        return false;
    };
    if (!control)
        return refuse("missing");
    if (auto* color = dynamic_cast<CMFCColorButton*>(control)) {
        COLORREF rgb = 0;
        if (!ParseColor(value, rgb))
            return refuse("a colour is written #RRGGBB");
        color->SetColor(rgb);
        detail::NotifyParent(color, BN_CLICKED);
        return true;
    }
    if (auto* button = dynamic_cast<CButton*>(control)) {
        const int state = value.toQString().trimmed().toInt();
        if (button->IsRadio()) {
            // A radio button is cleared by choosing another of its group, so a value other than 1
            // is refused.
            if (state != BST_CHECKED)
                return refuse("a radio button is only set by choosing it (1)");
            button->Click();
            return true;
        }
        if (!button->IsCheckBox())
            return refuse("a push button is pressed, not set");
        // Setting the state a check box already has changes nothing and notifies no one. Edits
        // below follow the same rule.
        if (button->GetCheck() != state) {
            button->SetCheck(state);
            detail::NotifyParent(button, BN_CLICKED);
        }
        return true;
    }
    if (auto* edit = dynamic_cast<CEdit*>(control)) {
        if (IsReadOnly(edit))
            return refuse("read-only");
        CString current;
        edit->GetWindowText(current);
        if (current == value)
            return true;
        edit->SetWindowText(value);
        if (edit->IsMultiLine()) // a person's typing notifies as well
            detail::NotifyParent(edit, EN_CHANGE);
        return true;
    }
    if (auto* combo = dynamic_cast<CComboBox*>(control)) {
        // A matching list entry is preferred and counts as a selection. Other text is accepted
        // only by a combo with an edit field, and then counts as typing.
        const int index = combo->FindStringExact(-1, value);
        if (index != CB_ERR) {
            combo->SetCurSel(index);
            detail::NotifyParent(combo, CBN_SELCHANGE);
            return true;
        }
        if (!combo->HasEditField())
            return refuse("no such entry");
        combo->SetWindowText(value);
        detail::NotifyParent(combo, CBN_EDITCHANGE);
        return true;
    }
    if (auto* list = dynamic_cast<CListBox*>(control)) {
        const int index = list->FindStringExact(-1, value);
        if (index == LB_ERR)
            return refuse("no such entry");
        list->SetCurSel(index);
        detail::NotifyParent(list, LBN_SELCHANGE);
        return true;
    }
    if (auto* report = dynamic_cast<CListCtrl*>(control)) {
        // Index -1 means every row, so the old selection is cleared first and an empty value
        // leaves nothing selected. For "0,2" rows 0 and 2 end up selected; a bad row stops the
        // loop with the rows before it already selected.
        report->SetItemState(-1, 0, LVIS_SELECTED);
        for (const QString& row : value.toQString().split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int index = row.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= report->GetItemCount())
                return refuse("no such row");
            report->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        return true;
    }
    if (auto* tree = dynamic_cast<CTreeCtrl*>(control)) {
        HTREEITEM item = FindTreeItem(*tree, tree->GetRootItem(), value);
        if (!item)
            return refuse("no such item");
        tree->SelectItem(item);
        return true;
    }
    return refuse("cannot be set");
}

// Runs

namespace detail {

ScriptedRun::ScriptedRun(CDialog& dialog, DialogScript script, DialogInterceptor* interceptor)
    : m_dialog(dialog), m_script(std::move(script)), m_interceptor(interceptor)
{
}

// Timers still waiting share this flag; it tells them that the run is gone before they touch it.
ScriptedRun::~ScriptedRun()
{
    *m_alive = false;
}

void ScriptedRun::Start()
{
    Next(0);
}

void ScriptedRun::Next(std::size_t step)
{
    const std::shared_ptr<bool> alive = m_alive;
    // A zero timer lets the event loop handle what the last step caused before the next is played.
    // The dialog's widget is the context, so Qt drops the call if the widget is destroyed first.
    QTimer::singleShot(0, m_dialog.GetWidget(), [this, alive, step] {
        // The flag must be tested first, since `this` may be gone and m_dialog is reached through
        // it. A dialog that has ended stops the run here without an error.
        if (!*alive || !m_dialog.IsModalRunning())
            return;
        // Reached only while the dialog is still open. With two steps, the second of which closes
        // it, step 2 is never played; if it stays open, step 2 finds the script used up and fails.
        if (step >= m_script.Steps().size()) {
            Fail(m_script.Steps().empty() ? CString("no script for the dialog")
                                          : CString("the script ended with the dialog open"));
            return;
        }
        CString error;
        if (!Play(m_script.Steps()[step], error)) {
            Fail(error);
            return;
        }
        // Tested again because the step may have closed the dialog or destroyed this run. The next
        // step is posted only after Play returns, so a step that opens another modal dialog holds
        // this script back until that one closes.
        if (*alive && m_dialog.IsModalRunning())
            Next(step + 1);
    });
}

void ScriptedRun::Fail(const CString& error)
{
    // The first error is kept, as later ones may only follow from it.
    if (m_error.IsEmpty())
        m_error = error;
    m_dialog.EndDialog(IDCANCEL);
}

bool ScriptedRun::Play(const DialogScript::Step& step, CString& error)
{
    CWnd* control = StepControl(m_dialog, step.id);
    auto usable = [&](CWnd* wnd) {
        if (!wnd) {
            error = CString::Formatted("control %d: missing", step.id);
            return false;
        }
        // A person could not use such a control, so the script may not either.
        if (!wnd->IsWindowEnabled() || wnd->GetWidget()->isHidden()) {
            error = CString::Formatted("control %d: disabled or hidden", step.id);
            return false;
        }
        return true;
    };
    switch (step.action) {
    case DialogScript::Action::Set:
        if (!usable(control))
            return false;
        // The focus moves before the value changes, so the control being left loses it first, as
        // when a person goes from one to the other.
        m_dialog.GotoDlgCtrl(control);
        return SetControlValue(control, step.value, &error);
    case DialogScript::Action::Focus:
        if (!usable(control))
            return false;
        m_dialog.GotoDlgCtrl(control);
        return true;
    case DialogScript::Action::Select: {
        // Tabs are handled before the general check, as this step is answered by the sheet itself
        // and not by the control found above. A wizard has no tabs to choose.
        if (auto* sheet = dynamic_cast<CPropertySheet*>(&m_dialog); sheet && step.id == AFX_IDC_TAB_CONTROL) {
            if (sheet->IsWizard() || !sheet->GetPage(step.index))
                return error = CString::Formatted("no tab %d", step.index), false;
            sheet->SelectTab(step.index);
            return true;
        }
        if (!usable(control))
            return false;
        m_dialog.GotoDlgCtrl(control);
        if (auto* combo = dynamic_cast<CComboBox*>(control)) {
            // SetCurSel answers CB_ERR for -1 even though it clears the selection, so the error
            // counts only for another index. The list box below works alike.
            if (combo->SetCurSel(step.index) == CB_ERR && step.index != -1)
                return error = CString::Formatted("control %d: no entry %d", step.id, step.index), false;
            NotifyParent(combo, CBN_SELCHANGE);
            return true;
        }
        if (auto* list = dynamic_cast<CListBox*>(control)) {
            if (list->SetCurSel(step.index) == LB_ERR && step.index != -1)
                return error = CString::Formatted("control %d: no entry %d", step.id, step.index), false;
            NotifyParent(list, LBN_SELCHANGE);
            return true;
        }
        // A negative index becomes an empty value, which clears the selection.
        if (dynamic_cast<CListCtrl*>(control))
            return SetControlValue(control, step.index < 0 ? CString() : Id(step.index), &error);
        error = CString::Formatted("control %d: nothing to select", step.id);
        return false;
    }
    case DialogScript::Action::Press: {
        const bool reachedByKey = step.id == IDOK || step.id == IDCANCEL;
        // Enter and Esc reach OK and Cancel without a visible button, so the command is sent
        // straight to the dialog if the button is missing, or hidden but enabled. A disabled one
        // falls through and is refused.
        if (reachedByKey && (!control || (control->IsWindowEnabled() && control->GetWidget()->isHidden()))) {
            m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(step.id, BN_CLICKED), 0);
            return true;
        }
        if (!usable(control))
            return false;
        auto* button = dynamic_cast<CButton*>(control);
        // Check boxes, radio buttons and colour buttons are refused, as their values are changed
        // with `set`.
        if (!button || !button->IsPushButton() || dynamic_cast<CMFCColorButton*>(control)) {
            error = CString::Formatted("control %d: not a push button", step.id);
            return false;
        }
        m_dialog.GotoDlgCtrl(control);
        button->Click();
        return true;
    }
    case DialogScript::Action::DoubleClick: {
        if (!usable(control))
            return false;
        m_dialog.GotoDlgCtrl(control);
        if (auto* list = dynamic_cast<CListBox*>(control)) {
            // The first click of a double-click selects the row, so the selection and its
            // notification come before LBN_DBLCLK. Without an index the present selection stays.
            if (step.index >= 0) {
                list->SetCurSel(step.index);
                NotifyParent(list, LBN_SELCHANGE);
            }
            NotifyParent(list, LBN_DBLCLK);
            return true;
        }
        if (auto* report = dynamic_cast<CListCtrl*>(control)) {
            if (step.index >= 0 && !SetControlValue(report, Id(step.index), &error))
                return false;
            NMITEMACTIVATE info;
            // Carries the script's index, so it is -1 when the step names no row.
            info.iItem = step.index;
            NotifyParent(report, &info.hdr, NM_DBLCLK);
            return true;
        }
        if (auto* tree = dynamic_cast<CTreeCtrl*>(control)) {
            NMHDR header;
            NotifyParent(tree, &header, NM_DBLCLK);
            return true;
        }
        if (dynamic_cast<CStatic*>(control)) {
            NotifyParent(control, STN_DBLCLK);
            return true;
        }
        error = CString::Formatted("control %d: nothing to double-click", step.id);
        return false;
    }
    }
    return false;
}

// Reads the controls themselves, so it must run while the dialog's and the pages' windows still
// exist.
void ScriptedRun::Finish(INT_PTR result)
{
    DialogRecord record;
    record.dialogId = ScriptId(m_dialog);
    m_dialog.GetWindowText(record.caption);
    record.result = result;
    record.error = m_error;
    record.values = ControlValues(m_dialog);
    if (auto* sheet = dynamic_cast<CPropertySheet*>(&m_dialog)) {
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            if (CPropertyPage* page = sheet->GetPage(i); page->GetSafeHwnd())
                record.pages[page->GetTemplateId()] = ControlValues(*page);
        if (CPropertyPage* page = sheet->GetActivePage(); page && page->GetSafeHwnd())
            record.values = ControlValues(*page);
        record.activated = sheet->GetActivationOrder();
    }
    if (m_interceptor) {
        m_interceptor->Record(std::move(record));
        return;
    }
    EnvironmentScript* env = Environment();
    if (!env || env->logPath.isEmpty())
        return;
    // Opened for appending on each run, so successive dialogs add a line each. If it cannot be
    // opened, the record is dropped and the dialog's result is unaffected.
    QFile log(env->logPath);
    if (!log.open(QIODevice::Append | QIODevice::WriteOnly))
        return;
    // The order is id, result, caption, error, then the values as id=value. Without an error its
    // field stays empty, so the values still begin at the fifth field.
    QStringList fields{QString::number(record.dialogId), QString::number(record.result),
                       Escape(record.caption.toQString()), Escape(record.error.toQString())};
    for (const auto& [id, value] : record.values)
        fields << QString::number(id) + u'=' + Escape(value.toQString());
    if (dynamic_cast<CPropertySheet*>(&m_dialog)) {
        QStringList activated;
        for (UINT page : record.activated)
            activated << QString::number(page);
        fields << QStringLiteral("activated=") + activated.join(u',');
        // Values of a sheet's pages are written as page/id=value, which keeps equal control ids on
        // different pages apart.
        for (const auto& [page, values] : record.pages)
            for (const auto& [id, value] : values)
                fields << QString::number(page) + u'/' + QString::number(id) + u'=' + Escape(value.toQString());
    }
    log.write((fields.join(u'\t') + u'\n').toUtf8());
}

std::unique_ptr<ScriptedRun> StartScriptedRun(CDialog& dialog)
{
    // With an interceptor a run is made even if no script is left for the dialog, so an unexpected
    // dialog is cancelled with an error instead of waiting for a person.
    if (g_interceptor)
        return std::make_unique<ScriptedRun>(dialog, g_interceptor->TakeScript(ScriptId(dialog)), g_interceptor);
    EnvironmentScript* env = Environment();
    if (!env)
        return nullptr;
    DialogScript script;
    auto it = env->runs.find(ScriptId(dialog));
    // If nothing is queued for this id the script stays empty, and the run fails at its first
    // turn.
    if (it != env->runs.end() && !it->second.empty()) {
        script = std::move(it->second.front());
        it->second.pop_front();
    }
    auto run = std::make_unique<ScriptedRun>(dialog, std::move(script), nullptr);
    return run;
}

} // namespace detail

} // namespace zumo
