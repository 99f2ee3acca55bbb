/*
 * Turns text into file bytes and back, in 8-bit, UTF-16, UTF-8 and scrambled form. The readers
 * load the whole file and pass the decoded text through JoinLines; the writers expand line ends
 * with WithCrLf and build the complete byte array before WriteFileReplacing gets it. The scrambled
 * format is layered on ReadTextFile and WriteTextFile. Its key is the state shared here: a file
 * has to be read under the key it was written with.
 */
#include "TextFiles.h"

#include "FileHelpers.h"
#include "StringHelpers.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/core/FileSystem.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace {

std::atomic<int> g_scrambleStart{DEFAULT_SCRAMBLED_TEXT_KEY.start};
std::atomic<int> g_scrambleBound{DEFAULT_SCRAMBLED_TEXT_KEY.bound};

// Text-mode reading: CR LF becomes one line end, every line (the last one included) is followed by
// "\r\n"; a lone CR stays part of its line.
CString JoinLines(const QString& content)
{
    QString text;
    text.reserve(content.size() + content.size() / 16 + 2);
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = content.size();
        qsizetype lineEnd = end;
        // Only a CR directly before a found LF is cut. At the end of the content there is no LF,
        // so "a\r" keeps its CR and becomes "a\r\r\n".
        if (lineEnd > start && lineEnd < content.size() && content.at(lineEnd - 1) == QLatin1Char('\r'))
            --lineEnd;
        text += QStringView(content).mid(start, lineEnd - start);
        text += QLatin1String("\r\n");
        start = end + 1;
    }
    return CString(std::move(text));
}

// Text-mode writing: every "\n" becomes CR LF.
QString WithCrLf(const CString& text)
{
    QString out = text.toQString();
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

} // namespace

bool ReadTextFile(const CString& path, CString& text)
{
    text.Empty();
    CString unquoted = path;
    RemoveQuotes(unquoted);
    QByteArray bytes;
    if (!zumo::fs::ReadFileBytes(unquoted, bytes))
        return false;
    text = JoinLines(QString::fromLatin1(bytes));
    // With CR LF line ends, two units more than bytes means that JoinLines ended a last line that
    // had no end: "a\r\nb" is 4 bytes and comes back as 6 units, so the added pair is cut. "a\r\n"
    // is 3 bytes and 3 units and stays.
    if (text.GetLength() == bytes.size() + 2)
        text.Truncate(text.GetLength() - 2);
    return !text.IsEmpty();
}

bool WriteTextFile(const CString& path, CString& text)
{
    // Without this step WithCrLf would turn an existing "\r\n" into "\r\r\n". The caller's text
    // stays changed even when the write is refused.
    text.Replace(CString("\r\n"), CString("\n"));
    const QString content = WithCrLf(text);
    QByteArray bytes;
    bytes.reserve(content.size());
    for (QChar ch : content) {
        if (ch.unicode() > 0xFF)
            return false;
        bytes.append(static_cast<char>(ch.unicode()));
    }
    return WriteFileReplacing(path, bytes);
}

int ReadUnicodeTextFile(const CString& path, CString& text)
{
    text.Empty();
    QByteArray bytes;
    if (!zumo::fs::ReadFileBytes(path, bytes))
        return 0;
    return UnicodeTextFromBytes(bytes, text);
}

int UnicodeTextFromBytes(const QByteArray& bytes, CString& text)
{
    QString content;
    if (bytes.startsWith("\xFF\xFE")) {
        const qsizetype units = (bytes.size() - 2) / 2; // an odd trailing byte is dropped
        content.resize(units);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + 2;
        // Low byte first, joined from unsigned bytes, so neither the machine's byte order nor the
        // sign of char matters: 0x41 0x00 gives "A".
        for (qsizetype i = 0; i < units; ++i)
            content[i] = QChar(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        content = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else {
        content = zumo::cp1252::Decode(bytes).toQString();
    }
    text = JoinLines(content);
    return text.GetLength();
}

bool WriteUnicodeTextFile(const CString& path, const CString& text)
{
    return WriteFileReplacing(path, UnicodeTextBytes(text));
}

QByteArray UnicodeTextBytes(const CString& text)
{
    const QString content = WithCrLf(text);
    QByteArray bytes;
    bytes.reserve(2 + content.size() * 2);
    bytes.append("\xFF\xFE", 2);
    for (QChar ch : content) {
        bytes.append(static_cast<char>(ch.unicode() & 0xFF));
        bytes.append(static_cast<char>(ch.unicode() >> 8));
    }
    return bytes;
}

bool WriteUtf8TextFile(const CString& path, const CString& text)
{
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += WithCrLf(text).toUtf8();
    return WriteFileReplacing(path, bytes);
}

ScrambledTextKey GetScrambledTextKey()
{
    return ScrambledTextKey{g_scrambleStart.load(), g_scrambleBound.load()};
}

bool SetScrambledTextKey(const ScrambledTextKey& key)
{
    // Values up to 31 touch only the low five bits, and a character above 31 has a higher bit set,
    // which survives the XOR. ScrambleTextChars relies on this: both passes skip the same
    // characters, so the rolling value stays in step.
    if (key.start < 0 || key.start > key.bound || key.bound > 31)
        return false;
    g_scrambleStart.store(key.start);
    g_scrambleBound.store(key.bound);
    return true;
}

// With the key 7 to 29, "AB" becomes "FJ" (0x41 ^ 7 = 0x46, 0x42 ^ 8 = 0x4A), and a second pass
// gives "AB" again.
void ScrambleTextChars(CString& text)
{
    const ScrambledTextKey key = GetScrambledTextKey();
    std::u16string units = text.toU16String();
    int value = key.start;
    for (char16_t& unit : units) {
        if (unit <= 31)
            continue;
        unit = static_cast<char16_t>(unit ^ value);
        if (++value > key.bound)
            value = key.start;
    }
    text = CString(std::u16string_view(units));
}

bool ScrambledTextReader(const CString& path, CString& text)
{
    if (!ReadTextFile(path, text))
        return false;
    const CString marker = SCRAMBLED_TEXT_MARKER;
    if (text.Left(marker.GetLength()) == marker) {
        // The marker has to go first: the rolling value starts with the first character behind it.
        text = text.Mid(marker.GetLength());
        ScrambleTextChars(text);
    }
    return true;
}

bool WriteScrambledTextFile(const CString& path, const CString& text)
{
    CString scrambled = text;
    ScrambleTextChars(scrambled);
    CString file = CString(SCRAMBLED_TEXT_MARKER) + scrambled;
    return WriteTextFile(path, file);
}
