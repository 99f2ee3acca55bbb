// Fuzz target: CFileArchive::Load and what a caller does with a loaded archive.
#include "FuzzFiles.h"

#include "foundation/CFileArchive.h"

#include <system_error>

namespace {

// Runs one pass over the input with one password. A file that fails to load must leave an archive
// that reports itself as not loaded, still answers queries and refuses to save; one that loads
// goes through save, reload, extraction and removal.
void Exercise(const FuzzFiles& files, const CString& password)
{
    CFileArchive archive;
    if (!archive.Load(CString::FromUtf8(files.input), true, password)) {
        FUZZ_CHECK(!archive.IsLoaded());
        CString names;
        archive.GetEntryNames(names);
        archive.CheckPassword("geheim123");
        FUZZ_CHECK(!archive.Save(CString::FromUtf8(files.output)));
        return;
    }
    CString names;
    // Fewer names than entries are accepted, more are not.
    FUZZ_CHECK(archive.GetEntryNames(names) <= archive.GetEntryCount());
    for (int i = 0; i < archive.GetEntryCount(); ++i) {
        CString name;
        CString folder;
        DWORD size = 0;
        int flag = 0;
        FUZZ_CHECK(archive.GetEntryInfo(i, name, folder, size, flag));
        CString text;
        archive.GetEntryText(folder + name, text);
        DWORD dataSize = 0;
        archive.GetEntryData(folder + name, dataSize);
        archive.FindEntryByPath(folder + name);
    }

    // Whatever was loaded is written and read back alike.
    const CString saved = CString::FromUtf8(files.output);
    FUZZ_CHECK(archive.Save(saved));
    CFileArchive again;
    FUZZ_CHECK(again.Load(saved, true, password));
    FUZZ_CHECK(again.GetEntryCount() == archive.GetEntryCount());
    FUZZ_CHECK(again.GetTotalSize() == archive.GetTotalSize());

    // Nothing is unpacked outside the target folder.
    CheckExtractionStaysInside(files, [&](const std::string& folder) { again.ExtractAll(CString::FromUtf8(folder)); });

    // The removal works on the reloaded copy, so the first archive still holds the full count to
    // compare with. Index 0 exists only when there is an entry.
    if (again.GetEntryCount() > 0) {
        again.RemoveEntry(0);
        FUZZ_CHECK(again.GetEntryCount() == archive.GetEntryCount() - 1);
        FUZZ_CHECK(again.Save(saved));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the scratch folder serves each input in turn and goes at process exit. Both
    // passes can read the same input because Exercise saves to files.output.
    static const FuzzFiles files("archive");
    files.WriteInput(data, size);
    Exercise(files, CString());
    Exercise(files, "geheim123");
    return 0;
}
