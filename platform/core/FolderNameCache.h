// The folder listings behind the letter-case resolution (PathRules.cpp), kept between look-ups, so
// that a copy of N new files into a folder reads the folder once instead of N times.
//
// Rules callers rely on:
// - an answer is what the folder holds at the time of the look-up: every look-up compares the
//   folder's status (device, inode, modification time with nanoseconds) with the one the kept names
//   belong to, and lists the folder again when it differs, so changes made by other programs are
//   seen;
// - the seam's own changes (OsFiles.cpp: files created, renamed, linked and removed, folders made
//   and removed) update the kept names right after they happen, together with the folder's new
//   status; a change of the seam finds the kept names current first, else drops them;
// - a status that cannot tell a later change apart is not trusted for good: a folder stamped within
//   the coarsest time granularity of a file system (a second change in the same tick may keep the
//   time) is listed again on the next look-up. A time later than the clock's tick comes from a file
//   system that stamps changes after a status query with a fine time, so a later change always shows.
// - the seam's own changes are the exception: the kept names follow them even within the tick and
//   answer look-ups while the folder keeps the stamp read after the change; once that stamp is older
//   than the coarsest granularity the folder is listed once more, so a change another program made
//   in the same tick as one of ours shows at the latest then;
// - a change that comes right after a look-up of its folder on the same thread (within kFreshNs, as
//   CopyFileW resolves its target and then creates it) takes that look-up's comparison of the status
//   as its own instead of reading the status again;
// - such a change does not read the folder's new status either: the next look-up of the folder on any
//   thread, if within kFreshNs of the change, takes the status it reads as the one the change left
//   (a copy of many files into one folder reads its status once per file, not twice). The names
//   kept are then believed only until the stamp has aged, so a change another program made in that
//   moment shows at the latest then; a later look-up lists the folder again;
// - at most kFolders folders of at most kNames names are kept (the least recently used folder goes
//   first); larger folders are listed on every look-up. All functions are thread-safe.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <ctime>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zumo::os {

class FolderNameCache {
public:
    static constexpr std::size_t kFolders = 64;
    static constexpr std::size_t kNames = 200000;
    static constexpr std::int64_t kFreshNs = 1'000'000;

    // The cache the layer uses.
    static FolderNameCache& Shared();

    enum class Listing {
        Missing,  // the folder's status cannot be read (no such entry)
        Unlisted, // it exists but cannot be listed (a file, no permission)
        Listed,
    };
    // The entries of `folder` (an OS path; "" is the current folder) that equal `component` without
    // regard to case (zumo::path::FoldCase), in no particular order.
    Listing Find(const std::string& folder, const std::string& component, std::vector<std::string>& matches);

    // Called by the seam around each change of an entry `osPath`: Before, then Added or Removed
    // once the change succeeded.
    void Before(const std::string& osPath);
    void Added(const std::string& osPath);
    void Removed(const std::string& osPath);

    void Clear();

    // How often folders were read, for tests and benchmarks.
    std::size_t Listings() const;

private:
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t sec = 0;
        long nsec = 0;
        bool operator==(const Stamp&) const = default;
    };
    // How far kept names may be believed while the folder keeps its stamp.
    enum class Trust {
        None,         // listed within the tick: list again at the next look-up
        UntilSettled, // followed our own changes within the tick: list again once the stamp is old
        Full,         // any later change shows in the stamp
    };
    struct Entry {
        std::string folder;
        Stamp stamp;
        Trust trust = Trust::None;
        // The last look-up that compared the stamp (or listed the folder): when, on which thread.
        std::int64_t comparedAt = 0;
        std::thread::id comparedBy;
        // Our own change left a status not read yet (`stamp` is the one before it): since when.
        bool stampPending = false;
        std::int64_t pendingSince = 0;
        QHash<QString, std::vector<std::string>> names; // folded name -> names on disk
    };

    static bool ReadStamp(const std::string& folder, Stamp& stamp, bool& isFolder);
    // Whether the stamp tells any later change apart (see the rules above).
    static bool Settled(const Stamp& stamp);
    // Whether the stamp is older than the coarsest granularity (or there is no clock to tell).
    static bool Aged(const Stamp& stamp);
    static std::int64_t MonotonicNs();
    static void NoteCompared(Entry& entry);
    // The folder holding `osPath` and the last name, as views into it ("/" for a root entry, "" for a
    // bare name).
    static void Split(std::string_view osPath, std::string_view& folder, std::string_view& name);
    static bool ReadFolderStamp(const std::string& folder, Stamp& stamp);
    std::list<Entry>::iterator Locate(std::string_view folder);
    // The kept entry of the folder holding `osPath` (end() when none); `name` gets the last name, a
    // view into `osPath`.
    std::list<Entry>::iterator KeptFolderOf(const std::string& osPath, std::string_view& name);
    void Changed(const std::string& osPath, bool added);

    mutable std::mutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    std::size_t m_listings = 0;
};

} // namespace zumo::os
