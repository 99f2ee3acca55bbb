// The dialog test seam: modal dialogs that play a script instead of waiting for a person.
//
// A test holds a DialogInterceptor and gives it a script per dialog id: each DoModal of that dialog
// takes the next script of its id, builds and initialises the dialog as usual, shows it, and plays the
// steps from queued calls once the dialog is shown (after its first-paint work). Each step acts as a
// person would: Set focuses the control and gives it a value (an edit's text, "1"/"0"/"2" for a
// check, "1" for a radio button, an entry's text for a combo or list box, "#RRGGBB" for a colour button,
// rows "0,2" for a report list, an item's text for a tree) with the notification the user's change
// sends; Select picks an entry or row by index; Focus moves the focus (the control left gets its
// kill-focus notification); Press clicks a push button (IDOK and IDCANCEL without a button, or with a
// hidden one, send their command, as Enter and Escape do); DoubleClick double-clicks an entry. A step on a missing,
// disabled, hidden or read-only control is an error. When a step fails, or the steps end with the dialog still open,
// the dialog ends with IDCANCEL and the record says why; a dialog without a script ends so at once. Every run is
// recorded: dialog id, caption, result, the values of its controls (as Set takes them; push buttons and group boxes
// left out) and the error. Message boxes shown meanwhile go to the message box seam (platform/core/MessageBox.h).
// Property sheets and wizards (CPropertySheet.h) take the scripts of their first page's id. A step's id names a
// control of the active page, else a button of the sheet (IDOK, IDCANCEL, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH);
// Select with AFX_IDC_TAB_CONTROL clicks the tab of that index (the page left may refuse, as for a person). The
// record's values are the active page's; it also holds every created page's values by page id and the pages in
// the order they became active.
//
// Programs run by end-to-end tests take the same from the environment: ZUMO_DIALOG_SCRIPT names a UTF-8
// file of runs, each a line "dialog <id>" followed by its steps, one a line:
//   set <id> <value>   select <id> <index>   focus <id>   press <id>   dblclick <id> [<index>]
// (values run to the end of the line, with \n, \t and \\ for line break, tab and backslash; blank
// lines and lines beginning with # are ignored). ZUMO_DIALOG_LOG names a file to which each run is
// appended as one UTF-8 line: id TAB result TAB caption TAB error, then one TAB-separated id=value per
// control (escaped the same way); a sheet adds "activated=" with the page ids joined by "," and a
// page/id=value for every control of every created page.
#pragma once

#include "platform/core/CString.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

class CDialog;
class CWnd;
class QString;

namespace zumo {

struct DialogScriptRun;

class DialogScript {
public:
    enum class Action { Set, Select, Focus, Press, DoubleClick };
    struct Step {
        Action action = Action::Press;
        int id = 0;
        CString value;
        int index = -1;
    };

    DialogScript& Set(int id, const CString& value);
    DialogScript& Select(int id, int index);
    DialogScript& Focus(int id);
    DialogScript& Press(int id);
    DialogScript& DoubleClick(int id, int index = -1);
    const std::vector<Step>& Steps() const { return m_steps; }

    // Reads the file form above; false (and the line's number and text in `error`) on a malformed line.
    static bool Parse(const QString& text, std::vector<DialogScriptRun>& runs, QString* error);

private:
    std::vector<Step> m_steps;
};

struct DialogScriptRun {
    UINT dialogId = 0;
    DialogScript script;
};

struct DialogRecord {
    UINT dialogId = 0;
    CString caption;
    INT_PTR result = 0;
    std::map<int, CString> values;
    CString error;
    // Sheets: the values of every page whose window was created, by page id; the page ids in the order
    // in which the pages became active.
    std::map<UINT, std::map<int, CString>> pages;
    std::vector<UINT> activated;
};

// Takes the modal dialogs while it lives; interceptors nest, the newest takes them. Use on the
// user-interface thread.
class DialogInterceptor {
public:
    DialogInterceptor();
    ~DialogInterceptor();
    DialogInterceptor(const DialogInterceptor&) = delete;
    DialogInterceptor& operator=(const DialogInterceptor&) = delete;

    // A script for the next opening of the dialog that no earlier script of the id waits for.
    DialogScript& Script(UINT dialogId);
    std::size_t PendingScripts() const;

    const std::vector<DialogRecord>& Calls() const { return m_calls; }
    int Count() const { return static_cast<int>(m_calls.size()); }
    DialogRecord Last() const { return m_calls.empty() ? DialogRecord() : m_calls.back(); }

private:
    DialogInterceptor* m_outer = nullptr;
    std::map<UINT, std::deque<DialogScript>> m_scripts;
    std::vector<DialogRecord> m_calls;

public:
    // The seam's use: the next script of the id (empty when none) and the record of a run.
    DialogScript TakeScript(UINT dialogId);
    void Record(DialogRecord record) { m_calls.push_back(std::move(record)); }
};

// True while an interceptor lives or ZUMO_DIALOG_SCRIPT is set.
bool DialogScriptActive();

// A control's value as Set takes it, and Set itself (without focusing); false with the reason.
CString ControlValue(CWnd* control);
bool SetControlValue(CWnd* control, const CString& value, CString* error);

namespace detail {

// One scripted DoModal: Start queues the steps once the dialog is shown, Finish records the run.
class ScriptedRun {
public:
    ScriptedRun(CDialog& dialog, DialogScript script, DialogInterceptor* interceptor);
    ~ScriptedRun();
    void Start();
    void Finish(INT_PTR result);

private:
    void Next(std::size_t step);
    void Fail(const CString& error);
    bool Play(const DialogScript::Step& step, CString& error);

    CDialog& m_dialog;
    DialogScript m_script;
    DialogInterceptor* m_interceptor;
    CString m_error;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Null unless DialogScriptActive.
std::unique_ptr<ScriptedRun> StartScriptedRun(CDialog& dialog);

} // namespace detail

} // namespace zumo
