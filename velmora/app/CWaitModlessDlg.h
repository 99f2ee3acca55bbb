// CWaitModlessDlg: the modeless "Please wait" window (dialog 427) shown while a long step runs on the
// user-interface thread. It holds three texts for the statics 1525, 1524 and 1523: the compile texts
// from construction, the copy texts after SetCopyTexts, German when the interface language text
// begins with 'G'. The command that shows it creates it with the main window as parent and destroys
// it when it ends; Show paints it at once, since the step that follows pumps no messages.
#pragma once

#include "platform/ui/CDialogEx.h"

class CWaitModlessDlg : public CDialogEx {
public:
    enum { IDD = 427 };
    static constexpr int kFirst = 1525;
    static constexpr int kSecond = 1524;
    static constexpr int kThird = 1523;

    explicit CWaitModlessDlg(const CString& language, CWnd* parent = nullptr);

    void SetCopyTexts();
    // Creates the window (modeless) and shows it, painted; false when it cannot be made.
    bool Show();

    CString m_strText1;
    CString m_strText2;
    CString m_strText3;

protected:
    BOOL OnInitDialog() override;

private:
    bool m_bGerman;
    CWnd* m_pParentWnd;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterWaitModlessDialog();
