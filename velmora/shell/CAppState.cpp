/*
 * Holds the state shared during a run and the pointer by which AppState() finds it. The pointer
 * does not own the instance, and SetAppState must come before the first AppState(). The root and
 * files folders are copies, so UpdateProjectFolders has to run after a project is opened or
 * closed.
 */
#include "CAppState.h"

#include <cassert>

namespace {
CAppState* g_state = nullptr;
}

CAppState::CAppState()
{
    m_project.m_pMessageManager = &m_messages;
}

CAppState::~CAppState()
{
    // Another instance may be registered by now; its registration must stay.
    if (g_state == this)
        g_state = nullptr;
}

void CAppState::SetUiLanguage(const CString& language)
{
    m_strUiLanguage = language;
    m_strLanguageCopy = language;
    // Case is ignored here: "German" and "GER" both set the flag, an empty text clears it.
    m_bGerman = language.Left(3).CompareNoCase(CString("GER")) == 0;
}

CString CAppState::GetSetupFolder() const
{
    return m_strRootFolder + "\\" + "Setup";
}

CString CAppState::GetProjectFolder() const
{
    return IsProjectOpen() ? m_project.m_strProjectFolder : CString();
}

bool CAppState::IsProjectOpen() const
{
    return m_project.m_nOpen != 0;
}

void CAppState::UpdateProjectFolders()
{
    if (!IsProjectOpen()) {
        m_strRootFolder.Empty();
        m_strFilesFolder.Empty();
        return;
    }
    m_strRootFolder = m_project.GetRootPath();
    CString folderName;
    m_project.GetFilesPath(m_strFilesFolder, folderName);
}

CAppState& AppState()
{
    assert(g_state != nullptr);
    return *g_state;
}

bool HasAppState()
{
    return g_state != nullptr;
}

void SetAppState(CAppState* state)
{
    g_state = state;
}
