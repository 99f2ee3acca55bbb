#include "companions/start/StartApp.h"

// The program's application object.
static CStartApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
