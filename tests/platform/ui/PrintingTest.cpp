// Printing a rich-edit control's text: the PDF seam writes every print and preview without a dialog;
// otherwise the print dialog goes through the common-dialog seam, where Cancel prints nothing and a
// path prints into that PDF file; page setup goes the same way.
#include "platform/ui/Printing.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/PrintBackend.h"

#include "platform/core/FaultInjector.h"

#include "support/PdfPages.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using zumo::CommonDialogAnswer;
using zumo::CommonDialogInterceptor;
using zumo::CommonDialogKind;
using zumo::CommonDialogRequest;

// Stream callback that hands out bytes from the front of the array behind the cookie and removes
// them. Ten bytes read with a buffer of four arrive as 4, 4, 2 and then 0, which ends the stream.
// The array is used up by this, so it serves one StreamIn only.
DWORD Feed(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied)
{
    auto* bytes = reinterpret_cast<QByteArray*>(cookie);
    const LONG count = static_cast<LONG>(std::min<qsizetype>(size, bytes->size()));
    std::memcpy(buffer, bytes->constData(), static_cast<size_t>(count));
    bytes->remove(0, count);
    *copied = count;
    // Zero reports success; another value would make the control stop reading.
    return 0;
}

// Gives each test a rich-edit control inside a top-level window, a job with a title and an empty
// folder for the PDF files. Tests fill the control with Show before they print.
class Printing : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        ASSERT_TRUE(m_parent.Create(CString(), u"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(
            m_edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, CRect(0, 0, 200, 100), &m_parent, 7));
        m_job.title = "Handbuch.rtf";
    }
    void TearDown() override
    {
        // The window goes first, and its child edit control with it, before the base class ends
        // its own set-up.
        m_parent.DestroyWindow();
        TempFolderFixture::TearDown();
    }
    void Show(int paragraphs)
    {
        // The number of paragraphs steers the page count: 3 stay on one page, while 300 need more
        // than three.
        QByteArray rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ");
        for (int i = 0; i < paragraphs; ++i)
            rtf += "Paragraph " + QByteArray::number(i) + " of the printed manual\\par ";
        rtf += "}";
        EDITSTREAM stream;
        // A pointer to a local is enough here, because StreamIn calls Feed until the text is read
        // and returns only then.
        stream.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
        stream.pfnCallback = Feed;
        m_edit.StreamIn(SF_RTF, stream);
    }
    // The PDF holds the job's title as its document title.
    bool HasTitle(const QByteArray& pdf) const
    {
        // A PDF may store text as big-endian UTF-16 after the mark FE FF, so "H" becomes the bytes
        // 00 48. The high byte is fixed at zero, which limits this check to titles below U+0100.
        // Parentheses and backslashes would need escaping as well.
        QByteArray title("\xfe\xff", 2);
        for (const QChar c : m_job.title.toQString())
            title += QByteArray(1, 0) + static_cast<char>(c.unicode());
        return pdf.contains("/Title (" + title + ")");
    }

    CWnd m_parent;
    CRichEditCtrl m_edit;
    zumo::PrintJob m_job;
};

TEST_F(Printing, WithTheSeamEveryPrintAndPreviewWritesThePdfWithoutADialog)
{
    zumo::test::ScopedEnv printTo(zumo::kPrintToVariable, Q("out.pdf"));
    // No answers are queued; the interceptor is here so that its count can prove at the end that
    // no dialog was asked for.
    CommonDialogInterceptor dialogs;
    Show(3);
    // The last argument is true here and false in the next print: neither value may bring up a
    // dialog while the variable is set.
    ASSERT_TRUE(zumo::PrintTextWindow(m_edit, m_job, true));
    const QByteArray shortPdf = Read("out.pdf");
    EXPECT_TRUE(shortPdf.startsWith("%PDF-"));
    EXPECT_TRUE(HasTitle(shortPdf));
    EXPECT_EQ(zumo::test::PdfPageCount(shortPdf), 1);

    // Streaming in without the selection flag replaces the whole text, so the three earlier
    // paragraphs are gone.
    Show(300);
    ASSERT_TRUE(zumo::PrintTextWindow(m_edit, m_job, false));
    EXPECT_GT(zumo::test::PdfPageCount(Read("out.pdf")), 3);
    // With the printed file removed, the pages counted next can only come from the preview.
    QFile::remove(Q("out.pdf"));
    ASSERT_TRUE(zumo::PreviewTextWindow(m_edit, m_job));
    EXPECT_GT(zumo::test::PdfPageCount(Read("out.pdf")), 3);
    EXPECT_TRUE(zumo::PrintSetup(&m_parent));
    EXPECT_EQ(dialogs.Count(), 0);

    // A failed write of the PDF must come back to the caller as FALSE.
    zumo::FaultInjector::Fail(zumo::FaultOp::Write, P("out.pdf"));
    EXPECT_FALSE(zumo::PrintTextWindow(m_edit, m_job, false));
}

TEST_F(Printing, ThePrintDialogsAnswerDecidesWhereThePagesGo)
{
    Show(3);
    CommonDialogInterceptor dialogs;
    dialogs.AnswerCancel();
    EXPECT_FALSE(zumo::PrintTextWindow(m_edit, m_job, true));
    dialogs.AnswerPath(P("chosen.pdf"));
    EXPECT_TRUE(zumo::PrintTextWindow(m_edit, m_job, true));
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Last().request.kind, CommonDialogKind::Print);
    EXPECT_EQ(dialogs.Last().request.caption, "Handbuch.rtf");
    // The single entry also shows that the cancelled print left no file behind.
    EXPECT_EQ(Entries(), QStringList{"chosen.pdf"});
    EXPECT_EQ(zumo::test::PdfPageCount(Read("chosen.pdf")), 1);

    dialogs.AnswerOk();
    EXPECT_TRUE(zumo::PrintSetup(&m_parent));
    dialogs.AnswerCancel();
    EXPECT_FALSE(zumo::PrintSetup(&m_parent));
    EXPECT_EQ(dialogs.Last().request.kind, CommonDialogKind::PageSetup);

    // A window without a text document prints nothing and asks nothing.
    EXPECT_FALSE(zumo::PrintTextWindow(m_parent, m_job, true));
    // Two prints and two page setups make 4, so the call on the plain parent window added no
    // dialog.
    EXPECT_EQ(dialogs.Count(), 4);
}

TEST(PrintDialogAnswers, OkEndsOnlyThePrintDialogsAndAPathAlsoThePrintDialog)
{
    // A path fits the print dialog, which can print into a file, but not page setup, which has no
    // file to choose. A colour fits neither, and the lower-case "ok" shows that case does not
    // matter.
    const struct {
        const char* text;
        CommonDialogKind kind;
        bool fits;
    } cases[] = {
        {"OK", CommonDialogKind::Print, true},         {"ok", CommonDialogKind::PageSetup, true},
        {"OK", CommonDialogKind::Colour, false},       {"OK", CommonDialogKind::FileOpen, false},
        {"/tmp/a.pdf", CommonDialogKind::Print, true}, {"/tmp/a.pdf", CommonDialogKind::PageSetup, false},
        {"#102030", CommonDialogKind::Print, false},   {"CANCEL", CommonDialogKind::PageSetup, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CommonDialogRequest request;
        request.kind = c.kind;
        // AnswerFitsRequest needs no prefix, as it is found through the namespace of its
        // arguments.
        EXPECT_EQ(AnswerFitsRequest(zumo::ParseCommonDialogAnswer(CString(c.text)), request), c.fits);
    }
    EXPECT_EQ(zumo::FormatCommonDialogAnswer(CommonDialogAnswer::Ok()), "OK");
    EXPECT_EQ(zumo::CommonDialogKindName(CommonDialogKind::PageSetup), "PAGESETUP");
}

// The module lies beside the test programs as beside the programs; its dialogs work on its printer.
TEST(PrintModule, LoadsAndMakesThePrintAndPageSetupDialogs)
{
    zumo::PrintBackend* backend = zumo::LoadPrintBackend();
    ASSERT_NE(backend, nullptr);
    // A second load must return the same object, not build another.
    EXPECT_EQ(zumo::LoadPrintBackend(), backend);
    // The flag chooses the dialog: false for printing, true for page setup. With no parent to
    // delete them, the test owns both.
    const std::unique_ptr<QDialog> print(backend->MakeDialog(false, nullptr));
    const std::unique_ptr<QDialog> setup(backend->MakeDialog(true, nullptr));
    ASSERT_TRUE(print && setup);
    // Comparing class names through the meta object spares this test the print dialog headers.
    EXPECT_STREQ(print->metaObject()->className(), "QPrintDialog");
    EXPECT_STREQ(setup->metaObject()->className(), "QPageSetupDialog");
}

} // namespace
