// The help viewer's settings taken from a help configuration (see CMemProfile.h for its format).
#pragma once

#include "CMemProfile.h"
#include "CTextList.h"

#include "platform/core/CString.h"

struct HelpSettings {
    static constexpr const char* DEFAULT_HELP_NAME = "TMP-APP";
    // A PW value longer than this protects the container.
    static constexpr int UNPROTECTED_PW_LENGTH = 5;

    CMemProfile configurationProfile;
    // [APP] NAME: the last level of the working folder, so always one plain folder name.
    CString helpName;
    CString defaultTopic;
    CString titleOption;
    CString helpTitle;
    CString pwValue;
    bool isProtected = false;
    int windowX = 0;
    int windowY = 0;
    int windowWidth = 640;
    int windowHeight = 480;
    int paneWidth = 215;

    void SetHelpTitle(const CString& title) { helpTitle = title; }

    // The state of the run that opening the container and the view share.
    // The container copy that was opened; its folder, into which its entries were extracted, is
    // the working folder, to which every page name of the viewer is relative.
    CString containerPath;
    CString workingFolder;
    // Full path (or web address) of the page shown first, and the "#" part of the command line's
    // topic ("#" included).
    CString startPage;
    CString fragment;
    // The transformed documentation password that unlocked the container.
    CString acceptedPassword;
    bool passwordAccepted = false;
    // The lines that fill the contents tree.
    CTextList contentsList;
    // "GERMAN" or "ENGLISH"; a text that begins with "GERMAN" selects the German wording.
    CString uiLanguageText;
    // The switches "GETFILES" and "GETCONFIGURATION".
    bool fileListRequest = false;
    bool configurationRequest = false;

    bool IsGermanUi() const { return uiLanguageText.Left(6) == "GERMAN"; }
};

// Parses the configuration text into the settings' profile and replaces every setting it names,
// keys missing from the text taking their defaults: [APP] NAME, [OPTIONS] "Default topic", title
// and PW, [WINDOW] x, y, width, height and EXPLWIDTH. The help title becomes the title option only
// when it is empty. A NAME that is not one plain folder name (a separator, a drive, "." or "..")
// is refused and the default name taken, so the working folder never leaves its parent.
void ReadHelpConfiguration(HelpSettings& settings, const CString& configurationText);
