#include "companions/jostal/CJostalApp.h"

// The program's application object.
static CJostalApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
