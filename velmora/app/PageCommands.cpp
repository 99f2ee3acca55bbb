// The page commands of the application object: the test run, the enabling rules, the submenu
// management, the start page's menu window, desktop and splash settings, the grid and the Explorer.
#include "velmora/app/CVelmoraApp.h"

#include "velmora/app/CVelmoraDoc.h"
#include "velmora/app/ProjectCommandTexts.h"
#include "velmora/app/VelmoraResource.h"

#include "velmora/dialogs/CDesktopDlg.h"
#include "velmora/dialogs/CGridDlg.h"
#include "velmora/dialogs/CMenuWindowDlg.h"
#include "velmora/dialogs/CSplashDlg.h"
#include "velmora/dialogs/CSubmenuSelectDlg.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/StringTable.h"

#include <vector>

namespace {

const CString kSettings(u"SETTINGS");

// Gives the file of a submenu page: root "D:\Menus\Shop" and name "Info" lead to
// "D:\Menus\Shop\RESOURCE\Info.MENU". The name goes in unchecked, and the file need not exist.
CString PageFilePath(const CString& root, const CString& name)
{
    CString resource;
    BuildPath(root, CString(u"RESOURCE"), resource);
    CString path;
    BuildPath(resource, name + ".MENU", path);
    return path;
}

// Windows command-line rules split a parameter at blanks: a path holding one travels quoted.
CString PathParameter(const CString& path)
{
    // Either a blank or a tab is enough for the quotes; a path without both is passed on as it is.
    return path.Find(u' ') >= 0 || path.Find(u'\t') >= 0 ? "\"" + path + "\"" : path;
}

HWND WindowOf(CWnd* wnd)
{
    return wnd ? wnd->GetSafeHwnd() : nullptr;
}

} // namespace

void CVelmoraApp::AddPageCommands()
{
    AddCommandHandler(ID_PROJECT_TEST, [this] { OnTestMenu(); });
    AddUpdateHandler(ID_PROJECT_TEST, [this](CCmdUI* ui) { OnUpdateTestMenu(ui); });
    // The web menu follows the rule of the test run: both need a start page that exists on disk.
    AddUpdateHandler(ID_PROJECT_WEB_MENU, [this](CCmdUI* ui) { OnUpdateTestMenu(ui); });
    AddCommandHandler(ID_PAGE_SUBMENUS, [this] { OnManageSubmenuPages(); });
    AddUpdateHandler(ID_PAGE_SUBMENUS, [this](CCmdUI* ui) { OnUpdateProjectOpen(ui); });
    AddCommandHandler(ID_MENU_WINDOW_CHANGED, [this] { OnEditMenuWindow(); });
    AddCommandHandler(ID_PAGE_DESKTOP, [this] { EditDesktop(); });
    AddUpdateHandler(ID_PAGE_DESKTOP, [this](CCmdUI* ui) { OnUpdateProjectEditable(ui); });
    AddCommandHandler(ID_PAGE_SPLASH, [this] { EditSplashScreen(); });
    AddUpdateHandler(ID_PAGE_SPLASH, [this](CCmdUI* ui) { OnUpdateProjectEditable(ui); });
    AddCommandHandler(ID_EXTRAS_SETTINGS, [this] { OnGridSettings(); });
    AddCommandHandler(ID_EXTRAS_EXPLORER, [this] { OnExploreProject(); });
    AddUpdateHandler(ID_EXTRAS_EXPLORER, [this](CCmdUI* ui) { OnUpdateProjectOpen(ui); });
    // Only the enabling rule is set here; the handler of the compile command is added in
    // AddDeployCommands.
    AddUpdateHandler(ID_PROJECT_COMPILE, [this](CCmdUI* ui) { OnUpdateProjectOpen(ui); });
}

void CVelmoraApp::OnTestMenu()
{
    // The player is a separate program that gets the start page as a file path, so changes held in
    // memory must be written before it starts.
    SaveProject();
    CString player;
    BuildPath(m_state.m_project.GetRootPath(), CString(u"MENU.EXE"), player);
    if (!FileExists(player)) {
        m_state.m_messages.ShowErrorArg(CString(u"FILE"), 6, player);
        return;
    }
    ShellExecuteW(WindowOf(m_pMainWnd), CString(u"open"), player, PathParameter(m_state.m_project.m_strStartPagePath),
                  m_state.GetRootFolder(), SW_SHOWNORMAL);
}

void CVelmoraApp::OnUpdateTestMenu(CCmdUI* ui)
{
    const CString& startPage = m_state.m_project.m_strStartPagePath;
    ui->Enable(!startPage.IsEmpty() && FileExists(startPage));
}

void CVelmoraApp::OnUpdateProjectOpen(CCmdUI* ui)
{
    ui->Enable(m_state.IsProjectOpen());
}

// Read-only is the state of a compiled project that was opened without restoring its edit mode.
void CVelmoraApp::OnUpdateProjectEditable(CCmdUI* ui)
{
    ui->Enable(m_state.IsProjectOpen() && !m_state.IsProjectReadOnly());
}

bool CVelmoraApp::MovePageToRecycleFolder(const CString& path)
{
    return m_state.m_project.MoveToRecycleFolder(path);
}

void CVelmoraApp::OnManageSubmenuPages()
{
    CString list;
    // The list comes back as one string of page names, and a count of zero or less ends the
    // command before the dialog is built.
    if (m_state.m_menuDoc.m_SubmenuManager.GetNameList(list) <= 0) {
        AfxMessageBox(LoadString(IDS_NO_SUBMENUS), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CSubmenuSelectDlg dialog(m_pMainWnd);
    dialog.m_strPageList = list;
    dialog.m_strTemplateFile = m_strSubmenuTemplatePath;
    if (dialog.DoModal() != IDOK || dialog.m_strSelection.IsEmpty())
        return;
    const CString name = dialog.m_strSelection;
    const CString file = PageFilePath(m_state.GetRootFolder(), name);

    // The dialog reports its action in three flags, tested in this order, so opening wins over
    // deleting and deleting over the template choice.
    if (dialog.m_nOpen) {
        OpenSubmenuPage(name);
    } else if (dialog.m_nDelete) {
        // A compiled project keeps its pages in its archive: nothing of it can be deleted.
        if (m_state.IsProjectReadOnly())
            return;
        // The matching windows are collected first and closed afterwards, because closing a
        // document takes it out of its template's list, which must not change while it is being
        // walked. Names are compared without regard to case.
        std::vector<CDocument*> windows;
        for (CDocTemplate* docTemplate : DocTemplates())
            for (CDocument* doc : docTemplate->Documents())
                if (auto* page = dynamic_cast<CVelmoraDoc*>(doc);
                    page && page->GetPage() && page->GetPage()->m_strName.CompareNoCase(name) == 0)
                    windows.push_back(doc);
        for (CDocument* doc : windows)
            doc->OnCloseDocument();
        // The windows are already closed at this point, since each of their documents refers to
        // the page that is removed here. The file is moved to the recycle folder before the menu
        // document forgets the page.
        MovePageToRecycleFolder(file);
        m_state.m_menuDoc.RemoveSubmenu(name);
        m_state.SetModified(true);
    } else if (dialog.m_nTemplate) {
        if (FileExists(file)) {
            // The template is kept in two forms: the full path for this session's dialog, and a
            // path relative to the root, such as "RESOURCE\Info.MENU", for the project.
            // LoadProject joins the relative one with the root again, so a moved project still
            // finds it.
            m_strSubmenuTemplatePath = file;
            m_state.m_project.SetSubmenuTemplate(CString(u"RESOURCE\\") + name + ".MENU");
        }
    }
}

// The page's window settings travel as a record to the dialog and back. A new title alone is
// applied to the open page; a new size, say 650 x 450 to 800 x 450, takes the longer road of
// saving, closing and reopening the project.
void CVelmoraApp::OnEditMenuWindow()
{
    CMenuPage* page = m_state.m_pMainPage;
    if (!page || m_state.IsProjectReadOnly())
        return;
    CString record;
    page->WriteWindowRecord(record);
    // The old size is read before the dialog opens. A missing key counts as 0 here and in the
    // later comparison, so it does not look like a change by itself.
    const int width = GetRecordInt(record, CString(u"WIDTH"), 0);
    const int height = GetRecordInt(record, CString(u"HEIGHT"), 0);
    CMenuWindowDlg dialog(m_pMainWnd);
    dialog.LoadFromRecord(record);
    if (dialog.DoModal() != IDOK)
        return;
    CString changed;
    dialog.SaveToRecord(changed);
    if (GetRecordInt(changed, CString(u"WIDTH"), 0) != width ||
        GetRecordInt(changed, CString(u"HEIGHT"), 0) != height) {
        const CString question = LoadString(IDS_WINDOW_SIZE_CHANGED) + LoadString(IDS_TAKE_NEW_SIZE);
        // Answering No drops everything changed in the dialog, not only the size, since the page
        // has not read the new record yet.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        page->ReadWindowRecord(changed);
        page->CopyResourcesToProject();
        SaveProject();
        // The path is copied because Reset gives up the project that holds it. Resetting first
        // also keeps OpenProjectFile from asking whether to close a project that has just been
        // saved.
        const CString projectFile = m_state.m_project.m_strProjectFile;
        m_state.m_project.Reset();
        // The pointer is cleared before its document is closed; LoadProject sets it again. After
        // the reopening, page must not be used any more, because ClearProjectState empties the
        // menu document it came from.
        m_state.m_pMainPageDoc = nullptr;
        CloseAllDocuments(FALSE);
        OpenProjectFile(projectFile);
    } else {
        page->ReadWindowRecord(changed);
        page->CopyResourcesToProject();
        m_state.SetModified(true);
    }
    // After a reopening this is the newly opened document. It is null when loading stopped early,
    // hence the test.
    if (CDocument* doc = m_state.m_pMainPageDoc) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateAllViews(nullptr);
    }
}

void CVelmoraApp::EditDesktop()
{
    CMenuPage* page = m_state.m_pMainPage;
    if (!page || m_state.IsProjectReadOnly())
        return;
    CString record;
    // The desktop record is built by hand from two page fields. The same two keys are written
    // again after the dialog, because ReadDesktopRecord takes its values from them.
    AddRecordBool(record, CString(u"ENABLE"), page->m_bDesktopEnable);
    AddRecordColor(record, CString(u"BGCOLOR"), page->m_crDesktopBgColor);
    CDesktopDlg dialog(m_pMainWnd);
    dialog.LoadFromRecord(record);
    if (dialog.DoModal() != IDOK)
        return;
    CString changed;
    // The dialog holds the switch as a number; any value other than 0 becomes true.
    AddRecordBool(changed, CString(u"ENABLE"), dialog.m_nEnable != 0);
    AddRecordColor(changed, CString(u"BGCOLOR"), dialog.m_crColor);
    page->ReadDesktopRecord(changed);
    // Written with the project; the flag makes closing ask.
    m_state.SetModified(true);
    if (CDocument* doc = m_state.m_pMainPageDoc)
        doc->UpdateAllViews(nullptr);
}

void CVelmoraApp::EditSplashScreen()
{
    CMenuPage* page = m_state.m_pMainPage;
    if (!page || m_state.IsProjectReadOnly())
        return;
    CString record;
    page->WriteSplashRecord(record);
    CSplashDlg dialog(m_pMainWnd);
    dialog.m_pMessages = &m_state.m_messages;
    dialog.LoadFromRecord(record);
    if (dialog.DoModal() != IDOK)
        return;
    CString changed;
    dialog.SaveToRecord(changed);
    page->ReadSplashRecord(changed);
    // This has to follow ReadSplashRecord, so that the page already holds the newly chosen files
    // when its resources are copied.
    page->CopyResourcesToProject();
    m_state.SetModified(true);
    if (CDocument* doc = m_state.m_pMainPageDoc)
        doc->UpdateAllViews(nullptr);
}

// Keys and defaults repeat those of the free function ReadGridSettings in GridSettings.cpp. Both
// fill the same state fields, so a change to one belongs in the other as well.
void CVelmoraApp::ReadGridSettings()
{
    m_state.m_nUseGrid = static_cast<int>(GetProfileInt(kSettings, CString(u"USEGRID"), 0));
    m_state.m_nShowGrid = static_cast<int>(GetProfileInt(kSettings, CString(u"SHOWGRID"), 0));
    m_state.m_nGridSize = static_cast<int>(GetProfileInt(kSettings, CString(u"GRIDSIZE"), 10));
}

void CVelmoraApp::OnGridSettings()
{
    // Reading the profile again makes the dialog start from the stored values, even if no page
    // window has read them so far.
    ReadGridSettings();
    CGridDlg dialog(m_pMainWnd);
    dialog.m_nSnap = m_state.m_nUseGrid;
    dialog.m_nShow = m_state.m_nShowGrid;
    dialog.m_nStep = static_cast<UINT>(m_state.m_nGridSize);
    if (dialog.DoModal() != IDOK)
        return;
    // State and profile are written together, so that the next read brings back the same values.
    // Cancelling leaves both as they were read.
    m_state.m_nUseGrid = dialog.m_nSnap;
    m_state.m_nShowGrid = dialog.m_nShow;
    m_state.m_nGridSize = static_cast<int>(dialog.m_nStep);
    WriteProfileInt(kSettings, CString(u"USEGRID"), m_state.m_nUseGrid);
    WriteProfileInt(kSettings, CString(u"SHOWGRID"), m_state.m_nShowGrid);
    WriteProfileInt(kSettings, CString(u"GRIDSIZE"), m_state.m_nGridSize);
    if (CDocument* doc = m_state.m_pMainPageDoc)
        doc->UpdateAllViews(nullptr);
}

void CVelmoraApp::OnExploreProject()
{
    if (!m_state.IsProjectOpen())
        return;
    const CString root = m_state.m_project.GetRootPath();
    // The root serves both as the folder to show and as the working directory of the call.
    if (!root.IsEmpty())
        ShellExecuteW(WindowOf(m_pMainWnd), CString(u"explore"), root, CString(), root, SW_SHOWNORMAL);
}
