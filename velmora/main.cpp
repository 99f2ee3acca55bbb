#include "velmora/app/CVelmoraApp.h"

// The program's application object, made before main runs.
static CVelmoraApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
