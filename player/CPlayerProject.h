// CPlayerProject: the menu the player runs, found beside the program and read into a menu document.
//
// The project is looked for in this order, the first form present wins:
//   1. a start page file named on the command line (the authoring program's test run): its folder
//      is the page folder, the folder above it the project folder;
//   2. the resource "PROJECTFILE"/"FILE_1" of the program file, whose bytes are a complete MENU.DAT;
//   3. RESOURCE\MENU.DAT beside the program;
//   4. the page files of RESOURCE beside the program (START.MENU).
// In the archive forms pages, pictures and texts are read straight out of the archive: MENU.DAT held
// in memory, the embedded one read from the program file entry by entry.
// A form that is present but damaged is an error: the player does not go on to the next form.
#pragma once

#include "velmora/model/CMenuDoc.h"

#include "foundation/CFileArchive.h"
#include "foundation/CPicture.h"
#include "platform/core/CString.h"

#include <future>
#include <memory>
#include <vector>

class CPlayerProject {
public:
    enum class Source { None, StartPageFile, EmbeddedResource, ArchiveFile, PageFiles };
    enum class Error { None, NotFound, Damaged };

    // The menu embedded in a program file, read from its resource and unpacked.
    struct EmbeddedMenu {
        enum class State { Absent, Loaded, Damaged };
        State state = State::Absent;
        std::unique_ptr<CFileArchive> archive; // when loaded
    };
    // Reads the embedded menu of the program file. It touches nothing but the file and the archive it
    // returns, so it may run on a worker thread while the window system starts (ReadAheadEmbeddedMenu).
    // A program file whose resource table cannot be read counts as damaged.
    static EmbeddedMenu ReadEmbeddedMenu(const CString& programPath);
    // Open takes the menu that this read of the program file gives, in place of reading it itself.
    void ReadAheadEmbeddedMenu(std::future<EmbeddedMenu> readAhead) { m_readAhead = std::move(readAhead); }

    CPlayerProject();
    CPlayerProject(const CPlayerProject&) = delete;
    CPlayerProject& operator=(const CPlayerProject&) = delete;

    // Finds and loads the project of the program file with its command-line arguments; false with
    // GetError telling why. The start page's objects are not read yet (LoadPageObjects).
    bool Open(const CString& programPath, const std::vector<CString>& arguments);
    // Opens an archive's bytes as the project of the folder (the embedded form).
    bool OpenArchiveBytes(const BYTE* data, DWORD size, const CString& programPath, const CString& projectFolder);

    // The page by name ("START", a submenu name; with or without ".MENU"), loaded on first use with
    // its objects; none when the page is not part of the menu or its file is missing or damaged.
    CMenuPage* GetPage(const CString& name);
    CMenuPage* GetStartPage() { return m_Doc.GetMainPage(); }

    // Starts decoding the picture of the menu's archive entry `path` on a worker thread, for the next
    // LoadPicture of the same path; nothing when the archive does not hold it.
    void DecodeAhead(const CString& path);
    // LoadPagePicture (CMenuDoc.h), with the picture DecodeAhead decoded when it was for this path.
    bool LoadPicture(const CString& path, CPicture& picture);

    Source GetSource() const { return m_source; }
    Error GetError() const { return m_error; }
    // The folder "%CURRENTDIR%" stands for: the project's root folder.
    const CString& GetProjectFolder() const { return m_strProjectFolder; }
    CMenuDoc& GetDoc() { return m_Doc; }
    CFileArchive* GetArchive() { return m_Doc.m_pArchive; }

private:
    bool OpenStartPage(const CString& startPagePath, const CString& projectFolder, Source source);
    bool Fail(Error error);
    // Waits for a picture DecodeAhead still decodes out of the archive that is about to change.
    void DropPictureAhead();

    CMenuDoc m_Doc;
    CFileArchive m_Archive;                    // MENU.DAT, or the bytes given to OpenArchiveBytes
    std::unique_ptr<CFileArchive> m_pEmbedded; // the program file's embedded menu
    std::future<EmbeddedMenu> m_readAhead;
    CString m_strPictureAhead;
    std::future<CDecodedPicture> m_pictureAhead; // reads archive bytes: ends before the archive
    CString m_strProjectFolder;
    Source m_source = Source::None;
    Error m_error = Error::None;
};
