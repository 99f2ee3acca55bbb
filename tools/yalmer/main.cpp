#include "tools/yalmer/CYalmerApp.h"

// The program's application object.
static CYalmerApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
