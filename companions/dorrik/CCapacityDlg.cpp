/*
 * Formats the limits fixed in CFileArchive and the two current values handed to the constructor
 * once, when the dialog opens; later changes of the archive do not reach it.
 */
#include "companions/dorrik/CCapacityDlg.h"

#include "companions/dorrik/DorrikTexts.h"

#include "foundation/CFileArchive.h"

namespace dorrik {

CString KilobytesAndMegabytes(DWORD bytes)
{
    // 1,048,575 bytes give "1023 KB (0 MB)". Dividing before the cast keeps even the largest
    // DWORD, 4194303 KB, within int.
    return CString::Formatted("%d KB (%d MB)", static_cast<int>(bytes / 1024), static_cast<int>(bytes / 1048576));
}

} // namespace dorrik

CCapacityDlg::CCapacityDlg(DWORD currentSize, int currentCount, CWnd* parent)
    : CDialogEx(dorrik::IDD_CAPACITY, parent), m_currentSize(currentSize), m_currentCount(currentCount)
{
    dorrik::RegisterDorrikResources();
}

BOOL CCapacityDlg::OnInitDialog()
{
    // The base class comes first so that the controls exist when their texts are set.
    CDialogEx::OnInitDialog();
    using dorrik::KilobytesAndMegabytes;
    SetDlgItemText(dorrik::IDC_MAX_ARCHIVE_SIZE, KilobytesAndMegabytes(CFileArchive::kMaxTotalSize));
    SetDlgItemText(dorrik::IDC_MAX_FILE_COUNT, CString::Formatted("%d", CFileArchive::kMaxEntries));
    SetDlgItemText(dorrik::IDC_MAX_FILE_SIZE, KilobytesAndMegabytes(CFileArchive::kMaxEntrySize));
    SetDlgItemText(dorrik::IDC_MAX_NAME_LENGTH, CString::Formatted("%d", CFileArchive::kMaxNameLength));
    SetDlgItemText(dorrik::IDC_CURRENT_SIZE, KilobytesAndMegabytes(m_currentSize));
    SetDlgItemText(dorrik::IDC_CURRENT_COUNT, CString::Formatted("%d", m_currentCount));
    return TRUE;
}
