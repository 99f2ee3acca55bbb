/*
 * Makes chosen file operations fail, or report a made-up amount of free space, by matching them
 * against a list of rules. Rules come from the ZUMO_FAULTS environment variable, loaded once on
 * first use, and from Fail, FailNth and SetFreeSpace. Callers ask Check before an operation and
 * FakedFreeSpace for the free bytes; both compare normalised paths and take the first rule that
 * applies, in the order the rules were added. The rule list and the counters are shared under
 * g_mutex, while the atomic g_any lets both leave early when there are no rules.
 */
#include "platform/core/FaultInjector.h"

#include "platform/core/FixedPlaces.h"
#include "platform/core/PathRules.h"

#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace zumo {

namespace {

// A rule either makes an operation fail or, with fakeFree set, supplies freeBytes as the answer;
// Check skips the second sort and FakedFreeSpace the first. An osError of 0 leaves the error code
// to DefaultError.
struct Rule {
    FaultOp op;
    QString path; // normalised: "/" separators, folded, no repeated or trailing "/"
    int osError = 0;
    bool fakeFree = false;
    std::uint64_t freeBytes = 0;
    int nth = 0;  // > 0: only the n-th matching operation fails
    int seen = 0; // matching operations so far
};

std::mutex g_mutex;
std::vector<Rule> g_rules;
std::atomic<bool> g_any{false};
// Guarded by g_mutex. Clear resets it, ReloadEnvironment does not.
int g_injected = 0;
std::once_flag g_envOnce;

// Brings rule paths and asked paths to one form, so that a plain prefix comparison is enough:
// "/a//b/" becomes "/a/b", while "/" alone keeps its slash.
QString Normalise(const QString& text)
{
    QString s = path::FoldCase(text);
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('/') && !out.isEmpty() && out.endsWith(QLatin1Char('/')))
            continue;
        out += s.at(i);
    }
    while (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

QString NormaliseGiven(const CString& given)
{
    return Normalise(places::MapWindowsPath(given).toQString());
}

QString NormaliseOs(const std::string& osPath)
{
    return osPath.empty() ? QString()
                          : Normalise(QString::fromUtf8(osPath.data(), static_cast<qsizetype>(osPath.size())));
}

bool Inside(const QString& candidate, const QString& rulePath)
{
    // An empty path means that the caller has none to offer; without this test an empty rule path
    // would be a prefix of everything.
    if (candidate.isEmpty() || rulePath.isEmpty())
        return false;
    if (!candidate.startsWith(rulePath))
        return false;
    // The prefix must end at a path boundary: a rule for "/media/a" covers "/media/a" and
    // "/media/a/x" but not "/media/ab". The rule "/" ends in a separator itself, so it covers
    // everything below it.
    return candidate.size() == rulePath.size() || rulePath.endsWith(QLatin1Char('/')) ||
           candidate.at(rulePath.size()) == QLatin1Char('/');
}

bool OpMatches(FaultOp rule, FaultOp asked)
{
    if (rule == asked)
        return true;
    // One way only: an Open rule catches reads and writes, but an OpenRead rule does not catch a
    // plain Open.
    return rule == FaultOp::Open && (asked == FaultOp::OpenRead || asked == FaultOp::OpenWrite);
}

int DefaultError(FaultOp op)
{
    switch (op) {
    case FaultOp::Write:
        return ENOSPC;
    case FaultOp::FreeSpace:
        return EIO;
    default:
        return EACCES;
    }
}

// The caller must hold g_mutex.
void AddRuleLocked(Rule r)
{
    g_rules.push_back(std::move(r));
    g_any = true;
}

bool ParseOp(const QString& name, FaultOp& op)
{
    static const struct {
        const char* name;
        FaultOp op;
    } kOps[] = {{"open", FaultOp::Open},     {"openread", FaultOp::OpenRead},  {"openwrite", FaultOp::OpenWrite},
                {"write", FaultOp::Write},   {"rename", FaultOp::Rename},      {"mkdir", FaultOp::Mkdir},
                {"delete", FaultOp::Delete}, {"freespace", FaultOp::FreeSpace}};
    for (const auto& k : kOps) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            op = k.op;
            return true;
        }
    }
    return false;
}

// Entries have the form op=path, separated by semicolons or line breaks, with an optional @n or
// :bytes after the op. "write@3=/tmp/x" fails the third write under /tmp/x, and
// "freespace:1000=/tmp" reports 1000 free bytes there. An entry with an unknown op, no path or a
// bad @n is skipped and the rest still load. The caller must hold g_mutex.
void LoadEnvironmentLocked()
{
    const char* env = std::getenv("ZUMO_FAULTS");
    if (!env || !*env)
        return;
    const QString text = QString::fromUtf8(env);
    for (QString entry : text.split(QRegularExpression(QStringLiteral("[;\\n]")), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString opText = entry.left(eq).trimmed();
        const QString pathText = entry.mid(eq + 1).trimmed();
        Rule r;
        const qsizetype at = opText.indexOf(QLatin1Char('@'));
        // The @ part is cut off before the colon is looked for, so in an op that has both, @n
        // comes last.
        if (at > 0) {
            bool ok = false;
            r.nth = opText.mid(at + 1).toInt(&ok);
            if (!ok || r.nth < 1)
                continue;
            opText = opText.left(at);
        }
        const qsizetype colon = opText.indexOf(QLatin1Char(':'));
        if (colon > 0) {
            bool ok = false;
            r.freeBytes = opText.mid(colon + 1).toULongLong(&ok);
            r.fakeFree = ok;
            opText = opText.left(colon);
        }
        if (!ParseOp(opText, r.op) || pathText.isEmpty())
            continue;
        r.path = Normalise(pathText);
        AddRuleLocked(std::move(r));
    }
}

// Takes g_mutex itself on the first call, so callers must run it before they lock; the mutex is
// not recursive.
void EnsureEnvironment()
{
    std::call_once(g_envOnce, [] {
        std::lock_guard<std::mutex> lock(g_mutex);
        LoadEnvironmentLocked();
    });
}

} // namespace

namespace {

// nth 0: every operation of the kind fails.
void AddRule(FaultOp op, const CString& path, int osError, int nth)
{
    EnsureEnvironment();
    std::lock_guard<std::mutex> lock(g_mutex);
    Rule r;
    r.op = op;
    r.path = NormaliseGiven(path);
    r.osError = osError;
    r.nth = nth;
    AddRuleLocked(std::move(r));
}

} // namespace

void FaultInjector::Fail(FaultOp op, const CString& path, int osError)
{
    AddRule(op, path, osError, 0);
}

void FaultInjector::FailNth(FaultOp op, const CString& path, int n, int osError)
{
    // A count below 1 is raised to 1, because an nth of 0 would make every matching operation
    // fail.
    AddRule(op, path, osError, n < 1 ? 1 : n);
}

int FaultInjector::Injected()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_injected;
}

void FaultInjector::SetFreeSpace(const CString& path, std::uint64_t bytes)
{
    EnsureEnvironment();
    std::lock_guard<std::mutex> lock(g_mutex);
    Rule r;
    r.op = FaultOp::FreeSpace;
    r.path = NormaliseGiven(path);
    r.fakeFree = true;
    r.freeBytes = bytes;
    AddRuleLocked(std::move(r));
}

void FaultInjector::Clear()
{
    // Loading the environment first uses up the once flag; otherwise the next call would bring its
    // rules back after the clearing.
    EnsureEnvironment();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_rules.clear();
    g_any = false;
    g_injected = 0;
}

void FaultInjector::ReloadEnvironment()
{
    EnsureEnvironment();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_rules.clear();
    g_any = false;
    LoadEnvironmentLocked();
}

bool FaultInjector::Check(FaultOp op, const CString& given, const std::string& osPath, int* osError)
{
    EnsureEnvironment();
    // Read without the lock, so a program without rules pays neither for normalising the paths nor
    // for the mutex.
    if (!g_any)
        return false;
    const QString a = given.IsEmpty() ? QString() : NormaliseGiven(given);
    const QString b = NormaliseOs(osPath);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (Rule& r : g_rules) {
        if (r.fakeFree || !OpMatches(r.op, op))
            continue;
        // Either spelling of the path is enough, and an operation that matches by both still
        // counts once.
        if (Inside(a, r.path) || Inside(b, r.path)) {
            // With nth = 2 the first match makes seen 1 and passes on to the later rules, the
            // second fails, and the third makes seen 3 and passes again. A rule that fires ends
            // the search, so rules after it do not count that operation.
            if (r.nth > 0 && ++r.seen != r.nth)
                continue;
            ++g_injected;
            if (osError)
                *osError = r.osError ? r.osError : DefaultError(op);
            return true;
        }
    }
    return false;
}

bool FaultInjector::Check(FaultOp op, const std::string& osPath, int* osError)
{
    return Check(op, CString(), osPath, osError);
}

bool FaultInjector::FakedFreeSpace(const CString& given, const std::string& osPath, std::uint64_t& bytes)
{
    EnsureEnvironment();
    if (!g_any)
        return false;
    const QString a = given.IsEmpty() ? QString() : NormaliseGiven(given);
    const QString b = NormaliseOs(osPath);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Rule& r : g_rules) {
        // The first rule that covers the path decides, so a later SetFreeSpace for the same folder
        // takes effect only after Clear. When none applies, bytes is left untouched.
        if (r.fakeFree && (Inside(a, r.path) || Inside(b, r.path))) {
            bytes = r.freeBytes;
            return true;
        }
    }
    return false;
}

} // namespace zumo
