#include "HelpSource.h"

#include "CFileManager.h"
#include "CZUMO_Resource.h"
#include "OstrelFileHelpers.h"
#include "WorkingFolder.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"

namespace {

const char* const kResourceType = "ZUMO_SOURCEFILES";

void TakeConfiguration(HelpStartup& help, const CString& text)
{
    help.configurationText = text;
    ReadHelpConfiguration(help.settings, text);
}

// The start page the opening gave, replaced by the command line's topic when that exists.
void TakeStartPage(HelpStartup& help, const CString& openedStartPage, bool applyTopic)
{
    if (FileExists(openedStartPage))
        help.settings.startPage = openedStartPage;
    if (applyTopic && !help.topic.IsEmpty()) {
        const CString topicPage = BuildPath(help.settings.workingFolder, help.topic);
        if (FileExists(topicPage))
            help.settings.startPage = topicPage;
    }
}

bool TryEmbeddedProject(HelpStartup& help, const CZUMO_Resource& resources, const HelpContainerOpener& open)
{
    CString text;
    CString errorText;
    if (resources.LoadResourceText(kResourceType, "COBRIN_INI", text, errorText) <= 0)
        return false;
    TakeConfiguration(help, text);
    CString path;
    if (resources.GetResourceSize(kResourceType, "QBVF", errorText) == 0 ||
        WriteEmbeddedContainer(resources, help.settings.helpName, path) == 0)
        return false;
    CString startPage;
    if (FileExists(path) && open(help.settings, path, startPage) && FileExists(startPage))
        TakeStartPage(help, startPage, true);
    return true;
}

// Reads, copies and opens the container; true when the opening succeeded. The start page is taken
// only when the opening gave an existing one.
bool OpenNamedContainer(HelpStartup& help, const HelpContainerOpener& open, bool applyTopic, bool& startPageTaken)
{
    startPageTaken = false;
    const CString containerPath = help.settings.containerPath;
    if (!FileExists(containerPath))
        return false;
    CFileManager manager;
    CString text;
    CString errorText;
    if (!manager.ReadConfigurationText(containerPath, text, errorText))
        return false;
    TakeConfiguration(help, text);
    CString copyPath;
    // A failed copy must not open what an earlier run left in the working folder.
    if (!CopyContainerToWorkingFolder(help.settings.helpName, containerPath, copyPath))
        return false;
    CString startPage;
    if (!open(help.settings, copyPath, startPage))
        return false;
    startPageTaken = FileExists(startPage);
    TakeStartPage(help, startPage, applyTopic);
    return true;
}

} // namespace

bool ChooseHelpSource(HelpStartup& help, const CZUMO_Resource& resources, const HelpContainerOpener& open)
{
    if (TryEmbeddedProject(help, resources, open))
        return true;

    bool startPageTaken = false;
    CString& containerPath = help.settings.containerPath;
    if (!containerPath.IsEmpty()) {
        if (!IsFullPath(containerPath))
            containerPath = BuildPath(help.programFolder, containerPath);
        if (OpenNamedContainer(help, open, true, startPageTaken))
            return true;
    }

    const CString besideProgram = help.programFolder + "\\help.qbvf";
    if (!FileExists(besideProgram) || !HasFileExtension(besideProgram, "qbvf"))
        return false;
    containerPath = besideProgram;
    return OpenNamedContainer(help, open, false, startPageTaken) && startPageTaken;
}
