/*
 * Owns the start page and the submenu pages of one menu project and carries them between memory,
 * page files and an optional archive. For a new project SetProject comes before CreateStartPage,
 * which uses the header, language and sub-folder it stores. For an existing one Load reads the
 * start page and takes over only the names of the submenus; OpenSubmenuPage reads each page when
 * it is asked for. The free functions at the end reach the current document through GetInstance,
 * so they look into its archive before the disk.
 */
#include "CMenuDoc.h"

#include "CMenuDocStrings.h"
#include "CProject.h"

#include "foundation/CByteBuffer2.h"
#include "foundation/CFileArchive.h"
#include "foundation/CMessageManager.h"
#include "foundation/CPicture.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CMenuDoc, CObject)

namespace {

// The document constructed last; null once that one is destroyed.
CMenuDoc* g_pMenuDoc = nullptr;

void ShowFileError(const CMenuPage& mainPage, int number, const CString& path)
{
    // Without a message manager on the start page the error passes silently.
    if (mainPage.m_pMessageManager)
        mainPage.m_pMessageManager->ShowErrorArg("FILE", number, zumo::path::ToSlashes(path));
}

// `size` bytes followed by two zero bytes, so that a text in them ends in a null character.
bool FillBuffer(CByteBuffer2& buffer, const void* data, DWORD size)
{
    buffer.Free();
    // The upper limit keeps size + 2 from wrapping: 0xFFFFFFFE + 2 would be 0 in 32 bits. Empty
    // data counts as failure and leaves the buffer freed.
    if (size == 0 || size > 0xFFFFFFFFu - 2)
        return false;
    BYTE* target = buffer.Allocate(size + 2, false);
    if (!target)
        return false;
    std::memcpy(target, data, size);
    target[size] = 0;
    target[size + 1] = 0;
    return true;
}

} // namespace

// The page sub-folder is "RESOURCE" from the start, so a document that loads pages without being set
// up for a project saves them where it found them.
CMenuDoc::CMenuDoc() : m_strPageSubFolder("RESOURCE")
{
    // The manager gets the same limit that AddSubmenu tests.
    m_SubmenuManager.m_nMaximum = m_nMaxSubmenus;
    g_pMenuDoc = this;
}

CMenuDoc::~CMenuDoc()
{
    m_strLanguage.Empty();
    m_strHeaderName.Empty();
    m_strHeaderVersion.Empty();
    m_strProjectFolder.Empty();
    m_strPageSubFolder.Empty();
    m_MainPage.Reset();
    m_SubmenuManager.RemoveAll();
    // A document constructed later may have taken the pointer, which must then stay.
    if (g_pMenuDoc == this)
        g_pMenuDoc = nullptr;
}

CMenuDoc* CMenuDoc::GetInstance()
{
    return g_pMenuDoc;
}

// Language, project folder and archive pointer are kept; only header, sub-folder and pages go.
void CMenuDoc::Clear()
{
    m_strHeaderName.Empty();
    m_strHeaderVersion.Empty();
    m_strPageSubFolder.Empty();
    m_MainPage.Reset();
    m_SubmenuManager.RemoveAll();
}

void CMenuDoc::SetProject(const CString& headerName, const CString& headerVersion, const CString& language,
                          const CString& pageSubFolder)
{
    // Clear empties fields that are set below, so it must come first. The arguments are references
    // and must not be the document's own header or sub-folder strings.
    Clear();
    m_strHeaderName = headerName;
    m_strHeaderVersion = headerVersion;
    m_strLanguage = language;
    m_strPageSubFolder = pageSubFolder;
    SetMenuDocStringLanguage(language);
}

bool CMenuDoc::CreateStartPage(const CString& projectFolder)
{
    m_strProjectFolder = projectFolder;
    return m_MainPage.Create(projectFolder, m_strPageSubFolder, m_strHeaderName, m_strHeaderVersion, m_strLanguage,
                             CString(), true);
}

CMenuPage* CMenuDoc::GetMainPage()
{
    // A start page that is undefined or has no name counts as absent, so callers must expect null.
    return m_MainPage.IsUndefined() || m_MainPage.m_strName.IsEmpty() ? nullptr : &m_MainPage;
}

CMenuPage* CMenuDoc::GetPage(const CString& name)
{
    if (name.CompareNoCase(m_MainPage.m_strName) == 0)
        return GetMainPage();
    return FindSubmenuPage(name);
}

CString CMenuDoc::GetPageFilePath(const CString& name) const
{
    // The name becomes part of a path, so an unsafe one gives an empty path, which AddSubmenu
    // reports as an error. With the sub-folder "RESOURCE", "INFO" gives "RESOURCE\INFO.MENU" below
    // the project folder.
    if (!CProject::IsSafeFileName(name))
        return CString();
    return m_strProjectFolder + "\\" + m_strPageSubFolder + "\\" + name + ".MENU";
}

// The page comes from one of three sources: a template file, a page file already there that the
// user agrees to keep, or a new page that inherits the start page's look. Null means that no page
// was added.
CMenuPage* CMenuDoc::AddSubmenu(const CString& projectFolder, const CString& name, const CString& templateFile)
{
    if (m_SubmenuManager.GetCount() >= m_nMaxSubmenus) {
        if (m_bLimitMessage)
            AfxMessageBox(LoadMenuDocString(IDS_SUBMENU_MAXIMUM));
        return nullptr;
    }
    // GetPageFilePath builds on this folder, so it is set first.
    m_strProjectFolder = projectFolder;
    const CString path = GetPageFilePath(name);
    if (path.IsEmpty()) {
        ShowFileError(m_MainPage, 3, name);
        return nullptr;
    }
    // Asked before GetPage, which gives the name a slot. If recycling fails, only a slot that this
    // call added is removed.
    const bool newSlot = m_SubmenuManager.FindIndex(name) < 0;
    CMenuPage* page = m_SubmenuManager.GetPage(name);
    if (!page)
        return nullptr;

    // A page file that a new page replaces goes to the recycle folder first.
    auto recycleExisting = [&]() {
        // True when no file is in the way or it was moved. Without a project there is no recycle
        // folder, so an existing file blocks the new page.
        if (!FileExists(path) || (m_pProject && m_pProject->MoveToRecycleFolder(path)))
            return true;
        ShowFileError(m_MainPage, 5, path);
        if (newSlot)
            m_SubmenuManager.Remove(name);
        return false;
    };

    if (!templateFile.IsEmpty() && FileExists(templateFile)) {
        if (!recycleExisting())
            return nullptr;
        if (!page->Create(projectFolder, m_strPageSubFolder, m_strHeaderName, m_strHeaderVersion, m_strLanguage, name,
                          false)) {
            m_SubmenuManager.Remove(name);
            return nullptr;
        }
        // The template is copied to the page's own path and loaded from there, so later saving
        // does not touch the template.
        if (!CopyFileOver(templateFile, path))
            ShowFileError(m_MainPage, 5, templateFile);
        page->Load(path, projectFolder, nullptr);
        // Set after loading, so that the requested name wins over anything read from the template.
        page->m_strName = name;
        page->m_bNewPage = false;
        return page;
    }

    bool useExisting = false;
    if (FileExists(path)) {
        CString question;
        question.Format(LoadMenuDocString(IDS_SUBMENU_FILE_EXISTS), name, zumo::path::ToSlashes(path));
        // Yes loads the file as it is; No recycles it, and a new page is created below.
        useExisting = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
        if (useExisting)
            page->Load(path, m_strProjectFolder, nullptr);
        else if (!recycleExisting())
            return nullptr;
    }
    if (!useExisting) {
        if (!page->Create(projectFolder, m_strPageSubFolder, m_strHeaderName, m_strHeaderVersion, m_strLanguage, name,
                          false)) {
            m_SubmenuManager.Remove(name);
            return nullptr;
        }
        page->m_strProjectFolder = m_MainPage.m_strProjectFolder;
        page->m_strLanguage = m_MainPage.m_strLanguage;
        page->m_pMessageManager = m_MainPage.m_pMessageManager;
        page->m_nWidth = m_MainPage.m_nWidth;
        page->m_nHeight = m_MainPage.m_nHeight;
        page->m_bFrameless = m_MainPage.m_bFrameless;
        page->m_crBgColor = m_MainPage.m_crBgColor;
        // The start page's background image is taken only when the created page has none of its
        // own.
        if (!page->m_bBgImage && page->m_strBgImageFile.IsEmpty()) {
            page->m_bBgImage = m_MainPage.m_bBgImage;
            page->m_strBgImageFile = m_MainPage.m_strBgImageFile;
        }
    }
    page->m_strMainPageName = m_MainPage.m_strName;
    return page;
}

CMenuPage* CMenuDoc::FindSubmenuPage(const CString& name)
{
    return m_SubmenuManager.FindPage(name);
}

void CMenuDoc::RemoveSubmenu(const CString& name)
{
    m_SubmenuManager.Remove(name);
}

bool CMenuDoc::Load(const CString& startPagePath, const CString& projectFolder, CFileArchive* archive)
{
    // The pointer is kept for reading submenu pages and archive entries later, so the archive must
    // outlive those calls.
    m_pArchive = archive;
    const bool loaded = m_MainPage.Load(startPagePath, projectFolder, archive);
    m_strProjectFolder = projectFolder;
    // The page's own language comes first, then the document's, then "ENGLISH"; the result is
    // stored in both.
    if (m_MainPage.m_strLanguage.IsEmpty())
        m_MainPage.m_strLanguage = m_strLanguage.IsEmpty() ? CString("ENGLISH") : m_strLanguage;
    m_strLanguage = m_MainPage.m_strLanguage;
    if (loaded)
        m_SubmenuManager.SetNameList(m_MainPage.m_strSubmenuList);
    return loaded;
}

CMenuPage* CMenuDoc::OpenSubmenuPage(const CString& name)
{
    return LoadSubmenuPage(name, GetPageFilePath(name));
}

CMenuPage* CMenuDoc::LoadSubmenuPage(const CString& name, const CString& path)
{
    if (!CProject::IsSafeFileName(name))
        return nullptr;
    CMenuPage* page = FindSubmenuPage(name);
    if (!page)
        page = m_SubmenuManager.GetPage(name);
    if (!page)
        return nullptr;
    // A page that is already defined is not read again, so unsaved changes in it survive a second
    // opening.
    if (page->IsUndefined() && !page->Load(path, m_strProjectFolder, m_pArchive)) {
        // The slot keeps its name (the start page still lists the page), but no empty page takes the
        // place of the missing file.
        ShowFileError(m_MainPage, FileExists(path) ? 1 : 6, path);
        m_SubmenuManager.DropPage(name);
        return nullptr;
    }
    if (!page->IsMainPage())
        page->m_PageType.SetName("SUBPAGE");
    const int index = m_SubmenuManager.FindIndex(name);
    // The slot's name replaces whatever name the page file held, which keeps page and slot in
    // step.
    page->m_strName = m_SubmenuManager.GetSlot(index).m_strName;
    page->m_strProjectFolder = m_MainPage.m_strProjectFolder;
    page->m_strLanguage = m_MainPage.m_strLanguage;
    page->m_pMessageManager = m_MainPage.m_pMessageManager;
    // A submenu page always takes the start page's size, whatever its file says.
    page->m_nWidth = m_MainPage.m_nWidth;
    page->m_nHeight = m_MainPage.m_nHeight;
    return page;
}

bool CMenuDoc::SaveAll()
{
    CString list;
    m_SubmenuManager.GetNameList(list);
    // The start page's file carries the submenu names that Load reads back, so the list is
    // refreshed before saving.
    m_MainPage.m_strSubmenuList = list;
    m_MainPage.SetFileFolder(m_strPageSubFolder);
    bool ok = m_MainPage.Save();
    for (int i = 0; i < CSubmenuManager::SLOTS; ++i) {
        CMenuPage* page = m_SubmenuManager.GetSlot(i).m_pPage.get();
        // Submenus that were never opened have no defined page; their files stay untouched.
        if (!page || page->IsUndefined())
            continue;
        page->SetFileFolder(m_strPageSubFolder);
        // Save stands before ok, so one failure does not stop the remaining pages from being
        // saved.
        ok = page->Save() && ok;
    }
    return ok;
}

const BYTE* CMenuDoc::GetArchiveEntryData(const CString& name, DWORD& size) const
{
    size = 0;
    if (!m_pArchive)
        return nullptr;
    // The full name is tried first, then the bare file name: "RESOURCE\logo.bmp" is also found as
    // "logo.bmp".
    const BYTE* data = m_pArchive->GetEntryData(name, size);
    if (!data) {
        CString fileName;
        GetFileNamePart(name, fileName);
        data = m_pArchive->GetEntryData(fileName, size);
    }
    if (!data)
        size = 0;
    return data;
}

bool CMenuDoc::ReadArchiveEntry(const CString& name, CByteBuffer2& buffer) const
{
    buffer.Free();
    DWORD size = 0;
    const BYTE* data = GetArchiveEntryData(name, size);
    // The copy does not go through FillBuffer, so callers cannot count on two closing zero bytes.
    return data && buffer.AllocateCopy(false, data, size) != nullptr;
}

bool LoadPagePicture(const CString& path, CPicture& picture)
{
    const CMenuDoc* doc = CMenuDoc::GetInstance();
    DWORD size = 0;
    const BYTE* data = doc ? doc->GetArchiveEntryData(path, size) : nullptr;
    // Archive data that cannot be read as a picture leads on to the file on disk.
    if (data && picture.LoadFromMemory(size, data))
        return true;
    return picture.Load(path);
}

bool LoadPageFile(CByteBuffer2& buffer, const CString& path)
{
    const CMenuDoc* doc = CMenuDoc::GetInstance();
    DWORD size = 0;
    const BYTE* data = doc ? doc->GetArchiveEntryData(path, size) : nullptr;
    // Once an archive entry is found it decides the result; the disk is not tried, even if the
    // entry is empty.
    if (data)
        return FillBuffer(buffer, data, size);
    QByteArray bytes;
    if (!zumo::fs::ReadFileBytes(path, bytes)) {
        buffer.Free();
        return false;
    }
    return FillBuffer(buffer, bytes.constData(), static_cast<DWORD>(bytes.size()));
}
