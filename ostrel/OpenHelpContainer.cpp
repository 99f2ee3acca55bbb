#include "OpenHelpContainer.h"

#include "CFileManager.h"
#include "CFileScrambler.h"
#include "CPWDlg.h"
#include "HelpListFiles.h"
#include "OstrelFileHelpers.h"

#include "foundation/FileHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include <algorithm>

namespace {

bool AskDocumentationPassword(HelpSettings& settings)
{
    CPWDlg dialog;
    if (dialog.DoModal() != IDOK)
        return false;
    CString accepted;
    if (!CheckDocumentationPassword(dialog.m_strPassword, settings.pwValue, accepted))
        return false;
    settings.acceptedPassword = accepted;
    settings.passwordAccepted = true;
    return true;
}

// The text before the last separator, when that separator is not the first character.
CString ContainerFolder(const CString& containerPath)
{
    const int last = std::max(containerPath.ReverseFind(u'\\'), containerPath.ReverseFind(u'/'));
    return last > 0 ? containerPath.Left(last) : CString();
}

// The folder joined with the page when the page stays inside the folder and names an existing file.
bool ExistingPage(const CString& folder, const CString& page, CString& path)
{
    if (page.IsEmpty() || !zumo::path::IsSafeRelativeName(page))
        return false;
    const CString candidate = BuildPath(folder, page);
    if (!zumo::fs::IsFile(candidate))
        return false;
    path = candidate;
    return true;
}

} // namespace

bool OpenHelpContainer(HelpSettings& settings, const CString& containerPath, CString& startPage)
{
    settings.acceptedPassword.Empty();
    settings.passwordAccepted = false;
    if (settings.isProtected && !AskDocumentationPassword(settings))
        return false;

    const CString wantedPage = settings.defaultTopic.IsEmpty() ? CString("index.htm") : settings.defaultTopic;
    const CString folder = ContainerFolder(containerPath);
    if (folder.IsEmpty() || !FileExists(folder))
        return false;

    CFileManager manager;
    if (settings.passwordAccepted)
        manager.SetPassword(settings.acceptedPassword);
    CString errorText;
    if (!manager.ExtractAll(containerPath, folder, errorText))
        return false;
    settings.containerPath = containerPath;

    CString firstEntry;
    manager.GetDirectory().GetEntryName(4, firstEntry);
    const bool found = ExistingPage(folder, wantedPage, startPage) || ExistingPage(folder, firstEntry, startPage);
    if (found)
        settings.workingFolder = folder;

    CString contentsText;
    if (manager.ReadTextListText(containerPath, contentsText, errorText)) {
        // A UTF-16 entry keeps its byte-order mark as its first character; it is no part of a line.
        if (contentsText[0] == u'\uFEFF')
            contentsText = contentsText.Mid(1);
        settings.contentsList.Split(contentsText, "\n");
    } else {
        LoadContentsListFile(folder, settings.helpName, settings.contentsList);
    }
    return found;
}
