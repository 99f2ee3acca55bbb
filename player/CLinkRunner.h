// CLinkRunner: carries out the link of a clicked page object in the running menu.
//
// Placeholders resolved at run time: "%CURRENTDIR%" (the menu's folder), "%GASKEL%", "%COBRIN%" and
// the copy tool "JOSTAL" (the programs in the menu's folder), "%TMP%"/"%TEMP%" (the user's temporary
// folder) and "%USER%" (a folder the user picks when the link runs; cancelling drops the link). A path
// in angle brackets inside the parameters ("<" path ">") is handed on in double quotation marks.
// Programs and documents start through ShellExecuteW; a Windows program, batch file or installer package
// is not run and the user is told so. Page changes, the end of the menu, pictures and sounds go to the host.
#pragma once

#include "platform/core/CString.h"

class CFileArchive;
class CLink;
class CMessageManager;

class ILinkHost {
public:
    virtual ~ILinkHost() = default;
    // The page of the name ("NAME.MENU" or "NAME"); false when the menu has no such page.
    virtual bool OpenPage(const CString& name) = 0;
    virtual void ExitMenu() = 0;
    // The image viewer window for a picture, with the link's viewer settings
    // ("SIZETYPE=2;WIDTH=750;HEIGHT=500;BGCOLOR=(0,0,0)").
    virtual void ShowImage(const CString& path, const CString& settings) = 0;
    virtual void PlaySoundFile(const CString& path) = 0;
};

class CLinkRunner {
public:
    CLinkRunner(ILinkHost& host, CMessageManager& messages, const CString& projectFolder);

    void Run(const CLink& link);
    // The link of a list box with the chosen entry's file: "%LISTBOX%" in its fields becomes the file;
    // without a program the file itself is opened, with one the program is started.
    void RunWithListEntry(const CLink& link, const CString& file);

    // The text with the run-time placeholders resolved, "%USER%" excepted.
    CString ExpandPlaceholders(const CString& text) const;
    // The parameter text with its placeholders resolved and "<path>" turned into "\"path\""; a folder
    // with blanks put in for "%CURRENTDIR%", "%USER%", "%TMP%" or "%TEMP%" outside quotation marks and
    // angle brackets is quoted, so that it stays one argument. False when the user cancelled the choice
    // of a "%USER%" folder.
    bool ExpandParameters(const CString& text, CString& result);
    // The program a link names: a placeholder program, or the path with its placeholders resolved.
    CString ResolveProgram(const CString& program) const;

    // Unpacks the archive of an UNPACK link into the target its parameters choose and opens the file
    // to start, when one is named ("<archive?entry> /TARGET=%USER%"). Entries whose names would leave
    // the target folder are not written.
    bool Unpack(const CString& archivePath, const CString& parameters);

    // Posts the viewers' close-all messages ("ZUMO_APPLS_CLOSEALL" for Gaskel, "ZUMO_VDR_APPLS_CLOSEALL"
    // for Cobrin), so that the viewers this menu opened end with it.
    static void CloseViewers();

private:
    void OpenDocument(const CLink& link);
    void StartProgram(const CLink& link);
    void SendMail(const CLink& link);
    void OpenFolder(const CLink& link, const CString& verb);
    // A folder the user picks for "%USER%"; false when cancelled.
    bool ChooseUserFolder(CString& folder);
    // Tells the user what went wrong with a start (ShellExecuteW's result); the link's ERROR_FILE,
    // when it names a file, is opened in place of the message.
    void ReportStart(INT_PTR result, const CString& file, const CLink& link);
    void Show(int text, const CString& argument) const;

    ILinkHost& m_host;
    CMessageManager& m_messages;
    CString m_strProjectFolder;
    CString m_strUserFolder; // chosen once per link run
    bool m_bUserFolderChosen = false;
};
