#include "StringHelpers.h"

#include "platform/core/FileSystem.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

char16_t UpperUnit(char16_t ch)
{
    return QChar(ch).toUpper().unicode();
}

// Where `wanted` (not empty) first starts in `text` at or after `from`; -1 when nowhere. Looks for
// its first unit, then compares the rest there. Should that comparing outgrow a few times the text
// (texts such as "aaaa" searched for "aab"), Qt's search, whose time stays linear, takes over.
qsizetype FindUnits(QStringView text, QStringView wanted, qsizetype from)
{
    const qsizetype length = wanted.size();
    const qsizetype last = text.size() - length; // the last place an occurrence can start
    if (from > last)
        return -1;
    const char16_t* const units = text.utf16();
    const char16_t* const end = units + last + 1;
    const char16_t first = wanted.front().unicode();
    const std::size_t restBytes = static_cast<std::size_t>(length - 1) * sizeof(char16_t);
    qsizetype budget = 4 * text.size() + 64;
    for (const char16_t* at = std::find(units + from, end, first); at != end; at = std::find(at + 1, end, first)) {
        if (std::memcmp(at + 1, wanted.utf16() + 1, restBytes) == 0)
            return at - units;
        budget -= length;
        if (budget < 0)
            return text.indexOf(wanted, at - units + 1);
    }
    return -1;
}

// Whether replacing the only occurrence of `wanted` in `text`, at `at`, by `inserted` forms a new
// occurrence. The text before `at` holds none (the first starts there), nor the text behind it, so
// a new one overlaps the inserted units or, with nothing inserted, the place they would go: it lies
// within the last length - 1 units before them, the inserted units and the first length - 1 after.
// A window too long for the buffer counts as forming one (the caller then takes the general way).
bool FormsOccurrence(QStringView text, qsizetype at, QStringView wanted, QStringView inserted)
{
    const qsizetype length = wanted.size();
    const qsizetype before = std::min(at, length - 1);
    const qsizetype behind = at + length;
    const qsizetype after = std::min(text.size() - behind, length - 1);
    // At the text's start a new occurrence starts among the inserted units (the text behind them
    // holds none): it needs the search text's first unit there. A path replaced by its placeholder
    // mostly stands so.
    if (before == 0 && std::find(inserted.begin(), inserted.end(), wanted.front()) == inserted.end())
        return false;
    char16_t window[512];
    if (before + inserted.size() + after > qsizetype(std::size(window)))
        return true;
    char16_t* end = std::copy_n(text.utf16() + at - before, before, window);
    end = std::copy_n(inserted.utf16(), inserted.size(), end);
    end = std::copy_n(text.utf16() + behind, after, end);
    return FindUnits(QStringView(window, end - window), wanted, 0) >= 0;
}

// The repeated replacement of ReplaceAll and ReplaceAllNoCase. Units are fed one at a time into the
// output; whenever the output ends with the search text and that occurrence holds at least one unit of
// the original text, it is swapped for the replacement, whose units are fed again before the rest.
// This finds the occurrences in the order a restart from the beginning would, and since every
// replacement consumes an original unit, it ends after at most as many replacements as the text has units.
// With noCase the search runs on the upper-cased original; inserted units are compared as they are.
// A single left-to-right pass finds the same occurrences as that loop (they all have the search
// text's length, so the first to end is the first to start) unless a replacement forms a new
// occurrence with the text around it; any such occurrence is still in the pass's result. So the
// pass's result stands when it holds no occurrence (compared upper-cased with noCase, which can
// only find more), and the loop runs only otherwise.
bool ReplaceLoop(CString& text, const CString& search, const CString& replacement, bool noCase)
{
    if (search.IsEmpty() || text.GetLength() < search.GetLength())
        return false;
    if (!noCase) {
        // The single pass on the text as it is, without copies where nothing is found.
        const QStringView source(text.toQString());
        const QStringView wanted(search.toQString());
        const QStringView inserted(replacement.toQString());
        qsizetype at = FindUnits(source, wanted, 0);
        if (at < 0)
            return false;
        // (A replacement that is the text itself holds the search text, so it never takes this way.)
        if (FindUnits(source, wanted, at + wanted.size()) < 0 && !FormsOccurrence(source, at, wanted, inserted)) {
            // The only occurrence, replaced where the text stands.
            text.ReplaceRange(static_cast<int>(at), static_cast<int>(wanted.size()), replacement);
            return true;
        }
        CString single;
        single.Preallocate(static_cast<int>(source.size() + std::max<qsizetype>(0, inserted.size() - wanted.size())));
        const auto append = [&single](QStringView piece) {
            if (!piece.isEmpty())
                std::copy_n(piece.utf16(), piece.size(), single.AppendRoom(static_cast<int>(piece.size())));
        };
        qsizetype from = 0;
        for (; at >= 0; at = FindUnits(source, wanted, from)) {
            append(source.sliced(from, at - from));
            append(inserted);
            from = at + wanted.size();
        }
        append(source.sliced(from));
        if (FindUnits(single.toQString(), wanted, 0) < 0) {
            text = std::move(single);
            return true;
        }
    }
    const std::u16string source = text.toU16String();
    std::u16string wanted = search.toU16String();
    if (noCase)
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), UpperUnit);
    const std::u16string inserted = replacement.toU16String();
    const std::size_t length = wanted.size();

    const auto upper = [](std::u16string units) {
        std::transform(units.begin(), units.end(), units.begin(), UpperUnit);
        return units;
    };
    {
        const std::u16string keys = noCase ? upper(source) : std::u16string();
        const std::u16string_view searched = noCase ? keys : source;
        std::size_t at = searched.find(wanted);
        if (at == std::u16string_view::npos)
            return false;
        std::u16string single;
        single.reserve(source.size() + inserted.size());
        std::size_t from = 0;
        for (; at != std::u16string_view::npos; at = searched.find(wanted, from)) {
            single.append(source, from, at - from).append(inserted);
            from = at + length;
        }
        single.append(source, from);
        if ((noCase ? upper(single) : single).find(wanted) == std::u16string::npos) {
            text = CString(std::u16string_view(single));
            return true;
        }
    }

    std::u16string out;
    std::u16string compared;
    std::vector<std::size_t> originals{0}; // originals[k]: original units among the first k output units
    std::u16string pending;                // inserted units still to feed, last one first
    out.reserve(source.size());
    compared.reserve(source.size());
    originals.reserve(source.size() + 1);

    bool replaced = false;
    std::size_t next = 0;
    for (;;) {
        char16_t unit;
        char16_t key;
        bool original;
        if (!pending.empty()) {
            unit = key = pending.back();
            pending.pop_back();
            original = false;
        } else if (next < source.size()) {
            unit = source[next++];
            key = noCase ? UpperUnit(unit) : unit;
            original = true;
        } else {
            break;
        }
        out.push_back(unit);
        compared.push_back(key);
        originals.push_back(originals.back() + (original ? 1 : 0));

        const std::size_t size = out.size();
        if (size < length || key != wanted.back())
            continue;
        if (compared.compare(size - length, length, wanted) != 0)
            continue;
        if (originals[size] == originals[size - length])
            continue;
        out.resize(size - length);
        compared.resize(size - length);
        originals.resize(size - length + 1);
        pending.append(inserted.rbegin(), inserted.rend());
        replaced = true;
    }
    if (replaced)
        text = CString(std::u16string_view(out));
    return replaced;
}

} // namespace

void ReplaceFirst(CString& text, const CString& search, const CString& replacement)
{
    const int at = text.Find(search);
    if (at < 0)
        return;
    text = text.Left(at) + replacement + text.Mid(at + search.GetLength());
}

bool ReplaceAll(CString& text, const CString& search, const CString& replacement)
{
    return ReplaceLoop(text, search, replacement, false);
}

void ReplaceRepeated(CString& text, const CString& search, const CString& replacement)
{
    ReplaceLoop(text, search, replacement, false);
}

bool ReplaceAllNoCase(CString& text, const CString& search, const CString& replacement)
{
    return ReplaceLoop(text, search, replacement, true);
}

void UnquoteString(CString& text)
{
    if (text.IsEmpty() || text[0] != u'"')
        return;
    text = text.Mid(1);
    const int last = text.ReverseFind(u'"');
    if (last >= 1)
        text = text.Left(last);
}

void RemoveQuotes(CString& text)
{
    if (text.GetLength() <= 2)
        return;
    if (text[0] == u'"')
        text = text.Mid(1);
    if (text[text.GetLength() - 1] == u'"')
        text = text.Left(text.GetLength() - 1);
}

void SplitAtSemicolon(CString& item, CString& list)
{
    item.Empty();
    if (SplitAtFirst(item, list, ";") || list.IsEmpty())
        return;
    const int cr = list.Find(u'\r');
    item = cr >= 1 ? list.Left(cr) : list;
    list.Empty();
}

void SplitAtSeparator(CString& head, CString& text, const CString& separator)
{
    head.Empty();
    if (SplitAtFirst(head, text, separator))
        return;
    head = text;
    text.Empty();
}

bool SplitAtFirst(CString& head, CString& text, const CString& separator)
{
    const int at = text.Find(separator);
    if (at < 0)
        return false;
    head = text.Left(at);
    text = text.Mid(at + separator.GetLength());
    return true;
}

void RemoveControlChars(CString& text)
{
    CString kept;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] >= 0x20)
            kept += text[i];
    text = kept;
}

void GetTagText(const CString& text, const CString& tag, CString& value)
{
    value.Empty();
    const CString open = "<" + tag + ">";
    const CString close = "</" + tag + ">";
    const int openAt = text.Find(open);
    const int closeAt = text.Find(close);
    if (openAt < 0 || closeAt < 1 || openAt >= closeAt)
        return;
    const int start = openAt + open.GetLength();
    value = text.Mid(start, closeAt - start);
    value.Trim();
}

void EncodeUmlautsForUrl(CString& text)
{
    static const struct {
        char16_t ch;
        const char* code;
    } codes[] = {{u'\u00E4', "%E4"}, {u'\u00F6', "%F6"}, {u'\u00FC', "%FC"}, {u'\u00C4', "%C4"},
                 {u'\u00D6', "%D6"}, {u'\u00DC', "%DC"}, {u'\u00DF', "%DF"}, {u':', "%3A"}};
    for (const auto& code : codes)
        text.Replace(CString(code.ch), CString(code.code));
}

bool GetEnvironmentVar(CString& value, const CString& name)
{
    value.Empty();
    SetLastError(ERROR_SUCCESS);
    if (GetEnvironmentVariableW(name, value) > 0)
        return true;
    // A value that is set but empty reads as true.
    const bool set = GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    value.Empty();
    return set;
}

void LineBreaksToBR(CString& text)
{
    // Every step below changes only "\r" and "\n".
    if (!HoldsLineBreaks(text))
        return;
    text.Trim(CString("\r\n"));
    text.Remove(u'\r');
    text.Replace(CString("\n"), CString("<BR>"));
}

const CString& StoredFormOfLineBreaks(const CString& text, CString& stored)
{
    stored = text;
    LineBreaksToBR(stored);
    return stored;
}

void AnsiToCString(const char* bytes, CString& text)
{
    text = bytes ? CString::FromLatin1(bytes, static_cast<int>(std::strlen(bytes))) : CString();
}

void CStringToAnsi(const CString& text, int bufferSize, char* buffer)
{
    if (!buffer || bufferSize <= 0)
        return;
    std::memset(buffer, 0, static_cast<std::size_t>(bufferSize));
    const int count = std::min(bufferSize, text.GetLength());
    for (int i = 0; i < count; ++i)
        buffer[i] = static_cast<char>(text[i] & 0xFF);
}
