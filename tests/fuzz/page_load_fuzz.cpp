// Fuzz target: reading a page file with its objects, from a file and from an archive's text, and
// saving what was read.
//
// The input is the page file's bytes. A page that loads saves, and the saved page loads again with
// as many objects.
#include "FuzzApplication.h"
#include "FuzzFiles.h"

#include "FakePageWindow.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"

#include "foundation/CFileArchive.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

void SetUpEditor(CObjManager& objects, FakePageWindow& window, const CString& projectFolder)
{
    objects.m_pWnd = &window;
    objects.m_bEditMode = true;
    objects.m_rectBounds = CRect(0, 0, 620, 435);
    objects.m_Grid.m_rectBounds = objects.m_rectBounds;
    objects.m_strProjectFolder = projectFolder;
}

bool LoadWithObjects(CMenuPage& page, FakePageWindow& window, const CString& path, const CString& root,
                     CFileArchive* archive)
{
    if (!page.Load(path, root, archive))
        return false;
    page.SetFileFolder("RESOURCE");
    SetUpEditor(page.m_ObjManager, window, root);
    page.m_ObjManager.LoadObjects(page.m_Profile);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureFuzzApplication();
    static const FuzzFiles files("page_load");

    const std::filesystem::path resource = files.folder / "RESOURCE";
    std::error_code ignored;
    std::filesystem::remove_all(resource, ignored);
    std::filesystem::create_directories(resource);
    const CString root = CString::FromUtf8(files.folder.string());
    const CString path = CString::FromUtf8((resource / "START.MENU").string());
    FuzzFiles::Write((resource / "START.MENU").string(), data, size);

    // The same text read from an archive.
    {
        CFileArchive packing;
        packing.SetBaseFolder(CString::FromUtf8(resource.string()));
        const CString archivePath = CString::FromUtf8((files.folder / "pages.arc").string());
        CFileArchive archive;
        if (packing.AddFile(path) && packing.Save(archivePath) && archive.Load(archivePath, false)) {
            FakePageWindow window;
            CMenuPage packed;
            LoadWithObjects(packed, window, path, root, &archive);
        }
    }

    FakePageWindow window;
    CMenuPage page;
    if (!LoadWithObjects(page, window, path, root, nullptr))
        return 0;
    const int objects = page.m_ObjManager.GetObjectCount();
    if (!page.Save())
        return 0;
    FakePageWindow againWindow;
    CMenuPage again;
    FUZZ_CHECK(LoadWithObjects(again, againWindow, page.GetFilePath(), root, nullptr));
    FUZZ_CHECK(again.m_ObjManager.GetObjectCount() == objects);
    return 0;
}
