// CCopyAppDlg: the file copy application dialog. A copy button copies a folder of the medium, with its
// subfolders, to the menu user's machine through the file copy tool and may then start a program among
// the copied files. The dialog prepares the source folder inside the project's Setup folder, the
// destination and the program, and BuildCopyAppCommand makes the button's link (STARTEXE, "COPYAPP").
//
// Rules callers rely on:
// - The source folder lies below the Setup folder (string 1328 otherwise); the program to start lies in
//   the source folder (string 1330 otherwise); OK needs a source folder (string 1331).
// - The copy tool splits its command line at blanks and takes "/RUN=" unquoted: a program path with a
//   blank or a double quote is refused (string 1490). Double quotes are removed from the source
//   folder, which stands between quotation marks.
// - After IDOK the caller installs the copy tool, builds the link and puts the tool's path in EXE_FILE.
#pragma once

#include "platform/ui/CDialogEx.h"

class CLink;

constexpr UINT IDD_COPYAPP = 409;
constexpr int IDC_COPYAPP_SUBFOLDER = 1061;
constexpr int IDC_COPYAPP_CREATE = 1117;
constexpr int IDC_COPYAPP_SOURCE = 1193;
constexpr int IDC_COPYAPP_SOURCE_BROWSE = 1192;
constexpr int IDC_COPYAPP_EXPLORER = 1116;
constexpr int IDC_COPYAPP_PROGRAM = 1059;
constexpr int IDC_COPYAPP_PROGRAM_BROWSE = 1201;
constexpr int IDC_COPYAPP_DST_USER = 1190;
constexpr int IDC_COPYAPP_DST_TEMP = 1023;
constexpr int IDC_COPYAPP_BUTTONTEXT = 1089;

class CCopyAppDlg : public CDialogEx {
public:
    explicit CCopyAppDlg(CWnd* parent = nullptr);

    // The handlers of the buttons, also for callers without a window: each reads the controls first
    // when the dialog has a window and refreshes them afterwards.
    void OnCreateSubfolder();
    void OnBrowseSource();
    void OnExplorer();
    void OnBrowseProgram();

    CString m_strSubfolder;
    CString m_strSourceFolder;
    CString m_strProgram;
    int m_nDestination = 0;
    CString m_strButtonText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void Read();
    void Refresh();
};

// The copy button's link from the dialog's members; the root folder in the source folder and the
// program becomes "%CURRENTDIR%".
void BuildCopyAppCommand(const CCopyAppDlg& dialog, CLink& link);

void RegisterCopyAppDialog();
