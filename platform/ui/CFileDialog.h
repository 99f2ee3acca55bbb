// CFileDialog: the file open and save dialog of the class library.
//
// Construct with the mode (TRUE opens, FALSE saves), the default extension, the initial file name,
// the OFN_ flags and the filter string (see FileFilter.h); set m_ofn.lpstrInitialDir (the text must
// live until DoModal returns) and call DoModal, which gives IDOK or IDCANCEL. The dialog goes through
// the common-dialog seam (CommonDialogInterceptor.h), so tests answer it from a script.
// Results are full paths in the program's form (docs/ARCHITECTURE.md, Paths), with "/". The default
// extension is appended to a chosen name without extension; a leading "." is ignored, and an
// extension with a wildcard ("*.*") appends nothing. OFN_OVERWRITEPROMPT asks before a save replaces
// a file; OFN_ALLOWMULTISELECT lets an open dialog return several files.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog {
public:
    struct OpenFileName {
        DWORD Flags = 0;
        LPCWSTR lpstrInitialDir = nullptr; // null or empty: the dialog's own start folder
        LPCWSTR lpstrTitle = nullptr;      // null: "Open" or "Save As" in the user's language
    };

    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
    virtual ~CFileDialog() = default;

    virtual INT_PTR DoModal();

    // The chosen file (the first one of several); empty before OK.
    CString GetPathName() const;
    // The chosen files one after the other: null when there is none.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    OpenFileName m_ofn;

    // The name with the default extension appended by the rule above.
    static CString WithDefaultExtension(const CString& path, const CString& defaultExtension);

private:
    BOOL m_open;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    CWnd* m_parent;
    std::vector<CString> m_paths;
};
