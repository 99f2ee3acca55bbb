// The six pages of the link wizard (CLinkWizard.h): the file, the run-time parameters of a program, how
// a document is opened (viewer), an own viewer program, the error handling and the finished link.
// Each page works on the wizard's fields; Next and Back name the page to go to by the rules of
// CLinkWizard.h.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CLinkWizard;

class CLinkWizardFile : public CPropertyPage {
public:
    static constexpr UINT IDD = 363;
    static constexpr int kPath = 1016;
    static constexpr int kBrowse = 1201;
    explicit CLinkWizardFile(CLinkWizard& wizard);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnKillActive() override;
    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnBrowse();
    CLinkWizard& m_wizard;
};

class CLinkWizardExeParam : public CPropertyPage {
public:
    static constexpr UINT IDD = 369;
    static constexpr int kParameter = 1021;
    static constexpr int kBrowse = 1201;
    explicit CLinkWizardExeParam(CLinkWizard& wizard);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    BOOL OnKillActive() override;
    CString m_strParameter;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CLinkWizard& m_wizard;
};

class CLinkWizardViewer : public CPropertyPage {
public:
    static constexpr UINT IDD = 371;
    static constexpr int kModeIds[3] = {1112, 1113, 1114};
    static constexpr int kViewerIds[4] = {1098, 1111, 1099, 1100};
    explicit CLinkWizardViewer(CLinkWizard& wizard);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    BOOL OnKillActive() override;
    int m_nMode = 0;
    int m_nViewer = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnModeChanged();
    void EnableViewers(const bool enabled[4]);
    CLinkWizard& m_wizard;
};

class CLinkWizardUserViewer : public CPropertyPage {
public:
    static constexpr UINT IDD = 366;
    static constexpr int kProgram = 1021;
    static constexpr int kBrowse = 1201;
    explicit CLinkWizardUserViewer(CLinkWizard& wizard);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    BOOL OnKillActive() override;
    CString m_strProgram;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CLinkWizard& m_wizard;
};

class CLinkWizardMsg : public CPropertyPage {
public:
    static constexpr UINT IDD = 367;
    static constexpr int kModeIds[4] = {1115, 1023, 1022, 1024};
    static constexpr int kFile = 1021;
    static constexpr int kBrowseFile = 1103;
    static constexpr int kProgram = 1025;
    static constexpr int kBrowseProgram = 1104;
    explicit CLinkWizardMsg(CLinkWizard& wizard);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    int m_nMode = 1;
    CString m_strFile;
    CString m_strProgram;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnModeChanged();
    void EnableControls();
    // Stores the mode's error file and program in the wizard; false (after its message) when a
    // required one is missing and `check` is set.
    bool Store(bool check);
    CLinkWizard& m_wizard;
};

class CLinkWizardFinish : public CPropertyPage {
public:
    static constexpr UINT IDD = 370;
    static constexpr int kFunction = 1108;
    static constexpr int kDocument = 1058;
    static constexpr int kProgram = 1059;
    static constexpr int kParameter = 1060;
    static constexpr int kError = 1110;
    explicit CLinkWizardFinish(CLinkWizard& wizard);
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CLinkWizard& m_wizard;
};

void RegisterLinkWizardPages();
