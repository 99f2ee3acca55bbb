/*
 * Builds the paths of the help viewer and help file and the web addresses, and hands each to the
 * shell. GetOstrelPath and GetHelpFileName supply the parts for OpenManual and OpenHelpPage, while
 * the web functions all go through OpenWebLink. The UI language picks the German or English
 * variant on each call, so nothing is kept between calls.
 */
#include "HelpCommands.h"

#include "CAppState.h"

#include "platform/core/ShellExecute.h"
#include "platform/ui/WinMessages.h"

CString GetOstrelPath(const CAppState& app)
{
    return app.m_strProgramFolder + "\\" + "Ostrel.exe";
}

CString GetHelpFileName(const CAppState& app)
{
    return app.SelectsGerman() ? CString("Help_ger.qbvf") : CString("Help.qbvf");
}

void OpenManual(const CAppState& app)
{
    ShellExecuteW(nullptr, "open", GetOstrelPath(app), GetHelpFileName(app), CString(), SW_SHOWNORMAL);
}

void OpenHelpPage(const CAppState& app, const CString& page)
{
    // With the page "guide-archive.htm" and a German user interface the viewer gets
    // "Help_ger.qbvf?Public/guide-archive.htm".
    ShellExecuteW(nullptr, "open", GetOstrelPath(app), GetHelpFileName(app) + "?Public/" + page, CString(),
                  SW_SHOWNORMAL);
}

void OpenWebLink(const CAppState& app, const CString& page, const CString& verb, const ProductSettings& settings)
{
    const CString& site = app.SelectsGerman() ? settings.webSiteGerman : settings.webSiteEnglish;
    ShellExecuteW(nullptr, verb, site + page, CString(), CString(), SW_SHOWNORMAL);
}

void OpenProductWebSite(const CAppState& app, const ProductSettings& settings)
{
    OpenWebLink(app, CString(), "Open", settings);
}

void OpenDownloadPage(const CAppState& app, const ProductSettings& settings)
{
    OpenWebLink(app, "/download.htm", "Open", settings);
}

void OpenVideoInstructions(const CAppState& app, const ProductSettings& settings)
{
    OpenWebLink(app, "/demovideo.htm", "open", settings);
}
