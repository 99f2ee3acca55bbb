// CMainFrame: the update launcher's plain frame (CPlainFrame.h) with the update manager's two
// broadcasts and its placement.
//
// Rules callers rely on:
// - "ZUMO_UPDATE_READY" keeps the low 16 bits of wParam as the version text ("%06d") and lParam as
//   the file count, then sends (not posts) the restart command 311 to itself, so the restart happens
//   before any later message is handled.
// - "NOBRAK_CLOSE" sends the end command 312 to itself.
// - Shown, the window keeps its size and moves to the middle of the work area.
#pragma once

#include "companions/shared/CPlainFrame.h"

#include "platform/core/CString.h"

class CMainFrame : public CPlainFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr UINT kStartNobrak = 310;
    static constexpr UINT kRestart = 311;
    static constexpr UINT kEnd = 312;

    const CString& GetVersion() const { return m_strVersion; }
    int GetFileCount() const { return m_nFileCount; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnShowWindow(BOOL show, UINT status) override;

private:
    CString m_strVersion = CString(u"000000");
    int m_nFileCount = 0;
};
