// CCapacityDlg (dialog 312): the archive's limits and its current size and count, each right-aligned
// beside its label; sizes as "<KB> KB (<MB> MB)", both truncated. Only a Close button.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/CDialogEx.h"

namespace dorrik {

// "%d KB (%d MB)" of a byte count.
CString KilobytesAndMegabytes(DWORD bytes);

} // namespace dorrik

class CCapacityDlg : public CDialogEx {
public:
    // Without an open archive the current values are 0.
    CCapacityDlg(DWORD currentSize, int currentCount, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    DWORD m_currentSize;
    int m_currentCount;
};
