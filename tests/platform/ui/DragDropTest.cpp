// Drag and drop: drop targets, file drops as WM_DROPFILES, drags started by our windows and their seam.
#include "platform/ui/COleDataObject.h"
#include "platform/ui/COleDataSource.h"
#include "platform/ui/COleDropTarget.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DragDropInterceptor.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/GlobalMemory.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QMimeData>
#include <QScrollArea>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives drops and drags without a mouse and compares what the windows recorded. Incoming drops go
// through DeliverDrop, which takes a window through enter, over and then drop or leave; DropWnd
// notes each call and answers as the test has set it. Outgoing drags start in PaletteWnd and are
// ended by an interceptor or by environment variables. Payloads travel in global memory blocks,
// which need a lock around each access and are freed by the side that holds them; further tests
// check those blocks and the file list functions directly.
CString LockedText(HGLOBAL block)
{
    // A block that cannot be locked gives an empty string. A lockable one must hold a terminating
    // 0, because fromUtf16 is given no length and reads up to it.
    const auto* text = static_cast<const char16_t*>(GlobalLock(block));
    CString result = text ? CString(QString::fromUtf16(text)) : CString();
    GlobalUnlock(block);
    return result;
}

// A movable block of 100 bytes holding the UTF-16 text and its 0, as the palette fills it.
HGLOBAL TextBlock(const CString& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    auto* data = static_cast<char16_t*>(GlobalLock(block));
    // The length counts UTF-16 units of two bytes, so 100 bytes hold at most 49 of them and the 0.
    // "Button;CommandID=318" has 20 and takes 42 bytes.
    std::memcpy(data, text.GetString(), static_cast<std::size_t>(text.GetLength()) * 2);
    data[text.GetLength()] = 0;
    GlobalUnlock(block);
    return block;
}

std::unique_ptr<QMimeData> TextData(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// What the file manager offers: the files as addresses, and their paths as text too.
std::unique_ptr<QMimeData> FileManagerData(const QStringList& files)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    // A leading slash marks a local path; other entries are taken as addresses as they stand,
    // which lets a test mix in a web address.
    for (const QString& file : files)
        urls.append(file.startsWith('/') ? QUrl::fromLocalFile(file) : QUrl(file));
    data->setUrls(urls);
    data->setText(files.join('\n'));
    return data;
}

// A window that takes drags as an editor view does and records them.
class DropWnd : public CWnd {
public:
    // One record for each call the window gets. A leave fills in its kind and nothing else; the
    // keys stay 0 for a drop and the effect stays DROPEFFECT_NONE for enter and over.
    struct Seen {
        char kind = 0; // 'E'nter, 'O'ver, 'L'eave, 'D'rop
        DWORD keys = 0;
        CPoint point;
        DROPEFFECT effect = DROPEFFECT_NONE;
        bool text = false;
        bool files = false;
        CString content; // the text, or the files joined by "|"
    };
    std::vector<Seen> seen;
    // Returned from both enter and over. It may name an effect the drag does not allow; what comes
    // of that is settled outside this window.
    DROPEFFECT answer = DROPEFFECT_MOVE;
    // Returned from OnDrop. FALSE refuses the data after the drop has already been delivered.
    BOOL acceptDrop = TRUE;

    BOOL CreateTop()
    {
        return CreateEx(0, CString(), "Drop", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
    }

    // Joins the calls in order, so a whole drag compares as one string: "EOD" for a completed
    // drop, "EOL" for one that left.
    std::string Kinds() const
    {
        std::string kinds;
        for (const Seen& s : seen)
            kinds += s.kind;
        return kinds;
    }

protected:
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keys, CPoint point) override
    {
        seen.push_back(Read('E', data, keys, point, DROPEFFECT_NONE));
        return answer;
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keys, CPoint point) override
    {
        seen.push_back(Read('O', data, keys, point, DROPEFFECT_NONE));
        return answer;
    }
    void OnDragLeave() override
    {
        Seen s;
        s.kind = 'L';
        seen.push_back(s);
    }
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        seen.push_back(Read('D', data, 0, point, effect));
        return acceptDrop;
    }

private:
    // Asks for the data during the call, as a real target would. Text wins over files when both
    // are offered, and content stays empty when there is neither.
    static Seen Read(char kind, COleDataObject* data, DWORD keys, CPoint point, DROPEFFECT effect)
    {
        Seen s;
        s.kind = kind;
        s.keys = keys;
        s.point = point;
        s.effect = effect;
        s.text = data->IsDataAvailable(CF_TEXT) != FALSE;
        s.files = data->IsDataAvailable(CF_HDROP) != FALSE;
        if (s.text) {
            HGLOBAL block = data->GetGlobalData(CF_TEXT);
            s.content = LockedText(block);
            // GetGlobalData hands out a block that belongs to the caller, so each branch frees
            // what it fetched, after the last unlock.
            GlobalFree(block);
        } else if (s.files) {
            HGLOBAL block = data->GetGlobalData(CF_HDROP);
            auto drop = static_cast<HDROP>(GlobalLock(block));
            // The index 0xFFFFFFFF asks for the number of files instead of a name.
            for (UINT i = 0; i < DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
                // Room for 260 characters and the terminating 0.
                char16_t name[261];
                DragQueryFileW(drop, i, name, 261);
                s.content += (i ? CString("|") : CString()) + CString(QString::fromUtf16(name));
            }
            GlobalUnlock(block);
            GlobalFree(block);
        }
        return s;
    }
};

class DropTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window must exist before a target can be registered for it. ASSERT ends the setup
        // here if it does not, and the test body is then not run.
        ASSERT_TRUE(view.CreateTop());
        ASSERT_TRUE(target.Register(&view));
    }
    // Declared before the target, so it is destroyed after it: the target still has its window
    // when it goes.
    DropWnd view;
    COleDropTarget target;
};

TEST_F(DropTargetTest, ATextDropReachesTheTargetWithItsPointKeysAndText)
{
    auto data = TextData("Button;CommandID=318");
    // The target answers "move" to a drag that allows copy only: the drop still happens, as a copy.
    EXPECT_EQ(DROPEFFECT_COPY,
              zumo::DeliverDrop(&view, data.get(), CPoint(40, 25), DROPEFFECT_COPY, MK_LBUTTON | MK_CONTROL));

    // An assertion and not an expectation, because the lines below index the second and third
    // record.
    ASSERT_EQ("EOD", view.Kinds());
    EXPECT_EQ(CPoint(40, 25), view.seen[1].point);
    EXPECT_EQ(DWORD(MK_LBUTTON | MK_CONTROL), view.seen[1].keys);
    const DropWnd::Seen& drop = view.seen[2];
    EXPECT_EQ(CPoint(40, 25), drop.point);
    EXPECT_EQ(DROPEFFECT_COPY, drop.effect);
    EXPECT_TRUE(drop.text);
    EXPECT_FALSE(drop.files);
    EXPECT_EQ(CString("Button;CommandID=318"), drop.content);
}

TEST_F(DropTargetTest, AFileDropOffersTheLocalFilesInOrderAndNoText)
{
    auto data = FileManagerData({"/tmp/b c.txt", "https://example.org/x", QString::fromUtf8("/tmp/Äpfel.png")});
    // The window's usual answer, move, is among the allowed effects here, so it comes back
    // unchanged.
    EXPECT_EQ(DROPEFFECT_MOVE, zumo::DeliverDrop(&view, data.get(), CPoint(7, 150), DROPEFFECT_COPY | DROPEFFECT_MOVE));

    ASSERT_EQ("EOD", view.Kinds());
    const DropWnd::Seen& drop = view.seen[2];
    EXPECT_EQ(CPoint(7, 150), drop.point);
    EXPECT_TRUE(drop.files);
    EXPECT_FALSE(drop.text); // the file manager's own text does not hide the file drop
    // The web address is dropped from between the two local files, and the space and the umlaut
    // arrive decoded.
    EXPECT_EQ(CString(QString::fromUtf8("/tmp/b c.txt|/tmp/Äpfel.png")), drop.content);
}

TEST_F(DropTargetTest, ARefusedPositionOrDropEndsWithoutEffect)
{
    auto data = TextData("x");
    view.answer = DROPEFFECT_NONE;
    EXPECT_EQ(DROPEFFECT_NONE, zumo::DeliverDrop(&view, data.get(), CPoint(5, 5), DROPEFFECT_COPY));
    EXPECT_EQ("EOL", view.Kinds()); // released over a refusing window: the drag leaves

    // The records add up over drags, so the second half starts from an empty list.
    view.seen.clear();
    view.answer = DROPEFFECT_COPY;
    // Here the position is accepted and the drop refused: OnDrop is reached, yet the caller still
    // learns DROPEFFECT_NONE.
    view.acceptDrop = FALSE;
    EXPECT_EQ(DROPEFFECT_NONE, zumo::DeliverDrop(&view, data.get(), CPoint(5, 5), DROPEFFECT_COPY));
    EXPECT_EQ("EOD", view.Kinds());
}

TEST_F(DropTargetTest, RegistrationIsOneTargetPerWindowAndEndsWithRevoke)
{
    COleDropTarget second;
    // The window is taken by the fixture's target, so both a second target and a repeated call on
    // the first are refused.
    EXPECT_FALSE(second.Register(&view));
    EXPECT_FALSE(target.Register(&view));

    target.Revoke();
    auto data = TextData("x");
    EXPECT_EQ(DROPEFFECT_NONE, zumo::DeliverDrop(&view, data.get(), CPoint(5, 5), DROPEFFECT_COPY));
    EXPECT_TRUE(view.seen.empty());
    // Revoking frees the window for another target, not just the target for another window.
    EXPECT_TRUE(second.Register(&view));
}

TEST(DropTarget, APlainWindowRefusesEveryDrop)
{
    // No handler is overridden here, so the result shows what CWnd answers by default even with a
    // registered target.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, CString(), "Palette", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    COleDropTarget target;
    ASSERT_TRUE(target.Register(&plain));
    auto data = TextData("Button;CommandID=318");
    EXPECT_EQ(DROPEFFECT_NONE, zumo::DeliverDrop(&plain, data.get(), CPoint(5, 5), DROPEFFECT_COPY));
}

TEST(DropTarget, TheWindowMayEndBeforeItsTarget)
{
    auto view = std::make_unique<DropWnd>();
    ASSERT_TRUE(view->CreateTop());
    COleDropTarget target;
    ASSERT_TRUE(target.Register(view.get()));
    // Destroys the window while the target is still registered. The Revoke that follows must cope
    // with that, and the target must then accept a new window.
    view.reset();
    target.Revoke();
    auto other = std::make_unique<DropWnd>();
    ASSERT_TRUE(other->CreateTop());
    EXPECT_TRUE(target.Register(other.get()));
}

// A scrolling window (as the editor view is): drops come in its client coordinates.
class MarginArea : public QScrollArea {
public:
    explicit MarginArea(QWidget* parent) : QScrollArea(parent)
    {
        // Without the frame the margins alone separate the client area from the window's edge,
        // which makes it start at exactly (30, 20).
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(30, 20, 0, 0);
    }
};

class ScrollingDropWnd : public DropWnd {
protected:
    // Puts the scroll area in place of the widget DropWnd would otherwise use; recording stays the
    // same.
    QWidget* CreateWidget(QWidget* parent) override { return new MarginArea(parent); }
};

TEST(DropTarget, AScrollingWindowGetsClientCoordinates)
{
    ScrollingDropWnd view;
    ASSERT_TRUE(view.CreateTop());
    COleDropTarget target;
    ASSERT_TRUE(target.Register(&view));
    auto data = TextData("x");
    ASSERT_EQ(DROPEFFECT_COPY, zumo::DeliverDrop(&view, data.get(), CPoint(12, 9), DROPEFFECT_COPY));
    ASSERT_EQ("EOD", view.Kinds());
    // The point arrives as it was given, with neither margin added or taken away.
    EXPECT_EQ(CPoint(12, 9), view.seen[2].point);

    CPoint screen(12, 9);
    view.ClientToScreen(&screen);
    RECT frame;
    view.GetWindowRect(&frame);
    // For (12, 9) this is 42 pixels right of and 29 below the window's corner.
    EXPECT_EQ(CPoint(frame.left + 30 + 12, frame.top + 20 + 9), screen) << "client area starts inside the margins";
}

// A window that accepts dropped files as the viewers do: WM_DROPFILES, the first file read.
class FilesWnd : public CWnd {
public:
    std::vector<CString> files;
    std::vector<UINT> lengths;
    HDROP lastDrop = nullptr;
    bool finish = true;

protected:
    void OnDropFiles(HDROP drop) override
    {
        // Kept beyond the message so that the test can ask whether the handle still works
        // afterwards.
        lastDrop = drop;
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // Without a buffer the call returns the length of the name, not counting the 0;
            // "/tmp/one.rtf" gives 12.
            lengths.push_back(DragQueryFileW(drop, i, nullptr, 0));
            char16_t name[261];
            DragQueryFileW(drop, i, name, 261);
            files.emplace_back(QString::fromUtf16(name));
        }
        // Left out in one case, to show that the handle also ends when the window does not release
        // it.
        if (finish)
            DragFinish(drop);
    }
};

TEST(DropFiles, AWindowThatAcceptsFilesGetsThemAsWmDropFiles)
{
    struct Case {
        const char* name;
        DWORD exStyle;
        bool callAccept;
        bool finish;
    };
    // The two ways to accept files, by call and by extended style, are paired with a window that
    // finishes the drop and one that does not.
    for (const Case& c : {Case{"DragAcceptFiles, finished", 0, true, true},
                          Case{"WS_EX_ACCEPTFILES, not finished", WS_EX_ACCEPTFILES, false, false}}) {
        SCOPED_TRACE(c.name);
        FilesWnd wnd;
        wnd.finish = c.finish;
        ASSERT_TRUE(
            wnd.CreateEx(c.exStyle, CString(), "Viewer", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        if (c.callAccept)
            wnd.DragAcceptFiles();
        // Both ways must end in the same style bit, so DragAcceptFiles has to set it on the
        // existing window.
        EXPECT_TRUE(wnd.GetExStyle() & WS_EX_ACCEPTFILES);

        auto data = FileManagerData({"/tmp/one.rtf", "/tmp/two.rtf"});
        EXPECT_EQ(DROPEFFECT_COPY, zumo::DeliverDrop(&wnd, data.get(), CPoint(3, 4), DROPEFFECT_COPY));
        EXPECT_EQ((std::vector<CString>{"/tmp/one.rtf", "/tmp/two.rtf"}), wnd.files);
        EXPECT_EQ((std::vector<UINT>{12, 12}), wnd.lengths);
        // The handle is released after the message in any case.
        EXPECT_EQ(0u, DragQueryFileW(wnd.lastDrop, 0xFFFFFFFF, nullptr, 0));

        // Text alone brings no files, so a window that accepts only files refuses it.
        auto text = TextData("just text");
        EXPECT_EQ(DROPEFFECT_NONE, zumo::DeliverDrop(&wnd, text.get(), CPoint(3, 4), DROPEFFECT_COPY));
        wnd.DragAcceptFiles(FALSE);
        EXPECT_EQ(DROPEFFECT_NONE, zumo::DeliverDrop(&wnd, data.get(), CPoint(3, 4), DROPEFFECT_COPY));
        // Still the two names of the first drop: neither the text nor the drop after switching off
        // reached OnDropFiles.
        EXPECT_EQ(2u, wnd.files.size());
    }
}

TEST(DropFiles, NamesAreCutToTheBufferAndBadHandlesGiveNothing)
{
    HGLOBAL drop = zumo::detail::MakeFileDrop({"/tmp/abcdef", "/x"}, POINT{1, 2});
    const auto hdrop = static_cast<HDROP>(drop);
    char16_t name[5] = {u'?', u'?', u'?', u'?', u'?'};
    // Five units hold four characters and the 0, so "/tmp/abcdef" is cut to "/tmp" and the
    // returned 4 leaves out the 0.
    EXPECT_EQ(4u, DragQueryFileW(hdrop, 0, name, 5));
    EXPECT_EQ(std::u16string(u"/tmp"), std::u16string(name));
    EXPECT_EQ(0u, DragQueryFileW(hdrop, 2, name, 5)); // out of range
    // A buffer of size 0 has no room even for the 0, so nothing is reported as copied.
    EXPECT_EQ(0u, DragQueryFileW(hdrop, 0, name, 0));

    int notADrop = 0;
    // The address of a plain variable is no handle from GlobalAlloc and must be recognised as such
    // without being read as a file list.
    EXPECT_EQ(0u, DragQueryFileW(reinterpret_cast<HDROP>(&notADrop), 0xFFFFFFFF, nullptr, 0));
    HGLOBAL text = GlobalAlloc(GHND, 4); // too short for a file list
    EXPECT_EQ(0u, DragQueryFileW(static_cast<HDROP>(text), 0xFFFFFFFF, nullptr, 0));
    GlobalFree(text);
    DragFinish(hdrop);
    EXPECT_EQ(0u, DragQueryFileW(hdrop, 0xFFFFFFFF, nullptr, 0));
}

TEST(GlobalMemory, BlocksAreClearedAndUnknownHandlesRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(16u, GlobalSize(block));
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    ASSERT_NE(nullptr, bytes);
    // The block is zeroed although GMEM_ZEROINIT was not asked for.
    EXPECT_EQ(std::vector<unsigned char>(16, 0), std::vector<unsigned char>(bytes, bytes + 16));
    EXPECT_FALSE(GlobalUnlock(block)); // the last lock ended
    EXPECT_FALSE(GlobalUnlock(block)); // no lock to end
    // GlobalFree returns null on success and the handle itself on failure, which is why the last
    // check below expects the block back.
    EXPECT_EQ(nullptr, GlobalFree(block));

    EXPECT_EQ(nullptr, GlobalLock(block));
    EXPECT_EQ(0u, GlobalSize(block));
    EXPECT_EQ(block, GlobalFree(block)); // a second free is refused
}

// A window that starts a drag of a text, as the object palette does.
class PaletteWnd : public CWnd {
public:
    DROPEFFECT Drag(const CString& text)
    {
        COleDataSource source;
        // The block passes to the source with this call, so it is not freed here.
        source.CacheGlobalData(CF_TEXT, TextBlock(text));
        // Returns when the drag has ended, with the effect that took place. Only a copy is
        // allowed, whatever the target answers.
        return source.DoDragDrop(DROPEFFECT_COPY);
    }
};

using DragSourceTest = DropTargetTest;

TEST_F(DragSourceTest, AScriptedDropCarriesThePayloadToTheTarget)
{
    PaletteWnd palette;
    ASSERT_TRUE(palette.CreateEx(0, CString(), "Palette", WS_POPUP | WS_VISIBLE, CRect(0, 0, 160, 600), nullptr, 0));
    palette.SetCapture(); // pressed on an item

    // Takes the drags started while it exists. Answers are used in the order they were queued, one
    // for each drag.
    zumo::DragDropInterceptor drags;
    drags.AnswerDropOn(&view, CPoint(60, 70));
    drags.AnswerCancel();
    // The target answers move but the source allows copy alone, so the drop is carried out as a
    // copy.
    EXPECT_EQ(DROPEFFECT_COPY, palette.Drag("Unknown;CommandID=325"));
    EXPECT_EQ(nullptr, CWnd::GetCapture()); // the drag took the mouse
    ASSERT_EQ("EOD", view.Kinds());
    EXPECT_EQ(CPoint(60, 70), view.seen[2].point);
    EXPECT_EQ(DWORD(MK_LBUTTON), view.seen[1].keys);
    EXPECT_EQ(CString("Unknown;CommandID=325"), view.seen[2].content);

    view.seen.clear();
    EXPECT_EQ(DROPEFFECT_NONE, palette.Drag("Button;CommandID=318")); // cancelled
    // Both queued answers are spent by now. A drag without one is cancelled and still counts among
    // the three calls.
    EXPECT_EQ(DROPEFFECT_NONE, palette.Drag("Text;CommandID=319"));   // script used up: cancelled
    EXPECT_TRUE(view.seen.empty());

    ASSERT_EQ(3, drags.Count());
    // The second call, which was cancelled: its payload is recorded even though no window received
    // it.
    const zumo::DragCall& call = drags.Calls()[1];
    EXPECT_EQ(DWORD(DROPEFFECT_COPY), call.allowedEffects);
    EXPECT_EQ(CString("Button;CommandID=318"), call.data.GetText());
    // The whole block travels: a target that reads it byte for byte finds the palette's 100 bytes.
    HGLOBAL block = call.data.GetGlobalData(CF_TEXT);
    // The text and its 0 fill only 42 bytes, so 100 shows that the block is passed on by its size
    // and not by its text.
    EXPECT_EQ(100u, GlobalSize(block));
    GlobalFree(block);
}

TEST_F(DragSourceTest, AProgramRunByATestEndsItsDragsFromTheEnvironment)
{
    CPoint screen(50, 40);
    // The environment names screen points, where AnswerDropOn takes a window and client
    // coordinates. The window below the point has to be found from the position alone.
    view.ClientToScreen(&screen);
    const QString log = zumo::test::MakeTempFolder() + "/drags.log";
    // Two answers separated by a semicolon: the first lies inside the view, the second where no
    // window is.
    zumo::test::ScopedEnv answers("ZUMO_DRAG_ANSWERS", QStringLiteral("%1,%2; -5,-5").arg(screen.x).arg(screen.y));
    zumo::test::ScopedEnv logFile("ZUMO_DRAG_LOG", log);
    PaletteWnd palette;

    EXPECT_EQ(DROPEFFECT_COPY, palette.Drag("Button;CommandID=318"));
    ASSERT_EQ("EOD", view.Kinds());
    EXPECT_EQ(CPoint(50, 40), view.seen[2].point);
    EXPECT_EQ(DROPEFFECT_NONE, palette.Drag("Text;CommandID=319")); // no window there
    EXPECT_EQ(DROPEFFECT_NONE, palette.Drag("Text;CommandID=319")); // script used up
    // All three records belong to the first drag; the other two touched no window.
    EXPECT_EQ(3u, view.seen.size());

    // Each drag adds one line. A point without a window and a script that has run out are logged
    // alike, as CANCEL with the resulting effect 0.
    EXPECT_EQ(QStringLiteral("1\tButton;CommandID=318\t\t1\t%1,%2\t1\n"
                             "1\tText;CommandID=319\t\t1\tCANCEL\t0\n"
                             "1\tText;CommandID=319\t\t1\tCANCEL\t0\n")
                  .arg(screen.x)
                  .arg(screen.y),
              QString::fromUtf8(zumo::test::ReadAll(log)));
}

TEST(DragSourceData, OtherProgramsGetTheTextAndTheFiles)
{
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, TextBlock("Image;CommandID=321"));
    source.CacheGlobalData(CF_HDROP, zumo::detail::MakeFileDrop({"/tmp/a.jpg"}, POINT{0, 0}));
    // MakeMimeData gives its result to the caller, and the pointer takes it over. Each cached
    // format turns into its Qt counterpart: CF_TEXT into text, CF_HDROP into file addresses.
    std::unique_ptr<QMimeData> mime(source.MakeMimeData());
    EXPECT_EQ(QString("Image;CommandID=321"), mime->text());
    EXPECT_EQ(QList<QUrl>{QUrl::fromLocalFile("/tmp/a.jpg")}, mime->urls());
}

TEST_F(DragSourceTest, WithoutADisplayAndWithoutAScriptTheDragIsCancelledAtOnce)
{
    PaletteWnd palette;
    // Neither an interceptor nor an answer variable is set here, so the drag must end by itself
    // instead of waiting for a mouse button that is never released.
    EXPECT_EQ(DROPEFFECT_NONE, palette.Drag("Button;CommandID=318"));
    EXPECT_TRUE(view.seen.empty());
}

} // namespace
