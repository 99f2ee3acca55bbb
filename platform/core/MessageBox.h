// Message boxes: the MB_ styles, the ID answers, AfxMessageBox/MessageBox, and the seams behind them.
// The box itself is a window of the user-interface library, which installs it as the presenter
// (zumo::InstallMessageBoxWindow in platform/ui/MessageBoxWindow.h). A test installs a
// zumo::MessageBoxInterceptor, which records every box and answers from its script instead.
#pragma once

#include "CString.h"
#include "SeamScript.h"
#include "SystemLanguage.h"
#include "WinTypes.h"

#include <initializer_list>
#include <vector>

// Buttons (the low four bits of the type).
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
// Icons.
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;
// Modality and placement.
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The standard application message box: the caption is the application's title
// (QCoreApplication::applicationName, which the application object sets).
int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
// A message box with its own caption; an empty caption shows "Error", as the system does.
int MessageBox(const CString& text, const CString& caption, UINT type = MB_OK);
// As MessageBox, with the button labels in the given primary language (LANG_GERMAN, LANG_ENGLISH);
// 0 is the user's language.
int MessageBoxEx(const CString& text, const CString& caption, UINT type, WORD languageId);

namespace zumo {

struct MessageBoxRequest {
    CString caption;
    CString text;
    UINT type = MB_OK;
    WORD languageId = 0;
};

// The buttons a type shows, in order, as answers (MB_YESNO gives IDYES, IDNO).
std::vector<int> MessageBoxButtons(UINT type);
// The answer of the default button (MB_DEFBUTTON2 of MB_YESNO gives IDNO); IDOK for an unknown type.
int MessageBoxDefaultAnswer(UINT type);

// Shows a box and gives its answer. The user-interface library installs its window as the presenter.
using MessageBoxPresenter = int (*)(const MessageBoxRequest& request);
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
MessageBoxPresenter GetMessageBoxPresenter();

// Every box goes through ShowMessageBox: to the innermost live interceptor when there is one, else to
// the presenter, else (a program without the user-interface library) the text goes to the standard
// error stream and the default button is the answer.
// Programs run by end-to-end tests take the environment's script instead of showing a window:
// ZUMO_MESSAGEBOX_ANSWERS ("6,7,1" or "IDYES,IDNO,IDOK", taken in order, then the default button) and
// ZUMO_MESSAGEBOX_LOG (a file to which every box is appended as one UTF-8 line:
// caption TAB text TAB type in hex TAB answer, with line breaks of the text written as "\n").
int ShowMessageBox(const MessageBoxRequest& request);

// One box as an interceptor recorded it.
struct MessageBoxCall {
    CString caption;
    CString text;
    UINT type = MB_OK;
    WORD languageId = 0;
    int answer = 0;
    std::vector<int> Buttons() const { return MessageBoxButtons(type); }
    UINT Icon() const { return type & MB_ICONMASK; }
};

// Records the boxes shown while it lives and answers them from its script; a box that finds the script
// empty gets the answer of its default button. Interceptors nest: the newest one takes the boxes.
// Use on the user-interface thread.
class MessageBoxInterceptor : public seam::ScriptedInterceptor<MessageBoxInterceptor, int, MessageBoxCall> {
public:
    MessageBoxInterceptor() = default;

    using ScriptedInterceptor::Answer;
    void Answer(std::initializer_list<int> answers)
    {
        for (int answer : answers)
            Answer(answer);
    }

private:
    friend int ShowMessageBox(const MessageBoxRequest& request);
    int Take(const MessageBoxRequest& request)
    {
        return Record(
            {request.caption, request.text, request.type, request.languageId, MessageBoxDefaultAnswer(request.type)});
    }
};

} // namespace zumo
