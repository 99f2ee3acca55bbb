#include "CPlayerProject.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/Resource.h"

namespace {

constexpr const char* kPageFolder = "RESOURCE";
constexpr const char* kStartPageFile = "START.MENU";
constexpr const char* kArchiveFile = "MENU.DAT";
constexpr const char* kResourceType = "PROJECTFILE";
constexpr const char* kResourceName = "FILE_1";

// A loaded start page that the menu can run: named, and its file confirmed by its checksum (a page
// read from the archive counts as confirmed).
bool IsUsableStartPage(CMenuPage* page)
{
    return page && !page->m_strName.IsEmpty() && page->m_bChecksumOk;
}

} // namespace

CPlayerProject::CPlayerProject()
{
    m_Doc.SetProject(CString(), CString(), CString(), CString(kPageFolder));
}

bool CPlayerProject::Fail(Error error)
{
    m_error = error;
    m_source = Source::None;
    m_Doc.m_pArchive = nullptr;
    return false;
}

bool CPlayerProject::Open(const CString& programPath, const std::vector<CString>& arguments)
{
    DropPictureAhead();
    m_error = Error::None;
    CString programFolder;
    GetFolderPart(programPath, programFolder);

    for (const CString& argument : arguments) {
        if (argument.IsEmpty() || !FileExists(argument))
            continue;
        CString pageFolder, projectFolder;
        GetFolderPart(argument, pageFolder);
        projectFolder = pageFolder;
        GetFolderPart(pageFolder, projectFolder);
        return OpenStartPage(argument, projectFolder, Source::StartPageFile);
    }

    EmbeddedMenu embedded = m_readAhead.valid() ? m_readAhead.get() : ReadEmbeddedMenu(programPath);
    if (embedded.state == EmbeddedMenu::State::Damaged)
        return Fail(Error::Damaged);
    if (embedded.state == EmbeddedMenu::State::Loaded) {
        m_pEmbedded = std::move(embedded.archive);
        m_Doc.m_pArchive = m_pEmbedded.get();
        return OpenStartPage(programFolder + "\\" + kPageFolder + "\\" + kStartPageFile, programFolder,
                             Source::EmbeddedResource);
    }

    const CString pageFolder = programFolder + "\\" + kPageFolder;
    const CString archivePath = pageFolder + "\\" + kArchiveFile;
    if (FileExists(archivePath)) {
        m_source = Source::ArchiveFile;
        if (!m_Archive.Load(archivePath, false))
            return Fail(Error::Damaged);
        m_Doc.m_pArchive = &m_Archive;
        return OpenStartPage(pageFolder + "\\" + kStartPageFile, programFolder, Source::ArchiveFile);
    }

    const CString startPagePath = pageFolder + "\\" + kStartPageFile;
    if (FileExists(startPagePath))
        return OpenStartPage(startPagePath, programFolder, Source::PageFiles);
    return Fail(Error::NotFound);
}

CPlayerProject::EmbeddedMenu CPlayerProject::ReadEmbeddedMenu(const CString& programPath)
{
    EmbeddedMenu menu;
    zumo::ResourceTable resources;
    zumo::FilePlace place;
    const ResourceId type{CString(kResourceType)};
    const ResourceId name{CString(kResourceName)};
    if (!zumo::ReadProgramResourcesLeaving(programPath, type, name, resources, place)) {
        if (FileExists(programPath))
            menu.state = EmbeddedMenu::State::Damaged;
        return menu;
    }
    if (resources.FindAnyLanguage(type, name)) {
        // The archive stays in the program file, checked with the resource table; only the entries
        // the menu reads are read from it.
        auto archive = std::make_unique<CFileArchive>();
        if (archive->LoadFromFilePart(programPath, place.offset, place.size, programPath)) {
            menu.state = EmbeddedMenu::State::Loaded;
            menu.archive = std::move(archive);
        } else {
            menu.state = EmbeddedMenu::State::Damaged;
        }
    }
    return menu;
}

bool CPlayerProject::OpenArchiveBytes(const BYTE* data, DWORD size, const CString& programPath,
                                      const CString& projectFolder)
{
    DropPictureAhead();
    m_error = Error::None;
    if (!m_Archive.LoadFromMemory(data, size, programPath))
        return Fail(Error::Damaged);
    m_Doc.m_pArchive = &m_Archive;
    return OpenStartPage(projectFolder + "\\" + kPageFolder + "\\" + kStartPageFile, projectFolder,
                         Source::EmbeddedResource);
}

bool CPlayerProject::OpenStartPage(const CString& startPagePath, const CString& projectFolder, Source source)
{
    m_strProjectFolder = projectFolder;
    if (source != Source::ArchiveFile && source != Source::EmbeddedResource)
        m_Doc.m_pArchive = nullptr;
    // An archive without a start page entry is no menu.
    if (m_Doc.m_pArchive && m_Doc.m_pArchive->FindEntry(CString(kStartPageFile)) < 0)
        return Fail(Error::Damaged);
    if (!m_Doc.Load(startPagePath, projectFolder, m_Doc.m_pArchive) || !IsUsableStartPage(m_Doc.GetMainPage()))
        return Fail(Error::Damaged);
    m_source = source;
    return true;
}

CMenuPage* CPlayerProject::GetPage(const CString& name)
{
    CString page;
    GetFileNamePart(name, page);
    if (HasFileExtension(page, CString("MENU")))
        page = page.Left(page.GetLength() - 5);
    CMenuPage* start = GetStartPage();
    if (!start || page.IsEmpty())
        return nullptr;
    if (page.CompareNoCase(start->m_strName) == 0)
        return start;
    // Only the pages the start page lists belong to the menu.
    if (m_Doc.m_SubmenuManager.FindIndex(page) < 0)
        return nullptr;
    return m_Doc.OpenSubmenuPage(page);
}

void CPlayerProject::DecodeAhead(const CString& path)
{
    DropPictureAhead();
    DWORD size = 0;
    const BYTE* data = m_Doc.GetArchiveEntryData(path, size);
    if (!data)
        return;
    m_strPictureAhead = path;
    m_pictureAhead = std::async(std::launch::async, &CPicture::DecodeDetached, size, data);
}

void CPlayerProject::DropPictureAhead()
{
    if (m_pictureAhead.valid())
        m_pictureAhead.wait();
    m_pictureAhead = std::future<CDecodedPicture>();
    m_strPictureAhead.Empty();
}

bool CPlayerProject::LoadPicture(const CString& path, CPicture& picture)
{
    if (m_pictureAhead.valid() && path == m_strPictureAhead) {
        const CDecodedPicture decoded = m_pictureAhead.get();
        // A picture that did not decode is loaded again for its error.
        if (picture.LoadDecoded(decoded))
            return true;
    }
    return LoadPagePicture(path, picture);
}
