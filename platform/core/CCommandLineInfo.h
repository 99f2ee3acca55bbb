// CCommandLineInfo: the class library's command-line parser, fed one argument at a time.
//
// ParseCommandLine hands every argument of the program to ParseParam, in order, with bLast set
// for the final one. An argument is a switch (bFlag TRUE, its leading "/" or "-" removed) only
// when the text after that character begins with one of the parser's switch names, compared
// without regard to case: a name ending in "=" or ":" matches the start of the argument, any
// other name the whole argument. Every other argument, "/home/u/a.rtf" included, is a plain
// argument passed as written.
// The base class knows the framework's own switches ("p", "pt", "dde", "Automation",
// "Embedding", "Register", "Regserver", "Unregister", "Unregserver", "nologo"); a derived parser
// adds its program's names with AddSwitchName. The base ParseParam takes the first plain argument
// as the file to open (m_nShellCommand FileOpen), or the printer of "pt".
#pragma once

#include "CObject.h"
#include "CString.h"

#include <vector>

class CCommandLineInfo : public CObject {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    CCommandLineInfo();
    ~CCommandLineInfo() override = default;

    virtual void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast);

    // True when `argument` (with its leading "/" or "-") names one of this parser's switches. A derived
    // parser whose switches are not anchored at the start of the argument gives its own test.
    virtual bool IsSwitchArgument(const CString& argument) const;

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void AddSwitchName(const CString& name);

private:
    void ParseParamFlag(const CString& flag);
    void ParseParamNotFlag(const CString& param);
    void ParseLast(BOOL bLast);

    std::vector<CString> m_switchNames;
    int m_printToArguments = 0; // plain arguments still taken by "pt": printer, driver, port
};

// Feeds the running program's arguments (or the given ones) to info.ParseParam.
void ParseCommandLine(CCommandLineInfo& info);
void ParseCommandLine(CCommandLineInfo& info, const std::vector<CString>& arguments);
