// Saving and loading a large page-like profile through CProfile, beside the time to read and write
// the same bytes raw and to copy the file with cp. Saving must grow linearly with the entries: the
// ratio of the per-entry save times for 20,000 and 2,000 entries stays near 1.
#include "foundation/CProfile.h"
#include "foundation/FileHelpers.h"
#include "foundation/Record.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PrivateProfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int kKeysPerSection = 20;
constexpr int kRuns = 3;

const char* const kKeys[kKeysPerSection] = {"POSITION",  "TEXT",       "TEXTCOLOR",   "BKCOLOR",    "FRCOLOR",
                                            "BFRAME",    "STYLE",      "OPTION",      "FONT",       "TOOLTIP",
                                            "IMAGEFILE", "SOUNDFILE",  "LINKTEXT",    "FUNC",       "DOC_FILE",
                                            "EXE_FILE",  "PARAM_FILE", "FOLDER_FILE", "ERROR_FILE", "LINK"};

// The fastest of a few runs, in seconds.
double Best(const std::function<void()>& run)
{
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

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
    std::vector<CString> records;
    for (int s = 0; s < sections; ++s)
        records.push_back(SectionRecord(s, folder));
    const CString keyList = KeyList();

    Figures f;
    f.entries = entries;
    f.save = Best([&] {
        DeleteFileW(path);
        CProfile profile;
        profile.SetUnicode(true);
        profile.SetPathPlaceholder(folder, "%CURRENTDIR%");
        profile.Create(path, "ZUMO-Vandora-V1");
        profile.SetHeader("020115", "https://www.zu-mo.example", "");
        profile.WriteHeader();
        for (int s = 0; s < sections; ++s)
            profile.WriteSection(CString::Formatted("OBJECT-%05d", s), records[s]);
    });
    f.load = Best([&] {
        zumo::profile::ClearCache();
        CProfile profile;
        profile.SetPathPlaceholder(folder, "%CURRENTDIR%");
        profile.Open(path);
        CString record;
        for (int s = 0; s < sections; ++s)
            profile.ReadSection(CString::Formatted("OBJECT-%05d", s), keyList, record);
    });
    QByteArray bytes;
    f.raw = Best([&] {
        zumo::fs::ReadFileBytes(path, bytes);
        zumo::fs::WriteFileBytes(copy, bytes);
    });
    f.bytes = bytes.size();
    const QString osPath = QString::fromStdString(zumo::fs::OsPath(path));
    f.cp = Best([&] { QProcess::execute("cp", {osPath, osPath + ".cp"}); });
    return f;
}

void Print(const Figures& f)
{
    std::printf("%6d entries, %8lld bytes: save %8.3f s (%9.0f entries/s), load %8.3f s (%9.0f entries/s); "
                "raw read+write %7.4f s, cp %7.4f s\n",
                f.entries, static_cast<long long>(f.bytes), f.save, f.entries / f.save, f.load, f.entries / f.load,
                f.raw, f.cp);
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
    return 0;
}
