// Which help the viewer shows, chosen once at start-up, and what it learns on the way.
//
// The choice tries, in order:
// 1. the help project embedded in the program (resources "COBRIN_INI" and "QBVF" of type
//    "ZUMO_SOURCEFILES"): its container is written into the working folder and opened there;
//    once it was written the help counts as found, even when opening it fails;
// 2. the container named on the command line (a path that is not full is taken from the program
//    folder): its configuration is read, it is copied into its working folder and the copy opened;
// 3. "help.qbvf" beside the program, like 2 but found only with an existing start page.
// A topic named on the command line replaces the start page when it exists in the working folder,
// in steps 1 and 2 only. Every configuration read replaces the settings of the one before.
#pragma once

#include "HelpSettings.h"

#include "platform/core/CString.h"

#include <functional>

class CZUMO_Resource;

// The start-up's view of the help: the run's settings (which the opening and the view share) and
// what only the start-up needs.
struct HelpStartup {
    HelpSettings settings;
    CString programFolder;
    CString helpArgument;
    // A page named on the command line, relative to the working folder ("\" between its parts).
    CString topic;
    CString configurationText;
};

// Opens the container (the copy in the working folder): OpenHelpContainer.h.
using HelpContainerOpener =
    std::function<bool(HelpSettings& settings, const CString& containerPath, CString& startPage)>;

// Runs the choice above on the settings' container path and the topic (the help argument already
// split); true when a help was found.
bool ChooseHelpSource(HelpStartup& help, const CZUMO_Resource& resources, const HelpContainerOpener& open);
