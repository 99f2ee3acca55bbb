#include "platform/core/FileInUse.h"
#include "platform/ui/AppHost.h"

int main(int argc, char** argv)
{
    // The authoring program's compile run sees a running player by this lock on its file.
    zumo::HoldProgramFileLock();
    return zumo::RunPlaceholderProgram(argc, argv);
}
