// CArchiveAppDlg (dialog 435, "Unpack archive"): collects what a button that unpacks an archive
// needs: the archive (a file of the project; one chosen elsewhere is copied into the project's files
// folder first), where it is unpacked (the menu user's choice or the TEMP folder), an optional
// archive entry to open afterwards and the button text. Paths are kept with "%CURRENTDIR%" for the
// project's root folder. OK needs an archive and a button text; BuildUnpackCommand then makes the link.
#pragma once

#include "platform/ui/CDialogEx.h"

class CLink;

constexpr UINT IDD_ARCHIVE_APP = 435;
constexpr int IDC_ARCHIVE_MORE_INFO = 1161;
constexpr int IDC_ARCHIVE_NEW = 1230;
constexpr int IDC_ARCHIVE_PATH = 1233;
constexpr int IDC_ARCHIVE_BROWSE = 1201;
constexpr int IDC_TARGET_USER = 1190;
constexpr int IDC_TARGET_TEMP = 1023;
constexpr int IDC_FILE_TO_START = 1234;
constexpr int IDC_FILE_TO_START_BROWSE = 1202;
constexpr int IDC_BUTTON_TEXT = 1089;

class CArchiveAppDlg : public CDialogEx {
public:
    explicit CArchiveAppDlg(CWnd* parent = nullptr);

    CString m_strRootFolder;
    CString m_strArchive;
    int m_nTarget = 0; // 0: the menu user chooses the folder, 1: the user's TEMP folder
    CString m_strFileToStart;
    CString m_strButtonText;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnChooseArchive();
    void OnChooseFileToStart();
};

// Resets the link and fills it from the dialog: function UNPACK, the button text as text and tooltip,
// the archive as document and as parameters "<" + file to start + "> " before the target switch
// "/TARGET=%USER%" or "/TARGET=%TEMP%" (the switch alone without a file to start).
void BuildUnpackCommand(CLink& link, const CArchiveAppDlg& dialog);

// Adds dialog 435 in both languages; idempotent.
void RegisterArchiveAppDialog();
