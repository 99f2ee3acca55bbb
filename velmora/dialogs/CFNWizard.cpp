/*
 * Runs the four wizard pages in their fixed order and reports whether the slideshow is complete;
 * the pages hold a pointer to this sheet and pass their results on through its members.
 */
#include "CFNWizard.h"

#include "CFennickMsgDlg.h"

#include "foundation/FileHelpers.h"
#include "platform/ui/StringTable.h"

namespace {

CString SheetCaption()
{
    return zumo::ResourceLanguage() == LANG_GERMAN ? CString("Diashow-Assistent") : CString("Slideshow Wizard");
}

} // namespace

CFNWizard::CFNWizard(CWnd* parent)
    : CPropertySheet(SheetCaption(), parent), m_pageFolder(this), m_pageExplorer(this), m_pageButton(this),
      m_pageTandrel(this)
{
    RegisterFNWizardPages();
    AddPage(&m_pageFolder);
    AddPage(&m_pageExplorer);
    AddPage(&m_pageButton);
    AddPage(&m_pageTandrel);
    SetWizardMode();
}

INT_PTR CFNWizard::DoModal()
{
    m_bSuccess = false;
    if (m_strRootFolder.IsEmpty())
        return IDCANCEL;
    if (!m_Fennick.m_bAvailable) {
        CFennickMsgDlg message(this);
        message.DoModal();
        return IDCANCEL;
    }
    m_pageFolder.m_strRootFolder = m_strRootFolder;
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == ID_WIZFINISH) {
        m_strPlayerCopy = m_strShowFolder + "\\" + m_Fennick.GetPlayerFileName();
        // A failed preparation lets the wizard go on, so finishing alone proves nothing; both the
        // player copy and the show file must exist.
        m_bSuccess = FileExists(m_strPlayerCopy) && FileExists(m_strShowFile);
    }
    return result;
}
