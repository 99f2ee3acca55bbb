// CPropertySheet: a modal dialog of pages (CPropertyPage.h), shown with tabs and the buttons OK and
// Cancel (no Apply, no Help), or, after SetWizardMode, as a wizard: one page at a time under its
// caption, with the buttons "< Back", "Next >", "Finish" and Cancel. The sheet's own texts are in the
// resource language (StringTable.h); its window title is the sheet's caption, else the active page's.
//
// Pages are added before DoModal and are not owned; they outlive the sheet's window. DoModal creates
// the window, makes the start page active (SetActivePage before DoModal chooses it, else the first),
// runs OnInitDialog, and gives IDOK, IDCANCEL or, in a wizard, ID_WIZFINISH; -1 without pages. The
// window and every page's window are destroyed when DoModal returns; the members of the pages hold what
// their OnKillActive read.
// Page changes:
// - a tab clicked (SelectTab): the active page's OnKillActive, then the new page's OnSetActive;
// - SetActivePage while the sheet runs: the new page's OnSetActive alone, no check of the page left;
// - Next: the active page's OnWizardNext (-1 stays; 0 names the next page in the order of adding, an id
//   the page of that dialog id; a page that does not exist stays), then its OnKillActive (FALSE stays),
//   then the new page's OnSetActive (FALSE stays on the old page); Back the same with OnWizardBack and
//   the previous page;
// - Finish: OnWizardFinish, then OnKillActive of the active page; both TRUE end the sheet with
//   ID_WIZFINISH;
// - OK: the active page's OnKillActive, then OnApply of every page whose window exists, in the order of
//   adding; all TRUE end the sheet with IDOK. Cancel (also Escape and closing the window) ends it with
//   IDCANCEL at once. In a wizard OK does nothing.
// Enter presses OK, in a wizard Next, or Finish while Next is disabled.
// Wizard buttons: SetWizardButtons enables Back (PSWIZB_BACK) and Next (PSWIZB_NEXT) and shows Finish,
// enabled (PSWIZB_FINISH) or disabled (PSWIZB_DISABLEDFINISH); without either Finish is hidden. A run
// starts with Back and Next.
// Under a dialog script (DialogScript.h) the sheet is scripted by the id of its first page.
#pragma once

#include "CPropertyPage.h"

#include <vector>

class CButton;
class QLabel;
class QStackedWidget;
class QTabBar;

constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;
// The id by which a script selects a tab.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(const CString& caption = CString(), CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    // -1 when the page was not added.
    int GetPageIndex(const CPropertyPage* page) const;
    // The active page (before DoModal: the start page).
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);

    void SetTitle(const CString& caption);
    // Before DoModal.
    void SetWizardMode();
    bool IsWizard() const { return m_wizard; }
    void SetWizardButtons(DWORD flags);

    // A person's click on the tab of the page (the active page's check first); FALSE when the page
    // stays. Not in a wizard.
    BOOL SelectTab(int index);
    // The dialog ids of the pages in the order in which they became active in the current or last run.
    const std::vector<UINT>& GetActivationOrder() const { return m_activated; }

    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL BuildWindow(CWnd* parent) override;

private:
    CButton* AddButton(int id, const CString& text);
    // Makes the page active (creating its window first); FALSE keeps the old page.
    BOOL Activate(int index);
    void Step(bool forward);
    void Finish();
    void UpdateDefaultButton();
    void ShowCaption();

    CString m_caption;
    std::vector<CPropertyPage*> m_pages;
    std::vector<UINT> m_activated;
    int m_active = 0;
    bool m_wizard = false;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_heading = nullptr;
};
