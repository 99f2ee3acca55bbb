// The windows dialog of the MDI frame: the child windows by title (several may be selected), with
// Activate, Save and Close window(s); Close on every window is the frame's close-all. Each changed
// document is asked once (SaveModified) before its windows close.
#pragma once

#include "CDialog.h"

class CMDIFrameWndEx;

namespace zumo {

// The dialog's id and controls.
constexpr UINT IDD_WINDOWS_MANAGER = 0x7E01;
constexpr int IDC_WINDOWS_LIST = 1001;
constexpr int IDC_WINDOWS_ACTIVATE = 1002;
constexpr int IDC_WINDOWS_SAVE = 1003;
constexpr int IDC_WINDOWS_CLOSE = 1004;

class WindowsManagerDialog : public CDialog {
public:
    explicit WindowsManagerDialog(CMDIFrameWndEx* frame);

protected:
    BOOL OnInitDialog() override;

private:
    void Fill();
    std::vector<int> Selected();
    void Activate();
    void Save();
    void CloseSelected();

    CMDIFrameWndEx* m_frame;
};

} // namespace zumo
