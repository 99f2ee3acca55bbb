// The web export's run: folders, the pages in their order, the entry page opened in the browser, the
// medium folder's Autorun entry and the report.
#include "CWebConverter.h"

#include "AutorunInf.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/WinMessages.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CProject.h"
#include "velmora/shell/CAppState.h"

void CWebConverter::ConvertToWeb(CProject* project)
{
    if (!EnsureWebTemplates())
        return;
    if (!project)
        return;
    m_pProject = project;
    // Shows FILE 4 with the folder that cannot be made.
    if (!project->CreateWebFolders())
        return;
    CString web;
    CString cdUsb;
    CString fifth;
    project->GetWebFolders(web, m_strWebServerFolder, cdUsb, m_strWindowsFolder, fifth);
    m_strMenuFolder = m_strWebServerFolder + "\\menu";

    CMenuPage* startPage = AppState().m_pMainPage;
    if (!startPage)
        return;

    m_strCreatedFiles.Empty();
    m_strCopiedLinks.Empty();
    m_strOtherLinks.Empty();
    m_strProblematicLinks.Empty();
    m_strWebLinks.Empty();
    m_strErrorLines.Empty();

    m_nMenuWidth = startPage->m_nWidth;
    m_nMenuHeight = startPage->m_nHeight;
    m_strMenuTitle = startPage->m_strTitle;
    ColorToHex(startPage->m_crDesktopBgColor, m_strDesktopColor);
    ColorToHex(startPage->m_crBgColor, m_strStartWindowColor);

    // Loading a template puts both texts into it.
    BuildMetaTags();
    BuildLanguageLine();

    // The start page as it is in the editor, saved or not.
    WriteMenuPage(startPage, &startPage->m_ObjManager);
    WriteSubmenuPages(startPage);
    if (WriteEntryPage(startPage))
        ShellExecuteW(nullptr, CString("open"), m_strPageToOpen, CString(), m_strPageToOpenFolder, SW_SHOWNORMAL);

    if (FileExists(m_strWindowsFolder))
        WriteWebAutorunEntry(AppState(), m_strWindowsFolder);

    WriteConversionReport(project->GetTempPath());
}
