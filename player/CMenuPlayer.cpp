/*
 * Runs the menu from start to end: Start opens the project, checks access, then shows the desktop
 * cover, splash screen and menu window. With a splash screen Start returns early, and the menu
 * window follows from the splash's close callback. The windows reach the player through callbacks
 * that capture this, so the player must outlive them.
 */
#include "CMenuPlayer.h"

#include "CAccessDialogs.h"
#include "PlayerTexts.h"

#include "velmora/model/CAccessControl.h"

CMenuPlayer::CMenuPlayer()
{
    SetUpPlayerMessages(m_Messages);
    // The main page gets the message manager before Start opens a project.
    m_Project.GetDoc().m_MainPage.m_pMessageManager = &m_Messages;
}

bool CMenuPlayer::Start(const CString& programPath, const std::vector<CString>& arguments)
{
    if (!m_Project.Open(programPath, arguments)) {
        if (m_Project.GetError() == CPlayerProject::Error::NotFound)
            m_Messages.ShowError(CString("PLAYER"), kTextNoMenu);
        else
            m_Messages.ShowError(CString("NOTE"), 3);
        return false;
    }
    CMenuPage& start = *m_Project.GetStartPage();
    // The start page's picture is decoded while the access checks, the splash screen and the window
    // get ready.
    if (start.m_bBgImage && !start.m_strBgImageFile.IsEmpty())
        m_Project.DecodeAhead(start.m_strBgImageFile);
    // The check comes before the cover and splash, so a refused menu shows neither.
    if (!CheckAccess(start))
        return false;
    if (start.m_bDesktopEnable) {
        m_pDesktopWnd = std::make_unique<CDesktopWnd>();
        m_pDesktopWnd->CreateCover(start.m_crDesktopBgColor);
    }
    if (start.m_bSplashEnable) {
        m_pSplashWnd = std::make_unique<CSplashWnd>();
        // The menu opens once the splash screen has closed; a splash picture that cannot be read is
        // left out.
        m_pSplashWnd->m_OnClosed = [this] {
            // Start has already returned true by now, so a menu window that fails to open can end
            // the program only through m_OnExit.
            if (!ShowMenu() && m_OnExit)
                m_OnExit();
        };
        if (m_pSplashWnd->CreateSplash(start.m_strSplashImageFile, start.m_bAutoClose, start.m_nDuration))
            return true;
        m_pSplashWnd.reset();
    }
    return ShowMenu();
}

bool CMenuPlayer::ShowMenu()
{
    m_pMenuWnd = std::make_unique<CMenuWnd>(m_Project, m_Messages);
    // The callbacks are set before CreateMenuWindow, so they are in place for whatever fires
    // during creation. m_OnFirstPageShown and m_OnExit are looked up when called and may be
    // assigned later.
    m_pMenuWnd->m_OnFirstPaint = [this] {
        if (m_OnFirstPageShown)
            m_OnFirstPageShown();
    };
    m_pMenuWnd->m_OnShowImage = [this](const CString& path, const CString& settings) {
        // The viewer is made on first use and kept for later pictures.
        if (!m_pImageViewer)
            m_pImageViewer = std::make_unique<CImageViewerWnd>();
        if (!m_pImageViewer->ShowPicture(path, settings))
            m_Messages.ShowErrorArg(CString("PLAYER"), kTextStartFailed, path);
    };
    m_pMenuWnd->m_OnPlaySound = [this](const CString& path, bool repeat) { PlaySound(path, repeat); };
    m_pMenuWnd->m_OnExit = [this] {
        // Sound and windows are stopped and hidden before m_OnExit tells the owner that the menu
        // has ended.
        m_Sound.Stop();
        if (m_pImageViewer && m_pImageViewer->GetSafeHwnd())
            m_pImageViewer->ShowWindow(SW_HIDE);
        if (m_pDesktopWnd)
            m_pDesktopWnd->ShowWindow(SW_HIDE);
        if (m_OnExit)
            m_OnExit();
    };
    return m_pMenuWnd->CreateMenuWindow();
}

bool CMenuPlayer::CheckAccess(CMenuPage& start)
{
    CAccessControl access;
    access.Load(start.m_Profile);
    if (access.m_bLicenseEnabled && !access.m_strLicenseFile.IsEmpty()) {
        CDocumentDlg licence(true, access.m_strLicenseFile);
        if (licence.DoModal() != IDOK)
            return false;
    }
    if (access.m_bNoteEnabled && !access.m_strNoteFile.IsEmpty()) {
        CDocumentDlg note(false, access.m_strNoteFile);
        // The note's result is ignored: closing it in any way continues to the password.
        note.DoModal();
    }
    if (!access.m_bPasswordEnabled)
        return true;
    if (access.m_strPassword.IsEmpty()) {
        m_Messages.ShowError(CString("PLAYER"), kTextNoPassword);
        return false;
    }
    // Cancel refuses at once without a message; three wrong entries give three messages and then
    // false.
    for (int i = 0; i < kPasswordTries; ++i) {
        CPasswordDlg prompt;
        if (prompt.DoModal() != IDOK)
            return false;
        CString digest;
        CAccessControl::MakePasswordDigest(prompt.GetPassword(), digest);
        if (!digest.IsEmpty() && digest == access.m_strPassword)
            return true;
        m_Messages.ShowError(CString("PLAYER"), kTextWrongPassword);
    }
    return false;
}

void CMenuPlayer::PlaySound(const CString& path, bool repeat)
{
    DWORD size = 0;
    // Archive data takes precedence over a file of the same path.
    if (const BYTE* data = m_Project.GetDoc().GetArchiveEntryData(path, size))
        m_Sound.PlayData(data, size, path, repeat);
    else
        m_Sound.PlayFile(path, repeat);
}
