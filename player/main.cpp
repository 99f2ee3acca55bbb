#include "CMenuPlayer.h"

#include "platform/core/CommandLine.h"
#include "platform/core/FileInUse.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FixedPlaces.h"
#include "platform/ui/AppHost.h"

#include <memory>

int main(int argc, char** argv)
{
    // The authoring program's compile run sees a running player by this lock on its file.
    zumo::HoldProgramFileLock();
    std::unique_ptr<CMenuPlayer> player;
    return zumo::RunWindowProgram(
        argc, argv,
        [&player] {
            player = std::make_unique<CMenuPlayer>();
            player->m_OnExit = [] { PostQuitMessage(0); };
            // Seam of the start benchmark: end as soon as the first page has been shown.
            CString exitOnFirstPage;
            if (GetEnvironmentVariableW(CString("ZUMO_PLAYER_EXIT_ON_FIRST_PAGE"), exitOnFirstPage) > 0)
                player->m_OnFirstPageShown = [] { PostQuitMessage(0); };
            return player->Start(zumo::places::ProgramPath(), zumo::cmdline::ProgramArguments());
        },
        [&player] { player.reset(); });
}
