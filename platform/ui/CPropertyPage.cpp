/*
 * Supplies a page's default answers to its sheet, built around moving data between controls and
 * members: leaving the page reads the controls, and coming back refills them.
 */
#include "CPropertyPage.h"

#include "CPropertySheet.h"

#include <QFrame>

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

CString CPropertyPage::GetCaption() const
{
    const zumo::DialogTemplate* description = zumo::DialogTemplate::Find(GetTemplateId());
    return description ? description->caption : CString();
}

BOOL CPropertyPage::CreatePage(CPropertySheet& sheet)
{
    // Set again for each new window. Creating it already fills the controls, so the first
    // OnSetActive must not do so twice.
    m_firstSetActive = true;
    return CreateChildDialog(&sheet);
}

QWidget* CPropertyPage::CreateWidget(QWidget* parent)
{
    // Not a dialog window: Enter and Escape reach the sheet's window.
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // Lets a page that overrides only OnOK store its data on apply.
    OnOK();
    return TRUE;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}
