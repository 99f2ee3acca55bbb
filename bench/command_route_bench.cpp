// Routing 100,000 commands through a tabbed multiple-document program: each command first runs its
// update handler (CCmdUI through the whole route), then its command handler at the end of the route
// (view, document, child frame, main frame, application). The time per command (target under 5 µs)
// stands beside a plain std::function dispatch and a direct virtual call, measured in the same run.
#include "BenchTiming.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWndEx.h"
#include "platform/ui/CMDIFrameWndEx.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinAppEx.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kCommands = 100000;
// Must differ from the ids 41000 to 41009 that BenchView handles, or the command would not have to
// travel to the application.
constexpr UINT kAppCommand = 40001;
constexpr UINT kDocResource = 7301;

// Every measured handler adds to this counter and main prints it, so the compiler cannot drop the
// calls as having no effect.
long g_hits = 0;

// Adds no command handlers, and neither does BenchChild, so neither answers the command on its
// way.
class BenchDoc : public CDocument {
    DECLARE_DYNCREATE(BenchDoc)
};
IMPLEMENT_DYNCREATE(BenchDoc, CDocument)

class BenchView : public CView {
    DECLARE_DYNCREATE(BenchView)
public:
    // Gives the view ten handlers whose ids do not match, so the route has entries to look through
    // there before it moves on.
    BenchView()
    {
        // Handlers the route passes by.
        for (UINT id = 41000; id < 41010; ++id)
            AddCommandHandler(id, [] {});
    }

protected:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(BenchView, CView)

class BenchChild : public CMDIChildWndEx {
    DECLARE_DYNCREATE(BenchChild)
};
IMPLEMENT_DYNCREATE(BenchChild, CMDIChildWndEx)

class BenchApp : public CWinAppEx {
public:
    // The only handlers for kAppCommand sit here, so both the update and the command pass have to
    // reach the application.
    BenchApp() : CWinAppEx(u"RouteBench")
    {
        AddCommandHandler(kAppCommand, [] { ++g_hits; });
        // The counter only grows from 0, so the command stays enabled, yet the handler reads a
        // live value each time.
        AddUpdateHandler(kAppCommand, [](CCmdUI* ui) { ui->Enable(g_hits >= 0); });
    }
};

struct Handler {
    virtual ~Handler() = default;
    virtual void OnCommand(UINT id) = 0;
};
struct CountingHandler : Handler {
    // Adds 1 for any id but 0. The std::function below does the same sum, so the two differ only
    // in how they are called.
    void OnCommand(UINT id) override { g_hits += id != 0; }
};

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when QApplication is built, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    BenchApp app;
    auto* docTemplate = new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(BenchDoc), RUNTIME_CLASS(BenchChild),
                                              RUNTIME_CLASS(BenchView));
    app.AddDocTemplate(docTemplate);
    auto* frame = new CMDIFrameWndEx;
    if (!frame->LoadFrame(kDocResource))
        return 1;
    app.m_pMainWnd = frame;
    // The open document supplies the view, document and child frame; without it the route would be
    // shorter than the one to be measured.
    if (!docTemplate->OpenDocumentFile(CString(), TRUE))
        return 1;

    const double routed = BestOf(5, [&] {
        for (int i = 0; i < kCommands; ++i) {
            CCmdUI ui(kAppCommand);
            ui.DoUpdate(frame, TRUE);
            // Enabled() may hold no answer, which counts as disabled. Such a command is not sent
            // and would be absent from the total printed at the end.
            if (ui.Enabled().value_or(false))
                frame->SendMessage(WM_COMMAND, kAppCommand, 0);
        }
    });
    std::function<void(UINT)> function = [](UINT id) { g_hits += id != 0; };
    const double functions = BestOf(5, [&] {
        for (int i = 0; i < kCommands; ++i)
            function(kAppCommand);
    });
    std::unique_ptr<Handler> handler = std::make_unique<CountingHandler>();
    // A volatile pointer has to be loaded again for every call, which keeps the compiler from
    // learning the object's type and turning the virtual call into an inlined addition.
    Handler* volatile target = handler.get();
    const double virtuals = BestOf(5, [&] {
        for (int i = 0; i < kCommands; ++i)
            target->OnCommand(kAppCommand);
    });
    // Seconds for a whole run to microseconds for one command: 0.2 s over 100,000 commands is 2
    // µs.
    const auto perCommand = [](double seconds) { return seconds * 1e6 / kCommands; };
    std::printf("routed command with update handler: %.3f us per command (target under 5 us)\n", perCommand(routed));
    std::printf("std::function dispatch:             %.3f us per command\n", perCommand(functions));
    std::printf("direct virtual call:                %.3f us per command\n", perCommand(virtuals));
    // Five runs of 100,000 for each of the three ways make 1,500,000 when no command was refused.
    std::printf("commands handled: %ld\n", g_hits);
    frame->DestroyWindow();
    // A missed target returns 2, while a failed set-up returns 1 above.
    return perCommand(routed) < 5.0 ? 0 : 2;
}
