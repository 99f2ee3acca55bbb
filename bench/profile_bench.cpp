// Saving and loading a large page-like profile through CProfile, beside the time to read and write
// the same bytes raw and to copy the file with cp. Saving must grow linearly with the entries: the
// ratio of the per-entry save times for 20,000 and 2,000 entries stays near 1.
#include "BenchTiming.h"

#include "foundation/CProfile.h"
#include "foundation/FileHelpers.h"
#include "foundation/Record.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PrivateProfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int kKeysPerSection = 20;
constexpr int kRuns = 3;
// The save and the raw write it is compared with take their best of as many rounds, enough for a
// steady best on a busy machine.
constexpr int kSaveRounds = 30;

const char* const kKeys[kKeysPerSection] = {"POSITION",  "TEXT",       "TEXTCOLOR",   "BKCOLOR",    "FRCOLOR",
                                            "BFRAME",    "STYLE",      "OPTION",      "FONT",       "TOOLTIP",
                                            "IMAGEFILE", "SOUNDFILE",  "LINKTEXT",    "FUNC",       "DOC_FILE",
                                            "EXE_FILE",  "PARAM_FILE", "FOLDER_FILE", "ERROR_FILE", "LINK"};

CString SectionRecord(int section, const CString& project)
{
    CString record;
    for (int key = 0; key < kKeysPerSection; ++key) {
        CString value;
        if (CString(kKeys[key]).Find(CString("FILE")) > 0)
            value.Format("%s\\RESOURCE\\file-%05d-%02d.png", project, section, key);
        else
            value.Format("value of object %d, key %d: (10,20,110,50)", section, key);
        AddRecordString(record, kKeys[key], value);
    }
    return record;
}

CString KeyList()
{
    CString keys;
    for (const char* key : kKeys)
        AddRecordKey(keys, key);
    return keys;
}

struct Figures {
    int entries = 0;
    qint64 bytes = 0;
    double save = 0;
    double load = 0;
    double raw = 0;
    double cp = 0;
};

Figures Measure(const CString& folder, int entries)
{
    const int sections = entries / kKeysPerSection;
    const CString path = folder + CString::Formatted("/START-%d.MENU", entries);
    const CString copy = path + ".copy";
    // The sections' names and records are made beforehand: the save is timed, not their making.
    std::vector<CString> names;
    std::vector<CString> records;
    for (int s = 0; s < sections; ++s) {
        names.push_back(CString::Formatted("OBJECT-%05d", s));
        records.push_back(SectionRecord(s, folder));
    }
    const CString keyList = KeyList();

    Figures f;
    f.entries = entries;
    // Both the save and the reference write a new file: the previous one is deleted untimed.
    f.save = BestOf(
        kSaveRounds,
        [&] {
            CProfile profile;
            profile.SetUnicode(true);
            profile.SetPathPlaceholder(folder, "%CURRENTDIR%");
            CProfile::Saving saving(profile);
            profile.Create(path, "ZUMO-Vandora-V1");
            profile.SetHeader("020115", "https://www.zu-mo.example", "");
            profile.WriteHeader();
            for (int s = 0; s < sections; ++s)
                profile.WriteSection(names[s], records[s]);
            if (!profile.EndSave()) {
                std::fprintf(stderr, "saving %s failed\n", zumo::fs::OsPath(path).c_str());
                std::exit(1);
            }
        },
        [&] { DeleteFileW(path); });
    f.load = BestOf(kRuns, [&] {
        zumo::profile::ClearCache();
        CProfile profile;
        profile.SetPathPlaceholder(folder, "%CURRENTDIR%");
        profile.Open(path);
        CString record;
        for (int s = 0; s < sections; ++s)
            profile.ReadSection(names[s], keyList, record);
    });
    // The reference: the same bytes written to a new file of the same folder (open, write, close).
    QByteArray bytes;
    zumo::fs::ReadFileBytes(path, bytes);
    f.raw = BestOf(
        kSaveRounds, [&] { zumo::fs::WriteFileBytes(copy, bytes); }, [&] { DeleteFileW(copy); });
    f.bytes = bytes.size();
    const QString osPath = QString::fromStdString(zumo::fs::OsPath(path));
    f.cp = BestOf(kRuns, [&] { QProcess::execute("cp", {osPath, osPath + ".cp"}); });
    return f;
}

void Print(const Figures& f)
{
    std::printf("%6d entries, %8lld bytes: save %9.6f s (%9.0f entries/s), load %8.4f s (%9.0f entries/s); "
                "raw write %9.6f s, cp %7.4f s; save/raw %.2f\n",
                f.entries, static_cast<long long>(f.bytes), f.save, f.entries / f.save, f.load, f.entries / f.load,
                f.raw, f.cp, f.save / std::max(f.raw, 1e-6));
}

// Resident memory of the process, in bytes.
long long ResidentBytes()
{
    QFile status("/proc/self/statm");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The memory the parsed copy of a profile of many small sections takes, beside the file's size, and
// the time to read it beside grep counting its sections.
void MeasureManySections(const CString& folder, int sections)
{
    const CString path = folder + "/MANY.INI";
    QByteArray bytes;
    bytes.reserve(sections * 24);
    for (int s = 0; s < sections; ++s)
        bytes += QByteArray("[SECTION-") + QByteArray::number(s).rightJustified(7, '0') + "]\r\nK=1\r\n";
    zumo::fs::WriteFileBytes(path, bytes);
    zumo::profile::ClearCache();
    CString value;
    const long long before = ResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    GetPrivateProfileStringW("SECTION-0000000", "K", "", value, path);
    const std::chrono::duration<double> read = std::chrono::steady_clock::now() - start;
    const long long grown = ResidentBytes() - before;
    const std::size_t parsed = zumo::profile::ParsedCopyBytes(path);
    const QString osPath = QString::fromStdString(zumo::fs::OsPath(path));
    const double grep = BestOf(kRuns, [&] { QProcess::execute("grep", {"-c", "-F", "[SECTION-", osPath}); });
    const double size = static_cast<double>(bytes.size());
    std::printf("%d sections, %lld bytes: parsed copy %zu bytes (%.1fx the file), resident memory grew by %lld "
                "bytes (%.1fx); first read %.3f s, grep -c %.3f s\n",
                sections, static_cast<long long>(bytes.size()), parsed, static_cast<double>(parsed) / size, grown,
                static_cast<double>(grown) / size, read.count(), grep);
    zumo::profile::ClearCache();
    DeleteFileW(path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no folder to work in\n");
        return 1;
    }
    const CString folder = CString(dir.path());
    const Figures small = Measure(folder, 2000);
    const Figures large = Measure(folder, 20000);
    Print(small);
    Print(large);
    const double perEntrySmall = small.save / small.entries;
    const double perEntryLarge = large.save / large.entries;
    std::printf("save time 20,000 / 2,000 entries: %.2f (10 for linear growth); per entry: %.2f (1 for linear)\n",
                large.save / small.save, perEntryLarge / perEntrySmall);
    std::printf("load time 20,000 / 2,000 entries: %.2f (10 for linear growth)\n", large.load / small.load);
    MeasureManySections(folder, 1000000);
    return 0;
}
