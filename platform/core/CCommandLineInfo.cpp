/*
 * Sorts program arguments into switches and plain ones and turns them into a shell command, a file
 * name and printer details. ParseCommandLine asks the virtual IsSwitchArgument about each argument
 * and passes it to the virtual ParseParam, so a derived parser can step in at either point. State
 * builds up from one argument to the next, so their order matters.
 */
#include "CCommandLineInfo.h"

#include "CommandLine.h"

CCommandLineInfo::CCommandLineInfo()
{
    for (const char* name :
         {"p", "pt", "dde", "Automation", "Embedding", "Register", "Regserver", "Unregister", "Unregserver", "nologo"})
        AddSwitchName(name);
}

void CCommandLineInfo::AddSwitchName(const CString& name)
{
    // IsSwitchArgument reads each name's last character, which an empty name does not have.
    if (!name.IsEmpty())
        m_switchNames.push_back(name);
}

bool CCommandLineInfo::IsSwitchArgument(const CString& argument) const
{
    if (argument.GetLength() < 2 || (argument[0] != u'/' && argument[0] != u'-'))
        return false;
    const CString rest = argument.Mid(1);
    for (const CString& name : m_switchNames) {
        const WCHAR last = name[name.GetLength() - 1];
        const bool prefix = last == u'=' || last == u':';
        // The name "p" matches "-P" but not "/path", while a name such as "lang=" would match
        // "/LANG=de".
        if (prefix ? rest.Left(name.GetLength()).CompareNoCase(name) == 0 : rest.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

void CCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString param(pszParam);
    if (bFlag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    // Runs after the argument is stored, since the last argument may itself be the file name.
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const CString& flag)
{
    if (flag.CompareNoCase("pt") == 0) {
        m_nShellCommand = FilePrintTo;
        // Counts down the plain arguments that follow the file name.
        m_printToArguments = 3;
    } else if (flag.CompareNoCase("p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (flag.CompareNoCase("Register") == 0 || flag.CompareNoCase("Regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (flag.CompareNoCase("Unregister") == 0 || flag.CompareNoCase("Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (flag.CompareNoCase("dde") == 0) {
        m_bShowSplash = FALSE;
        m_nShellCommand = FileDDE;
    } else if (flag.CompareNoCase("Embedding") == 0) {
        m_bShowSplash = FALSE;
        m_bRunEmbedded = TRUE;
    } else if (flag.CompareNoCase("Automation") == 0) {
        m_bShowSplash = FALSE;
        m_bRunAutomated = TRUE;
    } else if (flag.CompareNoCase("nologo") == 0) {
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const CString& param)
{
    // The first plain argument is the file even after "pt", giving the order file, printer,
    // driver, port.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
        return;
    }
    if (m_nShellCommand == FilePrintTo && m_printToArguments > 0) {
        // 3 selects the printer, 2 the driver and 1 the port; at 0 further plain arguments are
        // ignored.
        CString& target =
            m_printToArguments == 3 ? m_strPrinterName : (m_printToArguments == 2 ? m_strDriverName : m_strPortName);
        target = param;
        --m_printToArguments;
    }
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // FileNew is the starting value, so a file name alone means open, while "/p a.rtf" stays
    // FilePrint. A derived ParseParam must pass bLast on for this to happen.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void ParseCommandLine(CCommandLineInfo& info)
{
    ParseCommandLine(info, zumo::cmdline::ProgramArguments());
}

void ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        const bool flag = info.IsSwitchArgument(argument);
        // A named local, so that the pointer from GetString stays valid throughout the ParseParam
        // call.
        const CString text = flag ? argument.Mid(1) : argument;
        info.ParseParam(text.GetString(), flag ? TRUE : FALSE, i + 1 == arguments.size() ? TRUE : FALSE);
    }
}
