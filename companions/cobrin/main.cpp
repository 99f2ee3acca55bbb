#include "companions/cobrin/CCobrinApp.h"

// The program's application object.
static CCobrinApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
