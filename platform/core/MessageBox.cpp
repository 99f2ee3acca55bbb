/*
 * Turns a message-box call into a request and settles who answers it. ShowMessageBox asks a live
 * interceptor first, then the script of the environment, then the installed presenter; with none
 * of them it prints the text and gives the default button. The button list of a type is the base
 * of that default, which also answers when the script has run out. The global functions at the end
 * just fill in the caption and language and pass the request on.
 */
#include "MessageBox.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace zumo {

namespace {

MessageBoxPresenter g_presenter = nullptr;

seam::EnvironmentScript& Environment()
{
    static seam::EnvironmentScript script("ZUMO_MESSAGEBOX_ANSWERS", "ZUMO_MESSAGEBOX_LOG", QStringLiteral(","));
    return script;
}

// An answer of the script: a number or an ID name; other items are skipped.
int TakeScriptedAnswer(seam::EnvironmentScript& env, int defaultAnswer)
{
    static const struct {
        const char* name;
        int id;
    } names[] = {{"IDOK", IDOK},         {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT}, {"IDRETRY", IDRETRY},
                 {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},       {"IDNO", IDNO}};
    // A null token means the script is used up. An unknown word such as "MAYBE" is consumed and
    // the next item tried, while a number is returned without a look at the buttons of the box.
    for (QString token = env.Take(); !token.isNull(); token = env.Take()) {
        token = token.toUpper();
        bool ok = false;
        const int id = token.toInt(&ok);
        if (ok)
            return id;
        for (const auto& n : names)
            if (token == QLatin1String(n.name))
                return n.id;
    }
    return defaultAnswer;
}

int AnswerFromEnvironment(seam::EnvironmentScript& env, const MessageBoxRequest& request)
{
    const int answer = TakeScriptedAnswer(env, MessageBoxDefaultAnswer(request.type));
    // MB_YESNO with MB_DEFBUTTON2 and no scripted answer left is logged with type 104 and answer
    // 7.
    env.Log({request.caption.toQString(), seam::EscapeLogField(request.text.toQString()),
             QString::number(request.type, 16), QString::number(answer)});
    return answer;
}

} // namespace

std::vector<int> MessageBoxButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {IDOK};
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBoxDefaultAnswer(UINT type)
{
    const std::vector<int> buttons = MessageBoxButtons(type);
    // For type 0x104 the masked value 0x100 shifts down to index 1, so MB_YESNO gives IDNO.
    // MB_DEFBUTTON3 on the same box gives index 2, past its two buttons, and falls back to IDYES.
    // front() relies on MessageBoxButtons never returning an empty list.
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    g_presenter = presenter;
}

MessageBoxPresenter GetMessageBoxPresenter()
{
    return g_presenter;
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    if (MessageBoxInterceptor* interceptor = MessageBoxInterceptor::Innermost())
        return interceptor->Take(request);
    seam::EnvironmentScript& env = Environment();
    if (env.Active())
        return AnswerFromEnvironment(env, request);
    if (g_presenter)
        return g_presenter(request);
    // The named byte array keeps the UTF-8 bytes alive until fprintf has read them through
    // constData().
    const QByteArray line = (request.caption.toQString() + QStringLiteral(": ") + request.text.toQString()).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    return MessageBoxDefaultAnswer(request.type);
}

} // namespace zumo

int AfxMessageBox(const CString& text, UINT type, UINT /*helpId*/)
{
    return zumo::ShowMessageBox({CString(QCoreApplication::applicationName()), text, type, 0});
}

int MessageBox(const CString& text, const CString& caption, UINT type)
{
    return zumo::ShowMessageBox({caption.IsEmpty() ? CString("Error") : caption, text, type, 0});
}

int MessageBoxEx(const CString& text, const CString& caption, UINT type, WORD languageId)
{
    return zumo::ShowMessageBox({caption.IsEmpty() ? CString("Error") : caption, text, type, languageId});
}
