/*
 * Turns a link into an action: Run picks a branch by the link's function number, resolves the
 * placeholders in the fields that branch uses, then calls the host or ShellExecuteW. Starts made
 * for documents, programs, mail and folders end in ReportStart, which decides between silence, the
 * link's error file and a message; Unpack reports its own failures. The folder picked for "%USER%"
 * is the one piece of state that changes between calls. Run clears it first, so one run asks once
 * and the next run asks again.
 */
#include "CLinkRunner.h"

#include "PlayerTexts.h"

#include "velmora/model/CLink.h"

#include "foundation/CFileArchive.h"
#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CShellManager.h"
#include "platform/ui/ProcessBus.h"

namespace {

// The numbers are compared with what CLink::GetFunction returns, so they must stay in step with
// it.
enum LinkFunction {
    kOpenDoc = 1,
    kStartExe = 2,
    kImageViewer = 3,
    kSubmenu = 4,
    kEmail = 5,
    kFind = 6,
    kExplore = 7,
    kExit = 8,
    kUnpack = 9,
    kPlaySound = 10,
    kMessageBox = 11,
};

const CString kCurrentDir("%CURRENTDIR%");
const CString kUserFolder("%USER%");

CString TempFolder()
{
    CString folder;
    GetTempPathW(folder);
    // Callers append "\\" and a name, so separators at the end are dropped: "C:\Temp\" becomes
    // "C:\Temp".
    while (!folder.IsEmpty() && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

// Blanks and tabs at both ends removed.
CString Trimmed(const CString& text)
{
    CString result = text;
    result.Trim();
    return result;
}

// An address part of a mailto: URL: every byte outside the unreserved set percent-encoded.
CString MailPart(const CString& text)
{
    // Encoding keeps characters such as "&" and "?" from being read as separators of the URL: "a
    // b&c" becomes "a%20b%26c".
    const QByteArray utf8 = text.toQString().toUtf8();
    return CString(QString::fromLatin1(utf8.toPercentEncoding()));
}

// The text after "/TARGET=" up to the next blank.
CString TargetSwitch(const CString& parameters)
{
    CString upper = parameters;
    upper.MakeUpper();
    // The capitals copy serves the search only; the value is cut from the original text and keeps
    // its letter case. The 8 below is the length of "/TARGET=".
    const int at = upper.Find(CString("/TARGET="));
    if (at < 0)
        return CString();
    CString value = parameters.Mid(at + 8);
    const int blank = value.Find(L' ');
    return blank >= 0 ? value.Left(blank) : value;
}

// The text with every occurrence of a placeholder (given in capitals, found in any letter case) replaced
// by the path. Where the path holds a blank and the placeholder stands outside double quotation marks
// and angle brackets, the path goes in quotation marks, so that it stays one argument of the program
// started.
CString WithPath(const CString& text, const CString& placeholder, const CString& path)
{
    // With the path "C:\My Temp", the text -d %TMP% "%TMP%\x" becomes -d "C:\My Temp" "C:\My
    // Temp\x". The search runs over the original text, so a placeholder inside the inserted path
    // is not replaced again.
    CString upper = text;
    upper.MakeUpper();
    const bool blank = path.Find(L' ') >= 0;
    CString result;
    bool quoted = false;
    bool bracketed = false;
    int from = 0;
    for (int at = upper.Find(placeholder); at >= 0; at = upper.Find(placeholder, from)) {
        // The quote and bracket states carry over from one occurrence to the next, so only the
        // stretch since the last one is scanned.
        for (int i = from; i < at; ++i) {
            const WCHAR c = text.GetAt(i);
            if (c == L'"')
                quoted = !quoted;
            else if (c == L'<')
                bracketed = true;
            else if (c == L'>')
                bracketed = false;
        }
        result += text.Mid(from, at - from) + (blank && !quoted && !bracketed ? "\"" + path + "\"" : path);
        from = at + placeholder.GetLength();
    }
    return result + text.Mid(from);
}

// The text between the first "<" and the following ">", empty when there is none.
CString BracketedPath(const CString& text)
{
    const int open = text.Find(L'<');
    const int close = open >= 0 ? text.Find(L'>', open + 1) : -1;
    // Without "<" both positions are -1 and the comparison fails, so the result is empty; "<>"
    // gives an empty text as well.
    return close > open ? text.Mid(open + 1, close - open - 1) : CString();
}

} // namespace

// The host and the message manager are held by reference and must outlive the runner. The folder
// is joined to file names with "\\", so it is expected without one at its end.
CLinkRunner::CLinkRunner(ILinkHost& host, CMessageManager& messages, const CString& projectFolder)
    : m_host(host), m_messages(messages), m_strProjectFolder(projectFolder)
{
}

void CLinkRunner::Show(int text, const CString& argument) const
{
    m_messages.ShowErrorArg(CString("PLAYER"), text, argument);
}

CString CLinkRunner::ExpandPlaceholders(const CString& text) const
{
    CString result = text;
    ReplaceAll(result, kCurrentDir, m_strProjectFolder);
    ReplaceAllNoCase(result, CString("%GASKEL%"), m_strProjectFolder + "\\Gaskel.exe");
    ReplaceAllNoCase(result, CString("%COBRIN%"), m_strProjectFolder + "\\Cobrin.exe");
    // The temporary folder is looked up only when a "%" is left after the earlier replacements.
    if (result.Find(L'%') >= 0) {
        const CString temp = TempFolder();
        ReplaceAllNoCase(result, CString("%TMP%"), temp);
        ReplaceAllNoCase(result, CString("%TEMP%"), temp);
    }
    return result;
}

bool CLinkRunner::ChooseUserFolder(CString& folder)
{
    if (!m_bUserFolderChosen) {
        CShellManager shell;
        CString chosen;
        // A cancelled choice leaves the flag unset, so a later call asks again.
        if (!shell.BrowseForFolder(chosen, nullptr, CString(), nullptr))
            return false;
        m_strUserFolder = chosen;
        m_bUserFolderChosen = true;
    }
    folder = m_strUserFolder;
    return true;
}

bool CLinkRunner::ExpandParameters(const CString& text, CString& result)
{
    // The folders first: each stays one argument.
    result = text;
    CString upper = text;
    upper.MakeUpper();
    if (upper.Find(kUserFolder) >= 0) {
        CString folder;
        // On false the result still holds the unexpanded text, so callers must drop it.
        if (!ChooseUserFolder(folder))
            return false;
        result = WithPath(result, kUserFolder, folder);
    }
    if (upper.Find(CString("%TMP%")) >= 0 || upper.Find(CString("%TEMP%")) >= 0) {
        const CString temp = TempFolder();
        result = WithPath(WithPath(result, CString("%TMP%"), temp), CString("%TEMP%"), temp);
    }
    // These folders must go through WithPath before ExpandPlaceholders, which inserts paths
    // without quotation marks and would split a folder with blanks into several arguments.
    result = WithPath(result, kCurrentDir, m_strProjectFolder);
    result = ExpandPlaceholders(result);
    // "<path>" becomes a quoted argument.
    CString quoted;
    int from = 0;
    for (;;) {
        // With the menu in "C:\My Menu", "<%CURRENTDIR%\a.pdf>" has become "<C:\My Menu\a.pdf>" by
        // now, and the brackets turn into quotation marks here. A "<" without a following ">" ends
        // the loop, and the rest is copied unchanged.
        const int open = result.Find(L'<', from);
        const int close = open >= 0 ? result.Find(L'>', open + 1) : -1;
        if (close < 0)
            break;
        quoted += result.Mid(from, open - from) + "\"" + result.Mid(open + 1, close - open - 1) + "\"";
        from = close + 1;
    }
    result = quoted + result.Mid(from);
    return true;
}

CString CLinkRunner::ResolveProgram(const CString& program) const
{
    const CString trimmed = Trimmed(program);
    if (trimmed.CompareNoCase(CString("JOSTAL")) == 0)
        return m_strProjectFolder + "\\Jostal.exe";
    // The brackets are dropped, not turned into quotation marks, because the program is handed to
    // ShellExecuteW as a parameter of its own. Text outside the brackets is ignored.
    return ExpandPlaceholders(BracketedPath(trimmed).IsEmpty() ? trimmed : BracketedPath(trimmed));
}

void CLinkRunner::Run(const CLink& link)
{
    // Must come before the branches: a folder left from the previous link would otherwise be used
    // without asking.
    m_bUserFolderChosen = false;
    switch (link.GetFunction()) {
    case kOpenDoc:
        OpenDocument(link);
        break;
    case kStartExe:
        StartProgram(link);
        break;
    case kImageViewer:
        m_host.ShowImage(ResolveProgram(link.m_strDocFile), link.m_strParamFile);
        break;
    case kSubmenu: {
        // The message shows the name as the link holds it, before expansion.
        if (!m_host.OpenPage(ExpandPlaceholders(link.m_strDocFile)))
            Show(kTextPageMissing, link.m_strDocFile);
        break;
    }
    case kEmail:
        SendMail(link);
        break;
    case kFind:
    case kExplore:
        OpenFolder(link, CString("explore"));
        break;
    case kExit:
        m_host.ExitMenu();
        break;
    case kUnpack:
        Unpack(ResolveProgram(link.m_strDocFile), link.m_strParamFile);
        break;
    case kPlaySound:
        m_host.PlaySoundFile(ResolveProgram(link.m_strDocFile));
        break;
    case kMessageBox: {
        CString text = link.m_strParamFile;
        ReplaceAll(text, CString("<BR>"), CString("\r\n"));
        CString caption = link.m_strLinkText;
        ReplaceAll(caption, CString("\r\n"), CString(" "));
        MessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
        break;
    }
    default:
        break; // UNDEF; popup menus and list boxes run the link of their chosen entry
    }
}

void CLinkRunner::RunWithListEntry(const CLink& link, const CString& file)
{
    CLink run;
    run.Assign(link);
    // The link is const, so the changes go into a copy. The parameters go through WithPath first,
    // because a file with blanks needs quotation marks there to stay one argument.
    run.m_strParamFile = WithPath(run.m_strParamFile, CString("%LISTBOX%"), file);
    run.ReplaceInFiles(CString("%LISTBOX%"), file);
    // The function is set anew here so that Run reaches OpenDocument or StartProgram with the
    // chosen file instead of the list box's own function.
    if (Trimmed(run.m_strExeFile).IsEmpty()) {
        run.m_strDocFile = file;
        run.SetFunction(CString("OPENDOC"));
    } else {
        run.SetFunction(CString("STARTEXE"));
    }
    Run(run);
}

void CLinkRunner::OpenDocument(const CLink& link)
{
    const CString document = ResolveProgram(link.m_strDocFile);
    CString parameters;
    // A cancelled folder choice ends the link without a message, as it is no failure.
    if (!ExpandParameters(link.m_strParamFile, parameters))
        return;
    // A document given by its path opens in its folder; an address has none.
    CString folder;
    if (IsFullPath(document))
        GetFolderPart(document, folder);
    ReportStart(
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, CString("open"), document, parameters, folder, SW_SHOWNORMAL)),
        document, link);
}

void CLinkRunner::StartProgram(const CLink& link)
{
    const CString program = ResolveProgram(link.m_strExeFile);
    CString parameters;
    if (!ExpandParameters(link.m_strParamFile, parameters))
        return;
    CString folder = ExpandPlaceholders(Trimmed(link.m_strFolderFile));
    // The link's own folder wins; the program's folder is used when the link has none and the
    // program is a full path.
    if (folder.IsEmpty() && IsFullPath(program))
        GetFolderPart(program, folder);
    const INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, CString("open"), program, parameters, folder, SW_SHOWNORMAL));
    // A batch file or installer package runs through an outside program ("%COMSPEC% /C <file>",
    // msiexec), which is no file of the menu: the message names the file it was given. A program file of
    // the menu that cannot run is named itself.
    const bool throughOutsideProgram = !BracketedPath(link.m_strParamFile).IsEmpty() && !FileExists(program);
    const CString shown = result == ERROR_BAD_FORMAT && throughOutsideProgram
                              ? ExpandPlaceholders(BracketedPath(link.m_strParamFile))
                              : program;
    ReportStart(result, shown, link);
}

void CLinkRunner::SendMail(const CLink& link)
{
    // DOC_FILE the recipient, PARAM_FILE the subject and the text separated by "|".
    CString address = CString("mailto:") + MailPart(Trimmed(link.m_strDocFile));
    const int bar = link.m_strParamFile.Find(L'|');
    // "Hello|One<BR>Two" gives "?subject=Hello&body=One%0D%0ATwo". Without a bar, or with one at
    // the very start, the address holds the recipient alone.
    if (bar >= 1) {
        CString body = link.m_strParamFile.Mid(bar + 1);
        ReplaceAll(body, CString("<BR>"), CString("\r\n"));
        address += CString("?subject=") + MailPart(link.m_strParamFile.Left(bar)) + "&body=" + MailPart(body);
    }
    ReportStart(reinterpret_cast<INT_PTR>(
                    ShellExecuteW(nullptr, CString("open"), address, CString(), CString(), SW_SHOWNORMAL)),
                address, link);
}

void CLinkRunner::OpenFolder(const CLink& link, const CString& verb)
{
    const CString folder = ExpandPlaceholders(Trimmed(link.m_strFolderFile));
    ReportStart(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb, folder, CString(), CString(), SW_SHOWNORMAL)),
                folder, link);
}

void CLinkRunner::ReportStart(INT_PTR result, const CString& file, const CLink& link)
{
    // ShellExecuteW reports success with a value above 32; lower values are error codes.
    if (result > 32)
        return;
    if (result == ERROR_BAD_FORMAT) {
        Show(kTextCannotRun, file);
        return;
    }
    // The error file is tried only for failures other than a bad program format. If it is missing
    // or does not start either, control falls through to the message.
    const CString errorFile = ExpandPlaceholders(Trimmed(link.m_strErrorFile));
    if (!errorFile.IsEmpty() && errorFile.Find(CString("%INTERN%")) < 0 && FileExists(errorFile) &&
        reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, CString("open"), errorFile, CString(), CString(), SW_SHOWNORMAL)) > 32)
        return;
    Show(kTextStartFailed, file);
}

bool CLinkRunner::Unpack(const CString& archivePath, const CString& parameters)
{
    const CString target = TargetSwitch(parameters);
    CString folder;
    // Any target other than "%USER%", or no switch at all, unpacks into the temporary folder.
    if (target.CompareNoCase(kUserFolder) == 0) {
        if (!ChooseUserFolder(folder))
            return false;
    } else {
        folder = TempFolder();
    }
    CFileArchive archive;
    // The tests run in this order: an empty folder stops before the archive is loaded, and
    // extraction needs a loaded archive.
    if (folder.IsEmpty() || !archive.Load(archivePath, false) || !archive.ExtractAll(folder)) {
        Show(kTextUnpackFailed, archivePath);
        return false;
    }
    // The file to start: "<archive?entry>" in front of the switch.
    const CString start = BracketedPath(parameters);
    // "<a.zip?bin\run.exe>" names the entry "bin\run.exe"; unpacked to "D:\Out" it starts
    // "D:\Out\bin\run.exe" with "D:\Out\bin" as its working folder.
    const int question = start.Find(L'?');
    if (question >= 0) {
        const CString entry = start.Mid(question + 1);
        // The name comes from the link, so it must pass the relative-name check and be an entry of
        // this archive before it is joined to the folder. Files already unpacked stay when this
        // fails.
        if (!zumo::path::IsSafeRelativeName(entry) || archive.FindEntry(entry) < 0) {
            Show(kTextStartFailed, entry);
            return false;
        }
        const CString file = folder + "\\" + entry;
        CString fileFolder;
        GetFolderPart(file, fileFolder);
        const INT_PTR result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, CString("open"), file, CString(), fileFolder, SW_SHOWNORMAL));
        if (result <= 32) {
            Show(result == ERROR_BAD_FORMAT ? kTextCannotRun : kTextStartFailed, file);
            return false;
        }
    } else {
        CString text;
        // Without a file to start, this message is the only sign that unpacking is done. A missing
        // text skips it, and the result is still true.
        if (m_messages.GetMessageText(CString("PLAYER"), kTextUnpacked, text))
            AfxMessageBox(InsertMessageArgument(text, folder), MB_OK | MB_ICONINFORMATION);
    }
    return true;
}

void CLinkRunner::CloseViewers()
{
    // The close-all messages end every viewer; the viewers' own close messages are theirs alone (a viewer
    // ignores the first one after it has sent its own).
    PostMessage(HWND_BROADCAST, RegisterWindowMessageW(CString("ZUMO_APPLS_CLOSEALL")), 0, 0);
    PostMessage(HWND_BROADCAST, RegisterWindowMessageW(CString("ZUMO_VDR_APPLS_CLOSEALL")), 0, 0);
}
