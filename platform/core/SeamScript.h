// The mechanism shared by the test seams of the layer (message boxes, common dialogs): scripted
// interceptors that nest, and the script and log that a child process takes from two environment variables.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace zumo::seam {

// Base of an interceptor that records every call of its kind while it lives and answers it from its
// script. The newest live interceptor takes the calls (Innermost); interceptors end in the reverse
// order of their start, and an out-of-order end unlinks that one only. Call is a record with a member
// `answer`. Use on the user-interface thread.
template <class T, class AnswerT, class CallT> class ScriptedInterceptor {
public:
    using Call = CallT;

    ScriptedInterceptor(const ScriptedInterceptor&) = delete;
    ScriptedInterceptor& operator=(const ScriptedInterceptor&) = delete;

    static T* Innermost() { return s_innermost; }

    // Answers for the next calls, in order.
    void Answer(const AnswerT& answer) { m_script.push_back(answer); }
    std::size_t PendingAnswers() const { return m_script.size(); }

    const std::vector<Call>& Calls() const { return m_calls; }
    int Count() const { return static_cast<int>(m_calls.size()); }
    // The last call; a default Call when there was none.
    Call Last() const { return m_calls.empty() ? Call() : m_calls.back(); }
    void Clear() { m_calls.clear(); }

protected:
    ScriptedInterceptor() : m_outer(s_innermost) { s_innermost = static_cast<T*>(this); }
    ~ScriptedInterceptor()
    {
        if (s_innermost == this) {
            s_innermost = m_outer;
            return;
        }
        for (ScriptedInterceptor* i = s_innermost; i; i = i->m_outer)
            if (i->m_outer == this) {
                i->m_outer = m_outer;
                return;
            }
    }

    // Records the call with the next answer of the script, else with the answer it carries.
    AnswerT Record(Call call)
    {
        if (!m_script.empty()) {
            call.answer = m_script.front();
            m_script.pop_front();
        }
        m_calls.push_back(call);
        return m_calls.back().answer;
    }

private:
    T* m_outer = nullptr;
    static inline T* s_innermost = nullptr;
    std::deque<AnswerT> m_script;
    std::vector<Call> m_calls;
};

// The answers of one environment variable (split at any of the separator characters, items trimmed,
// empty items dropped) and the log file named by another. Both are read again whenever their values
// change, so a test may set them between calls.
class EnvironmentScript {
public:
    EnvironmentScript(const char* answersVariable, const char* logVariable, const QString& separators);

    // True when either variable is set (the program then answers from the script, never with a window).
    bool Active();
    // The next answer; a null text when the script is used up.
    QString Take();
    // Appends one UTF-8 line: the fields joined by tabs. Nothing happens without a log file.
    void Log(const QStringList& fields);

private:
    void Refresh();

    const char* m_answersVariable;
    const char* m_logVariable;
    QString m_separators;
    QByteArray m_source;
    bool m_read = false;
    bool m_active = false;
    std::deque<QString> m_answers;
    QString m_logPath;
};

// A log field on one line: "\" written as "\\", a line break as "\n", carriage returns dropped.
QString EscapeLogField(QString text);

} // namespace zumo::seam
