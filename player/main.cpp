#include "CMenuPlayer.h"

#include "platform/core/CommandLine.h"
#include "platform/core/FileInUse.h"
#include "platform/core/FixedPlaces.h"
#include "platform/ui/AppHost.h"

int main(int argc, char** argv)
{
    // The authoring program's compile run sees a running player by this lock on its file.
    zumo::HoldProgramFileLock();
    CMenuPlayer player;
    player.m_OnExit = [] { PostQuitMessage(0); };
    return zumo::RunWindowProgram(
        argc, argv, [&player] { return player.Start(zumo::places::ProgramPath(), zumo::cmdline::ProgramArguments()); });
}
