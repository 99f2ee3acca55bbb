// The project commands of the application object: repository, new project by its three roads,
// open, load, save, close, the recent files and the main window's title.
#include "velmora/app/CVelmoraApp.h"

#include "velmora/app/CMainFrame.h"
#include "velmora/app/CRepositoryDlg.h"
#include "velmora/app/CVelmoraDoc.h"
#include "velmora/app/CVelmoraSelectDlg.h"
#include "velmora/app/CWaitModlessDlg.h"
#include "velmora/app/ProjectCommandTexts.h"
#include "velmora/app/TemplateImport.h"
#include "velmora/app/VelmoraResource.h"

#include "velmora/deploy/CCDRecDlg.h"
#include "velmora/deploy/CProjectCompiler.h"
#include "velmora/deploy/MenuPlayerInstall.h"
#include "velmora/deploy/UpdateProjectApplications.h"
#include "velmora/dialogs/CProjWizard.h"
#include "velmora/dialogs/CProjectNewDlg.h"
#include "velmora/model/CAccessControl.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/CFileArchive.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/StringTable.h"

namespace {

// This text opens the main window's title and is also handed to the menu document by
// PrepareMenuDocument, so a change reaches both.
constexpr char16_t kAppTitle[] = u"ZUMO-Vandora-V1";
const CString kSettings(u"SETTINGS");
const CString kRepository(u"REPOSITORY");
// The submenu pages that loading a project opens at most.
constexpr int kMaxOpenedSubmenus = 30;

// Returns what BuildPath delivers through a parameter, so that joins can be nested, as in
// Joined(Joined(root, "RESOURCE"), "Info.MENU").
CString Joined(const CString& folder, const CString& name)
{
    CString path;
    BuildPath(folder, name, path);
    return path;
}

// The first button of a new start page and the command that lays the buttons out.
const CRect kFirstButton(10, 10, 130, 40);

} // namespace

void CVelmoraApp::AddProjectCommands()
{
    // The texts go in first, because the handlers added below load them by id.
    RegisterProjectCommandTexts();
    AddCommandHandler(ID_PROJECT_NEW, [this] { OnNewProject(); });
    AddCommandHandler(ID_PROJECT_WIZARD, [this] { CreateProjectWithWizard(); });
    AddCommandHandler(ID_PROJECT_OPEN, [this] { OnOpenProject(); });
    AddCommandHandler(ID_PROJECT_SAVE, [this] { SaveProject(); });
    AddCommandHandler(ID_PROJECT_CLOSE, [this] { OnCloseProject(); });
    AddCommandHandler(ID_PROJECT_REPOSITORY, [this] { OnChangeRepository(); });
    AddCommandHandler(ID_PROJECT_OPEN_REPOSITORY, [this] { OnExploreRepository(); });
    AddCommandHandler(ID_PROJECT_UPDATE_APPS, [this] { OnUpdateProjectApplications(m_state); });
    AddCommandHandler(ID_PROJECT_BURN, [this] {
        CCDRecDlg dialog(m_pMainWnd);
        dialog.m_strFolder = m_state.GetRootFolder();
        dialog.DoModal();
    });
}

BOOL CVelmoraApp::OnOpenRecentFile(UINT id)
{
    // Turns the command id into a list index: ID_FILE_MRU_FILE1 gives 0, the id three above it
    // gives 3. Signed arithmetic lets an id below the first become negative, which OpenRecentFile
    // rejects. The command counts as handled even if nothing was opened.
    OpenRecentFile(static_cast<int>(id) - static_cast<int>(ID_FILE_MRU_FILE1));
    return TRUE;
}

// Makes sure a repository folder is set before a command needs one. The profile value is taken
// first and its folder created if needed; only an empty value brings up the dialog. False means
// that the caller has to stop.
bool CVelmoraApp::CheckRepositoryFolder()
{
    CString folder = GetProfileString(kSettings, kRepository, CString());
    if (folder.IsEmpty()) {
        CRepositoryDlg dialog(m_pMainWnd);
        if (dialog.DoModal() == IDOK)
            folder = dialog.m_strFolder;
        // After a cancelled dialog, a folder already held in the state is still good enough.
        if (folder.IsEmpty())
            return !m_state.m_strRepositoryFolder.IsEmpty();
        TakeRepositoryFolder(folder);
    } else {
        TakeRepositoryFolder(folder);
    }
    return !m_state.m_strRepositoryFolder.IsEmpty();
}

// Keeps state and profile equal. A folder that neither exists nor can be created empties both, so
// the next CheckRepositoryFolder asks the user again.
void CVelmoraApp::TakeRepositoryFolder(const CString& folder)
{
    if (FileExists(folder) || CreateFolderPath(folder))
        m_state.m_strRepositoryFolder = folder;
    else
        m_state.m_strRepositoryFolder.Empty();
    WriteProfileString(kSettings, kRepository, m_state.m_strRepositoryFolder);
}

// StartTemplateBrowser hands this folder to the template program, and ImportTemplateProject later
// reads from it. Both must therefore see the same repository.
CString CVelmoraApp::GetTemplateWorkFolder() const
{
    return Joined(m_state.m_strRepositoryFolder, CString(u"_TambloFiles"));
}

// Returns true when no project is open any more, either because none was or because the user
// agreed and it was saved and closed. On false the project stays open and the caller must stop.
bool CVelmoraApp::CloseProjectAfterAsking()
{
    if (!m_state.IsProjectOpen())
        return true;
    if (m_state.m_messages.AskProject(1) != IDYES)
        return false;
    OnCloseProject();
    return true;
}

void CVelmoraApp::OnNewProject()
{
    if (!CheckRepositoryFolder())
        return;
    CVelmoraSelectDlg select(m_pMainWnd);
    if (select.DoModal() != IDOK)
        return;
    // The question comes after the selection dialog, so cancelling the selection leaves the
    // current project open.
    if (!CloseProjectAfterAsking())
        return;
    if (select.m_bWizard)
        CreateProjectWithWizard();
    else if (select.m_bEmpty)
        CreateEmptyProject();
    else if (select.m_bTemplate)
        StartTemplateBrowser();
}

// Empties the state for the next project without saving anything; a caller that wants to keep
// changes must save first. The documents are closed first, while the project and pages they show
// still exist.
void CVelmoraApp::ClearProjectState()
{
    CloseAllDocuments(FALSE);
    m_state.m_project.Reset();
    m_state.m_menuDoc.Clear();
    m_state.m_pMainPage = nullptr;
    m_state.m_pMainPageDoc = nullptr;
    // The menu document only borrows the archive, so its pointer is cleared before the next line
    // destroys the object.
    m_state.m_menuDoc.m_pArchive = nullptr;
    m_pArchive.reset();
    // The text at index 3 is left out and keeps its content.
    for (int i : {0, 1, 2, 4})
        m_state.m_strEditorTexts[i].Empty();
    m_state.SetModified(false);
}

// Creates the project's files in the repository and gives it its first settings. Callers run
// ClearProjectState before it, and on false they must not go on to create a page.
bool CVelmoraApp::CreateProjectNamed(const CString& name)
{
    CProject& project = m_state.m_project;
    if (!project.Create(m_state.m_strRepositoryFolder, name, m_state.m_strVersionText, m_state.GetUiLanguage()))
        return false;
    // A new project takes its compile settings from the values stored in the profile. They are set
    // before SaveSettings, so that they reach the project file at once.
    project.SetCompileSettings(
        static_cast<int>(GetProfileInt(kSettings, CString(u"COMPILEMETHOD"), 0)),
        GetProfileString(kSettings, CString(u"COMPANYNAME")), GetProfileString(kSettings, CString(u"FILEDESCRIPTION")),
        GetProfileString(kSettings, CString(u"INTERNALNAME")), GetProfileString(kSettings, CString(u"COPYRIGHT")));
    project.SaveSettings();
    m_state.UpdateProjectFolders();
    // A submenu template chosen for the previous project must not carry over into this one.
    m_strSubmenuTemplatePath.Empty();
    return true;
}

// Has to run before the menu document creates or loads a page. The menu document keeps a plain
// pointer to the project, and both live in the same state object.
void CVelmoraApp::PrepareMenuDocument()
{
    CMenuDoc& menu = m_state.m_menuDoc;
    menu.SetProject(CString(kAppTitle), m_state.m_strVersionText, m_state.GetUiLanguage(), CString(u"RESOURCE"));
    menu.m_pProject = &m_state.m_project;
}

CMenuPage* CVelmoraApp::CreateNewStartPage()
{
    PrepareMenuDocument();
    CMenuDoc& menu = m_state.m_menuDoc;
    // The main page is fetched only if the start page could be created. The assignment inside the
    // condition also catches a null page, so success always leaves m_pMainPage set.
    if (!menu.CreateStartPage(m_state.GetRootFolder()) || !(m_state.m_pMainPage = menu.GetMainPage()))
        return nullptr;
    m_state.m_pMainPage->m_pMessageManager = &m_state.m_messages;
    return m_state.m_pMainPage;
}

CDocument* CVelmoraApp::OpenPageDocument(const CString& path)
{
    CDocument* doc = OpenDocumentFile(path, FALSE);
    // A document that already has its page is not bound a second time. When opening failed, the
    // cast of the null pointer yields null and the caller gets null back.
    if (auto* page = dynamic_cast<CVelmoraDoc*>(doc); page && !page->IsPageBound())
        page->BindPage(path);
    return doc;
}

// Last step shared by the wizard and the empty project. It needs m_pMainPage to be set, and the
// page must have read its records, because they are saved here.
void CVelmoraApp::OpenNewStartPage()
{
    CMenuPage* page = m_state.m_pMainPage;
    page->CopyResourcesToProject();
    // The page must be on disk before the next line, which opens the document by its path.
    page->Save();
    CDocument* doc = OpenPageDocument(m_state.m_project.m_strStartPagePath);
    m_state.m_pMainPageDoc = doc;
    InstallProjectRuntime(m_state);
    CleanRecentFileList();
    AddToRecentFileList(m_state.m_project.m_strProjectFile);
    SetMainFrameTitle(doc ? doc->GetPathName() : m_state.m_project.m_strStartPagePath);
}

void CVelmoraApp::CreateProjectWithWizard()
{
    if (!CheckRepositoryFolder() || !FileExists(m_state.m_strRepositoryFolder))
        return;
    CProjWizard wizard(m_pMainWnd);
    wizard.m_strRepositoryFolder = m_state.m_strRepositoryFolder;
    // A finished wizard ends with ID_WIZFINISH, not IDOK; any other result counts as cancelled.
    if (wizard.DoModal() != ID_WIZFINISH)
        return;
    ClearProjectState();
    if (!CreateProjectNamed(wizard.GetProjectName()))
        return;
    CMenuPage* page = CreateNewStartPage();
    if (!page)
        return;
    // One record is reused for three groups and emptied in between, because keys such as ENABLE
    // and BGCOLOR mean different things to the desktop, the window and the splash screen.
    CString record;
    WriteWizardWindowKeys(record, wizard);
    page->ReadWindowRecord(record);
    record.Empty();
    WriteWizardDesktopKeys(record, wizard);
    page->ReadDesktopRecord(record);
    record.Empty();
    WriteWizardSplashKeys(record, wizard);
    page->ReadSplashRecord(record);
    OpenNewStartPage();

    CString access;
    WriteWizardAccessKeys(access, wizard);
    // Each file that was named is copied into the project, and the record then takes the path as
    // the copy call left it. If the copy fails, the entry keeps the path chosen in the wizard.
    for (const char* key : {"LICENSEFILE", "NOTEFILE"}) {
        CString path = GetRecordString(access, CString(key), CString());
        if (!path.IsEmpty() && CopyResourceToProject(m_state, path))
            SetRecordString(access, CString(key), path);
    }
    CString digest;
    if (GetRecordBool(access, CString(u"PASSWORD_EN"), false))
        CAccessControl::MakePasswordDigest(GetRecordString(access, CString(u"PASSWORD"), CString()), digest);
    // PASSWORD is replaced in both cases: by the digest if the password is switched on, otherwise
    // by an empty string. The text typed in the wizard therefore does not reach ReadRecord.
    SetRecordString(access, CString(u"PASSWORD"), digest);
    page->m_ObjManager.m_AccessControl.ReadRecord(access);

    int width = 0;
    int height = 0;
    wizard.GetWindowSize(width, height);
    m_buttonCreator.Init(width, height, kFirstButton, wizard.m_pageButtonCnt.m_nButtons);
    // The command is posted, not sent, so the buttons are laid out from the message loop after
    // this command has returned and the page window exists.
    if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_COMMAND, ID_AUTO_CREATE_BUTTONS);
}

void CVelmoraApp::CreateEmptyProject()
{
    if (!CheckRepositoryFolder())
        return;
    CProjectNewDlg dialog(m_pMainWnd);
    dialog.m_strRepository = m_state.m_strRepositoryFolder;
    if (dialog.DoModal() != IDOK)
        return;
    ClearProjectState();
    if (!CreateProjectNamed(dialog.m_strName))
        return;
    CMenuPage* page = CreateNewStartPage();
    if (!page)
        return;

    // These are the starting values that the wizard would otherwise ask for: a framed light grey
    // window of 650 x 450 titled "Menu", without image or sound, and with desktop and splash
    // screen switched off.
    CString window;
    AddRecordInt(window, CString(u"WIDTH"), 650);
    AddRecordInt(window, CString(u"HEIGHT"), 450);
    AddRecordString(window, CString(u"TITLE"), CString(u"Menu"));
    AddRecordBool(window, CString(u"BGIMAGE"), false);
    AddRecordString(window, CString(u"BGIMAGEFILE"), CString());
    AddRecordBool(window, CString(u"BFRAMELESS"), false);
    AddRecordColor(window, CString(u"BGCOLOR"), RGB(240, 240, 240));
    AddRecordString(window, CString(u"ICONFILE"), CString());
    AddRecordBool(window, CString(u"BBGSOUND"), false);
    AddRecordString(window, CString(u"BGSOUNDFILE"), CString());
    AddRecordBool(window, CString(u"BGSOUNDREPEAT"), false);
    page->ReadWindowRecord(window);
    CString desktop;
    AddRecordBool(desktop, CString(u"ENABLE"), false);
    AddRecordColor(desktop, CString(u"BGCOLOR"), RGB(128, 128, 128));
    page->ReadDesktopRecord(desktop);
    CString splash;
    AddRecordBool(splash, CString(u"ENABLE"), false);
    AddRecordString(splash, CString(u"BGIMAGEFILE"), CString());
    AddRecordBool(splash, CString(u"AUTOCLOSE"), false);
    AddRecordInt(splash, CString(u"DURATION"), 5);
    page->ReadSplashRecord(splash);
    OpenNewStartPage();

    // Width and height repeat WIDTH and HEIGHT of the window record above; change them together,
    // or the buttons are laid out for another window size.
    m_buttonCreator.Init(650, 450, kFirstButton, -1);
    if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_COMMAND, ID_AUTO_CREATE_BUTTONS);
}

// Starts the separate template program and ends without a project. The project is made later by
// ImportTemplateProject, from the files in the work folder.
void CVelmoraApp::StartTemplateBrowser()
{
    if (!CheckRepositoryFolder())
        return;
    // The folder is created before anything is cleared, so a failure here leaves the program's
    // state as it was.
    const CString work = GetTemplateWorkFolder();
    if (!FileExists(work) && !CreateFolderPath(work)) {
        AfxMessageBox(CString(u"Cannot create folder:\n") + work, MB_OK);
        return;
    }
    ClearProjectState();
    const CString folder = m_state.m_strProgramFolder;
    // Both paths are quoted because they may hold blanks. With the program in "C:\App" and the
    // repository "D:\My Menus" this gives /VELMORA="C:\App\Velmora.exe"  /RESOURCEFOLDER="D:\My
    // Menus\_TambloFiles".
    const CString parameters =
        CString(u"/VELMORA=\"") + Joined(folder, CString(u"Velmora.exe")) + "\"  /RESOURCEFOLDER=\"" + work + "\"";
    ShellExecuteW(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, CString(u"open"),
                  Joined(folder, CString(u"Tamblo.exe")), parameters, folder, SW_SHOWNORMAL);
}

// Creates a project under a chosen name, fills its resource folder from the template files while
// it is closed, and then opens it like any other project.
void CVelmoraApp::ImportTemplateProject()
{
    // The profile is read directly here, and the user is not asked for a repository as in
    // CheckRepositoryFolder.
    if (m_state.m_strRepositoryFolder.IsEmpty())
        m_state.m_strRepositoryFolder = GetProfileString(kSettings, kRepository, CString());
    CProjectNewDlg dialog(m_pMainWnd);
    dialog.m_strRepository = m_state.m_strRepositoryFolder;
    if (dialog.DoModal() != IDOK)
        return;
    ClearProjectState();
    const CString work = GetTemplateWorkFolder();
    if (!FileExists(work)) {
        AfxMessageBox(CString(u"The folder does not exist anymore:\n") + work, MB_OK);
        return;
    }
    CWaitModlessDlg wait(m_state.GetUiLanguage(), m_pMainWnd);
    // The copy texts must be set before Show, because the window takes over its texts when it is
    // created.
    wait.SetCopyTexts();
    wait.Show();

    if (!CreateProjectNamed(dialog.m_strName)) {
        wait.DestroyWindow();
        return;
    }
    InstallProjectRuntime(m_state);
    // Both paths are copied before Reset gives up the project they are read from. With the project
    // reset, OpenProjectFile does not ask about closing it.
    const CString projectFile = m_state.m_project.m_strProjectFile;
    const CString resourceFolder = Joined(m_state.m_project.m_strProjectFolder, m_state.m_project.m_strResourceFolder);
    m_state.m_project.Reset();

    const TemplateImportResult result = ImportTemplateFiles(work, resourceFolder, TemplateLibraryFolder());
    // Opening comes after the import, so that LoadProject reads the imported pages and not the
    // folder as it was before.
    OpenProjectFile(projectFile);
    SaveProject();
    // The wait window goes before the report appears, so that it does not stand beside a message
    // box that waits for an answer.
    wait.DestroyWindow();
    if (const CString report = TemplateImportReport(result, m_state.SelectsGerman()); !report.IsEmpty())
        AfxMessageBox(report, MB_OK | MB_ICONWARNING);
}

void CVelmoraApp::OnOpenProject()
{
    // The open project is closed before the file dialog appears, so cancelling the file dialog
    // leaves no project open.
    if (!CloseProjectAfterAsking())
        return;
    // The filter becomes "Vandora Project Files (*.MENUP)|*.MENUP||": description, pattern and the
    // double bar that ends the list.
    const CString filter =
        CString::Formatted("Vandora Project Files (*.%s)|*.%s||", CString(u"MENUP"), CString(u"MENUP"));
    const CString extension(u"MENUP");
    // The dialog structure keeps only a pointer to this text, so the variable has to live until
    // DoModal returns.
    const CString start = m_state.m_strRepositoryFolder;
    CFileDialog dialog(TRUE, extension.GetString(), nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT, filter.GetString(), m_pMainWnd);
    dialog.m_ofn.lpstrInitialDir = start.GetString();
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (FileExists(path))
        OpenProjectFile(path);
}

void CVelmoraApp::OpenProjectFile(const CString& path)
{
    if (!CloseProjectAfterAsking())
        return;
    LoadProject(path);
}

// Replaces the current state by the project in the given file. The order is fixed: project
// settings, then the archive question for a compiled project, the menu document, the start page's
// window and last the submenu pages. A missing file changes nothing; a later failure leaves the
// state already cleared.
void CVelmoraApp::LoadProject(const CString& path)
{
    if (!FileExists(path))
        return;
    // Modified documents are saved first, because ClearProjectState closes the documents without
    // asking.
    SaveAllModified();
    ClearProjectState();

    CProject& project = m_state.m_project;
    if (!project.Open(path, true))
        return;
    m_state.UpdateProjectFolders();
    const CString root = m_state.GetRootFolder();

    // Yes unpacks the archive and makes the project editable again; No keeps it compiled and reads
    // the pages from the archive.
    if (project.m_nCompiled != 0) {
        if (AfxMessageBox(LoadString(IDS_RESTORE_EDIT_MODE), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            CProjectCompiler compiler;
            if (compiler.RestoreFromArchive(root, CString(u"RESOURCE"), project.GetBackupPath()))
                InstallMenuPlayerFromDataFolder(m_state, root);
            else
                AfxMessageBox(LoadString(IDS_RESTORE_FAILED), MB_OK | MB_ICONERROR);
            project.m_nCompiled = 0;
            project.SaveSettings();
        } else {
            // The pages live inside MENU.DAT: they are read from it and shown read-only.
            m_pArchive = std::make_unique<CFileArchive>();
            // An archive that cannot be loaded is dropped, and menu.Load below then receives a
            // null pointer for it.
            if (!m_pArchive->Load(Joined(Joined(root, CString(u"RESOURCE")), CString(CProjectCompiler::kArchiveName)),
                                  false))
                m_pArchive.reset();
        }
    }

    CMenuDoc& menu = m_state.m_menuDoc;
    PrepareMenuDocument();
    // The menu document receives a plain pointer. m_pArchive stays the owner and must live until
    // the menu document's pointer is cleared, as ClearProjectState and OnCloseProject do.
    if (!menu.Load(project.m_strStartPagePath, root, m_pArchive.get()))
        return;
    m_state.m_pMainPage = menu.GetMainPage();
    if (!m_state.m_pMainPage)
        return;
    m_state.m_pMainPage->m_pMessageManager = &m_state.m_messages;

    CDocument* doc = OpenPageDocument(project.m_strStartPagePath);
    m_state.m_pMainPageDoc = doc;
    CleanRecentFileList();
    AddToRecentFileList(path);
    SetMainFrameTitle(doc ? doc->GetPathName() : project.m_strStartPagePath);

    // The path is emptied first, so a project without a submenu template does not inherit the one
    // of the previous project.
    m_strSubmenuTemplatePath.Empty();
    if (!project.m_strSubmenuTemplate.IsEmpty())
        m_strSubmenuTemplatePath = Joined(root, project.m_strSubmenuTemplate);

    CString list;
    if (menu.m_SubmenuManager.GetNameList(list) <= 0)
        return;
    if (AfxMessageBox(LoadString(IDS_OPEN_SUBMENUS), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    int opened = 0;
    bool more = false;
    // Takes one name off the front per round: "Info|Help" gives "Info" and leaves "Help", then
    // "Help" is found without a bar and leaves an empty list. An empty entry, as in "Info||Help",
    // is skipped and not counted.
    while (!list.IsEmpty()) {
        const int bar = list.Find(u'|');
        const CString name = bar < 0 ? list : list.Left(bar);
        list = bar < 0 ? CString() : list.Mid(bar + 1);
        if (name.IsEmpty())
            continue;
        // The limit is tested before opening, so the message appears only if a 31st name exists;
        // exactly 30 pages open without it.
        if (opened == kMaxOpenedSubmenus) {
            more = true;
            break;
        }
        OpenSubmenuPage(name);
        ++opened;
    }
    if (more)
        AfxMessageBox(LoadString(IDS_FIRST_30_SUBMENUS), MB_OK | MB_ICONINFORMATION);
    // The submenu pages opened above lie in front and have changed the title, so the start page is
    // activated and named again.
    if (doc) {
        POSITION position = doc->GetFirstViewPosition();
        if (CView* view = doc->GetNextView(position))
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->ActivateFrame();
        SetMainFrameTitle(doc->GetPathName());
    }
}

// Loads one submenu page into the menu document and opens its window. The page may come from its
// own file or from the archive of a compiled project; if neither has it, the user gets a message.
void CVelmoraApp::OpenSubmenuPage(const CString& name)
{
    if (name.IsEmpty())
        return;
    const CString file = Joined(Joined(m_state.GetRootFolder(), CString(u"RESOURCE")), name + ".MENU");
    // The archive is searched with a lower-case name, "Info" becoming "info.menu". MakeLower
    // changes the string itself, which is why this is a separate copy and the message keeps the
    // name as written.
    CString entry = name + ".MENU";
    const bool inArchive = m_pArchive && m_pArchive->FindEntry(entry.MakeLower()) >= 0;
    // The name becomes part of a path, so an unsuitable one is refused even if such a file exists.
    if (!CProject::IsSafeFileName(name) || (!FileExists(file) && !inArchive)) {
        AfxMessageBox(CString::Formatted(LoadString(IDS_SUBMENU_NOT_OPENED), name), MB_OK | MB_ICONERROR);
        return;
    }
    // The page is loaded before its window is opened, because OpenPageDocument binds the new
    // document to it.
    if (!m_state.m_menuDoc.LoadSubmenuPage(name, file))
        return;
    if (CDocument* doc = OpenPageDocument(file)) {
        SetMainFrameTitle(doc->GetPathName());
        doc->UpdateAllViews(nullptr);
    }
}

CMenuPage* CVelmoraApp::GetPage(const CString& name)
{
    return m_state.m_menuDoc.GetPage(name);
}

void CVelmoraApp::SaveProject()
{
    if (!m_state.IsProjectOpen())
        return;
    m_state.m_project.SaveSettings();
    // In a compiled project only the settings are written; its pages come from the archive and are
    // not saved. The modified flag is cleared in both cases.
    if (m_state.m_project.m_nCompiled == 0)
        m_state.m_menuDoc.SaveAll();
    m_state.SetModified(false);
}

// Saves without asking; the question belongs to the callers. Saving has to come first, since it
// does nothing once the project is reset. The menu document's pages are not cleared here but by
// the next ClearProjectState.
void CVelmoraApp::OnCloseProject()
{
    SaveProject();
    m_state.m_project.Reset();
    m_state.m_pMainPageDoc = nullptr;
    CloseAllDocuments(FALSE);
    m_state.m_pMainPage = nullptr;
    m_state.m_menuDoc.m_pArchive = nullptr;
    m_pArchive.reset();
    m_state.UpdateProjectFolders();
}

void CVelmoraApp::OnChangeRepository()
{
    // The repository can only be changed while no project is open.
    if (m_state.IsProjectOpen())
        return;
    CRepositoryDlg dialog(m_pMainWnd);
    if (dialog.DoModal() == IDOK && !dialog.m_strFolder.IsEmpty())
        TakeRepositoryFolder(dialog.m_strFolder);
}

void CVelmoraApp::OnExploreRepository()
{
    // The folder is read from the profile, not from the state, so the command also works before
    // CheckRepositoryFolder has filled the state.
    const CString folder = GetProfileString(kSettings, kRepository, CString());
    if (!folder.IsEmpty())
        ShellExecuteW(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, CString(u"explore"), folder, CString(), folder,
                      SW_SHOWNORMAL);
}

void CVelmoraApp::OpenRecentFile(int index)
{
    CRecentFileList* list = GetRecentFileList();
    if (!list || index < 0 || index >= list->GetCount())
        return;
    // The path is copied out of the list, because LoadProject cleans and extends that same list
    // while it still uses the path. An entry whose file is gone leads to a message with its path.
    const CString path = (*list)[index];
    if (path.IsEmpty())
        return;
    if (FileExists(path))
        OpenProjectFile(path);
    else
        m_state.m_messages.ShowErrorArg(CString(u"FILE"), 6, path);
}

// Joins program, project and text, for example "ZUMO-Vandora-V1  -  Shop  -
// D:\Menus\Shop\RESOURCE\Start.MENU", and adds the read-only mark for a compiled project. Without
// a main window it does nothing.
void CVelmoraApp::SetMainFrameTitle(const CString& text)
{
    if (!m_pMainWnd)
        return;
    CString title = CString(kAppTitle) + "  -  " + m_state.m_project.m_strName + "  -  " + text;
    // The mark brings its own leading blanks for the title, and the status bar gets a trimmed
    // copy. For an editable project the text is empty, which also clears a mark left in the pane
    // by the project before.
    const CString readOnly = m_state.IsProjectReadOnly() ? LoadString(IDS_READ_ONLY_PROJECT) : CString();
    m_pMainWnd->SetWindowText(title + readOnly);
    // Activating a page window retitles the frame; the status bar keeps the mark.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->GetStatusBar().SetPaneText(1, CString(readOnly).Trim());
}
