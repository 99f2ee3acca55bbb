/*
 * Turns a filter string into a list of entries at construction, from which both the matching and
 * the toolkit's name filters are then answered without parsing again.
 */
#include "FileFilter.h"

#include "platform/core/PathRules.h"

FileFilter::FileFilter(const CString& filterString)
{
    const QStringList parts = filterString.toQString().split(u'|');
    // "Text|*.txt||" splits into "Text", "*.txt", "" and "": i = 0 takes the first pair and i = 2
    // meets the empty description. A last part without a partner is never read.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& patternText = parts[i + 1];
        if (description.isEmpty() || patternText.isEmpty())
            break;
        Entry entry;
        entry.description = CString(description);
        for (const QString& pattern : patternText.split(u';')) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                entry.patterns.emplace_back(trimmed);
        }
        // Skipped pairs leave no gap, so indexes count the kept entries from 0, not the pairs in
        // the string.
        if (!entry.patterns.empty())
            m_entries.push_back(std::move(entry));
    }
}

bool FileFilter::Matches(int entryIndex, const CString& fileName) const
{
    if (m_entries.empty())
        return true;
    if (entryIndex < 0 || entryIndex >= static_cast<int>(m_entries.size()))
        return false;
    for (const CString& pattern : m_entries[std::size_t(entryIndex)].patterns)
        if (zumo::path::MatchesWildcard(fileName, pattern))
            return true;
    return false;
}

QStringList FileFilter::ToNameFilters() const
{
    QStringList filters;
    for (const Entry& entry : m_entries) {
        QStringList patterns;
        for (const CString& pattern : entry.patterns) {
            const QString text = pattern.toQString();
            patterns << (text == QLatin1String("*.*") ? QStringLiteral("*") : text);
        }
        filters << entry.description.toQString() + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}
