// CNobrakApp: the update manager. The update launcher starts it with the command line the authoring
// program built (CMyCommandLineInfo.h); the view (CNobrakView.h) runs the update.
//
// Rules callers rely on:
// - Every box carries the caption "Nobrak-V3". The language comes from string 101 ("GERMAN" or
//   "ENGLISH"), which follows the interface language.
// - The override file "C:\ZUMO\Nobrak\Settings.ini" (section SETTINGS; keys PROGFOLDER, WEBURL,
//   DOWNLOADURL, APP, LAUNCH, SWVERSION, SHOWMESSAGE, TRACE, LANG): each key with a value (its first
//   249 characters) replaces the command line's value; SHOWMESSAGE and TRACE are on when the value
//   begins with "1". Whenever the file exists a box shows its path and its text, with the values of
//   secret-looking keys and the passwords of addresses masked (MaskSecrets).
// - LANG beginning with "G" (either case) gives "GER" and the update area DOWNLOADURL + "/de",
//   anything else "ENU" and "/en".
// - APP, WEBURL, DOWNLOADURL, SWVERSION and PROGFOLDER must be given, and the update area must be a
//   secure address (IsSecureUpdateAddress, CUpdate.h); otherwise message 15, with SHOWMESSAGE a box
//   naming what is missing or refused, and the program ends before any window is shown.
// - With TRACE a box shows the command line, one switch per line, and another the override file.
#pragma once

#include "tools/nobrak/CMyCommandLineInfo.h"

#include "companions/shared/CLanguage.h"
#include "companions/shared/CMessageManager.h"
#include "platform/ui/CWinAppEx.h"

#include <vector>

inline constexpr const char* kNobrakOverrideFile = "C:\\ZUMO\\Nobrak\\Settings.ini";

// The text with the values of keys that name a password, secret or token, and the passwords of
// "scheme://user:password@" addresses, replaced by asterisks.
CString MaskSecrets(const CString& text);

class CNobrakApp : public CWinAppEx {
public:
    CNobrakApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Start-up from the language on, on the given arguments and raw command line (the program's own
    // in InitInstance).
    BOOL StartUp(const std::vector<CString>& arguments, const CString& rawCommandLine);
    void TakeCommandLine(const CMyCommandLineInfo& info);
    // Reads the override file's keys; false when the file does not exist.
    bool ApplyOverrideFile();
    // Sets LANG to "GER" or "ENU" and appends the update area's suffix to DOWNLOADURL.
    void ApplyLanguage();
    // The switches that are missing, and a refused update area, one per line; empty when all is well.
    CString ParameterProblems() const;

    CMyCommandLineInfo m_cmdInfo;
    CString m_strWebUrl;
    CString m_strDownloadUrl;
    CString m_strLang;
    CString m_strProgFolder;
    CString m_strApp;
    CString m_strLaunch;
    CString m_strSwVersion;
    BOOL m_bShowMessage = TRUE;
    BOOL m_bTrace = FALSE;
    companion::CMessageManager m_messages;
    companion::CLanguage m_language;

private:
    CString m_strDownloadBase; // DOWNLOADURL before its suffix
};

CNobrakApp* GetNobrakApp();
