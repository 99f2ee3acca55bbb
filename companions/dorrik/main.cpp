#include "companions/dorrik/CDorrikApp.h"

// The program's application object.
static CDorrikApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
