// Start's start screen: three centred lines (statics 1000, 1001, 1002) or one picture.
//
// Its steps follow each other through posted commands and two one-shot timers: once the frame has
// first been shown, command 310 is posted (a queued call, so the window has been drawn before it
// runs); 310 sets timer 1 to the first delay; timer 1 posts 311, which starts the menu program (or
// shows the error box) and then sets timer 2 to the second delay; timer 2 posts 312, which posts the
// framework's exit command to the frame. Closing the window earlier starts nothing.
// Seam of the end-to-end tests: with ZUMO_START_SNAPSHOT naming a PNG file, 311 first writes the start
// screen as it is shown into it (platform/ui/WindowSnapshot.h).
#pragma once

#include "platform/ui/CStatic.h"
#include "platform/ui/CView.h"

#include <array>
#include <memory>

class CStartView : public CView {
    DECLARE_DYNCREATE(CStartView)
public:
    static constexpr UINT kStaticLabel = 1000;
    static constexpr UINT kStaticInfo1 = 1001;
    static constexpr UINT kStaticInfo2 = 1002;
    static constexpr UINT kStartFirstDelay = 310;
    static constexpr UINT kStartTarget = 311;
    static constexpr UINT kEnd = 312;
    static constexpr UINT_PTR kFirstDelayTimer = 1;
    static constexpr UINT_PTR kSecondDelayTimer = 2;

    CStartView();
    ~CStartView() override;

    void OnInitialUpdate() override;
    // The frame calls this each time it is shown; only the first time counts.
    void OnFrameShown();
    bool IsStartCommand(UINT id) const { return id >= kStartFirstDelay && id <= kEnd; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnDraw(CDC* dc) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnTimer(UINT_PTR id) override;

private:
    void StartTarget();

    bool m_firstShown = false;
    std::array<std::unique_ptr<CStatic>, 3> m_lines;
};
