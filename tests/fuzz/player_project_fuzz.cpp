// Fuzz target: the menu player's project loading, from a program's embedded menu and from a start
// page file, with every listed page, its objects and its background picture.
//
// The input is read three times: as the bytes of a MENU.DAT given to the project, as the menu embedded
// in a program file, and as the start page file of a menu folder. Whatever loads must hand out pages whose objects can
// be read and drawn.
#include "FuzzApplication.h"
#include "FuzzFiles.h"

#include "player/CPlayerProject.h"

#include "velmora/model/CWndPageWindow.h"

#include "foundation/CPicture.h"
#include "platform/core/ResourceTable.h"
#include "platform/ui/CImageDC.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

// Reads and draws every page the start page lists (at most a few, so that one input stays quick).
void ShowPages(CPlayerProject& project)
{
    CMenuPage* start = project.GetStartPage();
    FUZZ_CHECK(start != nullptr);
    CString names = start->m_strSubmenuList;
    std::vector<CMenuPage*> pages{start};
    for (int i = 0; i < 4 && !names.IsEmpty(); ++i) {
        const int bar = names.Find(L'|');
        const CString name = bar < 0 ? names : names.Left(bar);
        names = bar < 0 ? CString() : names.Mid(bar + 1);
        if (CMenuPage* page = project.GetPage(name))
            pages.push_back(page);
    }
    static CWndPageWindow runMode;
    QImage canvas(64, 64, QImage::Format_RGB32);
    for (CMenuPage* page : pages) {
        CObjManager& objects = page->m_ObjManager;
        if (!objects.m_bObjectsLoaded) {
            objects.m_pWnd = &runMode;
            objects.m_rectBounds = CRect(0, 0, 64, 64);
            objects.LoadObjects(page->m_Profile);
        }
        CPicture picture;
        if (page->m_bBgImage)
            LoadPagePicture(page->m_strBgImageFile, picture);
        CImageDC dc(canvas);
        objects.Draw(&dc);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureFuzzApplication();
    static const FuzzFiles files("player_project");
    const CString root = CString::FromUtf8(files.folder.string());

    {
        CPlayerProject project;
        if (project.OpenArchiveBytes(data, static_cast<DWORD>(size), root + "\\MENU.EXE", root))
            ShowPages(project);
        else
            FUZZ_CHECK(project.GetError() == CPlayerProject::Error::Damaged);
    }

    {
        // The same bytes embedded in a program file, read from their place in it.
        zumo::ResourceTable table;
        table.Set("PROJECTFILE", "FILE_1", 0, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        const QByteArray image("\x7f"
                               "ELF program image");
        const QByteArray program = image + table.Serialize(quint64(image.size()));
        const std::filesystem::path programPath = files.folder / "MENU.EXE";
        FuzzFiles::Write(programPath.string(), reinterpret_cast<const std::uint8_t*>(program.constData()),
                         std::size_t(program.size()));
        CPlayerProject project;
        if (project.Open(root + "\\MENU.EXE", {}))
            ShowPages(project);
        else
            FUZZ_CHECK(project.GetError() == CPlayerProject::Error::Damaged);
        std::filesystem::remove(programPath);
    }

    const std::filesystem::path resource = files.folder / "RESOURCE";
    std::filesystem::create_directories(resource);
    FuzzFiles::Write((resource / "START.MENU").string(), data, size);
    CPlayerProject project;
    if (project.Open(root + "\\MENU.EXE", {}))
        ShowPages(project);
    return 0;
}
