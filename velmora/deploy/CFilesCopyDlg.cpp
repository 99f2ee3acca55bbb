#include "CFilesCopyDlg.h"

#include "CFileSearch.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;

DialogTemplate CopyDialog(WORD language, const char* caption, const char* line1, const char* line2)
{
    DialogTemplate d;
    d.id = IDD_FILES_COPY;
    d.language = language;
    d.caption = caption;
    for (const char* line : {line1, line2}) {
        zumo::DialogItem text = MakeDialogItem(ControlKind::Static, IDC_STATIC, line);
        text.width = 170;
        d.items.push_back(text);
    }
    d.clientSize = CSize(188, 79);
    return d;
}

} // namespace

void RegisterFilesCopyDialog()
{
    static const bool registered = [] {
        DialogTemplate::Register(CopyDialog(LANG_GERMAN, "Dateien kopieren", "Dateien werden kopiert",
                                            "Bitte haben Sie einen Augenblick Geduld !"));
        DialogTemplate::Register(CopyDialog(LANG_ENGLISH, "Copy files", "Files are copied", "Please have patience"));
        zumo::StringTable::Add(LANG_GERMAN,
                               {{IDS_FILES_COPIED, "Es wurden %d Dateien erfolgreich kopiert"},
                                {IDS_FILES_NOT_COPIED, "FEHLER \n\n Es konnten nicht alle Dateien kopiert werden"}});
        zumo::StringTable::Add(LANG_ENGLISH, {{IDS_FILES_COPIED, " %d of files were copied successfully."},
                                              {IDS_FILES_NOT_COPIED, "ERROR \n\n Not all files could be copied."}});
        return true;
    }();
    (void)registered;
}

CFilesCopyDlg::CFilesCopyDlg(CWnd* parent) : CDialogEx(IDD_FILES_COPY, parent)
{
    RegisterFilesCopyDialog();
}

void CFilesCopyDlg::SetCopyJob(const CString& sourceFolder, BOOL includeSubFolders, const CString& masks,
                               const CString& destinationFolder)
{
    m_strSourceFolder = sourceFolder;
    m_bIncludeSubFolders = includeSubFolders;
    m_strMasks = masks;
    m_strDestinationFolder = destinationFolder;
}

void CFilesCopyDlg::OnFirstPaint()
{
    CDialogEx::OnFirstPaint();
    if (m_nStarted)
        return;
    m_nStarted = 1;
    UpdateWindow();
    SendMessage(WM_COMMAND, ID_RUN_FILE_COPY);
}

BOOL CFilesCopyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ID_RUN_FILE_COPY) {
        OnRunCopy();
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

void CFilesCopyDlg::OnRunCopy()
{
    CFileSearch search;
    m_bCopied = search.SearchAndCopy(m_strSourceFolder, m_bIncludeSubFolders, m_strMasks, m_strDestinationFolder, this);
    m_nFileCount = search.GetFileCount();
    if (m_bCopied) {
        CString text;
        text.Format(LoadString(IDS_FILES_COPIED), m_nFileCount);
        AfxMessageBox(text, MB_OK);
    } else {
        AfxMessageBox(LoadString(IDS_FILES_NOT_COPIED), MB_OK);
    }
    PostMessage(WM_COMMAND, m_bCopied ? IDOK : IDCANCEL);
}
