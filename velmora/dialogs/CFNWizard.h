// CFNWizard: the slideshow wizard. It creates a slideshow in a folder of the project: the picture files,
// the show file "Show.ini" made with the slideshow editor, and a copy of the slideshow player.
//
// The caller sets the root folder and runs DoModal: IDCANCEL without a root folder, IDCANCEL after
// CFennickMsgDlg when the programs are missing, otherwise the sheet's result. After ID_WIZFINISH with
// m_bSuccess set, the caller creates a button: STARTEXE, EXE_FILE = m_strPlayerCopy, PARAM_FILE =
// m_strShowFile, LINKTEXT = m_strButtonText.
#pragma once

#include "CFNWizardPages.h"
#include "CFennick.h"

class CFNWizard : public CPropertySheet {
public:
    explicit CFNWizard(CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    CFennick m_Fennick;
    CString m_strRootFolder;
    CString m_strShowFolder;
    CString m_strShowFile;
    CString m_strButtonText;
    CString m_strPlayerCopy;
    bool m_bSuccess = false;
    // The poll for the show file the editor writes: interval in milliseconds and number of polls.
    unsigned m_nShowWaitInterval = kShowWaitInterval;
    int m_nShowWaitTicks = kShowWaitTicks;

    CFNSL_Folder m_pageFolder;
    CFNSL_EXPLORER m_pageExplorer;
    CFNSL_Button m_pageButton;
    CFNSL_TANDREL m_pageTandrel;
};
