// CMainFrame: the update manager's frame, the plain frame of the small programs. It keeps the last
// announcement and tells the update launcher how the run ended:
// - Announce posts "ZUMO_UPDATE_READY" to all top-level windows: wParam the low 16 bits of the offered
//   version (read as a decimal number), lParam the low 16 bits of the file count.
// - Whenever the frame closes (the exit command, the close box) it first posts "NOBRAK_CLOSE"
//   (wParam and lParam 0).
// The program's own copies of both broadcasts are ignored.
#pragma once

#include "companions/shared/CPlainFrame.h"
#include "companions/shared/UpdateMessages.h"

#include <cstdint>

class CMainFrame : public CPlainFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    void Announce(const CString& version, int fileCount);

    std::uint16_t m_nVersion = 0;
    std::uint16_t m_nFileCount = 0;

protected:
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
