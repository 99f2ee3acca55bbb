/*
 * Ties the framework's open, save and close steps to a page in the shared menu document. Opening
 * ends in BindPage, either through Serialize with the archive's file path or directly by name when
 * no file exists. The closing steps then go by that binding and by the unsaved-changes flag in
 * CAppState, not by the framework's own modified flag.
 */
#include "velmora/app/CVelmoraDoc.h"

#include "velmora/app/CVelmoraApp.h"
#include "velmora/app/VelmoraResource.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

IMPLEMENT_DYNCREATE(CVelmoraDoc, CDocument)

CVelmoraDoc::CVelmoraDoc()
{
    AddCommandHandler(ID_PAGE_MENU_WINDOW, [this] { OnMenuWindow(); });
}

BOOL CVelmoraDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_nPageBound = 0;
    return TRUE;
}

BOOL CVelmoraDoc::OnOpenDocument(const CString& path)
{
    // A compiled project's pages are entries of its archive, not files: the page is bound by name.
    if (AppState().IsProjectReadOnly() && !FileExists(path)) {
        DeleteContents();
        BindPage(path);
        CDocument::SetModifiedFlag(FALSE);
        // FALSE here makes the open fail when no page carries the name.
        return m_nPageBound ? TRUE : FALSE;
    }
    return CDocument::OnOpenDocument(path);
}

void CVelmoraDoc::Serialize(CArchive& ar)
{
    // A storing archive, or one without a file, leaves the binding untouched.
    if (ar.IsLoading() && ar.GetFile())
        BindPage(ar.GetFile()->GetFilePath());
}

void CVelmoraDoc::BindPage(const CString& path)
{
    // Cleared first, so a failed lookup cannot leave the previously bound page behind.
    m_nPageBound = 0;
    m_pPage = nullptr;
    CString title;
    GetFileTitlePart(path, title);
    if (CMenuPage* page = AppState().m_menuDoc.GetPage(title)) {
        m_pPage = page;
        m_nPageBound = 1;
    }
}

void CVelmoraDoc::OnCloseDocument()
{
    CDocument::SetModifiedFlag(FALSE);
    CDocument::OnCloseDocument();
}

BOOL CVelmoraDoc::CanCloseFrame(CFrameWnd* frame)
{
    if (m_nPageBound && m_pPage && m_pPage->IsMainPage()) {
        // A missing text answers IDCANCEL, which counts as No.
        if (AppState().m_messages.Ask(CString(u"NOTE"), 6, MB_YESNO) == IDYES)
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, ID_PROJECT_CLOSE);
        // Refused for Yes as well: the posted command is handled after this call returns, and it
        // then does the closing.
        return FALSE;
    }
    return CDocument::CanCloseFrame(frame);
}

BOOL CVelmoraDoc::SaveModified()
{
    CAppState& state = AppState();
    // Unbound pages and read-only projects pass without a question even while the flag is set.
    if (!state.IsModified() || !m_nPageBound || !m_pPage || state.IsProjectReadOnly())
        return TRUE;
    if (m_pPage->IsMainPage()) {
        if (AfxMessageBox(LoadString(IDS_SAVE_PROJECT), MB_YESNO) == IDYES)
            if (CVelmoraApp* app = GetVelmoraApp())
                app->SaveProject();
        state.m_project.Reset();
        state.m_pMainPageDoc = nullptr;
    } else {
        m_pPage->Save();
    }
    return TRUE;
}

BOOL CVelmoraDoc::IsModified()
{
    return CDocument::IsModified();
}

void CVelmoraDoc::SetModifiedFlag(BOOL modified)
{
    CDocument::SetModifiedFlag(modified);
}

void CVelmoraDoc::OnMenuWindow()
{
    if (m_nPageBound && m_pPage && m_pPage->IsMainPage()) {
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, ID_MENU_WINDOW_CHANGED);
        return;
    }
    // A submenu page's window settings are edited in the menu window dialog, which comes with the
    // page dialogs.
}
