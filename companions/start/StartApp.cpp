#include "companions/start/StartApp.h"

#include "companions/shared/CAboutDlg.h"
#include "companions/start/MainFrame.h"
#include "companions/start/StartDoc.h"
#include "companions/start/StartView.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/ShellExecute.h"
#include "platform/core/SystemLanguage.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/StringTable.h"

namespace {

// Start's resources are English in every language.
void AddStartStrings()
{
    for (WORD language : {LANG_ENGLISH, LANG_GERMAN})
        zumo::StringTable::Add(language, {{CStartApp::kDocTemplate, "Start\n\nStart\n\n\n\n"}, {57344, "Start"}});
}

} // namespace

CStartApp::CStartApp() : CWinApp(u"Start")
{
    m_picture.SetShowError(false);
}

BOOL CStartApp::InitInstance()
{
    CWinApp::InitInstance();
    m_programFolder = start::ProgramFolderOf(zumo::places::ProgramPath());

    AddStartStrings();
    RegisterAboutBox({CString("About Start"), CString(), {CString("ZUMO-Vandora, Start, Version 1.0")}, CSize(224, 79)});
    AddDocTemplate(new CSingleDocTemplate(kDocTemplate, RUNTIME_CLASS(CStartDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CStartView)));
    // Start takes no arguments: it always makes its one empty document.
    CCommandLineInfo commandLine;

    m_settings = start::ReadAutorunSettings(m_programFolder);
    m_target = start::ChooseStartTarget(m_settings, m_programFolder);
    LoadImage();

    if (m_target.kind == start::StartTarget::Kind::StartDocument) {
        ShellExecuteW(nullptr, u"open", m_target.path, CString(), start::WorkingFolderOf(m_target.path), SW_SHOWNORMAL);
        return FALSE;
    }

    m_german = (GetSystemDefaultLangID() & 0xFF) == LANG_GERMAN;

    if (!ProcessShellCommand(commandLine))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CStartApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

void CStartApp::LoadImage()
{
    m_imageShown = false;
    if (m_settings.image.IsEmpty())
        return;
    const CString path = start::ExpandStartPath(m_settings.image, m_programFolder);
    if (!FileExists(path))
        return;
    bool picture = false;
    for (const char* extension : {"gif", "jpg", "bmp", "png"})
        picture = picture || HasFileExtension(path, extension);
    if (!picture || !m_picture.Load(path))
        return;
    const int width = m_picture.GetWidth();
    const int height = m_picture.GetHeight();
    m_imageShown =
        width >= kImageMinWidth && width <= kImageMaxWidth && height >= kImageMinHeight && height <= kImageMaxHeight;
}

void CStartApp::StartMenuProgram() const
{
    ShellExecuteW(nullptr, u"open", m_target.path, m_settings.parameters, start::WorkingFolderOf(m_target.path),
                  SW_SHOWNORMAL);
}

CStartApp* GetStartApp()
{
    return dynamic_cast<CStartApp*>(AfxGetApp());
}
