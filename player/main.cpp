#include "CMenuPlayer.h"
#include "CScriptedClicks.h"

#include "foundation/CPicture.h"

#include "platform/core/CommandLine.h"
#include "platform/core/FileInUse.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FixedPlaces.h"
#include "platform/ui/AppHost.h"
#include "platform/ui/FontWarmUp.h"
#include "platform/ui/WindowSnapshot.h"

#include <future>
#include <memory>

int main(int argc, char** argv)
{
    // The authoring program's compile run sees a running player by this lock on its file.
    zumo::HoldProgramFileLock();
    // The embedded menu is read while the window system starts.
    const CString programPath = zumo::places::ProgramPath();
    std::future<CPlayerProject::EmbeddedMenu> readAhead =
        std::async(std::launch::async, &CPlayerProject::ReadEmbeddedMenu, programPath);
    // The font configuration is read meanwhile too.
    auto fonts = std::make_unique<zumo::FontWarmUp>();
    std::future<void> decoders;
    std::unique_ptr<CMenuPlayer> player;
    std::unique_ptr<CScriptedClicks> scripted;
    return zumo::RunWindowProgram(
        argc, argv,
        [&player, &fonts, &decoders, &readAhead, &programPath, &scripted] {
            // The fonts are made ready meanwhile too; page objects write in ARIAL unless told otherwise.
            fonts->LoadFamily(CString("ARIAL"));
            // And the picture readers, which the start page's picture needs.
            decoders = std::async(std::launch::async, &CPicture::LoadDecoders);
            player = std::make_unique<CMenuPlayer>();
            player->GetProject().ReadAheadEmbeddedMenu(std::move(readAhead));
            player->m_OnExit = [] { PostQuitMessage(0); };
            // Seams of the start benchmark and the end-to-end tests: end as soon as the first page
            // has been shown, with a snapshot of the menu window written first when one is asked for.
            // With clicks asked for, they come first (CScriptedClicks.h), then the snapshot of the
            // window they leave, then the end.
            CString exitOnFirstPage;
            CString snapshot;
            CString clickText;
            CString clicksSnapshot;
            const bool exits = GetEnvironmentVariableW(CString("ZUMO_PLAYER_EXIT_ON_FIRST_PAGE"), exitOnFirstPage) > 0;
            const bool snaps = GetEnvironmentVariableW(CString("ZUMO_PLAYER_SNAPSHOT"), snapshot) > 0;
            const bool clicks = GetEnvironmentVariableW(CString("ZUMO_PLAYER_CLICKS"), clickText) > 0;
            GetEnvironmentVariableW(CString("ZUMO_PLAYER_CLICKS_SNAPSHOT"), clicksSnapshot);
            if (exits || snaps || clicks)
                player->m_OnFirstPageShown = [&player, &scripted, snapshot, clickText, clicksSnapshot] {
                    CMenuWnd* menu = player->GetMenuWnd();
                    if (!snapshot.IsEmpty() && menu)
                        zumo::SaveWindowSnapshot(*menu, snapshot);
                    std::vector<CPoint> points;
                    if (!menu || !CScriptedClicks::ParsePoints(clickText, points) || points.empty()) {
                        PostQuitMessage(0);
                        return;
                    }
                    scripted = std::make_unique<CScriptedClicks>(*menu, std::move(points));
                    scripted->m_OnDone = [&player, clicksSnapshot] {
                        if (!clicksSnapshot.IsEmpty() && player->GetMenuWnd())
                            zumo::SaveWindowSnapshot(*player->GetMenuWnd(), clicksSnapshot);
                        PostQuitMessage(0);
                    };
                    if (!scripted->Start())
                        PostQuitMessage(0);
                };
            return player->Start(programPath, zumo::cmdline::ProgramArguments());
        },
        [&player, &fonts, &decoders, &scripted] {
            scripted.reset();
            player.reset();
            fonts.reset();
            if (decoders.valid())
                decoders.wait();
        });
}
