/*
 * Answers and the log path come from two environment variables, re-read through Refresh at the
 * start of Active, Take and Log. Refresh rebuilds the answer queue only when a value has changed,
 * and Take drains that queue from the front.
 */
#include "SeamScript.h"

#include "CString.h"
#include "OsFiles.h"

#include <cstdlib>

namespace zumo::seam {

EnvironmentScript::EnvironmentScript(const char* answersVariable, const char* logVariable, const QString& separators)
    : m_answersVariable(answersVariable), m_logVariable(logVariable), m_separators(separators)
{
}

void EnvironmentScript::Refresh()
{
    const QByteArray answerText = qgetenv(m_answersVariable);
    const QByteArray logText = qgetenv(m_logVariable);
    // An environment value cannot hold a NUL, so the joined text tells "a" with "bc" from "ab"
    // with "c".
    const QByteArray source = answerText + '\0' + logText;
    // Unchanged values must leave the partly used queue alone; parsing again would make Take
    // return the first answer for ever.
    if (m_read && source == m_source)
        return;
    m_read = true;
    m_source = source;
    m_logPath = QString::fromLocal8Bit(logText);
    m_active = !answerText.isEmpty() || !m_logPath.isEmpty();
    m_answers.clear();
    QString item;
    const QString text = QString::fromUtf8(answerText);
    // The loop runs one step past the text so that the last item is stored too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || m_separators.contains(text[i])) {
            item = item.trimmed();
            if (!item.isEmpty())
                m_answers.push_back(item);
            item.clear();
        } else {
            item += text[i];
        }
    }
}

bool EnvironmentScript::Active()
{
    Refresh();
    return m_active;
}

QString EnvironmentScript::Take()
{
    Refresh();
    if (m_answers.empty())
        return QString();
    QString answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void EnvironmentScript::Log(const QStringList& fields)
{
    Refresh();
    if (m_logPath.isEmpty())
        return;
    os::File log;
    if (log.Open(os::Path(CString(m_logPath)), os::ForWriting | os::Create | os::Append) != 0)
        return;
    const QByteArray bytes = (fields.join(u'\t') + u'\n').toUtf8();
    log.Write(bytes.constData(), std::size_t(bytes.size()));
}

QString EscapeLogField(QString text)
{
    // Backslashes go first: in the other order the backslash of a new "\n" would be doubled.
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
    text.remove(u'\r');
    return text;
}

} // namespace zumo::seam
