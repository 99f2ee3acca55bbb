#include "platform/core/PrivateProfile.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <list>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Enc { Utf16LE, Utf16BE, Utf8, Ansi };
enum Term : unsigned char { TermNone, TermCRLF, TermLF, TermCR };

int TermUnits(Term t)
{
    return t == TermNone ? 0 : (t == TermCRLF ? 2 : 1);
}

struct Line {
    QString text;
    Term term = TermCRLF;
};

struct Section {
    bool hasHeader = false; // false for the lines before the first section
    Line header;
    QString folded; // the folded, trimmed name
    std::vector<Line> lines;
    QHash<QString, int> keys; // folded key -> index of its first line
    qint64 bytes = 0;         // encoded size of header and lines
};

struct Doc {
    Enc enc = Enc::Utf16LE;
    bool bomOnDisk = false;        // the file already starts with its byte-order mark
    std::vector<Section> sections; // [0]: the lines before the first section
    QHash<QString, int> sectionIndex;
    qint64 total = 0; // encoded size of everything, byte-order mark included
    // What the file looked like when this copy matched it.
    qint64 size = -1;
    qint64 mtimeSec = 0;
    long mtimeNs = 0;
    qint64 ctimeSec = 0;
    long ctimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool reparse = false; // the last write put text on disk that reads back differently
};

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString TrimBlanks(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && IsBlank(s.at(a)))
        ++a;
    while (b > a && IsBlank(s.at(b - 1)))
        --b;
    return s.mid(a, b - a);
}

QString FoldName(const QString& s)
{
    return zumo::path::FoldCase(TrimBlanks(s));
}

bool IsHeader(const QString& text, QString& name)
{
    qsizetype a = 0;
    while (a < text.size() && IsBlank(text.at(a)))
        ++a;
    if (a >= text.size() || text.at(a) != QLatin1Char('['))
        return false;
    const qsizetype close = text.indexOf(QLatin1Char(']'), a + 1);
    name = close < 0 ? text.mid(a + 1) : text.mid(a + 1, close - a - 1);
    name = TrimBlanks(name);
    return true;
}

// Key of a line: the text before the first "=" (the whole line without one), blanks trimmed.
QString KeyOf(const QString& text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return TrimBlanks(eq < 0 ? text : text.left(eq));
}

QString ValueOf(const QString& text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : text.mid(eq + 1);
}

bool IsIndexedKey(const QString& key)
{
    return !key.isEmpty() && key.at(0) != QLatin1Char(';');
}

qint64 BomSize(Enc e)
{
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE:
        return 2;
    case Enc::Utf8:
        return 3;
    case Enc::Ansi:
        return 0;
    }
    return 0;
}

qint64 TextBytes(Enc e, const QString& text)
{
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE:
        return 2 * static_cast<qint64>(text.size());
    case Enc::Ansi:
        return text.size();
    case Enc::Utf8:
        return text.toUtf8().size();
    }
    return 0;
}

qint64 LineBytes(Enc e, const Line& l)
{
    const qint64 unit = (e == Enc::Utf16LE || e == Enc::Utf16BE) ? 2 : 1;
    return TextBytes(e, l.text) + unit * TermUnits(l.term);
}

void AppendText(Enc e, const QString& text, QByteArray& out)
{
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE: {
        const qsizetype at = out.size();
        out.resize(at + 2 * text.size());
        char* p = out.data() + at;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            p[2 * i] = e == Enc::Utf16LE ? lo : hi;
            p[2 * i + 1] = e == Enc::Utf16LE ? hi : lo;
        }
        break;
    }
    case Enc::Ansi:
        out += zumo::cp1252::Encode(CString(text));
        break;
    case Enc::Utf8:
        out += text.toUtf8();
        break;
    }
}

void AppendLine(Enc e, const Line& l, QByteArray& out)
{
    AppendText(e, l.text, out);
    switch (l.term) {
    case TermNone:
        break;
    case TermCRLF:
        AppendText(e, QStringLiteral("\r\n"), out);
        break;
    case TermLF:
        AppendText(e, QStringLiteral("\n"), out);
        break;
    case TermCR:
        AppendText(e, QStringLiteral("\r"), out);
        break;
    }
}

// The text as it reads back from the file's encoding.
QString AsStored(Enc e, const QString& text)
{
    if (e == Enc::Ansi)
        return zumo::cp1252::Decode(zumo::cp1252::Encode(CString(text))).toQString();
    if (e == Enc::Utf8)
        return QString::fromUtf8(text.toUtf8());
    return text;
}

void ComputeSectionBytes(const Doc& d, Section& s)
{
    qint64 b = s.hasHeader ? LineBytes(d.enc, s.header) : 0;
    for (const Line& l : s.lines)
        b += LineBytes(d.enc, l);
    s.bytes = b;
}

void RebuildKeys(Section& s)
{
    s.keys.clear();
    for (int i = 0; i < static_cast<int>(s.lines.size()); ++i) {
        const QString k = zumo::path::FoldCase(KeyOf(s.lines[static_cast<std::size_t>(i)].text));
        if (IsIndexedKey(k) && !s.keys.contains(k))
            s.keys.insert(k, i);
    }
}

void RebuildSectionIndex(Doc& d)
{
    d.sectionIndex.clear();
    for (int i = 1; i < static_cast<int>(d.sections.size()); ++i)
        if (!d.sectionIndex.contains(d.sections[static_cast<std::size_t>(i)].folded))
            d.sectionIndex.insert(d.sections[static_cast<std::size_t>(i)].folded, i);
}

void RecomputeTotal(Doc& d)
{
    d.total = BomSize(d.enc);
    for (const Section& s : d.sections)
        d.total += s.bytes;
}

Doc NewDoc()
{
    Doc d;
    d.enc = Enc::Utf16LE;
    d.bomOnDisk = false;
    d.sections.resize(1);
    d.total = BomSize(d.enc);
    return d;
}

Doc Parse(const QByteArray& bytes)
{
    Doc d;
    d.sections.resize(1);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        d.enc = Enc::Utf16LE;
        const qsizetype units = (n - 2) / 2; // an odd last byte is ignored
        text.resize(units);
        QChar* p = text.data();
        for (qsizetype i = 0; i < units; ++i)
            p[i] = QChar(static_cast<char16_t>(b[2 + 2 * i] | (b[3 + 2 * i] << 8)));
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        d.enc = Enc::Utf16BE;
        const qsizetype units = (n - 2) / 2;
        text.resize(units);
        QChar* p = text.data();
        for (qsizetype i = 0; i < units; ++i)
            p[i] = QChar(static_cast<char16_t>((b[2 + 2 * i] << 8) | b[3 + 2 * i]));
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        d.enc = Enc::Utf8;
        text = QString::fromUtf8(bytes.constData() + 3, n - 3);
    } else if (n == 0) {
        d.enc = Enc::Utf16LE; // an empty file is started as a new one
    } else {
        d.enc = Enc::Ansi;
        text = zumo::cp1252::Decode(bytes).toQString();
    }
    d.bomOnDisk = n > 0;

    Section* cur = &d.sections[0];
    const QChar* p = text.constData();
    const qsizetype len = text.size();
    qsizetype start = 0;
    while (start < len) {
        qsizetype i = start;
        while (i < len && p[i] != QLatin1Char('\r') && p[i] != QLatin1Char('\n'))
            ++i;
        Line line;
        line.text = QString(p + start, i - start);
        if (i >= len) {
            line.term = TermNone;
            start = len;
        } else if (p[i] == QLatin1Char('\r') && i + 1 < len && p[i + 1] == QLatin1Char('\n')) {
            line.term = TermCRLF;
            start = i + 2;
        } else {
            line.term = p[i] == QLatin1Char('\r') ? TermCR : TermLF;
            start = i + 1;
        }
        QString name;
        if (IsHeader(line.text, name)) {
            d.sections.emplace_back();
            cur = &d.sections.back();
            cur->hasHeader = true;
            cur->header = std::move(line);
            cur->folded = zumo::path::FoldCase(name);
        } else {
            cur->lines.push_back(std::move(line));
        }
    }
    for (Section& s : d.sections) {
        RebuildKeys(s);
        ComputeSectionBytes(d, s);
    }
    RebuildSectionIndex(d);
    RecomputeTotal(d);
    return d;
}

// A place in the document from which the bytes change: section s, line l (-1 = its header);
// termOnly: only the terminator of that line (the old last line) is added, its text stays;
// atEnd: nothing before the old end changes (the encoding starts at s, l all the same).
struct Pos {
    int s = 0;
    int l = -1;
    bool termOnly = false;
    bool atEnd = false;
};

qint64 OffsetOf(const Doc& d, const Pos& pos, qint64 oldTotal)
{
    // The old last line had no line end: the file ended right after its text.
    if (pos.atEnd || pos.termOnly)
        return oldTotal;
    qint64 off = BomSize(d.enc);
    for (int i = 0; i < pos.s; ++i)
        off += d.sections[static_cast<std::size_t>(i)].bytes;
    const Section& s = d.sections[static_cast<std::size_t>(pos.s)];
    if (pos.l >= 0) {
        if (s.hasHeader)
            off += LineBytes(d.enc, s.header);
        for (int i = 0; i < pos.l; ++i)
            off += LineBytes(d.enc, s.lines[static_cast<std::size_t>(i)]);
    }
    if (pos.termOnly) {
        const Line& l = pos.l >= 0 ? s.lines[static_cast<std::size_t>(pos.l)] : s.header;
        off += TextBytes(d.enc, l.text);
    }
    return off;
}

QByteArray EncodeFrom(const Doc& d, const Pos& pos)
{
    QByteArray out;
    const Section& first = d.sections[static_cast<std::size_t>(pos.s)];
    auto emitFrom = [&](const Line& l, bool termOnly) {
        if (termOnly) {
            Line t;
            t.term = l.term;
            AppendLine(d.enc, t, out);
        } else {
            AppendLine(d.enc, l, out);
        }
    };
    if (pos.l < 0) {
        if (first.hasHeader)
            emitFrom(first.header, pos.termOnly);
        for (const Line& l : first.lines)
            AppendLine(d.enc, l, out);
    } else {
        for (std::size_t i = static_cast<std::size_t>(pos.l); i < first.lines.size(); ++i)
            emitFrom(first.lines[i], pos.termOnly && i == static_cast<std::size_t>(pos.l));
    }
    for (std::size_t s = static_cast<std::size_t>(pos.s) + 1; s < d.sections.size(); ++s) {
        const Section& sec = d.sections[s];
        if (sec.hasHeader)
            AppendLine(d.enc, sec.header, out);
        for (const Line& l : sec.lines)
            AppendLine(d.enc, l, out);
    }
    return out;
}

// The last line of the document: (section, line index or -1 for a header); false when empty.
bool LastLine(const Doc& d, int& s, int& l)
{
    for (int i = static_cast<int>(d.sections.size()) - 1; i >= 0; --i) {
        const Section& sec = d.sections[static_cast<std::size_t>(i)];
        if (!sec.lines.empty()) {
            s = i;
            l = static_cast<int>(sec.lines.size()) - 1;
            return true;
        }
        if (sec.hasHeader) {
            s = i;
            l = -1;
            return true;
        }
    }
    return false;
}

Line& LineAt(Doc& d, int s, int l)
{
    Section& sec = d.sections[static_cast<std::size_t>(s)];
    return l < 0 ? sec.header : sec.lines[static_cast<std::size_t>(l)];
}

// Gives the document's last line a CR LF when it has none; returns the place of that change, or
// an at-end place when nothing had to change.
Pos TerminateLastLine(Doc& d)
{
    Pos pos;
    pos.atEnd = true;
    int s = 0, l = -1;
    if (LastLine(d, s, l)) {
        Line& last = LineAt(d, s, l);
        if (last.term == TermNone) {
            last.term = TermCRLF;
            pos.atEnd = false;
            pos.s = s;
            pos.l = l;
            pos.termOnly = true;
            ComputeSectionBytes(d, d.sections[static_cast<std::size_t>(s)]);
        }
    }
    return pos;
}

bool NeedsReparse(const QString& t)
{
    return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
}

// ---- the cache -------------------------------------------------------------------------------

struct CacheEntry {
    std::string path;
    Doc doc;
};

std::mutex g_mutex;
std::list<CacheEntry> g_cache; // most recently used first
constexpr std::size_t kCacheEntries = 16;
zumo::profile::WriteStats g_stats;

bool StatMatches(const Doc& d, const struct stat& st)
{
    return !d.reparse && d.size == st.st_size && d.mtimeSec == st.st_mtim.tv_sec && d.mtimeNs == st.st_mtim.tv_nsec &&
           d.ctimeSec == st.st_ctim.tv_sec && d.ctimeNs == st.st_ctim.tv_nsec &&
           d.inode == static_cast<quint64>(st.st_ino) && d.device == static_cast<quint64>(st.st_dev);
}

void Remember(Doc& d, const struct stat& st)
{
    d.size = st.st_size;
    d.mtimeSec = st.st_mtim.tv_sec;
    d.mtimeNs = st.st_mtim.tv_nsec;
    d.ctimeSec = st.st_ctim.tv_sec;
    d.ctimeNs = st.st_ctim.tv_nsec;
    d.inode = static_cast<quint64>(st.st_ino);
    d.device = static_cast<quint64>(st.st_dev);
}

void Forget(const std::string& path)
{
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
        if (it->path == path) {
            g_cache.erase(it);
            return;
        }
    }
}

enum class Load { Ok, Missing, Failed };

// The parsed copy of an existing file, re-validated; null when missing or unreadable.
Doc* Lookup(const CString& given, const std::string& path, Load& result)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        Forget(path);
        result = errno == ENOENT || errno == ENOTDIR ? Load::Missing : Load::Failed;
        return nullptr;
    }
    if (S_ISDIR(st.st_mode)) {
        Forget(path);
        result = Load::Failed;
        return nullptr;
    }
    if (zumo::FaultInjector::Check(zumo::FaultOp::OpenRead, given, path)) {
        result = Load::Failed;
        return nullptr;
    }
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
        if (it->path != path)
            continue;
        if (StatMatches(it->doc, st)) {
            if (it != g_cache.begin())
                g_cache.splice(g_cache.begin(), g_cache, it);
            result = Load::Ok;
            return &g_cache.front().doc;
        }
        g_cache.erase(it);
        break;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result = Load::Failed;
        return nullptr;
    }
    struct stat fst;
    QByteArray bytes;
    bool ok = ::fstat(fd, &fst) == 0;
    if (ok && fst.st_size > 0)
        bytes.reserve(static_cast<qsizetype>(fst.st_size));
    char buf[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<qsizetype>(n));
    }
    ::close(fd);
    if (!ok) {
        result = Load::Failed;
        return nullptr;
    }
    CacheEntry entry;
    entry.path = path;
    entry.doc = Parse(bytes);
    ++g_stats.parses;
    if (bytes.size() == fst.st_size)
        Remember(entry.doc, fst);
    else
        entry.doc.reparse = true; // changed while being read: use it once
    g_cache.push_front(std::move(entry));
    while (g_cache.size() > kCacheEntries)
        g_cache.pop_back();
    result = Load::Ok;
    return &g_cache.front().doc;
}

// Writes the bytes from `pos` on and cuts the file there; updates the copy's file status.
bool Store(const CString& given, const std::string& path, Doc& d, const Pos& pos, qint64 oldTotal)
{
    RecomputeTotal(d);
    qint64 offset = 0;
    QByteArray bytes;
    if (!d.bomOnDisk && BomSize(d.enc) > 0) {
        const Pos all; // everything, from the first line on
        offset = 0;
        if (d.enc == Enc::Utf16LE)
            bytes.append("\xFF\xFE", 2);
        else if (d.enc == Enc::Utf16BE)
            bytes.append("\xFE\xFF", 2);
        else
            bytes.append("\xEF\xBB\xBF", 3);
        bytes += EncodeFrom(d, all);
    } else {
        offset = OffsetOf(d, pos, oldTotal);
        bytes = EncodeFrom(d, pos);
    }
    int err = 0;
    if (zumo::FaultInjector::Check(zumo::FaultOp::OpenWrite, given, path, &err)) {
        SetLastError(ErrnoToWindowsError(err));
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetLastError(ErrnoToWindowsError(errno));
        return false;
    }
    bool ok = !zumo::FaultInjector::Check(zumo::FaultOp::Write, given, path, &err);
    if (!ok)
        errno = err;
    qint64 at = offset;
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (ok && left > 0) {
        const ssize_t n = ::pwrite(fd, p, static_cast<std::size_t>(left), static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        at += n;
        left -= n;
    }
    if (ok && ::ftruncate(fd, static_cast<off_t>(offset + bytes.size())) != 0)
        ok = false;
    struct stat st;
    if (ok && ::fstat(fd, &st) != 0)
        ok = false;
    const int saved = errno;
    if (::close(fd) != 0 && ok)
        ok = false;
    if (!ok) {
        SetLastError(ErrnoToWindowsError(saved ? saved : EIO));
        return false;
    }
    d.bomOnDisk = true;
    Remember(d, st);
    if (offset == oldTotal && d.size == offset + bytes.size())
        ++g_stats.appends;
    else
        ++g_stats.tailRewrites;
    g_stats.bytesWritten += static_cast<std::size_t>(bytes.size());
    SetLastError(ERROR_SUCCESS);
    return true;
}

// Resolves the file and returns its document for a change (a new one when the file is missing);
// null when the file cannot be used.
Doc* ForWriting(const CString& fileName, std::string& path, bool createMissing, bool* missing = nullptr)
{
    if (missing)
        *missing = false;
    bool exists = false;
    path = zumo::path::ResolveOsPath(fileName, &exists);
    if (path.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    int err = 0;
    if (zumo::FaultInjector::Check(zumo::FaultOp::OpenWrite, fileName, path, &err)) {
        SetLastError(ErrnoToWindowsError(err));
        return nullptr;
    }
    Load result = Load::Ok;
    Doc* d = Lookup(fileName, path, result);
    if (d)
        return d;
    if (result == Load::Failed) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!createMissing) {
        if (missing)
            *missing = true;
        return nullptr;
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        struct stat st;
        if (::stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return nullptr;
        }
    }
    CacheEntry entry;
    entry.path = path;
    entry.doc = NewDoc();
    g_cache.push_front(std::move(entry));
    while (g_cache.size() > kCacheEntries)
        g_cache.pop_back();
    return &g_cache.front().doc;
}

bool Finish(const CString& fileName, const std::string& path, Doc& d, const Pos& pos, qint64 oldTotal, bool reparse)
{
    const bool ok = Store(fileName, path, d, pos, oldTotal);
    if (!ok || reparse)
        Forget(path);
    return ok;
}

// Appends a new section with the given lines at the end of the document.
Pos AppendSection(Doc& d, const QString& name, std::vector<Line> lines)
{
    Pos pos = TerminateLastLine(d);
    Section s;
    s.hasHeader = true;
    s.header.text = QStringLiteral("[") + AsStored(d.enc, name) + QStringLiteral("]");
    s.header.term = TermCRLF;
    s.folded = FoldName(name);
    s.lines = std::move(lines);
    RebuildKeys(s);
    ComputeSectionBytes(d, s);
    d.sections.push_back(std::move(s));
    const int index = static_cast<int>(d.sections.size()) - 1;
    if (!d.sectionIndex.contains(d.sections.back().folded))
        d.sectionIndex.insert(d.sections.back().folded, index);
    if (pos.atEnd) {
        pos.s = index;
        pos.l = -1;
    }
    return pos;
}

const Section* FindSection(const Doc& d, const CString& section)
{
    const auto it = d.sectionIndex.constFind(FoldName(section.toQString()));
    return it == d.sectionIndex.constEnd() ? nullptr : &d.sections[static_cast<std::size_t>(*it)];
}

bool ReadDoc(const CString& fileName, const std::function<void(const Doc&)>& use)
{
    bool exists = false;
    const std::string path = zumo::path::ResolveOsPath(fileName, &exists);
    if (!exists)
        return false;
    Load result = Load::Ok;
    const Doc* d = Lookup(fileName, path, result);
    if (!d)
        return false;
    use(*d);
    return true;
}

UINT ParseWindowsInt(const QString& v)
{
    qsizetype i = 0;
    const qsizetype n = v.size();
    while (i < n && v.at(i).unicode() <= u' ')
        ++i;
    bool negative = false;
    if (i < n && (v.at(i) == QLatin1Char('+') || v.at(i) == QLatin1Char('-'))) {
        negative = v.at(i) == QLatin1Char('-');
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < n && v.at(i) == QLatin1Char('0')) {
        const QChar c = v.at(i + 1);
        if (c == QLatin1Char('x') || c == QLatin1Char('X')) {
            base = 16;
            i += 2;
        } else if (c == QLatin1Char('o') || c == QLatin1Char('O')) {
            base = 8;
            i += 2;
        } else if (c == QLatin1Char('b') || c == QLatin1Char('B')) {
            base = 2;
            i += 2;
        }
    }
    std::uint32_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = v.at(i).unicode();
        unsigned digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    return negative ? static_cast<UINT>(0u - value) : static_cast<UINT>(value);
}

} // namespace

namespace {

bool FindValue(const CString& section, const CString& key, QString& value, const CString& fileName)
{
    bool found = false;
    ReadDoc(fileName, [&](const Doc& d) {
        const Section* s = FindSection(d, section);
        if (!s)
            return;
        const auto it = s->keys.constFind(FoldName(key.toQString()));
        if (it == s->keys.constEnd())
            return;
        value = ValueOf(s->lines[static_cast<std::size_t>(*it)].text);
        found = true;
    });
    return found;
}

} // namespace

DWORD GetPrivateProfileStringW(const CString& section, const CString& key, const CString& defaultValue, CString& out,
                               const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    QString value;
    const bool found = FindValue(section, key, value, fileName);
    out = found ? CString(value) : defaultValue;
    return static_cast<DWORD>(out.GetLength());
}

UINT GetPrivateProfileIntW(const CString& section, const CString& key, INT defaultValue, const CString& fileName)
{
    CString value;
    GetPrivateProfileStringW(section, key, CString(), value, fileName);
    if (value.IsEmpty())
        return static_cast<UINT>(defaultValue);
    return ParseWindowsInt(value.toQString());
}

BOOL WritePrivateProfileStringW(const CString& section, const CString& key, const CString& value,
                                const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path;
    Doc* d = ForWriting(fileName, path, true);
    if (!d)
        return FALSE;
    const qint64 oldTotal = d->total;
    const QString v = AsStored(d->enc, value.toQString());
    const QString k = AsStored(d->enc, TrimBlanks(key.toQString()));
    const bool reparse = k.isEmpty() || NeedsReparse(v) || NeedsReparse(k) || NeedsReparse(section.toQString()) ||
                         k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('[')) ||
                         k.startsWith(QLatin1Char(';')) || section.toQString().contains(QLatin1Char(']'));
    const QString folded = FoldName(key.toQString());
    const auto sit = d->sectionIndex.constFind(FoldName(section.toQString()));
    Pos pos;
    if (sit == d->sectionIndex.constEnd()) {
        Line line;
        line.text = k + QLatin1Char('=') + v;
        std::vector<Line> lines;
        lines.push_back(std::move(line));
        pos = AppendSection(*d, section.toQString(), std::move(lines));
    } else {
        const int si = *sit;
        Section& s = d->sections[static_cast<std::size_t>(si)];
        const auto kit = s.keys.constFind(folded);
        if (kit != s.keys.constEnd()) {
            Line& line = s.lines[static_cast<std::size_t>(*kit)];
            const qsizetype eq = line.text.indexOf(QLatin1Char('='));
            const QString newText = (eq < 0 ? line.text : line.text.left(eq)) + QLatin1Char('=') + v;
            if (newText == line.text)
                return TRUE; // the file already holds these bytes
            line.text = newText;
            pos.s = si;
            pos.l = *kit;
            ComputeSectionBytes(*d, s);
        } else {
            // After the last non-blank line of the section.
            int at = static_cast<int>(s.lines.size());
            while (at > 0 && TrimBlanks(s.lines[static_cast<std::size_t>(at - 1)].text).isEmpty())
                --at;
            Line& before = at > 0 ? s.lines[static_cast<std::size_t>(at - 1)] : s.header;
            const bool lastOfDoc =
                at == static_cast<int>(s.lines.size()) && si == static_cast<int>(d->sections.size()) - 1;
            if (before.term == TermNone) {
                before.term = TermCRLF;
                pos.s = si;
                pos.l = at - 1;
                pos.termOnly = true;
            } else if (lastOfDoc) {
                pos.atEnd = true;
                pos.s = si;
                pos.l = at;
            } else {
                pos.s = si;
                pos.l = at;
            }
            Line line;
            line.text = k + QLatin1Char('=') + v;
            s.lines.insert(s.lines.begin() + at, std::move(line));
            if (at == static_cast<int>(s.lines.size()) - 1) {
                if (IsIndexedKey(folded) && !s.keys.contains(folded))
                    s.keys.insert(folded, at);
            } else {
                RebuildKeys(s);
            }
            ComputeSectionBytes(*d, s);
        }
    }
    return Finish(fileName, path, *d, pos, oldTotal, reparse) ? TRUE : FALSE;
}

BOOL WritePrivateProfileStringW(const CString& section, const CString& key, std::nullptr_t, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path;
    bool missing = false;
    Doc* d = ForWriting(fileName, path, false, &missing);
    if (!d)
        return missing ? TRUE : FALSE; // nothing to delete in a missing file
    const qint64 oldTotal = d->total;
    const auto sit = d->sectionIndex.constFind(FoldName(section.toQString()));
    if (sit == d->sectionIndex.constEnd())
        return TRUE;
    const int si = *sit;
    Section& s = d->sections[static_cast<std::size_t>(si)];
    const auto kit = s.keys.constFind(FoldName(key.toQString()));
    if (kit == s.keys.constEnd())
        return TRUE;
    const int li = *kit;
    s.lines.erase(s.lines.begin() + li);
    RebuildKeys(s);
    ComputeSectionBytes(*d, s);
    Pos pos; // the bytes change where the removed line began
    pos.s = si;
    pos.l = li;
    return Finish(fileName, path, *d, pos, oldTotal, false) ? TRUE : FALSE;
}

BOOL WritePrivateProfileStringW(const CString& section, std::nullptr_t, std::nullptr_t, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path;
    bool missing = false;
    Doc* d = ForWriting(fileName, path, false, &missing);
    if (!d)
        return missing ? TRUE : FALSE; // nothing to delete in a missing file
    const qint64 oldTotal = d->total;
    const auto sit = d->sectionIndex.constFind(FoldName(section.toQString()));
    if (sit == d->sectionIndex.constEnd())
        return TRUE;
    const int si = *sit;
    d->sections.erase(d->sections.begin() + si);
    RebuildSectionIndex(*d);
    Pos pos;
    if (si < static_cast<int>(d->sections.size())) {
        pos.s = si;
        pos.l = -1;
    } else {
        // It was the last section: the file ends where it began.
        pos.s = si - 1;
        pos.l = static_cast<int>(d->sections[static_cast<std::size_t>(si - 1)].lines.size());
    }
    return Finish(fileName, path, *d, pos, oldTotal, false) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionW(const CString& section, CStringArray& lines, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    lines.RemoveAll();
    ReadDoc(fileName, [&](const Doc& d) {
        const Section* s = FindSection(d, section);
        if (!s)
            return;
        for (const Line& l : s->lines) {
            const QString t = TrimBlanks(l.text);
            if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
                continue;
            lines.Add(CString(l.text));
        }
    });
    return static_cast<DWORD>(lines.GetSize());
}

BOOL WritePrivateProfileSectionW(const CString& section, const CStringArray& lines, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string path;
    Doc* d = ForWriting(fileName, path, true);
    if (!d)
        return FALSE;
    const qint64 oldTotal = d->total;
    bool reparse = NeedsReparse(section.toQString()) || section.toQString().contains(QLatin1Char(']'));
    std::vector<Line> newLines;
    for (const CString& text : lines) {
        Line l;
        l.text = AsStored(d->enc, text.toQString());
        QString dummy;
        reparse = reparse || NeedsReparse(l.text) || IsHeader(l.text, dummy);
        newLines.push_back(std::move(l));
    }
    const auto sit = d->sectionIndex.constFind(FoldName(section.toQString()));
    Pos pos;
    if (sit == d->sectionIndex.constEnd()) {
        pos = AppendSection(*d, section.toQString(), std::move(newLines));
    } else {
        const int si = *sit;
        Section& s = d->sections[static_cast<std::size_t>(si)];
        if (s.header.term == TermNone) {
            s.header.term = TermCRLF;
            pos.termOnly = true;
        }
        s.lines = std::move(newLines);
        RebuildKeys(s);
        ComputeSectionBytes(*d, s);
        pos.s = si;
        pos.l = -1;
    }
    return Finish(fileName, path, *d, pos, oldTotal, reparse) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNamesW(CStringArray& names, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    names.RemoveAll();
    ReadDoc(fileName, [&](const Doc& d) {
        for (std::size_t i = 1; i < d.sections.size(); ++i) {
            QString name;
            IsHeader(d.sections[i].header.text, name);
            names.Add(CString(name));
        }
    });
    return static_cast<DWORD>(names.GetSize());
}

namespace zumo::profile {

bool GetValue(const CString& section, const CString& key, CString& value, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    QString v;
    const bool found = FindValue(section, key, v, fileName);
    value = found ? CString(v) : CString();
    return found;
}

DWORD GetKeyNames(const CString& section, CStringArray& keys, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    keys.RemoveAll();
    ReadDoc(fileName, [&](const Doc& d) {
        const Section* s = FindSection(d, section);
        if (!s)
            return;
        for (const Line& l : s->lines) {
            const QString k = KeyOf(l.text);
            if (IsIndexedKey(k))
                keys.Add(CString(k));
        }
    });
    return static_cast<DWORD>(keys.GetSize());
}

bool HasSection(const CString& section, const CString& fileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    bool found = false;
    ReadDoc(fileName, [&](const Doc& d) { found = FindSection(d, section) != nullptr; });
    return found;
}

void ClearCache()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cache.clear();
}

void Invalidate(const std::string& osPath)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Forget(osPath);
}

WriteStats GetWriteStats()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_stats;
}

void ResetWriteStats()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_stats = WriteStats();
}

} // namespace zumo::profile
