// Fuzz target: the private-profile engine against a write-through reference. The input is a file
// (any bytes) and a script of writes, deletions, reads and saves; after every step the file on disk
// must hold exactly the bytes the reference leaves, and every read must give what the reference
// reads. The reference keeps no state between steps: it splits the bytes into lines, changes the
// lines a step changes and writes the whole file anew.
#include "FuzzFiles.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace {

// ---- the reference -------------------------------------------------------------------------------

enum class Enc { Utf16LE, Utf16BE, Utf8, Ansi };

// Text and line end are kept apart so that a step can change one line's text while its stored line
// end survives.
struct RefLine {
    QByteArray text; // the line's bytes without its line end
    QByteArray end;  // its line end as stored (empty for a last line without one)
};

// A file taken apart by Split and put together by Join. The encoding found there also decides how
// a step's new text is turned into bytes.
struct RefFile {
    Enc enc = Enc::Utf16LE;
    QByteArray bom;
    std::vector<RefLine> lines;
};

// Bytes per step when scanning for "=", CR or LF. One is enough for UTF-8, since bytes below 0x80
// do not occur inside its multi-byte sequences.
int Unit(Enc e)
{
    return e == Enc::Utf16LE || e == Enc::Utf16BE ? 2 : 1;
}

// UTF-16 is written unit by unit rather than through a converter, so an unpaired surrogate such as
// 0xD800 from the script passes through unchanged. U+20AC becomes AC 20 in little endian and 20 AC
// in big endian.
QByteArray Encode(Enc e, const QString& text)
{
    QByteArray out;
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE:
        for (QChar c : text) {
            const char lo = static_cast<char>(c.unicode() & 0xFF), hi = static_cast<char>(c.unicode() >> 8);
            out.append(e == Enc::Utf16LE ? lo : hi);
            out.append(e == Enc::Utf16LE ? hi : lo);
        }
        break;
    case Enc::Utf8:
        out = text.toUtf8();
        break;
    case Enc::Ansi:
        out = zumo::cp1252::Encode(CString(text));
        break;
    }
    return out;
}

QString Decode(Enc e, const QByteArray& bytes)
{
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE: {
        QString out;
        // Stops before an odd last byte, which cannot form a unit.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            out.append(QChar(static_cast<char16_t>(e == Enc::Utf16LE ? (a | (b << 8)) : ((a << 8) | b))));
        }
        return out;
    }
    case Enc::Utf8:
        return QString::fromUtf8(bytes);
    case Enc::Ansi:
        return zumo::cp1252::Decode(bytes).toQString();
    }
    return {};
}

// The byte order mark picks the encoding and a file without one is read as Ansi. Empty input is
// treated as UTF-16LE and is given a mark, so the first write to an empty file yields bytes that
// start with FF FE.
RefFile Split(const QByteArray& bytes)
{
    RefFile f;
    qsizetype start = 0, end = bytes.size();
    if (bytes.startsWith("\xFF\xFE")) {
        f.enc = Enc::Utf16LE;
        start = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        f.enc = Enc::Utf16BE;
        start = 2;
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        f.enc = Enc::Utf8;
        start = 3;
    } else if (!bytes.isEmpty()) {
        f.enc = Enc::Ansi;
    }
    f.bom = bytes.left(start);
    if (bytes.isEmpty())
        f.bom = "\xFF\xFE";
    const int unit = Unit(f.enc);
    // A trailing half unit is left out: 7 bytes with a 2-byte mark give end = 2 + 5 / 2 * 2 = 6.
    // Join cannot bring that byte back, so it disappears with the first step that really writes.
    if (unit == 2)
        end = start + (end - start) / 2 * 2;
    const QByteArray cr = Encode(f.enc, QStringLiteral("\r")), lf = Encode(f.enc, QStringLiteral("\n"));
    // Compares a whole unit at a unit boundary. In UTF-16 a single 0D or 0A byte may be half of
    // another character and must not end a line.
    auto at = [&](qsizetype i, const QByteArray& what) { return i + unit <= end && bytes.mid(i, unit) == what; };
    qsizetype i = start;
    while (i < end) {
        qsizetype j = i;
        while (j < end && !at(j, cr) && !at(j, lf))
            j += unit;
        RefLine line;
        line.text = bytes.mid(i, j - i);
        if (j < end) {
            // CR LF counts as one line end, a lone CR or LF as one each. The Ansi bytes "a\n\r\nb"
            // give three lines: "a", an empty one and "b".
            const qsizetype endLength = at(j, cr) && at(j + unit, lf) ? 2 * unit : unit;
            line.end = bytes.mid(j, endLength);
            j += endLength;
        }
        f.lines.push_back(line);
        i = j;
    }
    return f;
}

// Undoes Split byte for byte, apart from a dropped half unit and the mark given to empty input.
// Lines a step leaves alone therefore keep their exact bytes, even those that do not decode
// cleanly.
QByteArray Join(const RefFile& f)
{
    QByteArray out = f.bom;
    for (const RefLine& l : f.lines)
        out += l.text + l.end;
    return out;
}

bool Blank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Strips only spaces and tabs; a CR or LF inside a script text stays.
QString Trim(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && Blank(s[a]))
        ++a;
    while (b > a && Blank(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// The form in which section names and keys are compared: outer blanks and case do not count.
QString Fold(const QString& s)
{
    return zumo::path::FoldCase(Trim(s));
}

// No value means the line is no header, while "[]" is a header with an empty name. "[ Ab ]x" gives
// the folded "Ab", as text after the bracket is ignored, and "[Ab" takes the rest of the line.
std::optional<QString> HeaderName(const QString& text)
{
    qsizetype a = 0;
    while (a < text.size() && Blank(text[a]))
        ++a;
    if (a >= text.size() || text[a] != u'[')
        return std::nullopt;
    const qsizetype close = text.indexOf(u']', a + 1);
    return Fold(close < 0 ? text.mid(a + 1) : text.mid(a + 1, close - a - 1));
}

// A line without "=" is a key as a whole.
QString LineKey(const QString& text)
{
    const qsizetype eq = text.indexOf(u'=');
    return Fold(eq < 0 ? text : text.left(eq));
}

// Models the engine on a file split afresh for each step. Section and Key hand out line indexes,
// which hold only until lines are inserted or erased, so each change looks them up first and then
// edits.
struct Reference {
    RefFile f;

    QString Text(std::size_t i) const { return Decode(f.enc, f.lines[i].text); }
    // The header line of the first section of the name; lines run up to `end`.
    std::optional<std::size_t> Section(const QString& name, std::size_t& end) const
    {
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            if (HeaderName(Text(i)) != Fold(name))
                continue;
            // `end` becomes the index of the next header or the line count, and is set only when
            // the section is found. A later section of the same name is not searched.
            end = i + 1;
            while (end < f.lines.size() && !HeaderName(Text(end)))
                ++end;
            return i;
        }
        return std::nullopt;
    }
    std::optional<std::size_t> Key(std::size_t header, std::size_t end, const QString& key) const
    {
        const QString folded = Fold(key);
        // An empty key or one that starts with ";" matches no line, so writing it adds a new line
        // each time and reading or deleting it finds nothing.
        if (folded.isEmpty() || folded.startsWith(u';'))
            return std::nullopt;
        for (std::size_t i = header + 1; i < end; ++i)
            if (LineKey(Text(i)) == folded)
                return i;
        return std::nullopt;
    }
    // The text may itself contain CR or LF from the script. It is one line here, but the next
    // step's Split sees it as several.
    RefLine New(const QString& text) const { return {Encode(f.enc, text), Encode(f.enc, QStringLiteral("\r\n"))}; }
    void Terminate(std::size_t i)
    {
        // Without this, a line placed after an unterminated last line would run into it.
        if (f.lines[i].end.isEmpty())
            f.lines[i].end = Encode(f.enc, QStringLiteral("\r\n"));
    }
    void AppendSection(const QString& name, const std::vector<QString>& lines)
    {
        if (!f.lines.empty())
            Terminate(f.lines.size() - 1);
        // The section name is written as given, outer blanks included; lookups fold them away.
        f.lines.push_back(New(u'[' + name + u']'));
        for (const QString& l : lines)
            f.lines.push_back(New(l));
    }

    // Each change returns whether the engine writes: false where it finds nothing to change.
    bool Write(const QString& section, const QString& key, const QString& value)
    {
        std::size_t end = 0;
        const auto header = Section(section, end);
        const QString line = Trim(key) + u'=' + value;
        if (!header) {
            AppendSection(section, {line});
            return true;
        }
        if (const auto at = Key(*header, end, key)) {
            QByteArray& text = f.lines[*at].text;
            // The key keeps its stored spelling and blanks: "Key =1" written with value 2 becomes
            // "Key =2", and a bare "Key" becomes "Key=2".
            const QByteArray changed = KeepUpToEquals(text) + Encode(f.enc, u'=' + value);
            if (changed == text)
                return false;
            text = changed;
            return true;
        }
        // A new key goes below the section's last line that is not blank, so blank lines before
        // the next header stay there. For a header, "a=1" and an empty line, `at` drops from
        // header + 3 to header + 2. The bound keeps it below the header.
        std::size_t at = end;
        while (at > *header + 1 && Trim(Text(at - 1)).isEmpty())
            --at;
        Terminate(at - 1);
        f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(at), New(line));
        return true;
    }
    // The line's bytes before its first "=" (all of them without one).
    QByteArray KeepUpToEquals(const QByteArray& text) const
    {
        // Works on bytes, because decoding and encoding again could alter malformed text before
        // the "=". Stepping by unit keeps a match from straddling two UTF-16 characters.
        const QByteArray eq = Encode(f.enc, QStringLiteral("="));
        for (qsizetype i = 0; i + eq.size() <= text.size(); i += Unit(f.enc))
            if (text.mid(i, eq.size()) == eq)
                return text.left(i);
        return text;
    }
    bool DeleteKey(const QString& section, const QString& key)
    {
        std::size_t end = 0;
        const auto header = Section(section, end);
        const auto at = header ? Key(*header, end, key) : std::nullopt;
        // Only the first matching line goes; a duplicate further down becomes the one that later
        // reads find.
        if (at)
            f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(*at));
        return at.has_value();
    }
    bool DeleteSection(const QString& section)
    {
        std::size_t end = 0;
        const auto header = Section(section, end);
        // Takes the header and what follows up to the next header, comments and blank lines
        // included.
        if (header)
            f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(*header),
                          f.lines.begin() + static_cast<std::ptrdiff_t>(end));
        return header.has_value();
    }
    bool WriteSection(const QString& section, const std::vector<QString>& lines)
    {
        std::size_t end = 0;
        const auto header = Section(section, end);
        if (!header) {
            AppendSection(section, lines);
            return true;
        }
        // The header line stays as spelled, but may be the file's last line and lack an end.
        // Unlike Write, this counts as a write even when the new lines equal the old.
        Terminate(*header);
        f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(*header + 1),
                      f.lines.begin() + static_cast<std::ptrdiff_t>(end));
        std::size_t at = *header + 1;
        for (const QString& l : lines)
            f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(at++), New(l));
        return true;
    }
    std::optional<QString> Read(const QString& section, const QString& key) const
    {
        std::size_t end = 0;
        const auto header = Section(section, end);
        if (!header)
            return std::nullopt;
        const auto at = Key(*header, end, key);
        if (!at)
            return std::nullopt;
        const QString text = Text(*at);
        const qsizetype eq = text.indexOf(u'=');
        // A key without "=" is found with an empty value, which differs from not found. Blanks
        // around a value are kept.
        return eq < 0 ? QString() : text.mid(eq + 1);
    }
    std::vector<QString> SectionLines(const QString& section) const
    {
        std::vector<QString> out;
        std::size_t end = 0;
        if (const auto header = Section(section, end))
            for (std::size_t i = *header + 1; i < end; ++i)
                if (!Trim(Text(i)).isEmpty() && !Trim(Text(i)).startsWith(u';'))
                    out.push_back(Text(i));
        return out;
    }
    std::vector<QString> SectionNames() const
    {
        std::vector<QString> out;
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            const QString t = Text(i);
            if (!HeaderName(t))
                continue;
            // Names come out trimmed but in their stored case, and repeated sections are listed
            // repeatedly. The "[" is certain to exist, since HeaderName accepted the line.
            const QString s = t.mid(t.indexOf(u'[') + 1);
            const qsizetype close = s.indexOf(u']');
            out.push_back(Trim(close < 0 ? s : s.left(close)));
        }
        return out;
    }
};

// ---- the script --------------------------------------------------------------------------------

struct Script {
    const std::uint8_t* p;
    std::size_t left;
    bool More() const { return left > 0; }
    std::uint8_t Byte()
    {
        // An exhausted script supplies zeros, so a step begun with the last bytes still completes,
        // with empty texts.
        if (!left)
            return 0;
        --left;
        return *p++;
    }
    // A short text; bytes from 0x80 on stand for characters the encodings treat differently.
    QString Text()
    {
        static const char16_t kSpecial[] = {
            u'é', u'€',  u'ā', u'\uFFFD', char16_t(0xD800), u'\u00B6', u'\r', u'\n', u'=', u'[', u']', u';',
            u' ', u'\t', u'K', u'S'};
        // At most 7 characters. Bytes below 0x80 give only "a" to "d", so steps often hit the same
        // names: 0x05 gives "b", while 0x88 picks entry 8, "=".
        const int length = Byte() % 8;
        QString out;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = Byte();
            out.append(b >= 0x80 ? QChar(kSpecial[b % 16]) : QChar(static_cast<char16_t>(b % 4 + u'a')));
        }
        return out;
    }
};

// A file that cannot be opened reads as empty.
QByteArray ReadFile(const std::string& path)
{
    QByteArray out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, static_cast<qsizetype>(n));
        std::fclose(f);
    }
    return out;
}

} // namespace

// The first byte times 4 is the length of the starting file, capped by what is left: 10 gives 40
// bytes, 255 gives 1020. The remaining bytes drive at most 64 steps, each applied to the reference
// and to the engine.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzFiles files("profile");
    Script script{data, size};
    const std::size_t fileSize = std::min<std::size_t>(script.Byte() * 4u, script.left);
    files.WriteInput(script.p, fileSize);
    script.p += fileSize;
    script.left -= fileSize;
    const CString path = CString::FromUtf8(files.input);
    // Each input reuses the same path, so what the engine cached for the previous input must not
    // answer for this one.
    zumo::profile::ClearCache();

    QByteArray disk = ReadFile(files.input); // what the file must hold
    std::optional<QByteArray> pending;       // within a save: what it will hold
    std::unique_ptr<zumo::profile::SaveScope> scope;
    for (int step = 0; step < 64 && script.More(); ++step) {
        const std::uint8_t op = script.Byte();
        const QString section = script.Text(), key = script.Text();
        // Within a save the reference starts from the pending bytes, since reads there must
        // already see uncommitted changes.
        Reference ref{Split(pending ? *pending : disk)};
        bool wrote = false;
        switch (op % 10) {
        case 0:
        case 1: {
            const QString value = script.Text();
            wrote = ref.Write(section, key, value);
            // The engine has to report success even when the reference finds nothing to change.
            FUZZ_CHECK(WritePrivateProfileStringW(CString(section), CString(key), CString(value), path));
            break;
        }
        case 2:
            wrote = ref.DeleteKey(section, key);
            FUZZ_CHECK(WritePrivateProfileStringW(CString(section), CString(key), nullptr, path));
            break;
        case 3:
            wrote = ref.DeleteSection(section);
            FUZZ_CHECK(WritePrivateProfileStringW(CString(section), nullptr, nullptr, path));
            break;
        case 4: {
            std::vector<QString> lines;
            CStringArray array;
            for (int i = script.Byte() % 4; i > 0; --i) {
                lines.push_back(script.Text());
                array.Add(CString(lines.back()));
            }
            wrote = ref.WriteSection(section, lines);
            FUZZ_CHECK(WritePrivateProfileSectionW(CString(section), array, path));
            break;
        }
        case 5: {
            CString value;
            const bool found = zumo::profile::GetValue(CString(section), CString(key), value, path);
            const std::optional<QString> expected = ref.Read(section, key);
            FUZZ_CHECK(found == expected.has_value());
            FUZZ_CHECK(!found || value.toQString() == *expected);
            break;
        }
        case 6: {
            CStringArray lines, names;
            GetPrivateProfileSectionW(CString(section), lines, path);
            GetPrivateProfileSectionNamesW(names, path);
            const std::vector<QString> expectedLines = ref.SectionLines(section);
            const std::vector<QString> expectedNames = ref.SectionNames();
            FUZZ_CHECK(static_cast<std::size_t>(lines.GetSize()) == expectedLines.size());
            for (std::size_t i = 0; i < expectedLines.size(); ++i)
                FUZZ_CHECK(lines[static_cast<int>(i)].toQString() == expectedLines[i]);
            FUZZ_CHECK(static_cast<std::size_t>(names.GetSize()) == expectedNames.size());
            for (std::size_t i = 0; i < expectedNames.size(); ++i)
                FUZZ_CHECK(names[static_cast<int>(i)].toQString() == expectedNames[i]);
            break;
        }
        case 7:
            // Opens a save, or commits the open one. Writes in between go to `pending`, while the
            // check after each step still demands the old bytes on disk; only the commit moves
            // them into `disk`.
            if (!scope) {
                scope = std::make_unique<zumo::profile::SaveScope>(path);
                pending = disk;
            } else {
                FUZZ_CHECK(scope->Commit());
                disk = *pending;
                scope.reset();
                pending.reset();
            }
            break;
        case 8: // a save dropped: the file stays as it was
            scope.reset();
            pending.reset();
            break;
        default:
            // This can also fall within an open save. `pending` is left alone, so uncommitted
            // changes must outlive the cleared cache.
            zumo::profile::ClearCache();
            break;
        }
        // Skipped when nothing changed, because even an unchanged Split and Join could alter the
        // bytes, for instance by adding a mark to an empty file.
        if (wrote)
            (pending ? *pending : disk) = Join(ref.f);
        FUZZ_CHECK(ReadFile(files.input) == disk);
    }
    return 0;
}
