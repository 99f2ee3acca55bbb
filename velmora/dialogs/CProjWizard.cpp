/*
 * Builds the wizard from its page members, keeps the trail that Back follows and turns the answers
 * into record text. A page calls StoreInHistory when it becomes active and TakeBackTarget when
 * Back is pressed, so both work on the one m_history array. The WriteWizard functions read the
 * page members directly, which hold what the pages last took from their controls, so the sheet
 * object must outlive its dialog until the records are written.
 */
#include "CProjWizard.h"

#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/ui/StringTable.h"

namespace {

CString SheetCaption()
{
    return zumo::ResourceLanguage() == LANG_GERMAN ? CString("Projekt-Assistent") : CString("Project Wizard");
}

} // namespace

// The pages receive the sheet's pointer while the sheet is still being constructed, so their
// constructors may keep it but must not call through it.
CProjWizard::CProjWizard(CWnd* parent)
    : CPropertySheet(SheetCaption(), parent), m_pageStart(this), m_pageName(this), m_pageBackground(this),
      m_pageBgColor(this), m_pageBgSize(this), m_pageBgImage(this), m_pageBgFrame(this), m_pageTitle(this),
      m_pageIcon(this), m_pageSound(this), m_pageDesktop(this), m_pageSplash(this), m_pageLicense(this),
      m_pageTermsOfUse(this), m_pagePassword(this), m_pageInfo(this), m_pageButtonCnt(this)
{
    RegisterProjWizardPages();
    // This order decides only where a page without a target of its own leads. ButtonCnt is added
    // after Info, yet its OnWizardNext names Info as the next page.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{
             &m_pageStart, &m_pageName, &m_pageBackground, &m_pageBgColor, &m_pageBgSize, &m_pageBgImage,
             &m_pageBgFrame, &m_pageTitle, &m_pageIcon, &m_pageSound, &m_pageDesktop, &m_pageSplash, &m_pageLicense,
             &m_pageTermsOfUse, &m_pagePassword, &m_pageInfo, &m_pageButtonCnt})
        AddPage(page);
    SetWizardMode();
}

INT_PTR CProjWizard::DoModal()
{
    if (m_strRepositoryFolder.IsEmpty() || !FileExists(m_strRepositoryFolder))
        return IDCANCEL;
    return CPropertySheet::DoModal();
}

void CProjWizard::StoreInHistory(UINT pageId)
{
    for (UINT& slot : m_history)
        if (slot == 0) {
            slot = pageId;
            return;
        }
}

LRESULT CProjWizard::TakeBackTarget()
{
    int used = 0;
    while (used < kHistorySize && m_history[static_cast<std::size_t>(used)] != 0)
        ++used;
    if (used == kHistorySize || used <= 1)
        return 0;
    // With {Start, Name, Background} stored, used is 3 and the target is slot 1, Name. Slots 2 and
    // 1 are cleared, leaving {Start}; Name's OnSetActive then stores itself again, giving {Start,
    // Name}. Without the second clearing Name would stand there twice.
    const UINT target = m_history[static_cast<std::size_t>(used - 2)];
    m_history[static_cast<std::size_t>(used - 1)] = 0;
    m_history[static_cast<std::size_t>(used - 2)] = 0;
    return static_cast<LRESULT>(target);
}

std::vector<UINT> CProjWizard::GetHistory() const
{
    std::vector<UINT> used;
    // Slots fill from the front and are freed from the end, so there are no gaps and the first
    // zero ends the list.
    for (UINT slot : m_history) {
        if (slot == 0)
            break;
        used.push_back(slot);
    }
    return used;
}

CString CProjWizard::GetProjectName() const
{
    return m_pageName.m_strName;
}

bool CProjWizard::IsImageBackground() const
{
    // The file is looked up at each call. If it disappears after the choice, the size page's
    // values apply instead of the image's.
    return m_pageBackground.m_bAnswer && FileExists(m_pageBgImage.m_strPath);
}

void CProjWizard::GetWindowSize(int& width, int& height) const
{
    if (IsImageBackground()) {
        width = m_pageBgImage.m_nImageWidth;
        height = m_pageBgImage.m_nImageHeight;
        return;
    }
    width = m_pageBgSize.m_nWidth;
    height = m_pageBgSize.m_nHeight;
}

void WriteWizardWindowKeys(CString& record, const CProjWizard& wizard)
{
    record.Empty();
    const bool image = wizard.IsImageBackground();
    int width = 0;
    int height = 0;
    wizard.GetWindowSize(width, height);
    AddRecordInt(record, CString("WIDTH"), width);
    AddRecordInt(record, CString("HEIGHT"), height);
    AddRecordString(record, CString("TITLE"), wizard.m_pageTitle.m_strTitle);
    AddRecordBool(record, CString("BGIMAGE"), image);
    AddRecordString(record, CString("BGIMAGEFILE"), wizard.m_pageBgImage.m_strPath);
    // An answer left on the frame page from an earlier image choice has no effect once the user
    // has gone back and taken a colour.
    AddRecordBool(record, CString("BFRAMELESS"), image && wizard.m_pageBgFrame.m_bAnswer);
    AddRecordColor(record, CString("BGCOLOR"), wizard.m_pageBgColor.m_crColor);
    // The standard icon is expressed by an empty file name, even if a path was picked before;
    // there is no separate flag for it.
    AddRecordString(record, CString("ICONFILE"), wizard.m_pageIcon.m_bAnswer ? wizard.m_pageIcon.m_strPath : CString());
    AddRecordBool(record, CString("BBGSOUND"), wizard.m_pageSound.m_bAnswer);
    AddRecordString(record, CString("BGSOUNDFILE"), wizard.m_pageSound.m_strPath);
    AddRecordBool(record, CString("BGSOUNDREPEAT"), wizard.m_pageSound.m_bRepeat);
}

void WriteWizardDesktopKeys(CString& record, const CProjWizard& wizard)
{
    record.Empty();
    // The colour is written whether or not ENABLE is set, so readers have to test ENABLE first.
    AddRecordBool(record, CString("ENABLE"), wizard.m_pageDesktop.m_bAnswer);
    AddRecordColor(record, CString("BGCOLOR"), wizard.m_pageDesktop.m_crColor);
}

void WriteWizardSplashKeys(CString& record, const CProjWizard& wizard)
{
    record.Empty();
    AddRecordBool(record, CString("ENABLE"), wizard.m_pageSplash.m_bAnswer);
    AddRecordString(record, CString("BGIMAGEFILE"), wizard.m_pageSplash.m_strPath);
    AddRecordBool(record, CString("AUTOCLOSE"), wizard.m_pageSplash.m_bAutoClose);
    AddRecordInt(record, CString("DURATION"), wizard.m_pageSplash.m_nDuration);
}

void WriteWizardAccessKeys(CString& record, const CProjWizard& wizard)
{
    record.Empty();
    AddRecordBool(record, CString("LICENSE_EN"), wizard.m_pageLicense.m_bAnswer);
    AddRecordString(record, CString("LICENSEFILE"), wizard.m_pageLicense.m_strPath);
    AddRecordBool(record, CString("NOTE_EN"), wizard.m_pageTermsOfUse.m_bAnswer);
    AddRecordString(record, CString("NOTEFILE"), wizard.m_pageTermsOfUse.m_strPath);
    AddRecordBool(record, CString("PASSWORD_EN"), wizard.m_pagePassword.m_bAnswer);
    AddRecordString(record, CString("PASSWORD"), wizard.m_pagePassword.m_strPassword);
}
