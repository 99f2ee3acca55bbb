// zumopack: packs a file into the "ZUMO-COMPRESS" format.
//
//   zumopack [--key TEXT | --no-key] SOURCE TARGET
//
// Without an option the file is scrambled with the packed player's key.
#include "CPacker.h"

#include "velmora/deploy/CCompress.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    CString key = packed_format::kDefaultPlayerKey;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--no-key") == 0) {
        key.Empty();
        ++arg;
    } else if (arg + 1 < argc && std::strcmp(argv[arg], "--key") == 0) {
        key = CString::FromUtf8(argv[arg + 1]);
        arg += 2;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: zumopack [--key TEXT | --no-key] SOURCE TARGET\n");
        return 2;
    }
    CString error;
    if (!CPacker::PackFile(CString::FromUtf8(argv[arg]), CString::FromUtf8(argv[arg + 1]), key, error)) {
        std::fprintf(stderr, "zumopack: %s\n", error.toStdString().c_str());
        return 1;
    }
    return 0;
}
