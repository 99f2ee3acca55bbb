// Gaskel's document and view in one process: the test program's application object is Gaskel's, with
// its document template, but without its start-up (which reads the process's own command line).
#include "companions/gaskel/CGaskelApp.h"
#include "companions/gaskel/CGaskelDoc.h"
#include "companions/gaskel/CGaskelView.h"
#include "companions/gaskel/GaskelResources.h"
#include "companions/shared/CViewerFrame.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/PopupMenuInterceptor.h"
#include "platform/ui/Printing.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// One object serves all cases in this program. It is static, so it outlives every fixture, and
// what one case leaves open is still there when the next one begins.
CGaskelApp theApp;

// Opens documents through the application object and reads what the view's rich edit control
// shows. The template is added once for the suite and the main window lives until the suite ends,
// so each case first opens or creates the document it needs. Commands, drops and selection checks
// that go through the message queue finish only while events are processed, and the cases wait for
// them with ProcessEventsUntil.
class GaskelViewer : public zumo::test::TempFolderFixture {
protected:
    static void SetUpTestSuite()
    {
        // The resources are registered first, since the template refers to IDR_MAINFRAME. Doing
        // this once per suite keeps the application from collecting a second template.
        gaskel::RegisterGaskelResources();
        theApp.AddDocTemplate(new CSingleDocTemplate(gaskel::IDR_MAINFRAME, RUNTIME_CLASS(CGaskelDoc),
                                                     RUNTIME_CLASS(CViewerFrame), RUNTIME_CLASS(CGaskelView)));
    }
    // The windows go while the toolkit still runs.
    static void TearDownTestSuite()
    {
        // theApp is destroyed only after main has returned, which would be too late for its
        // windows. No window exists if no case got as far as creating one.
        if (theApp.m_pMainWnd)
            theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
    }

    // Null if opening fails, and also if the document is of another class.
    CGaskelDoc* Open(const QString& relative)
    {
        return dynamic_cast<CGaskelDoc*>(theApp.OpenDocumentFile(P(relative)));
    }
    CGaskelDoc* New()
    {
        // An untouched command line object asks for a new document, which here is one without a
        // path.
        CCommandLineInfo empty;
        EXPECT_TRUE(theApp.ProcessShellCommand(empty));
        return Document();
    }
    static CGaskelDoc* Document()
    {
        auto* frame = dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd);
        return frame ? dynamic_cast<CGaskelDoc*>(frame->GetActiveDocument()) : nullptr;
    }
    // Null as long as there is no main frame. Shown does not check for that, so it needs a
    // document opened before.
    static CGaskelView* View()
    {
        auto* frame = dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd);
        return frame ? dynamic_cast<CGaskelView*>(frame->GetActiveView()) : nullptr;
    }
    static CString Shown() { return View()->GetRichEditCtrl().GetText(); }
};

// The first match decides: in X.RTF1.RTF the first .RTF is followed by a 1, so the path counts as
// plain text although it ends in .RTF. The paths are in capitals because the document keeps its
// path that way.
TEST(GaskelDocument, OnlyAPathEndingInTheFirstRtfIsRichText)
{
    const struct {
        const char* path;
        bool rtf;
    } cases[] = {
        {"C:\\DOCS\\MANUAL.RTF", true},
        {"/HOME/U/A.RTF", true},
        {"C:\\DOCS\\README.TXT", false},
        {"REPORT.RTF.TXT", false},
        {"X.RTF1.RTF", false},
        {"RTF", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGaskelDoc::IsRtfPath(CString(c.path)), c.rtf) << c.path;
}

TEST_F(GaskelViewer, ShowsRtfAsRichTextAndATextFileAsPlainCourierText)
{
    Write("Manual.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello {\\b bold} world\\par}");
    // The text file begins like RTF on purpose: the name decides the format, not the content. The
    // single byte E9 must come out as the letter U+00E9.
    Write("README.TXT", "{\\rtf1 not rich}\r\ncaf\xE9");

    CGaskelDoc* doc = Open("Manual.rtf");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsRtf());
    EXPECT_EQ(doc->DocumentPath(), P("Manual.rtf").MakeUpper());
    EXPECT_EQ(Shown(), "Hello bold world");
    EXPECT_TRUE(View()->GetRichEditCtrl().IsReadOnly());

    doc = Open("README.TXT");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsPlainText());
    EXPECT_EQ(Shown(), CString(u"{\\rtf1 not rich}\r\ncaf\u00E9"));
    CHARFORMAT2 format;
    View()->GetRichEditCtrl().GetDefaultCharFormat(format);
    EXPECT_EQ(CString(format.szFaceName), "Courier New");
    // A rich text with bold type was shown just before, and none of its character effects may
    // carry over into the plain text.
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT), 0u);
    EXPECT_TRUE(View()->GetRichEditCtrl().IsReadOnly());
    // Filling the control and setting its format must not mark the document as changed.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(GaskelViewer, WithoutADocumentShowsTheAboutTextReadOnly)
{
    Write("a.rtf", "{\\rtf1 something}");
    // A file is opened first, so that the new document has a path and a text to replace.
    ASSERT_NE(Open("a.rtf"), nullptr);
    CGaskelDoc* doc = New();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->DocumentPath().IsEmpty());
    const CString text = Shown();
    EXPECT_EQ(text.Find(CString("Gaskel")), 0) << text.toStdString();
    EXPECT_GE(text.Find(CString("Copyright")), 0);
    EXPECT_TRUE(View()->GetRichEditCtrl().IsReadOnly());
}

TEST_F(GaskelViewer, AFileThatCannotBeOpenedIsReportedAndTheViewerStays)
{
    Write("ok.rtf", "{\\rtf1 kept}");
    Write("locked.rtf", "{\\rtf1 never}");
    ASSERT_NE(Open("ok.rtf"), nullptr);
    // The file exists and has valid content, so the armed fault is the only reason for the
    // failure.
    zumo::FaultInjector::Fail(zumo::FaultOp::Open, P("locked.rtf"));
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(Open("locked.rtf"), nullptr);
    EXPECT_EQ(boxes.Count(), 1);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->GetRichEditCtrl().IsReadOnly());
}

// RTF can carry picture data as hexadecimal text, so the PNG is encoded in memory and converted.
// The buffer writes into png, which therefore has to be declared before it.
QByteArray PngHex()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    zumo::test::Canvas(4, 4, qRgb(200, 0, 0)).save(&buffer, "PNG");
    return png.toHex();
}

// A picture is one character; a click that selects it leaves the selection at the start of the text,
// while a selection of text alone stays.
TEST_F(GaskelViewer, APictureNeverStaysSelected)
{
    Write("pic.rtf", "{\\rtf1 A{\\pict\\pngblip\\picw4\\pich4 " + PngHex() + "}BC}");
    ASSERT_NE(Open("pic.rtf"), nullptr);
    CRichEditCtrl& edit = View()->GetRichEditCtrl();
    // The positions are A at 0, the picture at 1, B at 2 and C at 3, so this selects the picture
    // alone.
    edit.SetSel(1, 2);
    ASSERT_EQ(edit.GetSelectionType(), SEL_OBJECT);
    edit.PostMessage(CGaskelView::kCheckSelection); // as after a click: the control's handling ran first
    long start = -1;
    long end = -1;
    // The check was posted, not called, so the selection changes only once the queue is processed.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] {
        edit.GetSel(start, end);
        return start == 0 && end == 0;
    }));

    edit.SelectAll();
    // A selection that mixes text with the picture is dropped too, not only the picture on its
    // own.
    EXPECT_EQ(edit.GetSelectionType(), SEL_TEXT | SEL_MULTICHAR | SEL_OBJECT);
    View()->KeepObjectsUnselected();
    edit.GetSel(start, end);
    EXPECT_EQ(end, 0);

    // Covers B and C with no picture between them, so the selection has to stay.
    edit.SetSel(2, 4);
    EXPECT_EQ(edit.GetSelectionType(), SEL_TEXT | SEL_MULTICHAR);
    View()->KeepObjectsUnselected();
    edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
}

TEST_F(GaskelViewer, ContextMenuOffersSelectAllCopyPrintAndExitAndItsChoiceRuns)
{
    Write("a.rtf", "{\\rtf1 select me}");
    ASSERT_NE(Open("a.rtf"), nullptr);
    zumo::PopupMenuInterceptor menu;
    // The answer is set beforehand because the menu is shown and answered within ShowContextMenu.
    menu.Answer(gaskel::ID_EDIT_SELECT_ALL);
    View()->ShowContextMenu(CPoint(5, 5));
    ASSERT_EQ(menu.Count(), 1);
    const auto& items = menu.Calls()[0].items;
    ASSERT_EQ(items.size(), 4u); // and two separators
    EXPECT_EQ(items[0].id, gaskel::ID_EDIT_SELECT_ALL);
    EXPECT_EQ(items[0].text, CString(u"Select A&ll\tCtrl+A"));
    EXPECT_EQ(items[1].id, ID_EDIT_COPY);
    EXPECT_EQ(items[2].id, gaskel::ID_FILE_PRINT);
    EXPECT_EQ(items[3].id, ID_APP_EXIT);
    long start = -1;
    long end = -1;
    // The chosen command takes effect through the event queue. "select me" has 9 characters, so a
    // full selection runs from 0 to 9.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] {
        View()->GetRichEditCtrl().GetSel(start, end);
        return start == 0 && end == 9;
    }));
    EXPECT_EQ(start, 0);

    const auto german = gaskel::ContextMenuItems(CString("GERMAN"));
    EXPECT_EQ(german[0].text, CString(u"Alles &markieren\tStrg+A"));
    // ContextMenuItems counts the two separators, which the intercepted menu leaves out. Exit is
    // therefore item 5 here but item 3 above.
    EXPECT_EQ(german[5].text, CString(u"&Beenden"));
    EXPECT_EQ(gaskel::ContextMenuItems(CString("ENGLISH"))[5].text, CString(u"E&xit"));
}

TEST_F(GaskelViewer, DroppingThreeFilesOpensOnlyTheFirst)
{
    Write("first.rtf", "{\\rtf1 first}");
    Write("second.rtf", "{\\rtf1 second}");
    Write("third.TXT", "third");
    ASSERT_NE(New(), nullptr);
    HGLOBAL drop = zumo::detail::MakeFileDrop({P("first.rtf"), P("second.rtf"), P("third.TXT")}, POINT{1, 1});
    View()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // The drop handler only notes the first path. The file is opened later from the event queue,
    // and the pending path is then cleared.
    EXPECT_EQ(theApp.PendingPath(), P("first.rtf"));
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Shown() == "first"; }));
    EXPECT_TRUE(theApp.PendingPath().IsEmpty());
    EXPECT_TRUE(View()->GetRichEditCtrl().IsReadOnly());

    // A name longer than 260 characters is not cut to another file's name.
    const CString longName = P(QString(300, QLatin1Char('n')) + ".rtf");
    drop = zumo::detail::MakeFileDrop({longName}, POINT{1, 1});
    View()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // No path is pending, so nothing will be opened later either.
    EXPECT_TRUE(theApp.PendingPath().IsEmpty());
}

// Print, Print Direct and Print Preview write the shown document's pages (here through the PDF seam);
// Print asks the print dialog first, Print Setup the page setup dialog.
TEST_F(GaskelViewer, ThePrintCommandsPrintTheShownDocument)
{
    Write("Manual.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello printed world\\par}");
    ASSERT_NE(Open("Manual.rtf"), nullptr);
    {
        // While this variable is set, output goes to out.pdf. The block ends its scope, so the
        // print dialog is asked again in the second half.
        zumo::test::ScopedEnv printTo(zumo::kPrintToVariable, Q("out.pdf"));
        for (UINT command : {gaskel::ID_FILE_PRINT, gaskel::ID_FILE_PRINT_DIRECT, gaskel::ID_FILE_PRINT_PREVIEW}) {
            SCOPED_TRACE(command);
            // Removed before each command, so that a file left by the previous command cannot
            // satisfy the check.
            QFile::remove(Q("out.pdf"));
            theApp.m_pMainWnd->SendMessage(WM_COMMAND, command, 0);
            EXPECT_TRUE(Read("out.pdf").startsWith("%PDF-"));
        }
    }
    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerPath(P("chosen.pdf"));
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, gaskel::ID_FILE_PRINT, 0);
    dialogs.AnswerOk();
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Calls()[0].request.kind, zumo::CommonDialogKind::Print);
    // The caption keeps the file name as it was written, although the document's path is held in
    // capitals.
    EXPECT_EQ(dialogs.Calls()[0].request.caption, "Manual.rtf");
    EXPECT_EQ(dialogs.Calls()[1].request.kind, zumo::CommonDialogKind::PageSetup);
    EXPECT_TRUE(Read("chosen.pdf").startsWith("%PDF-"));
}

} // namespace
