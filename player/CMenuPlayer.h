// CMenuPlayer: the run of the menu player: finds the project, reports a missing or damaged one, and
// shows the menu window until the menu ends.
#pragma once

#include "CImageViewerWnd.h"
#include "CMenuWnd.h"
#include "CPlayerProject.h"
#include "CSplashWnd.h"

#include "foundation/CMessageManager.h"
#include "platform/core/CString.h"
#include "platform/ui/SoundPlayer.h"

#include <functional>
#include <memory>
#include <vector>

class CMenuPlayer {
public:
    CMenuPlayer();
    CMenuPlayer(const CMenuPlayer&) = delete;
    CMenuPlayer& operator=(const CMenuPlayer&) = delete;

    // Opens the project of the program file and shows its menu: the desktop cover and the splash
    // screen first when the start page has them, the menu window once the splash screen has closed.
    // False (after a message) when there is no menu, it is damaged or the user may not open it: the
    // program then ends.
    bool Start(const CString& programPath, const std::vector<CString>& arguments);

    CPlayerProject& GetProject() { return m_Project; }
    CMessageManager& GetMessages() { return m_Messages; }
    // The menu window, none before a successful start.
    CMenuWnd* GetMenuWnd() const { return m_pMenuWnd.get(); }
    CSplashWnd* GetSplashWnd() const { return m_pSplashWnd.get(); }
    zumo::SoundPlayer& GetSound() { return m_Sound; }
    // The window of image viewer links, none before the first.
    CImageViewerWnd* GetImageViewer() const { return m_pImageViewer.get(); }
    // Plays a sound of the menu: the archive entry of the path when there is one, else the file.
    void PlaySound(const CString& path, bool repeat);
    CDesktopWnd* GetDesktopWnd() const { return m_pDesktopWnd.get(); }

    // Called when the menu has ended.
    std::function<void()> m_OnExit;
    // Called once the menu window has first shown its page.
    std::function<void()> m_OnFirstPageShown;

    // The start page's access control: the licence agreement (declined: false), the note, then the
    // password, asked up to three times. A password that is on without a stored digest refuses the
    // menu: the digest of a password too short to digest cannot be told from none.
    bool CheckAccess(CMenuPage& start);

    static constexpr int kPasswordTries = 3;

private:
    bool ShowMenu();

    CMessageManager m_Messages;
    CPlayerProject m_Project;
    zumo::SoundPlayer m_Sound;
    std::unique_ptr<CDesktopWnd> m_pDesktopWnd;
    std::unique_ptr<CSplashWnd> m_pSplashWnd;
    std::unique_ptr<CImageViewerWnd> m_pImageViewer;
    std::unique_ptr<CMenuWnd> m_pMenuWnd;
};
