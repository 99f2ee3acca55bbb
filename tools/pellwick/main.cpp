#include "tools/pellwick/CPellwickApp.h"

// The program's application object.
static CPellwickApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
