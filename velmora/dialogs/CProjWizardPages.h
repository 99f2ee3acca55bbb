// The seventeen pages of the project wizard (CProjWizard.h). Each asks one question, checks its answer
// on Next and names the next page by its dialog id; the sheet's writers read the answers after Finish.
//
// A page with a two-way choice holds the radio index (0 the first button, 1 the second) and, once Next
// was pressed on it, an answer flag that is set exactly when the second button is chosen; the writers
// use the flags. A check that fails shows its message (string-table texts in a message box, GRAFIK 3
// through the message manager) unless it stays silently, and keeps the page. A value that Next clamps
// is written back into its control before the page is left.
// Every page stores itself in the sheet's page history each time it becomes active; every page but the
// first goes Back through that history. Every page but the first and the last shows Back and Next, so a
// page reached back from the last one offers Next again rather than a Finish that would skip its check.
#pragma once

#include "platform/core/CSize.h"
#include "platform/ui/CPropertySheet.h" // the wizard buttons

#include <initializer_list>
#include <vector>

#include <memory>

class CColorStatic;
class CImageStatic;
class CProjWizard;

class CProjWizardPage : public CPropertyPage {
public:
    CProjWizardPage(UINT templateId, CProjWizard* sheet);
    ~CProjWizardPage() override;

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    // The wizard buttons the page shows when it becomes active.
    virtual DWORD WizardButtons() const { return PSWIZB_BACK | PSWIZB_NEXT; }
    // Reads the controls; false when a value was refused (the framework showed why).
    bool ReadControls() { return UpdateData(TRUE) != FALSE; }
    void WriteControls() { UpdateData(FALSE); }
    void Enable(int id, bool enable);
    // A standard file-open dialog with the filter; the chosen path, or empty when cancelled.
    CString ChooseFile(const CString& filter);
    // The image browser with the path, the limits and the folder kind; true and the chosen picture's path
    // and size on OK.
    bool BrowseImage(CString& path, int& width, int& height, CSize minimum, CSize maximum, const CString& kind);
    // The standard colour dialog, fully opened at the colour; true and the new colour on OK.
    bool ChooseColor(COLORREF& color);
    // A colour choice: the button `choose` opens ChooseColor on `color`, and `preview`, made inside the
    // frame control `frame`, shows the colour. Called from OnInitDialog, after the base class's.
    void AddColorChoice(int choose, int frame, COLORREF& color, std::unique_ptr<CColorStatic>& preview);

    CProjWizard* m_pSheet;
};

// A page whose second radio button enables some controls (the ids given) and whose first disables them.
class CProjWizardChoicePage : public CProjWizardPage {
public:
    CProjWizardChoicePage(UINT templateId, CProjWizard* sheet, std::initializer_list<int> dependentIds);

    int m_nChoice = 0;
    bool m_bAnswer = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enables or disables the dependent controls by the choice (the second button enables them).
    virtual void UpdateEnabling(bool second);

private:
    std::vector<int> m_dependentIds;
};

class CProjWizardStart : public CProjWizardPage {
public:
    static constexpr UINT IDD = 440;
    explicit CProjWizardStart(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}
    LRESULT OnWizardNext() override { return 0; }
    LRESULT OnWizardBack() override { return 0; }

protected:
    DWORD WizardButtons() const override { return PSWIZB_NEXT; }
};

class CProjWizardName : public CProjWizardPage {
public:
    static constexpr UINT IDD = 441;
    static constexpr int kName = 1000;
    static constexpr int kExplorer = 1002;
    static constexpr int kRepository = 1212;
    explicit CProjWizardName(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}
    LRESULT OnWizardNext() override;

    CString m_strName;
    CString m_strRepository;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

class CProjWizardBackground : public CProjWizardChoicePage {
public:
    static constexpr UINT IDD = 442;
    explicit CProjWizardBackground(CProjWizard* sheet) : CProjWizardChoicePage(IDD, sheet, {}) {}
    LRESULT OnWizardNext() override;
};

class CProjWizardBgColor : public CProjWizardPage {
public:
    static constexpr UINT IDD = 443;
    static constexpr int kChoose = 1510;
    static constexpr int kPreview = 1511;
    explicit CProjWizardBgColor(CProjWizard* sheet);
    ~CProjWizardBgColor() override;
    LRESULT OnWizardNext() override;

    COLORREF m_crColor = RGB(204, 204, 204);

protected:
    BOOL OnInitDialog() override;

private:
    std::unique_ptr<CColorStatic> m_pPreview;
};

class CProjWizardBgSize : public CProjWizardPage {
public:
    static constexpr UINT IDD = 444;
    static constexpr int kWidth = 1005;
    static constexpr int kHeight = 1006;
    explicit CProjWizardBgSize(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}
    LRESULT OnWizardNext() override;

    int m_nWidth = 620;
    int m_nHeight = 450;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CProjWizardBgImage : public CProjWizardPage {
public:
    static constexpr UINT IDD = 445;
    static constexpr int kPath = 1007;
    static constexpr int kBrowse = 1201;
    static constexpr int kPreview = 1512;
    explicit CProjWizardBgImage(CProjWizard* sheet);
    ~CProjWizardBgImage() override;
    LRESULT OnWizardNext() override;

    CString m_strPath;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    std::unique_ptr<CImageStatic> m_pPreview;
};

class CProjWizardBgFrame : public CProjWizardChoicePage {
public:
    static constexpr UINT IDD = 446;
    explicit CProjWizardBgFrame(CProjWizard* sheet) : CProjWizardChoicePage(IDD, sheet, {}) {}
    LRESULT OnWizardNext() override;
};

class CProjWizardTitle : public CProjWizardPage {
public:
    static constexpr UINT IDD = 447;
    static constexpr int kTitle = 1011;
    explicit CProjWizardTitle(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}
    LRESULT OnWizardNext() override;

    CString m_strTitle = CString("Menu");

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CProjWizardIcon : public CProjWizardChoicePage {
public:
    static constexpr UINT IDD = 454;
    static constexpr int kPath = 1021;
    static constexpr int kBrowse = 1201;
    explicit CProjWizardIcon(CProjWizard* sheet) : CProjWizardChoicePage(IDD, sheet, {kBrowse}) {}
    LRESULT OnWizardNext() override;

    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

class CProjWizardSound : public CProjWizardChoicePage {
public:
    static constexpr UINT IDD = 455;
    static constexpr int kPath = 1021;
    static constexpr int kBrowse = 1203;
    static constexpr int kRepeat = 1236;
    explicit CProjWizardSound(CProjWizard* sheet) : CProjWizardChoicePage(IDD, sheet, {kPath, kBrowse, kRepeat}) {}
    LRESULT OnWizardNext() override;

    CString m_strPath;
    bool m_bRepeat = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

class CProjWizardDesktop : public CProjWizardChoicePage {
public:
    static constexpr UINT IDD = 456;
    static constexpr int kChoose = 1510;
    static constexpr int kPreview = 1511;
    explicit CProjWizardDesktop(CProjWizard* sheet);
    ~CProjWizardDesktop() override;
    LRESULT OnWizardNext() override;

    COLORREF m_crColor = RGB(128, 192, 255);

protected:
    BOOL OnInitDialog() override;
    void UpdateEnabling(bool second) override;

private:
    std::unique_ptr<CColorStatic> m_pPreview;
};

class CProjWizardSplash : public CProjWizardChoicePage {
public:
    static constexpr UINT IDD = 457;
    static constexpr int kPath = 1016;
    static constexpr int kBrowse = 1201;
    static constexpr int kAutoClose = 1038;
    static constexpr int kDuration = 1037;
    static constexpr int kPreview = 1512;
    explicit CProjWizardSplash(CProjWizard* sheet);
    ~CProjWizardSplash() override;
    LRESULT OnWizardNext() override;

    CString m_strPath;
    bool m_bAutoClose = false;
    int m_nDuration = 5;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateEnabling(bool second) override;

private:
    std::unique_ptr<CImageStatic> m_pPreview;
};

// The licence agreement and terms-of-use pages: a document that the menu shows before it starts.
class CProjWizardACDocument : public CProjWizardChoicePage {
public:
    static constexpr int kPath = 1224;
    static constexpr int kBrowse = 1220;
    static constexpr int kWordpad = 1227;
    static constexpr int kNotepad = 1071;
    CProjWizardACDocument(UINT templateId, CProjWizard* sheet, UINT emptyMessage, UINT nextPage);
    LRESULT OnWizardNext() override;

    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    UINT m_nEmptyMessage;
    UINT m_nNextPage;
};

class CProjWizardACLicense : public CProjWizardACDocument {
public:
    static constexpr UINT IDD = 458;
    explicit CProjWizardACLicense(CProjWizard* sheet);
};

class CProjWizardACTermsofuse : public CProjWizardACDocument {
public:
    static constexpr UINT IDD = 459;
    explicit CProjWizardACTermsofuse(CProjWizard* sheet);
};

class CProjWizardACPassword : public CProjWizardChoicePage {
public:
    static constexpr UINT IDD = 460;
    static constexpr int kPassword = 1226;
    explicit CProjWizardACPassword(CProjWizard* sheet) : CProjWizardChoicePage(IDD, sheet, {kPassword}) {}
    LRESULT OnWizardNext() override;

    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CProjWizardInfo : public CProjWizardPage {
public:
    static constexpr UINT IDD = 461;
    static constexpr int kExplorer = 1116;
    explicit CProjWizardInfo(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}
    LRESULT OnWizardNext() override { return 0; }

protected:
    BOOL OnInitDialog() override;
    DWORD WizardButtons() const override { return PSWIZB_BACK | PSWIZB_FINISH; }
};

class CProjWizardButtonCnt : public CProjWizardPage {
public:
    static constexpr UINT IDD = 464;
    static constexpr int kCount = 1513;
    explicit CProjWizardButtonCnt(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}
    LRESULT OnWizardNext() override;

    int m_nButtons = 10;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the pages' German and English descriptions and the strings their checks show; idempotent.
void RegisterProjWizardPages();
