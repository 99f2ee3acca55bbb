#include "tools/tamblo/CTambloApp.h"

// The program's application object.
static CTambloApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
