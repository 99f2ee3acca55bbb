/*
 * Writes the support message and gets it to the user's mail program, or into a text file if that
 * fails. ComposeSupportMessage makes the subject and body, which the caller passes on to
 * SendSupportMail. That tries the link from BuildSupportMailLink first and builds the fallback
 * text only when the shell refuses the link.
 */
#include "SupportMail.h"

#include "CAppState.h"
#include "PlatformName.h"
#include "ShellStrings.h"

#include "foundation/FileHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

void ComposeSupportMessage(const CAppState& app, CString& subject, CString& body)
{
    subject = CString("ZUMO-Vandora-Support-[") + "]";
    CString servicePack;
    CString osName;
    // The result is not needed: if the os-release file cannot be read, osName stays empty and the
    // line below is just "OS: ".
    GetWindowsVersionName(servicePack, osName);
    body = "ZUMO-VDR1\n";
    body += "\n";
    body +=
        "Version: " +
        CString::Formatted("%d.%d.%d", app.m_version.GetMajor(), app.m_version.GetMinor(), app.m_version.GetRelease()) +
        "\n";
    body += "OS: " + osName + "\n";
}

CString BuildSupportMailLink(const CString& address, const CString& subject, const CString& body)
{
    CString encoded = body;
    // "%" first, so that the escapes made here and below stay as they are.
    encoded.Replace(CString("%"), CString("%25"));
    for (const auto& [plain, escaped] : {std::pair{"&", "%26"}, {"#", "%23"}, {"?", "%3F"}, {"+", "%2B"}})
        encoded.Replace(CString(plain), CString(escaped));
    // Like the blanks below, this comes after the "%" step, which would otherwise turn "%0d" into
    // "%250d". A body "50% a&b" with a line break ends up as "50%25%20a%26b%0d%0a".
    ReplaceAll(encoded, "\n", "%0d%0a");
    EncodeUmlautsForUrl(encoded);
    encoded.Replace(CString(" "), CString("%20"));
    return "mailto:" + address + "?subject=" + subject + "&body=" + encoded + "%0d%0a";
}

CString BuildSupportFallbackText(const CString& address, const CString& subject, const CString& body)
{
    // The texts must be in the tables before the first LoadString below.
    RegisterShellStrings();
    using namespace shell_strings;
    CString text = LoadString(kNoMailProgram) + LoadString(kNoAutomaticMail) + LoadString(kProceedAsFollows) +
                   CString::Formatted(LoadString(kNewMailTo), address) + LoadString(kAddDashedText);
    // The instructions above tell the user to copy everything from this line on, so the subject
    // and body have to follow it.
    text += CString(u'-', 83) + "\n";
    text += subject;
    text += "\n\n";
    text += body;
    return text;
}

SupportMailOutcome SendSupportMail(const CString& subject, const CString& body, const ProductSettings& settings)
{
    const CString link = BuildSupportMailLink(settings.supportAddress, subject, body);
    // ShellExecuteW reports success with a value above 32; smaller values are error codes. Success
    // means that the link was handed over, not that a mail was sent.
    if (reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, "open", link, CString(), CString(), SW_SHOW)) > 32)
        return SupportMailOutcome::MailStarted;

    const CString text = BuildSupportFallbackText(settings.supportAddress, subject, body);
    CString folder;
    CString displayFolder;
    // Without a known temporary folder a fixed one is used, and CreateFolderPath below makes it
    // when needed.
    if (!GetTempFolder(folder, displayFolder))
        folder = "C:\\Tmp";
    folder += "\\ZUMO";
    if (!CreateFolderPath(folder))
        return SupportMailOutcome::Failed;
    const CString file = folder + "\\" + kSupportMailFileName;
    if (!WriteUtf8TextFile(file, text))
        return SupportMailOutcome::Failed;
    // The editor's start is not checked, so FallbackOpened says for certain only that the file was
    // written.
    ShellExecuteW(nullptr, "open", "Notepad.exe", file, CString(), SW_SHOWNORMAL);
    return SupportMailOutcome::FallbackOpened;
}
