// CGaskelApp: the RTF viewer Gaskel. A produced menu starts it with the viewers' command line
// (companions/shared/ViewerCommandLine.h) to show one RTF or plain-text document read-only.
//
// Start-up: the command line gives the title, menu bar, window, icon and close-all values; the window
// rectangle is computed on the screen less 29 pixels. A document path holding ".cdma?" after its
// first character (a link into an archive) opens no file: an empty document shows the about text.
// Otherwise the framework opens the document; when that fails the program ends. With /p the document
// is printed directly (Print Direct), without showing the window, and the program ends.
// With CLOSEALL=1 the viewer broadcasts "GASKEL_CLOSE" once its window is shown, so that earlier
// instances end. The window title is the TITLE= value, else the document's file name.
// Seam of the end-to-end tests: with ZUMO_GASKEL_SNAPSHOT naming a PNG file, the window as first
// shown is written into it (platform/ui/WindowSnapshot.h).
#pragma once

#include "companions/shared/ViewerCommandLine.h"

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CWinApp.h"

class CGaskelApp : public CWinApp {
public:
    // Writes the snapshot of the end-to-end tests' seam.
    static constexpr UINT ID_WRITE_SNAPSHOT = 311;

    CGaskelApp();

    BOOL InitInstance() override;

    const CString& Title() const { return m_strTitle; }
    bool MenuBar() const { return m_bMenuBar; }
    const CString& WindowText() const { return m_strWindow; }
    const CRect& WindowRect() const { return m_rectWindow; }
    int Icon() const { return m_nIcon; }
    bool CloseAll() const { return m_bCloseAll; }
    const CString& DocumentPath() const { return m_strDocumentPath; }
    const CString& Language() const { return m_strLanguage; }
    const viewer::CMyCommandLineInfo& CommandLine() const { return m_cmdInfo; }

    const CString& PendingPath() const { return m_strPendingPath; }
    void SetPendingPath(const CString& path) { m_strPendingPath = path; }
    // Command 310: opens the pending path, replacing the document, and clears it.
    void OnOpenDroppedFile();

private:
    // Steps 4 on of the start-up, apart from the framework's: the parsed command line taken over.
    void TakeCommandLine();
    // The framework's shell command, or an empty document for a link into an archive.
    BOOL OpenStartDocument();
    void OnAppAbout();
    void WriteSnapshot();

    CString m_strTitle;
    bool m_bMenuBar = true;
    CString m_strWindow;
    CRect m_rectWindow;
    int m_nIcon = 0;
    CString m_strPendingPath;
    bool m_bCloseAll = false;
    CString m_strDocumentPath;
    viewer::CMyCommandLineInfo m_cmdInfo{viewer::ViewerKind::Gaskel};
    CString m_strLanguage;
};

CGaskelApp* GetGaskelApp();
