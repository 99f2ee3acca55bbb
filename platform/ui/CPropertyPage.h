// CPropertyPage: one page of a property sheet or wizard (CPropertySheet.h), a dialog built from its
// description (DialogTemplate.h) like any CDialog. The page's caption is its description's caption
// (the tab text, or the wizard's heading).
//
// The sheet creates a page's window when the page first becomes active and keeps it until the sheet
// closes; OnInitDialog runs then (its base fills the controls from the members). The page's parent
// window is the sheet. The sheet calls:
// - OnSetActive each time the page becomes active; the base refills the controls from the members on
//   every activation but the first of a run and gives TRUE. FALSE keeps the sheet on its page.
// - OnKillActive when the page is left by a tab, Next, Back, Finish or OK; the base reads the controls
//   into the members (UpdateData) and gives FALSE, which keeps the page, when a value is refused.
// - OnApply on OK, for every page whose window exists, in the order of adding, after the active page's
//   OnKillActive; the base calls OnOK and gives TRUE. FALSE keeps the sheet open on whichever page is
//   active then (a page may make another page active first).
// - In a wizard, OnWizardNext and OnWizardBack before the page's OnKillActive: the dialog id of the
//   page to go to, 0 for the next (previous) page in the order of adding, -1 to stay; the base gives 0.
//   OnWizardFinish on Finish, before OnKillActive; FALSE stays; the base gives TRUE.
// A page never ends the sheet itself: OnOK and OnCancel of a page do nothing unless a page overrides
// them.
#pragma once

#include "CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId);

    // The caption of the page's description, empty when there is none.
    CString GetCaption() const;

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    virtual BOOL OnWizardFinish();

protected:
    void OnOK() override;
    void OnCancel() override;
    QWidget* CreateWidget(QWidget* parent) override;

private:
    friend class CPropertySheet;
    // Creates the page's window inside the sheet (its first activation of a run).
    BOOL CreatePage(CPropertySheet& sheet);

    bool m_firstSetActive = true;
};
