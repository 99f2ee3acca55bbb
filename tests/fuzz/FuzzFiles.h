// Scratch files of a fuzz target: the input written to disk for the file-based readers, and an
// output folder, in a private folder that lives as long as the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class FuzzFiles {
public:
    explicit FuzzFiles(const char* name)
    {
        folder = std::filesystem::temp_directory_path() /
                 (std::string("zumo-fuzz-") + name + "-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(folder);
        input = (folder / "input").string();
        output = (folder / "output").string();
    }
    ~FuzzFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void WriteInput(const std::uint8_t* data, std::size_t size) const { Write(input, data, size); }

    // Writes the bytes as the file at path, replacing it.
    static void Write(const std::string& path, const std::uint8_t* data, std::size_t size)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            std::abort();
        if (size > 0 && std::fwrite(data, 1, size, f) != size)
            std::abort();
        std::fclose(f);
    }

    std::filesystem::path folder;
    std::string input;
    std::string output;
};

// A broken promise of the code under test: report it as a crash so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                        \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Runs extract(folder) on an empty folder "out" inside a fresh scratch folder and checks that nothing
// was written beside "out", that is outside the folder the extraction was given.
template <class Extract> void CheckExtractionStaysInside(const FuzzFiles& files, Extract extract)
{
    const std::filesystem::path target = files.folder / "extract";
    std::filesystem::create_directories(target / "out");
    extract((target / "out").string());
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(target)) {
        FUZZ_CHECK(entry.path().filename() == "out");
        ++entries;
    }
    FUZZ_CHECK(entries == 1);
    std::error_code ignored;
    std::filesystem::remove_all(target, ignored);
}
