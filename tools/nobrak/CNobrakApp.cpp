/*
 * Starts the update manager and decides whether its window may open. StartUp takes the settings
 * from the command line, lets the override file replace them, and then fixes the language and the
 * update area. Only after that are the parameters checked, so the check sees the final values.
 * Trace and override boxes get their text through MaskSecrets. If the check passes, a new document
 * brings up the frame and the view, which carries on with the update.
 */
#include "tools/nobrak/CNobrakApp.h"

#include "tools/nobrak/CNobrakDoc.h"
#include "tools/nobrak/CNobrakView.h"
#include "tools/nobrak/CUpdate.h"
#include "tools/nobrak/MainFrame.h"
#include "tools/nobrak/NobrakTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/CommandLine.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"
#include "platform/ui/CSingleDocTemplate.h"

#include <QRegularExpression>

namespace {

constexpr int kLongestOverrideValue = 249;

CString OverrideValue(const CString& key)
{
    CString value;
    // A missing key gives the empty default, which ApplyOverrideFile reads as "not given". An
    // empty key therefore cannot blank a value from the command line.
    GetPrivateProfileStringW(CString(u"SETTINGS"), key, CString(), value, CString(kNobrakOverrideFile));
    return value.Left(kLongestOverrideValue);
}

} // namespace

CString MaskSecrets(const CString& text)
{
    // Matches line by line, in any letter case, when the part before the first "=" contains one of
    // the words. "DbPassword=abc" becomes "DbPassword=********". The classes leave out line
    // breaks, so a match cannot run into the next line.
    static const QRegularExpression secretKey(
        QStringLiteral("^([^=\\r\\n]*(?:PASS|PWD|SECRET|TOKEN)[^=\\r\\n]*=)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    // Needs an "@" before the next slash or space: "://user:pw@host" becomes
    // "://user:********@host", while a port as in "://host:8080/x" stays as it is.
    static const QRegularExpression addressPassword(QStringLiteral("(://[^/\\s:@]*:)[^/\\s@]*@"));
    QString masked = text.toQString();
    masked.replace(secretKey, QStringLiteral("\\1********"));
    masked.replace(addressPassword, QStringLiteral("\\1********@"));
    return CString(masked);
}

CNobrakApp::CNobrakApp()
    : CWinAppEx(CString(nobrak::kAppName)), m_messages(nobrak::kGermanMessages, nobrak::kEnglishMessages)
{
    UpdateReadyMessage();
    NobrakCloseMessage();
}

BOOL CNobrakApp::InitInstance()
{
    CWinAppEx::InitInstance();
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(0);
    // FALSE from StartUp ends the program without entering the message loop.
    return StartUp(zumo::cmdline::ProgramArguments(), CString(GetCommandLineW()));
}

int CNobrakApp::ExitInstance()
{
    return CWinAppEx::ExitInstance();
}

BOOL CNobrakApp::StartUp(const std::vector<CString>& arguments, const CString& rawCommandLine)
{
    nobrak::RegisterNobrakResources();
    // The language must be known before the first box, since the message texts are chosen by it.
    m_language.ReadFromResource(nobrak::IDS_LANGUAGE);
    m_messages.SetLanguage(m_language.GetLanguage());

    AddDocTemplate(new CSingleDocTemplate(nobrak::IDR_MAINFRAME, RUNTIME_CLASS(CNobrakDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CNobrakView)));

    ::ParseCommandLine(m_cmdInfo, arguments);
    TakeCommandLine(m_cmdInfo);

    const CString overrideFile(kNobrakOverrideFile);
    CString overrideText;
    const bool overridden = ApplyOverrideFile();
    if (overridden) {
        // An unreadable or empty file still gets its box, with the path and no text.
        if (ReadUnicodeTextFile(overrideFile, overrideText) <= 0)
            overrideText.Empty();
        overrideText = MaskSecrets(overrideText);
        const CString shownPath = zumo::path::ToSlashes(zumo::places::MapWindowsPath(overrideFile));
        companion::ShowMessageText(
            CString::Formatted(
                "TRACE \n\n ACHTUNG \n\n Das Updateverhalten wird aktuell durch:\n %s \n gesteuert.\n\n\n%s", shownPath,
                overrideText),
            MB_OK);
    }

    // Has to follow the override file, which may replace LANG and DOWNLOADURL, and may run only
    // once: a second call would append the suffix again and give "/en/en".
    ApplyLanguage();

    if (m_bTrace) {
        // Masked while still in one piece, then split for display: " /APP=x /TRACE=1" shows one
        // switch per line.
        CString line = MaskSecrets(rawCommandLine);
        line.Replace(CString(u" /"), CString(u"\n/"));
        companion::ShowMessageText(CString(u"TRACE\n\nCommandLine:\n") + line, MB_OK);
        if (overridden)
            companion::ShowMessageText(CString(u"TRACE\n\n") +
                                           zumo::path::ToSlashes(zumo::places::MapWindowsPath(overrideFile)) + ":\n\n" +
                                           overrideText,
                                       MB_OK);
    }

    // Message 15 appears in any case; the detailed list follows only with SHOWMESSAGE.
    const CString problems = ParameterProblems();
    if (!problems.IsEmpty()) {
        m_messages.ShowMessage(nobrak::kMsgBadParameters, MB_OK);
        if (m_bShowMessage)
            companion::ShowMessageText((m_messages.IsGerman()
                                            ? CString(u"Fehlende oder abgelehnte Laufzeitparameter:\n\n")
                                            : CString(u"Missing or refused runtime parameters:\n\n")) +
                                           problems,
                                       MB_OK);
        return FALSE;
    }

    CCommandLineInfo shellCommand; // one new document, whatever other arguments were given
    // Creates document, frame and view, and must succeed before m_pMainWnd is used below.
    if (!ProcessShellCommand(shellCommand))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CNobrakApp::TakeCommandLine(const CMyCommandLineInfo& info)
{
    m_strWebUrl = info.m_strWebUrl;
    m_strDownloadUrl = info.m_strDownloadUrl;
    m_strLang = info.m_strLang;
    m_strProgFolder = info.m_strProgFolder;
    m_strApp = info.m_strApp;
    m_strLaunch = info.m_strLaunch;
    m_strSwVersion = info.m_strSwVersion;
    m_bShowMessage = info.m_bShowMessage;
    m_bTrace = info.m_bTrace;
}

bool CNobrakApp::ApplyOverrideFile()
{
    if (!FileExists(CString(kNobrakOverrideFile)))
        return false;
    const struct {
        const char* key;
        CString* value;
    } texts[] = {{"PROGFOLDER", &m_strProgFolder},
                 {"WEBURL", &m_strWebUrl},
                 {"DOWNLOADURL", &m_strDownloadUrl},
                 {"APP", &m_strApp},
                 {"LAUNCH", &m_strLaunch},
                 {"SWVERSION", &m_strSwVersion},
                 {"LANG", &m_strLang}};
    for (const auto& t : texts) {
        const CString value = OverrideValue(CString(t.key));
        if (!value.IsEmpty())
            *t.value = value;
    }
    const struct {
        const char* key;
        BOOL* value;
    } switches[] = {{"SHOWMESSAGE", &m_bShowMessage}, {"TRACE", &m_bTrace}};
    for (const auto& s : switches) {
        const CString value = OverrideValue(CString(s.key));
        // Any other first character switches off, so "0" in the file also overrides a 1 from the
        // command line.
        if (!value.IsEmpty())
            *s.value = value.Left(1) == "1" ? TRUE : FALSE;
    }
    return true;
}

void CNobrakApp::ApplyLanguage()
{
    // Kept for ParameterProblems: with the suffix added, a missing address would read "/en" and no
    // longer be empty.
    m_strDownloadBase = m_strDownloadUrl;
    m_strLang.MakeUpper();
    if (m_strLang.Left(1) == "G") {
        m_strLang = "GER";
        m_strDownloadUrl += "/de";
    } else {
        m_strLang = "ENU";
        m_strDownloadUrl += "/en";
    }
}

CString CNobrakApp::ParameterProblems() const
{
    CString problems;
    const struct {
        const char* name;
        const CString* value;
    } required[] = {{"/APP=", &m_strApp},
                    {"/WEBURL=", &m_strWebUrl},
                    {"/DOWNLOADURL=", &m_strDownloadBase},
                    {"/SWVERSION=", &m_strSwVersion},
                    {"/PROGFOLDER=", &m_strProgFolder}};
    for (const auto& r : required)
        if (r.value->IsEmpty())
            problems += CString(r.name) + "\n";
    // A missing address is already in the list, so only a given one is tested. The test takes the
    // address with its suffix, the one used for the update, while the list shows it as given and
    // masked.
    if (!m_strDownloadBase.IsEmpty() && !IsSecureUpdateAddress(m_strDownloadUrl))
        problems += "/DOWNLOADURL=" + MaskSecrets(m_strDownloadBase) + " (https)\n";
    return problems;
}

CNobrakApp* GetNobrakApp()
{
    // Null when the running application is of another class, so callers outside the update manager
    // have to check it.
    return dynamic_cast<CNobrakApp*>(AfxGetApp());
}
