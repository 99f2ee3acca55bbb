// Dragging one button across a page of 100 buttons in the page editor: 200 mouse moves with the left
// button held, each painted at once, as the author sees it. Prints the time per move (target: under
// 8 ms) beside a plain toolkit window of the same size that repaints 100 filled and labelled
// rectangles for each of 200 moves, measured in the same run.
#include "velmora/app/CMainFrame.h"
#include "velmora/app/CVelmoraApp.h"
#include "velmora/app/CVelmoraView.h"

#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"

#include "foundation/Record.h"
#include "platform/ui/CDocument.h"

#include "BenchTiming.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// Laid out as ten columns by ten rows, both in the editor and in the plain window.
constexpr int kButtons = 100;
constexpr int kMoves = 200;
constexpr int kRuns = 5;

// The ordinary toolkit window: 100 labelled rectangles repainted for every move.
class PlainPage : public QWidget {
public:
    // Set from main before each repaint; paintEvent only reads it.
    QPoint dragged{10, 10};

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(192, 192, 192));
        for (int i = 0; i < kButtons; ++i) {
            // Button 37 stands in column 7 of row 3, so at x 430, y 130. The steps of 60 and 40
            // leave gaps of 5 and 10 pixels.
            const QRect button(10 + (i % 10) * 60, 10 + (i / 10) * 40, 55, 30);
            painter.fillRect(button, QColor(204, 204, 204));
            // With a one-pixel pen drawRect reaches one pixel beyond the given width and height,
            // so the rectangle is shrunk to keep the outline on the filled area.
            painter.drawRect(button.adjusted(0, 0, -1, -1));
            painter.drawText(button, Qt::AlignCenter, QString::number(i));
        }
        // Painted last so that the moving rectangle lies over the fixed ones.
        painter.fillRect(QRect(dragged, QSize(55, 30)), QColor(90, 140, 200));
    }
};

// A move changes no button, hence NoButton, but reports the left one as held, which makes it a
// drag. sendEvent delivers at once, so the event can live on the stack and its work falls inside
// the measured time.
void Move(QWidget* target, int x, int y)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Qt reports the buttons as they are after the event, so a press lists the left button as held and
// a release lists none.
void Press(QWidget* target, QEvent::Type type, int x, int y)
{
    QMouseEvent event(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Home and settings folders point into a temporary folder, so the run neither reads nor
    // changes the user's own settings. This has to happen before the toolkit and the application
    // start.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QApplication toolkit(argc, argv);

    auto app = std::make_unique<CVelmoraApp>();
    // The key is set before the program state is read and before the profile value below is
    // written.
    app->SetRegistryKey(CString(u"ZU-MO"));
    app->ReadProgramState();
    app->SetUpMessageTexts();
    app->AddPageTemplate();
    app->WriteProfileInt(CString(u"SETTINGS"), CString(u"INSTRUCTIONS_DI"), 1);
    CMainFrame* frame = app->CreateMainFrame();
    if (!frame)
        return 1;
    frame->ShowWindow(SW_SHOW);
    // A fixed size large enough for the grid, which ends at x 605, y 400, and for the drag, which
    // ends at 430, 225.
    frame->MoveWindow(0, 0, 1100, 800);

    const QString root = home.path() + "/project";
    QDir().mkpath(root + "/RESOURCE");
    CAppState& state = app->State();
    state.m_strRootFolder = CString(root);
    if (!state.m_menuDoc.CreateStartPage(CString(root)))
        return 1;
    CDocument* doc = app->OpenDocumentFile(CString(root + "/RESOURCE/START.MENU"), FALSE);
    if (!doc)
        return 1;
    POSITION position = doc->GetFirstViewPosition();
    // The cast gives null for a view of another type, and the run then stops instead of measuring
    // the wrong window.
    auto* view = dynamic_cast<CVelmoraView*>(doc->GetNextView(position));
    if (!view)
        return 1;
    CObjManager& objects = *view->GetObjManager();
    // Clears whatever the new start page holds, so index 0 is the first button made below; the
    // drag and the final check rely on that.
    objects.DeleteAllObjects();
    for (int i = 0; i < kButtons; ++i) {
        CString record;
        // A default button writes a complete record, and the loop then sets only its text and
        // position.
        CUIButton().WriteRecord(record);
        SetRecordString(record, CString(u"TEXT"), CString::Formatted("Button %d", i));
        // The corners are left, top, right and bottom: 65 is 10 + 55 and 40 is 10 + 30. Button 37
        // gets 430, 130, 485, 160, the same place as in PlainPage.
        SetRecordRect(record, CString(u"POSITION"),
                      CRect(10 + (i % 10) * 60, 10 + (i / 10) * 40, 65 + (i % 10) * 60, 40 + (i / 10) * 40));
        objects.CreateButton(record);
    }
    // A scroll area receives its mouse events and paints on its viewport, so both the events and
    // the repaints go there.
    QWidget* client = qobject_cast<QAbstractScrollArea*>(view->GetWidget())->viewport();
    // Lets the pending layout and first paint finish, so they do not fall into the first timed
    // run.
    QApplication::processEvents();

    // One button dragged from the top left across the page, painted after every move.
    const double editor = BestOf(
        kRuns,
        [&] {
            // The point lies inside the first button, which spans 10 to 65 across and 10 to 40
            // down.
            Press(client, QEvent::MouseButtonPress, 30, 25);
            for (int i = 1; i <= kMoves; ++i) {
                Move(client, 30 + i * 2, 25 + i);
                // repaint paints before it returns, while update would let Qt merge many moves
                // into one paint.
                client->repaint();
            }
            Press(client, QEvent::MouseButtonRelease, 30 + kMoves * 2, 25 + kMoves);
        },
        [&] {
            // Each run starts alike: the button is put back in its corner, the selection is
            // cleared and the button gets one untimed click.
            CUIButton* first = dynamic_cast<CUIButton*>(objects.GetObject(0));
            first->SetPosition(10, 10, 65, 40, false);
            objects.DeselectAll();
            Press(client, QEvent::MouseButtonPress, 30, 25);
            Press(client, QEvent::MouseButtonRelease, 30, 25);
        });

    // The run must have dragged the button, else it measured nothing.
    if (objects.GetObject(0)->m_rect.left < 10 + kMoves) {
        std::fprintf(stderr, "the button was not dragged\n");
        return 1;
    }

    PlainPage plain;
    plain.resize(client->size());
    plain.show();
    QApplication::processEvents();
    const double baseline = BestOf(kRuns, [&] {
        for (int i = 1; i <= kMoves; ++i) {
            plain.dragged = QPoint(10 + i * 2, 10 + i);
            // The plain window does nothing with the event, but sending it gives both sides the
            // same delivery cost.
            Move(&plain, 30 + i * 2, 25 + i);
            plain.repaint();
        }
    });

    // Press and release are timed too and shared out over the 200 moves: a run of 0.4 s prints as
    // 2 ms per move.
    std::printf("editor drag, %d buttons, %d moves: %.3f ms per move (target under 8 ms)\n", kButtons, kMoves,
                editor * 1000.0 / kMoves);
    std::printf("plain toolkit window, %d rectangles, %d repaints: %.3f ms per move\n", kButtons, kMoves,
                baseline * 1000.0 / kMoves);
    // The frame goes first, then the application object, both while the toolkit still exists.
    frame->DestroyWindow();
    app.reset();
    return 0;
}
