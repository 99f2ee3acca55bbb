/*
 * Compares, tests and matches path text, and turns the program's paths into names found on disk.
 * The text comparisons share SameChar, which folds case and treats both separators alike, and
 * TrimmedFolderLength, which decides how much of a folder's text counts. For the disk, ToOsPath
 * maps and converts the text; ResolveOsPath then tries it as it stands, next looks up only its
 * last name, and at last walks it component by component. Folder listings come from the shared
 * FolderNameCache, reached through FindNoCase.
 */
#include "platform/core/PathRules.h"

#include "platform/core/FixedPlaces.h"
#include "platform/core/FolderNameCache.h"
#include "platform/core/OsFiles.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace zumo::path {

namespace {

// The same fold as CString::CompareNoCase.
char16_t FoldChar(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    // One unit always gives one unit, so folding keeps the length of a text; SamePath and
    // FolderPrefixLength rely on this when they compare place by place.
    return QChar(c).toUpper().unicode();
}

bool SameChar(char16_t a, char16_t b)
{
    // Needs its own test, as folding leaves "\" and "/" different.
    if (IsSeparator(a) && IsSeparator(b))
        return true;
    return a == b || FoldChar(a) == FoldChar(b);
}

int TrimmedFolderLength(const QString& folder)
{
    int n = static_cast<int>(folder.size());
    while (n > 0 && IsSeparator(folder.at(n - 1).unicode()))
        --n;
    if (n == 0)
        return folder.isEmpty() ? 0 : 1; // a root of separators stays one separator
    // The loop above has cut "C:\" down to 2 units; the separator is given back because "C:" alone
    // is not the root. A bare "C:" stays at 2, so SamePath tells the two apart.
    if (n == 2 && folder.at(1) == QLatin1Char(':') && folder.size() > 2)
        return 3; // "C:\" stays whole
    return n;
}

// Greedy match that remembers only the last "*". On a mismatch that star takes one more character
// and matching resumes behind it. With "a*bd" and "abcbd", the star first takes nothing, then "b",
// then "bc", after which "bd" fits. Earlier stars need no second try: their shortest run leaves
// the most text for the rest.
bool GlobMatch(const char16_t* n, int nl, const char16_t* p, int pl)
{
    int ni = 0, pi = 0, starP = -1, starN = 0;
    while (ni < nl) {
        // Tested before the plain comparison, so a "*" that is part of the name cannot use up the
        // pattern's star as an ordinary character.
        if (pi < pl && p[pi] == u'*') {
            starP = pi++;
            starN = ni;
        } else if (pi < pl && (p[pi] == u'?' || SameChar(p[pi], n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP >= 0) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; only stars may remain, as each can stand for nothing.
    while (pi < pl && p[pi] == u'*')
        ++pi;
    return pi == pl;
}

} // namespace

CString ToSlashes(const CString& path)
{
    QString s = path.toQString();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return CString(std::move(s));
}

CString ToBackslashes(const CString& path)
{
    QString s = path.toQString();
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return CString(std::move(s));
}

QString FoldCase(const QString& text)
{
    QString out = text;
    // data() detaches the copy, so the caller's text is not changed.
    QChar* p = out.data();
    for (qsizetype i = 0; i < out.size(); ++i)
        p[i] = QChar(FoldChar(p[i].unicode()));
    return out;
}

bool SamePath(const CString& a, const CString& b)
{
    const QString& x = a.toQString();
    const QString& y = b.toQString();
    const int nx = TrimmedFolderLength(x);
    const int ny = TrimmedFolderLength(y);
    // Separators inside the text are not collapsed, so "a//b" and "a/b" differ, while "/" and "//"
    // both count as length 1 and are equal.
    if (nx != ny)
        return false;
    for (int i = 0; i < nx; ++i)
        if (!SameChar(x.at(i).unicode(), y.at(i).unicode()))
            return false;
    return true;
}

bool IsFullPathText(const CString& path)
{
    const QString& s = path.toQString();
    if (s.isEmpty())
        return false;
    if (IsSeparator(s.at(0).unicode()))
        return true;
    // "C:" and "C:x" are not full paths: without the separator they depend on the drive's current
    // folder.
    return s.size() >= 3 && s.at(0).isLetter() && s.at(1) == QLatin1Char(':') && IsSeparator(s.at(2).unicode());
}

int FolderPrefixLength(const CString& path, const CString& folder)
{
    const QString& p = path.toQString();
    const QString& f = folder.toQString();
    const int n = TrimmedFolderLength(f);
    if (n == 0 || p.size() < n)
        return -1;
    for (int i = 0; i < n; ++i)
        if (!SameChar(p.at(i).unicode(), f.at(i).unicode()))
            return -1;
    // The length test comes first because p.at(n) exists only when the path is longer. The second
    // test serves roots, whose counted text already ends in a separator. For folder "/p/Proj" n is
    // 7, and unit 7 of "/p/Project2" is "e", so the result is -1.
    if (p.size() == n || IsSeparator(f.at(n - 1).unicode()) || IsSeparator(p.at(n).unicode()))
        return n;
    return -1;
}

bool HasDotDotComponent(const CString& name)
{
    const QString& s = name.toQString();
    qsizetype start = 0;
    // Runs one step past the end so that the last component is closed like the others; the size
    // test must stay first, as there is no unit to read at that place.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || IsSeparator(s.at(i).unicode())) {
            if (i - start == 2 && s.at(start) == QLatin1Char('.') && s.at(start + 1) == QLatin1Char('.'))
                return true;
            start = i + 1;
        }
    }
    return false;
}

bool IsSafeRelativeName(const CString& name)
{
    const QString& s = name.toQString();
    if (s.isEmpty() || IsSeparator(s.at(0).unicode()))
        return false;
    // Refuses "C:x" as well as "C:\x", and any other first character before the colon.
    if (s.size() >= 2 && s.at(1) == QLatin1Char(':'))
        return false;
    return !HasDotDotComponent(name);
}

bool HasWildcard(const CString& text)
{
    return text.toQString().contains(QLatin1Char('*')) || text.toQString().contains(QLatin1Char('?'));
}

bool MatchesWildcard(const CString& name, const CString& pattern)
{
    QString p = pattern.toQString();
    const QString& n = name.toQString();
    if (p == QLatin1String("*") || p == QLatin1String("*.*"))
        return true;
    if (p.isEmpty())
        return n.isEmpty();
    const auto* nd = reinterpret_cast<const char16_t*>(n.utf16());
    // "*." and "name.": a trailing dot stands for "no extension".
    if (p.endsWith(QLatin1Char('.'))) {
        // The pointer to the pattern is taken only after this loop, since chop may move the text.
        // "abc*." becomes "abc*", which then matches "abcd" but not "abcd.txt".
        while (p.endsWith(QLatin1Char('.')))
            p.chop(1);
        // Both names consist of dots, so the test for a dot below would refuse them even for "*.".
        if (n == QLatin1String(".") || n == QLatin1String(".."))
            return !p.isEmpty() && p.count(QLatin1Char('*')) == p.size(); // "*." lists the dots too
        if (n.contains(QLatin1Char('.')))
            return false;
        return GlobMatch(nd, static_cast<int>(n.size()), reinterpret_cast<const char16_t*>(p.utf16()),
                         static_cast<int>(p.size()));
    }
    const auto* pd = reinterpret_cast<const char16_t*>(p.utf16());
    // The pattern is tried as written first. For "abc*.*" and the name "abcd" this fails for want
    // of a dot, and the retry below drops the last two units and matches with "abc*".
    if (GlobMatch(nd, static_cast<int>(n.size()), pd, static_cast<int>(p.size())))
        return true;
    // "abc*.*" also matches a name without a dot.
    if (p.size() > 2 && p.endsWith(QLatin1String(".*")) && !n.contains(QLatin1Char('.')))
        return GlobMatch(nd, static_cast<int>(n.size()), pd, static_cast<int>(p.size() - 2));
    return false;
}

std::string ToOsPath(const CString& path)
{
    const CString mapped = zumo::places::MapWindowsPath(path);
    const QByteArray bytes = ToSlashes(mapped).toQString().toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

CString FromOsPath(const std::string& osPath)
{
    return CString(QString::fromUtf8(osPath.data(), static_cast<qsizetype>(osPath.size())));
}

namespace {

// Whether the entry exists; `linkStatus`, when given, gets its own status from the same look-up.
bool EntryExists(const std::string& p, zumo::os::FileInfo* linkStatus = nullptr)
{
    return linkStatus ? zumo::os::lookup::EntryExists(p, *linkStatus) : zumo::os::lookup::EntryExists(p);
}

// The entry of `folder` that matches `component` without regard to case; empty when none.
// `listing` (optional) tells whether the folder exists and could be listed.
std::string FindNoCase(const std::string& folder, const std::string& component,
                       zumo::os::FolderNameCache::Listing* listing = nullptr)
{
    std::vector<std::string> matches;
    const auto listed = zumo::os::FolderNameCache::Shared().Find(folder, component, matches);
    if (listing)
        *listing = listed;
    // An empty result means no match; `listing` has been set by then, so the caller can still tell
    // a missing folder from a missing entry.
    if (matches.empty())
        return {};
    // Several case variants and no exact one: take the first in byte order, so the choice is stable.
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::string ResolveOsPath(const CString& path, bool* exists, zumo::os::FileInfo* linkStatus)
{
    std::string p = ToOsPath(path);
    // Both outputs are reset before the first return, so an empty path reports "not found" instead
    // of leaving old values.
    if (exists)
        *exists = false;
    if (linkStatus)
        *linkStatus = zumo::os::FileInfo();
    if (p.empty())
        return p;
    // An exact name wins at once, even when other case variants lie beside it.
    if (EntryExists(p, linkStatus)) {
        if (exists)
            *exists = true;
        return p;
    }
    const bool absolute = p.front() == '/';
    const bool trailing = p.size() > 1 && p.back() == '/';
    // The most common miss, a new entry in an existing folder: when the folder's text exists as it
    // stands (plain components only), the walk would keep it whole, so only the last name is looked up.
    if (absolute) {
        // Trailing separators go first, so that "/a/New/" splits into "/a" and "New" and not into
        // "/a/New" and an empty name.
        std::string body = p;
        while (body.size() > 1 && body.back() == '/')
            body.pop_back();
        const std::size_t slash = body.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            const std::string folder = body.substr(0, slash);
            const std::string last = body.substr(slash + 1);
            // Starts as Missing so that a path the conditions below rule out goes on to the full
            // walk. "/." also rules out folders with a leading dot, which the walk handles.
            auto listing = zumo::os::FolderNameCache::Listing::Missing;
            std::string found;
            if (!last.empty() && last != "." && last != ".." && folder.find("//") == std::string::npos &&
                folder.find("/.") == std::string::npos)
                found = FindNoCase(folder, last, &listing);
            if (listing != zumo::os::FolderNameCache::Listing::Missing) {
                std::string result = folder + "/" + (found.empty() ? last : found);
                if (trailing)
                    result += '/';
                // The disk is asked again only when the caller wants the answer and a matching
                // entry was found.
                const bool whole = (exists || linkStatus) && !found.empty() && EntryExists(result, linkStatus);
                if (exists)
                    *exists = whole;
                return result;
            }
        }
    }
    std::string result;
    if (absolute)
        result.push_back('/');
    // "//srv/x" keeps both separators, while "///x" starts with one.
    if (absolute && p.size() > 1 && p[1] == '/' && (p.size() == 2 || p[2] != '/'))
        result.push_back('/'); // keep a leading double separator (a network path)
    bool missing = false;
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && p[i] == '/')
            ++i;
        if (i >= p.size())
            break;
        std::size_t j = p.find('/', i);
        if (j == std::string::npos)
            j = p.size();
        const std::string comp = p.substr(i, j - i);
        i = j;
        const std::string prefix = result.empty() || result.back() == '/' ? result : result + "/";
        // Nothing below a missing component can be looked up, so the rest is copied as given. With
        // only "/data" on disk, "/Data/new/Sub" becomes "/data/new/Sub".
        if (missing || comp == "." || comp == "..") {
            result = prefix + comp;
            continue;
        }
        const std::string exact = prefix + comp;
        // Asked at every level, so an exact name is preferred over a variant in each folder.
        if (EntryExists(exact)) {
            result = exact;
            continue;
        }
        const std::string folder = result.empty() ? std::string() : result;
        const std::string found = FindNoCase(folder, comp);
        if (!found.empty()) {
            result = prefix + found;
        } else {
            missing = true;
            result = exact;
        }
    }
    // The walk drops separators at the end; a lone root already has its own.
    if (trailing && (result.empty() || result.back() != '/'))
        result += '/';
    // "." and ".." were joined without a look-up, so the finished text is checked as a whole,
    // which also fills `linkStatus`.
    const bool whole = (exists || linkStatus) && !missing && EntryExists(result, linkStatus);
    if (exists)
        *exists = whole;
    return result;
}

CString ResolvePath(const CString& path, bool* exists)
{
    return FromOsPath(ResolveOsPath(path, exists));
}

} // namespace zumo::path
