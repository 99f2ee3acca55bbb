#include "platform/ui/AppHost.h"

int main(int argc, char** argv)
{
    return zumo::RunPlaceholderProgram(argc, argv);
}
