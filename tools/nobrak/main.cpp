#include "tools/nobrak/CNobrakApp.h"

// The program's application object.
static CNobrakApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
