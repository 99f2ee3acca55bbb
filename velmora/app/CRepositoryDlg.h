// CRepositoryDlg: asks for the folder under which the author's projects live (dialog 310).
//
// Mode 0 takes the default folder name on the chosen drive: the drive box lists "C:" up to the last
// drive of the run of existing drive roots from C: onwards, and preselects "D:" when a D: root exists,
// else "C:"; the folder is the layer's default folder on that drive (docs/ARCHITECTURE.md, Drive
// letters). Mode 1 takes the folder typed or browsed into the chosen-folder edit. The drive box is
// enabled only in mode 0, the chosen-folder edit and its browse button only in mode 1. The dialog does
// not check the folder.
#pragma once

#include "velmora/dialogs/PageDialogItems.h"

#include "platform/ui/CDialogEx.h"

#include <vector>

class CRepositoryDlg : public CDialogEx {
public:
    enum { IDD = 310 };
    static constexpr int kDefaultMode = 1019;
    static constexpr int kChosenMode = 1215;
    static constexpr int kDrive = 1211;
    static constexpr int kDefaultName = 1212;
    static constexpr int kChosenFolder = 1213;
    static constexpr int kBrowse = 1201;

    explicit CRepositoryDlg(CWnd* parent = nullptr);

    // The last letter of the run of existing drive roots that begins at C: ('C' when none exists).
    static WCHAR ProbeLastDrive();
    // "C:" up to the probed drive.
    static std::vector<CString> DriveTexts();
    // "D:" when a D: root exists, else "C:".
    static CString PreselectedDrive();

    // The folder the members describe (see above).
    CString ResultFolder() const;
    pagedlg::Enabling ModeEnabling() const;

    CString m_strFolder; // the result, set by OK
    int m_nMode = 0;
    CString m_strDrive;
    CString m_strDefaultName = CString(u"Vandora-Projects");
    CString m_strChosenFolder;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnModeClicked(int mode);
    void OnBrowse();
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterRepositoryDialog();
