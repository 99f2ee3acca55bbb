/*
 * Starts the program: it reads the settings, finds the template library, takes over the command
 * line and then opens the one document with its view. The view and its dialogs get the folders and
 * flags from this object through GetTambloApp, so these must be filled in before the shell command
 * creates the view. The registered message is shared with the view, which broadcasts it.
 */
#include "tools/tamblo/CTambloApp.h"

#include "tools/tamblo/CTambloDoc.h"
#include "tools/tamblo/CTambloView.h"
#include "tools/tamblo/TambloTexts.h"

#include "companions/shared/CAboutDlg.h"
#include "companions/shared/CMessageManager.h"
#include "companions/shared/CPlainFrame.h"
#include "foundation/CProgVersion.h"
#include "foundation/FileHelpers.h"
#include "platform/core/CommandLine.h"
#include "platform/core/MessageBox.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/StringTable.h"

namespace {

const CString kSettings(u"Settings");

} // namespace

UINT TambloReadyMessage()
{
    // Windows gives the same number to every program that registers this text in the session, so
    // sender and receiver need only agree on the string.
    static const UINT message = RegisterWindowMessageW(CString(u"TAMBLO_READY"));
    return message;
}

CTambloApp::CTambloApp() : CWinAppEx(u"ZUMO-Tamblo")
{
    TambloReadyMessage();
    AddCommandHandler(ID_APP_ABOUT, [] {
        CAboutDlg about(AfxGetMainWnd());
        about.DoModal();
    });
}

// The order matters: the registry key is set before the profile is read, the program folder is
// known before FindTemplates uses it, and the command line is taken over before the view exists.
BOOL CTambloApp::InitInstance()
{
    CWinAppEx::InitInstance();
    tamblo::RegisterTambloResources();
    RegisterAboutBox({CString(u"About Tamblo"), CString(u"Info über Tamblo"), {CString(u"Tamblo")}, CSize(170, 62)});
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(0);
    CProgVersion version;
    version.ReadVersionResource(nullptr);
    m_strProgFolder = version.GetProgFolder();
    m_strVersion = version.GetVersion();

    FindTemplates();
    m_strInstaller = GetProfileString(kSettings, CString(u"INSTALLER"), CString());
    if (m_strInstaller.IsEmpty())
        m_strInstaller = "Nobrak";

    AddDocTemplate(new CSingleDocTemplate(tamblo::IDR_MAINFRAME, RUNTIME_CLASS(CTambloDoc), RUNTIME_CLASS(CPlainFrame),
                                          RUNTIME_CLASS(CTambloView)));
    ParseCommandLine(m_cmdInfo);
    TakeCommandLine(m_cmdInfo);
    CCommandLineInfo shellCommand; // always the one new document, whatever plain arguments were given
    // This creates the document, frame and view. If it fails there is no main window to show, so
    // start-up ends here.
    if (!ProcessShellCommand(shellCommand))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    if (m_bTrace) {
        companion::ShowMessageText(CString::Formatted("TRACE \n\nCommandLine:\n%s", CString(GetCommandLineW())), MB_OK);
        companion::ShowMessageText(CString::Formatted("TRACE \n\n Template-Folder:\n%s", m_strTemplateFolder), MB_OK);
    }
    return TRUE;
}

int CTambloApp::ExitInstance()
{
    return CWinAppEx::ExitInstance();
}

// The stored folder and the program folder are the inputs of the search. The profile is written
// only when the search returns a folder to store, so otherwise the old value stays. The template
// project gets the same folder, since the view scans it for each kind of resource.
void CTambloApp::FindTemplates()
{
    const tamblo::TemplateFolderSearch search =
        tamblo::FindTemplateFolder(GetProfileString(kSettings, CString(u"TEMPLATEFOLDER"), CString()), m_strProgFolder);
    if (!search.storeFolder.IsEmpty())
        WriteProfileString(kSettings, CString(u"TEMPLATEFOLDER"), search.storeFolder);
    m_strTemplateFolder = search.templateFolder;
    m_templateProject.SetFolder(m_strTemplateFolder);
}

void CTambloApp::TakeCommandLine(const CMyCommandLineInfo& info)
{
    m_strVelmoraPath = info.m_strVelmoraPath;
    m_bStartedByVelmora = info.m_bStartedByVelmora;
    m_strResourceFolder = info.m_strResourceFolder;
    m_bTrace = info.m_bTrace;
}

// A page set in the profile takes precedence over the built-in one. Languages other than German
// get the English page.
CString CTambloApp::DownloadText()
{
    const bool german = zumo::ResourceLanguage() == LANG_GERMAN;
    const CString page =
        german ? GetProfileString(kSettings, CString(u"DOWNLOADPAGE_DE"), CString(tamblo::kDefaultDownloadPageGerman))
               : GetProfileString(kSettings, CString(u"DOWNLOADPAGE_EN"), CString(tamblo::kDefaultDownloadPageEnglish));
    return LoadString(tamblo::IDS_DOWNLOAD) + page;
}

CTambloApp* GetTambloApp()
{
    // Gives null when the running application is of another class, so callers test the result.
    return dynamic_cast<CTambloApp*>(AfxGetApp());
}
