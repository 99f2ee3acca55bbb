// The four pages of the slideshow wizard (CFNWizard.h): the show folder below the root folder, the
// image files in it (and the show prepared from them), the button text, and the finished show.
//
// The image page prepares the show on Next: it copies the player into the show folder and starts the
// editor, then polls for the show file from a timer (the window stays responsive, the wizard buttons
// are off meanwhile) and goes on to the next page when the file is there or the wait has run out. A
// preparation that fails shows string 1415 and the wizard goes on.
#pragma once

#include "platform/ui/CPropertySheet.h"

class CFNWizard;

class CFNSL_Folder : public CPropertyPage {
public:
    static constexpr UINT IDD = 386;
    explicit CFNSL_Folder(CFNWizard* sheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    // The root test: the path lies below the root folder (string 1414 with the root folder otherwise).
    bool CheckRoot(const CString& path) const;

    CString m_strFolder;
    CString m_strRootFolder;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnBrowse();
    CFNWizard* m_pSheet;
};

class CFNSL_EXPLORER : public CPropertyPage {
public:
    static constexpr UINT IDD = 383;
    explicit CFNSL_EXPLORER(CFNWizard* sheet);

    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    // Whether the folder holds a file of one of the picture types the player shows.
    static bool HasImageFiles(const CString& folder);
    bool IsWaiting() const { return m_nTicks >= 0; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

private:
    // Ends the wait: the message when the show is missing, then the next page.
    void FinishPreparation(bool prepared);
    CFNWizard* m_pSheet;
    CString m_strShowFolder;
    int m_nTicks = -1;
};

class CFNSL_Button : public CPropertyPage {
public:
    static constexpr UINT IDD = 384;
    explicit CFNSL_Button(CFNWizard* sheet);

    LRESULT OnWizardNext() override;

    CString m_strButtonText;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CFNWizard* m_pSheet;
};

class CFNSL_TANDREL : public CPropertyPage {
public:
    static constexpr UINT IDD = 385;
    explicit CFNSL_TANDREL(CFNWizard* sheet);

    BOOL OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CFNWizard* m_pSheet;
    CString m_strShowFile;
};

void RegisterFNWizardPages();
