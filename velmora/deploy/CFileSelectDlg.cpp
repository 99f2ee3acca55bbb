#include "CFileSelectDlg.h"

#include "CDorrikDlg.h"

#include "foundation/FileHelpers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CFileDialog.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

DialogTemplate FileSelectDialog(WORD language, const char* caption, const char* fromPc, const char* fromArchive,
                                const char* cancel)
{
    DialogTemplate d;
    d.id = IDD_FILE_SELECT;
    d.language = language;
    d.caption = caption;
    for (const auto& [id, text] :
         {std::pair{IDC_FILE_SELECT_PC, fromPc}, std::pair{IDC_FILE_SELECT_ARCHIVE, fromArchive}}) {
        DialogItem button = MakeDialogItem(ControlKind::PushButton, id, text);
        button.width = 160;
        button.height = 18;
        d.items.push_back(button);
    }
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, cancel));
    return d;
}

} // namespace

void RegisterFileSelectDialog()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return FileSelectDialog(LANG_GERMAN, "Datei auswählen", "Datei vom PC wählen",
                                    "Datei von einem Dorrik wählen...", "Abbrechen");
        return FileSelectDialog(LANG_ENGLISH, "Select file", "Select file from PC", "Select file from a Dorrik \u2026.",
                                "Cancel");
    });
}

CFileSelectDlg::CFileSelectDlg(CWnd* parent) : CDialogEx(IDD_FILE_SELECT, parent)
{
    RegisterFileSelectDialog();
    MapCommand(IDC_FILE_SELECT_PC, BN_CLICKED, [this] { OnSelectFromPc(); });
    MapCommand(IDC_FILE_SELECT_ARCHIVE, BN_CLICKED, [this] { OnSelectFromArchive(); });
}

void CFileSelectDlg::SetBrowseOptions(const CString& initialFolder, const CString& fileFilter,
                                      const CString& defaultExtension, const CString& initialFileName)
{
    m_strInitialFolder = initialFolder;
    m_strFileFilter = fileFilter;
    m_strDefaultExtension = defaultExtension;
    m_strInitialFileName = initialFileName;
}

BOOL CFileSelectDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    m_strResult.Empty();
    if (m_strFileFilter.IsEmpty())
        m_strFileFilter = "All Files (*)|*.*||";
    return TRUE;
}

void CFileSelectDlg::OnSelectFromPc()
{
    CFileDialog dialog(TRUE, m_strDefaultExtension.IsEmpty() ? nullptr : m_strDefaultExtension.GetString(),
                       m_strInitialFileName.IsEmpty() ? nullptr : m_strInitialFileName.GetString(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, m_strFileFilter.GetString(), this);
    dialog.m_ofn.lpstrInitialDir = m_strInitialFolder.GetString();
    if (dialog.DoModal() != IDOK || !FileExists(dialog.GetPathName()))
        return;
    m_strResult = dialog.GetPathName();
    OnOK();
}

void CFileSelectDlg::OnSelectFromArchive()
{
    CDorrikDlg dialog(this);
    dialog.m_strRootFolder = m_strInitialFolder;
    if (dialog.DoModal() != IDOK)
        return;
    m_strResult = dialog.m_strResult;
    OnOK();
}

void CFileSelectDlg::OnOK()
{
    // Enter reaches OK too: without a chosen file there is nothing to give back.
    if (!m_strResult.IsEmpty())
        CDialogEx::OnOK();
}
