// CVelmoraDoc: binds one page window to the page of the menu document it shows and decides what
// closing that window means. The model lives in the shared state (CAppState); the document reads
// nothing from its file and writes nothing to it.
// - Opening a page file binds the page whose name is the file's title (CMenuDoc::GetPage); a title
//   that names no page leaves the document unbound.
// - Closing the start page's window never closes it by itself: the user is asked NOTE 6 (Yes/No) and
//   on Yes the project's close command (32773) is posted to the main frame. Other pages close.
// - The save query always lets the window close. When the unsaved-changes flag is set it first asks
//   string 1387 for the start page (Yes saves the project; then the project is reset), or saves a
//   submenu page's file without asking.
// - Command 32786 on the start page posts 311 to the main frame.
#pragma once

#include "platform/ui/CDocument.h"

class CMenuPage;

class CVelmoraDoc : public CDocument {
    DECLARE_DYNCREATE(CVelmoraDoc)
public:
    CVelmoraDoc();

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const CString& path) override;
    void Serialize(CArchive& ar) override;
    void OnCloseDocument() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    BOOL SaveModified() override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL modified = TRUE) override;

    // Binds the page whose name is the title of the path; unbound when none is found.
    void BindPage(const CString& path);
    CMenuPage* GetPage() const { return m_pPage; }
    bool IsPageBound() const { return m_nPageBound != 0; }

private:
    void OnMenuWindow();

    int m_nPageBound = 0;
    CMenuPage* m_pPage = nullptr;
};
