/*
 * Answers letter-case look-ups from kept folder listings. Find compares the folder's status with
 * the kept stamp, then answers from memory or lists the folder again; Before and Changed keep
 * those names in step with the layer's own changes. Find, Before, Changed, Clear and Listings each
 * lock m_mutex, which is not recursive, so none may call another. Locate and KeptFolderOf expect
 * the lock to be held, and their iterators are good only under it.
 */
#include "platform/core/FolderNameCache.h"

#include "platform/core/OsFiles.h"
#include "platform/core/PathRules.h"

#include <algorithm>
#include <time.h>

namespace zumo::os {

namespace {

// The coarsest modification times a file system keeps (FAT's two seconds): a folder stamped longer
// ago than this shows any later change by a new time.
constexpr std::int64_t kCoarsestTimeNs = 2'000'000'000;

} // namespace

FolderNameCache& FolderNameCache::Shared()
{
    static FolderNameCache cache;
    return cache;
}

bool FolderNameCache::ReadStamp(const std::string& folder, Stamp& stamp, bool& isFolder)
{
    FileInfo info;
    if (!lookup::Status(folder, info))
        return false;
    isFolder = info.isDirectory;
    stamp.device = info.device;
    stamp.inode = info.inode;
    stamp.sec = info.modified;
    stamp.nsec = info.modifiedNs;
    return true;
}

namespace {

// The stamp in nanoseconds and the clock's tick (CLOCK_REALTIME_COARSE); false when there is no clock.
bool StampAndTick(std::int64_t sec, long nsec, std::int64_t& stampNs, std::int64_t& tickNs)
{
    struct timespec now;
    // A fine clock would run ahead of the tick that coarse file times come from, and Settled could
    // no longer recognise a stamp later than the tick.
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return false;
    stampNs = sec * 1'000'000'000 + nsec;
    tickNs = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return true;
}

} // namespace

// With the tick at 100.0 s, a stamp of 97.9 is settled, 98.5 is not, and 100.003 is, being later
// than the tick. Without a clock the result is false, so Find does not trust the listing.
bool FolderNameCache::Settled(const Stamp& stamp)
{
    // Coarse times come from the clock's tick: a time at or before the current tick but within the
    // coarsest granularity may be given to a later change again.
    std::int64_t stampNs = 0, tickNs = 0;
    return StampAndTick(stamp.sec, stamp.nsec, stampNs, tickNs) &&
           (stampNs > tickNs || tickNs - stampNs >= kCoarsestTimeNs);
}

// Not the same test as Settled: a stamp later than the tick has a negative age and is not aged. A
// missing clock counts as aged, which again makes Find list the folder.
bool FolderNameCache::Aged(const Stamp& stamp)
{
    std::int64_t stampNs = 0, tickNs = 0;
    return !StampAndTick(stamp.sec, stamp.nsec, stampNs, tickNs) || tickNs - stampNs >= kCoarsestTimeNs;
}

// Setting the wall clock does not move this time, so the kFreshNs windows keep their length.
// Compare it only with comparedAt and pendingSince, not with file stamps.
std::int64_t FolderNameCache::MonotonicNs()
{
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void FolderNameCache::NoteCompared(Entry& entry)
{
    entry.comparedAt = MonotonicNs();
    entry.comparedBy = std::this_thread::get_id();
}

// "/a/b/" gives "/a" and "b", "/b" gives "/" and "b", "b" gives "" and "b". "/" keeps its one
// slash and gives an empty name, which Changed has to handle.
void FolderNameCache::Split(std::string_view osPath, std::string_view& folder, std::string_view& name)
{
    std::size_t end = osPath.size();
    while (end > 1 && osPath[end - 1] == '/')
        --end;
    const std::size_t slash = osPath.rfind('/', end - 1);
    if (slash == std::string_view::npos) {
        folder = std::string_view();
        name = osPath.substr(0, end);
        return;
    }
    folder = slash == 0 ? osPath.substr(0, 1) : osPath.substr(0, slash);
    name = osPath.substr(slash + 1, end - slash - 1);
}

std::list<FolderNameCache::Entry>::iterator FolderNameCache::Locate(std::string_view folder)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->folder == folder)
            return it;
    return m_entries.end();
}

FolderNameCache::Listing FolderNameCache::Find(const std::string& folder, const std::string& component,
                                               std::vector<std::string>& matches)
{
    matches.clear();
    const QString wanted =
        path::FoldCase(QString::fromUtf8(component.data(), static_cast<qsizetype>(component.size())));
    // Held through the status check and the listing, so Before and Changed on other threads cannot
    // alter the entries in between.
    std::lock_guard<std::mutex> lock(m_mutex);
    Stamp stamp;
    bool isFolder = false;
    if (!ReadStamp(folder, stamp, isFolder))
        return Listing::Missing;
    if (!isFolder)
        return Listing::Unlisted;
    auto it = Locate(folder);
    if (it != m_entries.end()) {
        bool current = false;
        // Our change may have moved the modification time, so only device and inode are compared,
        // and the status just read becomes the entry's stamp.
        if (it->stampPending) {
            // The status our own change left (see the header).
            current = stamp.device == it->stamp.device && stamp.inode == it->stamp.inode &&
                      MonotonicNs() - it->pendingSince < kFreshNs;
            if (current) {
                it->stamp = stamp;
                it->trust = Trust::UntilSettled;
                it->stampPending = false;
            }
        } else {
            // An equal stamp is enough for Full, while None is listed again regardless. Names
            // under UntilSettled with a stamp of 100.0 s answer until the tick reaches 102.0; the
            // listing made then is settled and gets Full.
            current =
                it->stamp == stamp && (it->trust == Trust::Full || (it->trust == Trust::UntilSettled && !Aged(stamp)));
        }
        if (current) {
            if (it != m_entries.begin())
                m_entries.splice(m_entries.begin(), m_entries, it);
            Entry& kept = m_entries.front();
            NoteCompared(kept);
            const auto found = kept.names.constFind(wanted);
            if (found != kept.names.cend())
                matches = *found;
            return Listing::Listed;
        }
        // The stale entry goes before the new listing is added, so a folder has at most one entry.
        m_entries.erase(it);
    }
    // The status is read before the listing: a change while it is read shows at the next look-up.
    Entry entry;
    entry.folder = folder;
    entry.stamp = stamp;
    entry.trust = Settled(stamp) ? Trust::Full : Trust::None;
    NoteCompared(entry);
    std::size_t count = 0;
    const bool listed = lookup::EachName(folder, [&](const char* name, std::size_t length) {
        entry.names[path::FoldCase(QString::fromUtf8(name, static_cast<qsizetype>(length)))].emplace_back(name, length);
        ++count;
    });
    ++m_listings;
    if (!listed)
        return Listing::Unlisted;
    const auto found = entry.names.constFind(wanted);
    if (found != entry.names.cend())
        matches = *found;
    // A folder of 200000 names is kept, one of 200001 is not; the caller gets its matches either
    // way.
    if (count <= kNames) {
        m_entries.push_front(std::move(entry));
        if (m_entries.size() > kFolders)
            m_entries.pop_back();
    }
    return Listing::Listed;
}

std::list<FolderNameCache::Entry>::iterator FolderNameCache::KeptFolderOf(const std::string& osPath,
                                                                          std::string_view& name)
{
    // `name` stays unset on this path, so callers must test the iterator before they use it.
    if (m_entries.empty())
        return m_entries.end();
    std::string_view folder;
    Split(osPath, folder, name);
    return Locate(folder);
}

bool FolderNameCache::ReadFolderStamp(const std::string& folder, Stamp& stamp)
{
    bool isFolder = false;
    return ReadStamp(folder, stamp, isFolder) && isFolder;
}

void FolderNameCache::Before(const std::string& osPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string_view name;
    const auto it = KeptFolderOf(osPath, name);
    if (it == m_entries.end())
        return;
    // Kept names the folder no longer matches would take in another program's change with ours.
    const bool justCompared = it->comparedBy == std::this_thread::get_id() && MonotonicNs() - it->comparedAt < kFreshNs;
    Stamp stamp;
    // An entry still waiting for its status holds the stamp from before our change, so it is
    // dropped here if that change moved the time and no look-up came between.
    if (!justCompared && (!ReadFolderStamp(it->folder, stamp) || !(stamp == it->stamp)))
        m_entries.erase(it);
}

void FolderNameCache::Added(const std::string& osPath)
{
    Changed(osPath, true);
}

void FolderNameCache::Removed(const std::string& osPath)
{
    Changed(osPath, false);
}

void FolderNameCache::Changed(const std::string& osPath, bool added)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string_view name;
    const auto it = KeptFolderOf(osPath, name);
    if (it == m_entries.end())
        return;
    // These do not name an entry of the kept folder, so its names cannot be edited to match the
    // change.
    if (name.empty() || name == "." || name == "..") {
        m_entries.erase(it);
        return;
    }
    const std::int64_t now = MonotonicNs();
    if (!it->stampPending && it->comparedBy == std::this_thread::get_id() && now - it->comparedAt < kFreshNs) {
        // Right after this thread's look-up: the next look-up reads the new status (see the header).
        it->stampPending = true;
        it->pendingSince = now;
    } else {
        Stamp stamp;
        if (!ReadFolderStamp(it->folder, stamp) || stamp.device != it->stamp.device || stamp.inode != it->stamp.inode) {
            m_entries.erase(it);
            return;
        }
        // Names kept within the tick stay so until the folder is listed again (see the header).
        it->trust = it->trust == Trust::Full && !it->stampPending && Settled(stamp) ? Trust::Full : Trust::UntilSettled;
        it->stamp = stamp;
        it->stampPending = false;
    }
    // One look-up vouches for one change only: without this reset, a second change within kFreshNs
    // would skip the status check in Before.
    it->comparedAt = 0;
    const QString folded = path::FoldCase(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    std::vector<std::string>& variants = it->names[folded];
    // Only the exact spelling counts: removing "a.txt" leaves "A.txt" under the same folded key,
    // and adding a name already there does not list it twice.
    const auto at = std::find(variants.begin(), variants.end(), name);
    if (added && at == variants.end())
        variants.emplace_back(name);
    else if (!added && at != variants.end())
        variants.erase(at);
    // The [] above creates an empty list for an unknown name; it is removed again here.
    if (variants.empty())
        it->names.remove(folded);
}

void FolderNameCache::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The listing count is not reset, so callers of Listings should compare differences.
    m_entries.clear();
}

std::size_t FolderNameCache::Listings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_listings;
}

} // namespace zumo::os
