// CProjWizard: the project wizard, a property sheet in wizard mode whose seventeen pages
// (CProjWizardPages.h) ask for a new project's name and its start page's settings.
//
// The caller sets the repository folder, runs DoModal and, on ID_WIZFINISH, creates the project with
// GetProjectName and writes the start page's records with the writers below. DoModal gives IDCANCEL
// without showing anything when the repository folder is empty or does not exist.
// Back retraces the pages actually visited: the sheet keeps the ids of the last 100 pages entered; Back
// drops the current page and the one before it and returns to that one, which stores itself again.
// With the history full, or holding one page or none, Back goes to the previous page in the order of
// adding and leaves the history as it is.
#pragma once

#include "CProjWizardPages.h"

#include "platform/ui/CPropertySheet.h"

#include <array>

class CProjWizard : public CPropertySheet {
public:
    static constexpr int kHistorySize = 100;

    explicit CProjWizard(CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    // Stores the page id in the first free slot of the history; nothing when all are used.
    void StoreInHistory(UINT pageId);
    // Back: the id of the page shown before the current one (both slots freed), or 0 (history unchanged).
    LRESULT TakeBackTarget();
    // The used slots, in order.
    std::vector<UINT> GetHistory() const;

    CString GetProjectName() const;
    // The image background applies: chosen on the background page and its file exists.
    bool IsImageBackground() const;
    // The size page's width and height; in the image case the image's size as the browser gave it.
    void GetWindowSize(int& width, int& height) const;

    CString m_strRepositoryFolder;

    CProjWizardStart m_pageStart;
    CProjWizardName m_pageName;
    CProjWizardBackground m_pageBackground;
    CProjWizardBgColor m_pageBgColor;
    CProjWizardBgSize m_pageBgSize;
    CProjWizardBgImage m_pageBgImage;
    CProjWizardBgFrame m_pageBgFrame;
    CProjWizardTitle m_pageTitle;
    CProjWizardIcon m_pageIcon;
    CProjWizardSound m_pageSound;
    CProjWizardDesktop m_pageDesktop;
    CProjWizardSplash m_pageSplash;
    CProjWizardACLicense m_pageLicense;
    CProjWizardACTermsofuse m_pageTermsOfUse;
    CProjWizardACPassword m_pagePassword;
    CProjWizardInfo m_pageInfo;
    CProjWizardButtonCnt m_pageButtonCnt;

private:
    std::array<UINT, kHistorySize> m_history{};
};

// The start page's WINDOW record: WIDTH, HEIGHT, TITLE, BGIMAGE, BGIMAGEFILE, BFRAMELESS, BGCOLOR,
// ICONFILE, BBGSOUND, BGSOUNDFILE, BGSOUNDREPEAT, in this order.
void WriteWizardWindowKeys(CString& record, const CProjWizard& wizard);
// DESKTOP: ENABLE, BGCOLOR.
void WriteWizardDesktopKeys(CString& record, const CProjWizard& wizard);
// SPLASHSCREEN: ENABLE, BGIMAGEFILE, AUTOCLOSE, DURATION.
void WriteWizardSplashKeys(CString& record, const CProjWizard& wizard);
// The access settings: LICENSE_EN, LICENSEFILE, NOTE_EN, NOTEFILE, PASSWORD_EN, PASSWORD (as typed;
// the caller replaces it by its digest before the record is kept).
void WriteWizardAccessKeys(CString& record, const CProjWizard& wizard);
