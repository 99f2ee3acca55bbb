#include "companions/gaskel/CGaskelApp.h"

// The program's application object.
static CGaskelApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
