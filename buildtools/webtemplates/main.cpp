// webtemplates: packs the web export's HTML templates into its template archive.
//
//   webtemplates ARCHIVE FILE...
//
// Each file is stored under its file name, with the default template password.
#include "velmora/deploy/WebTemplateArchive.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: webtemplates ARCHIVE FILE...\n");
        return 2;
    }
    std::vector<CString> files;
    for (int arg = 2; arg < argc; ++arg)
        files.push_back(CString::FromUtf8(argv[arg]));
    if (!PackWebTemplates(CString::FromUtf8(argv[1]), files, CString(kDefaultWebTemplatePassword))) {
        std::fprintf(stderr, "webtemplates: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
