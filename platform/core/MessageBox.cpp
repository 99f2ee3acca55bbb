#include "MessageBox.h"

#include "OsFiles.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace zumo {

namespace {

MessageBoxPresenter g_presenter = nullptr;
MessageBoxInterceptor* g_interceptor = nullptr;

// The answers of ZUMO_MESSAGEBOX_ANSWERS, read again whenever the variables change.
struct EnvironmentScript {
    bool active = false;
    std::deque<int> answers;
    QString logPath;
    QByteArray source;

    void Read(const QByteArray& answerText, const QByteArray& logText)
    {
        source = answerText + '\0' + logText;
        answers.clear();
        logPath = QString::fromLocal8Bit(logText);
        active = !answerText.isEmpty() || !logPath.isEmpty();
        static const struct {
            const char* name;
            int id;
        } names[] = {{"IDOK", IDOK},         {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT}, {"IDRETRY", IDRETRY},
                     {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},       {"IDNO", IDNO}};
        for (const QString& item : QString::fromLatin1(answerText).split(u',', Qt::SkipEmptyParts)) {
            const QString token = item.trimmed().toUpper();
            bool ok = false;
            int id = token.toInt(&ok);
            for (const auto& n : names)
                if (token == QLatin1String(n.name)) {
                    id = n.id;
                    ok = true;
                }
            if (ok)
                answers.push_back(id);
        }
    }
};

EnvironmentScript& Environment()
{
    static EnvironmentScript script;
    const QByteArray answerText = qgetenv("ZUMO_MESSAGEBOX_ANSWERS");
    const QByteArray logText = qgetenv("ZUMO_MESSAGEBOX_LOG");
    if (script.source != answerText + '\0' + logText)
        script.Read(answerText, logText);
    return script;
}

int AnswerFromEnvironment(EnvironmentScript& env, const MessageBoxRequest& request)
{
    int answer = MessageBoxDefaultAnswer(request.type);
    if (!env.answers.empty()) {
        answer = env.answers.front();
        env.answers.pop_front();
    }
    if (!env.logPath.isEmpty()) {
        os::File log;
        if (log.Open(os::Path(CString(env.logPath)), os::ForWriting | os::Create | os::Append) == 0) {
            QString text = request.text.toQString();
            text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
            text.remove(u'\r');
            const QString line = request.caption.toQString() + u'\t' + text + u'\t' +
                                 QString::number(request.type, 16) + u'\t' + QString::number(answer) + u'\n';
            const QByteArray bytes = line.toUtf8();
            log.Write(bytes.constData(), std::size_t(bytes.size()));
        }
    }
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
    if (g_interceptor)
        return g_interceptor->Take(request);
    EnvironmentScript& env = Environment();
    if (env.active)
        return AnswerFromEnvironment(env, request);
    if (g_presenter)
        return g_presenter(request);
    const QByteArray line = (request.caption.toQString() + QStringLiteral(": ") + request.text.toQString()).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    return MessageBoxDefaultAnswer(request.type);
}

MessageBoxInterceptor::MessageBoxInterceptor() : m_outer(g_interceptor)
{
    g_interceptor = this;
}

MessageBoxInterceptor::~MessageBoxInterceptor()
{
    // Interceptors end in the reverse order of their start; an out-of-order end unlinks this one only.
    if (g_interceptor == this) {
        g_interceptor = m_outer;
        return;
    }
    for (MessageBoxInterceptor* i = g_interceptor; i; i = i->m_outer)
        if (i->m_outer == this) {
            i->m_outer = m_outer;
            return;
        }
}

int MessageBoxInterceptor::Take(const MessageBoxRequest& request)
{
    Call call;
    call.caption = request.caption;
    call.text = request.text;
    call.type = request.type;
    call.languageId = request.languageId;
    call.answer = MessageBoxDefaultAnswer(request.type);
    if (!m_script.empty()) {
        call.answer = m_script.front();
        m_script.pop_front();
    }
    m_calls.push_back(call);
    return call.answer;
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
