#include "ostrel/COstrelApp.h"

// The program's application object.
static COstrelApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
