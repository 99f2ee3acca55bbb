#include "CMenuPlayer.h"

#include "PlayerTexts.h"

CMenuPlayer::CMenuPlayer()
{
    SetUpPlayerMessages(m_Messages);
    m_Project.GetDoc().m_MainPage.m_pMessageManager = &m_Messages;
}

bool CMenuPlayer::Start(const CString& programPath, const std::vector<CString>& arguments, bool show)
{
    if (!m_Project.Open(programPath, arguments)) {
        if (m_Project.GetError() == CPlayerProject::Error::NotFound)
            m_Messages.ShowError(CString("PLAYER"), kTextNoMenu);
        else
            m_Messages.ShowError(CString("NOTE"), 3);
        return false;
    }
    m_pMenuWnd = std::make_unique<CMenuWnd>(m_Project, m_Messages);
    m_pMenuWnd->m_OnExit = [this] {
        if (m_OnExit)
            m_OnExit();
    };
    return m_pMenuWnd->CreateMenuWindow(show);
}
