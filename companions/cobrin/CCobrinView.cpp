/*
 * Shows one page in the frame and reacts to print, snapshot and dropped files. The page and the
 * client size come from the application object, which must have finished its decisions before
 * OnInitialUpdate runs. Dropped files go straight to Navigate2 and leave document and application
 * members alone.
 */
#include "companions/cobrin/CCobrinView.h"

#include "companions/cobrin/CCobrinApp.h"
#include "companions/cobrin/CobrinResources.h"

#include "foundation/FileHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WindowSnapshot.h"

IMPLEMENT_DYNCREATE(CCobrinView, CHtmlView)

namespace {

// The longest dropped file name taken, in characters.
constexpr UINT kMaxDroppedName = 260;

} // namespace

CCobrinView::CCobrinView()
{
    // The variable is read again when the command arrives; without a value or a parent frame the
    // command does nothing.
    AddCommandHandler(kSnapshotCommand, [this] {
        CString snapshot;
        if (GetEnvironmentVariableW(CString("ZUMO_COBRIN_SNAPSHOT"), snapshot) > 0 && !snapshot.IsEmpty())
            if (CFrameWnd* frame = GetParentFrame())
                zumo::SaveWindowSnapshot(*frame, snapshot);
    });
    AddCommandHandler(cobrin::ID_FILE_PRINT, [this] {
        zumo::PrintJob job;
        job.title = GetLocationName();
        zumo::PrintTextWindow(*this, job, true);
    });
}

int CCobrinView::OnCreate(LPCREATESTRUCT cs)
{
    if (CHtmlView::OnCreate(cs) == -1)
        return -1;
    // Without this call the window gets no drop messages, and OnDropFiles would not run.
    DragAcceptFiles(TRUE);
    return 0;
}

void CCobrinView::OnInitialUpdate()
{
    // The frame gets its final size before the page is loaded into it.
    SizeClientArea();
    CHtmlView::OnInitialUpdate();
    CString page = PageToShow();
    if (page.IsEmpty())
        page = cobrin::WriteAboutPage();
    // If not even the about page could be written, the view stays without a page.
    if (!page.IsEmpty())
        Navigate2(page);
}

CString CCobrinView::PageToShow() const
{
    if (const CDocument* document = GetDocument(); document && !document->GetPathName().IsEmpty())
        return document->GetPathName();
    const CCobrinApp* app = GetCobrinApp();
    if (!app)
        return CString();
    // An address and Kind::File exclude each other, so the order of these two tests does not
    // change the result. The document's own path comes first because it follows files opened
    // later.
    if (!app->m_strWebAddress.IsEmpty())
        return app->m_strWebAddress;
    if (app->Shown().kind == cobrin::ShownDocument::Kind::File)
        return app->m_strDocumentPath;
    return CString();
}

void CCobrinView::SizeClientArea()
{
    const CCobrinApp* app = GetCobrinApp();
    CWnd* frame = AfxGetMainWnd();
    if (!app || !frame || !app->m_bClientSizing)
        return;
    CRect window;
    CRect client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    // The difference between window and client is the room for borders, title and menu. With a
    // window of 816 x 639, a client of 800 x 600 and a wish for 640 x 480, the frame becomes 656 x
    // 519.
    const int width = app->m_nClientWidth + window.Width() - client.Width();
    const int height = app->m_nClientHeight + window.Height() - client.Height();
    int x = window.left;
    int y = window.top;
    // Centres the outer size, not the client: a work area 1920 wide and a frame of 656 give x =
    // 632. Otherwise the window keeps its top left corner.
    if (app->m_bCenter) {
        x = (app->m_nWorkAreaWidth - width) / 2;
        y = (app->m_nWorkAreaHeight - height) / 2;
    }
    frame->MoveWindow(x, y, width, height, TRUE);
}

void CCobrinView::OnDropFiles(HDROP dropInfo)
{
    {
        CWaitCursor wait;
        // A longer name is not cut to the buffer: the cut name could be another file.
        const UINT length =
            DragQueryFileW(dropInfo, 0xFFFFFFFF, nullptr, 0) > 0 ? DragQueryFileW(dropInfo, 0, nullptr, 0) : 0;
        // Only the first dropped file is taken. A name of exactly 260 characters still fits, as
        // the buffer has one more place for the closing null.
        if (length > 0 && length <= kMaxDroppedName) {
            WCHAR name[kMaxDroppedName + 1] = {};
            DragQueryFileW(dropInfo, 0, name, kMaxDroppedName + 1);
            const CString path(name);
            if (FileExists(path))
                Navigate2(path);
        }
        DragFinish(dropInfo);
    }
    CHtmlView::OnDropFiles(dropInfo);
}
