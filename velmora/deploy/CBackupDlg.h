// CBackupDlg (dialog 405): what the backup copies (this project or the whole repository) and where to
// (a chosen folder or the cloud folder). The caller sets the five fields before DoModal and reads the
// source, the chosen folder and the destination after IDOK.
//
// Rules: without a cloud folder the cloud choice is disabled and the destination is 0, whatever the
// caller set; the browse button is enabled only with the chosen-folder destination; OK with that
// destination needs a chosen folder that exists (messages 1306, 1307; the dialog stays open), with the
// cloud destination no folder is tested.
#pragma once

#include "platform/ui/CDialogEx.h"

class CBackupDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 405;
    static constexpr int IDC_SOURCE_PROJECT = 1022;
    static constexpr int IDC_SOURCE_REPOSITORY = 1023;
    static constexpr int IDC_CHOSEN_FOLDER = 1025;
    static constexpr int IDC_DESTINATION_FOLDER = 1171;
    static constexpr int IDC_DESTINATION_CLOUD = 1172;
    static constexpr int IDC_BROWSE = 1201;
    static constexpr int IDC_REPOSITORY = 1212;
    static constexpr UINT IDS_NO_FOLDER = 1306;
    static constexpr UINT IDS_NO_ACCESS = 1307;
    static constexpr UINT IDS_BROWSE_TITLE = 1308;

    explicit CBackupDlg(CWnd* parent = nullptr);

    int m_nCloudAvailable = 0;
    CString m_strRepositoryFolder;
    int m_nSource = 0;          // 0 this project, 1 all projects of the repository
    CString m_strChosenFolder;
    int m_nDestination = 0;     // 0 the chosen folder, 1 the cloud folder

    // The message OK shows for these entries (1306, 1307), or 0 when OK closes the dialog.
    static UINT CheckDestination(int destination, const CString& chosenFolder);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnBrowse();
    void OnDestination(int id);
    void EnableBrowse(bool enable);
};

// Registers the German and English descriptions of dialog 405 and strings 1306 to 1308, once.
void RegisterBackupDialog();
