// Fuzz target: the help container reader on any bytes.
//
// The input is read as a container: its directory, every field of every record, the fixed text
// entries and the extraction into a folder, with and without a password. Nothing may be written
// outside the target folder.
#include "FuzzFiles.h"

#include "ostrel/CFileManager.h"


namespace {

void Exercise(const FuzzFiles& files, CFileManager& manager)
{
    const CString input = CString::FromUtf8(files.input);
    CString text;
    CString error;
    manager.ReadDirectory(input);
    const CResourceDirectory& directory = manager.GetDirectory();
    FUZZ_CHECK(directory.GetCount() >= 0 && directory.GetCount() <= CResourceDirectory::kMaxRecords);
    for (int i = -1; i <= directory.GetCount(); ++i) {
        CString name;
        CString fileId;
        directory.GetEntryName(i, name);
        directory.GetEntryFileId(i, fileId);
        directory.GetEntrySize(i);
        directory.GetEntryFlag(i);
        directory.IsEntryScrambled(i);
        directory.GetEntryOffset(i);
        if (!name.IsEmpty())
            manager.ReadEntryText(input, name, text, error);
    }
    manager.ReadConfigurationText(input, text, error);
    manager.ReadTopicListText(input, text, error);
    manager.ReadTextListText(input, text, error);

    CheckExtractionStaysInside(
        files, [&](const std::string& folder) { manager.ExtractAll(input, CString::FromUtf8(folder), error); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzFiles files("help_container");
    files.WriteInput(data, size);
    CFileManager plain;
    Exercise(files, plain);
    CFileManager protectedReader;
    protectedReader.SetPassword("5A5B5C5D5E5F");
    Exercise(files, protectedReader);
    return 0;
}
