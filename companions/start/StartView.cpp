#include "companions/start/StartView.h"

#include "companions/start/FitCentered.h"
#include "companions/start/StartApp.h"
#include "companions/start/StartTexts.h"

#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/WindowSnapshot.h"

IMPLEMENT_DYNCREATE(CStartView, CView)

CStartView::CStartView() = default;
CStartView::~CStartView() = default;

int CStartView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    // The lines of the start form, in dialog units: 296 × 8 at x 8, y 36, 80 and 100.
    int perFourX = 0;
    int perEightY = 0;
    zumo::DialogBuilder::BaseUnits(*this, perFourX, perEightY);
    const auto x = [&](int units) { return units * perFourX / 4; };
    const auto y = [&](int units) { return units * perEightY / 8; };
    const int tops[] = {36, 80, 100};
    const UINT ids[] = {kStaticLabel, kStaticInfo1, kStaticInfo2};
    const char* texts[] = {start::kDefaultLabel, "Starting the vandora", "Please wait a moment"};
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_lines[i] = std::make_unique<CStatic>();
        const CRect rect(x(8), y(tops[i]), x(8 + 296), y(tops[i] + 8));
        m_lines[i]->Create(texts[i], WS_CHILD | WS_VISIBLE | SS_CENTER, rect, this, ids[i]);
    }
    return 0;
}

void CStartView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CStartApp* app = GetStartApp();
    if (!app)
        return;
    if (app->ImageShown()) {
        for (auto& line : m_lines)
            line->ShowWindow(SW_HIDE);
        return;
    }
    const start::AutorunSettings& s = app->Settings();
    const start::StartLines lines = start::MakeStartLines(app->IsGerman(), s.label, s.info1, s.info2);
    const CString* texts[] = {&lines.line1, &lines.line2, &lines.line3};
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (!texts[i]->IsEmpty())
            m_lines[i]->SetWindowText(*texts[i]);
}

void CStartView::OnDraw(CDC* dc)
{
    CStartApp* app = GetStartApp();
    if (!app || !app->ImageShown())
        return;
    CRect client;
    GetClientRect(&client);
    start::DrawFitCentered(app->Picture(), client, dc);
}

void CStartView::OnFrameShown()
{
    if (m_firstShown)
        return;
    m_firstShown = true;
    PostMessage(WM_COMMAND, kStartFirstDelay, 0);
}

BOOL CStartView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CStartApp* app = GetStartApp();
    switch (LOWORD(wParam)) {
    case kStartFirstDelay:
        SetTimer(kFirstDelayTimer, static_cast<UINT>((app ? app->Settings().firstDelay : 0) * 1000));
        return TRUE;
    case kStartTarget:
        StartTarget();
        SetTimer(kSecondDelayTimer, static_cast<UINT>((app ? app->Settings().secondDelay : 0) * 1000));
        return TRUE;
    case kEnd:
        // The framework's exit: the window closes without a question (the document never changes).
        if (CFrameWnd* frame = GetParentFrame())
            frame->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
        return TRUE;
    default:
        return CView::OnCommand(wParam, lParam);
    }
}

void CStartView::StartTarget()
{
    // The end-to-end tests' seam: the start screen as it stood until now.
    CString snapshot;
    if (GetEnvironmentVariableW(CString("ZUMO_START_SNAPSHOT"), snapshot) > 0 && !snapshot.IsEmpty())
        if (CFrameWnd* frame = GetParentFrame())
            zumo::SaveWindowSnapshot(*frame, snapshot);
    CStartApp* app = GetStartApp();
    if (app && app->TargetFound()) {
        app->StartMenuProgram();
        return;
    }
    AfxMessageBox(start::MenuProgramMissingText(app && app->IsGerman()), MB_OK);
}

void CStartView::OnTimer(UINT_PTR id)
{
    KillTimer(id);
    CFrameWnd* frame = GetParentFrame();
    if (frame && id == kFirstDelayTimer)
        frame->PostMessage(WM_COMMAND, kStartTarget, 0);
    else if (frame && id == kSecondDelayTimer)
        frame->PostMessage(WM_COMMAND, kEnd, 0);
    CView::OnTimer(id);
}
