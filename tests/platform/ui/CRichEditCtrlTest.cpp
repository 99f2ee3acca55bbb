/*
 * Streams byte arrays into a read-only rich edit control and checks the resulting text, the count
 * read and the error code. A `Source` travels as the cookie of an `EDITSTREAM`: `Stream` fills in
 * the structure, `StreamIn` calls `Feed` for piece after piece, and the error comes back through
 * the same structure. The fixture creates a parent window first, because the control is its child,
 * and destroys that parent after the checks.
 */
#include "platform/ui/CRichEditCtrl.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Hands out the bytes in pieces of at most `piece` bytes, or fails after `failAfter` calls.
struct Source {
    QByteArray bytes;
    qsizetype at = 0;
    LONG piece = 1000;
    int calls = 0;
    int failAfter = -1;
};

DWORD Feed(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied)
{
    auto* s = reinterpret_cast<Source*>(cookie);
    // Calls are counted only when `failAfter` is set. With `failAfter` 2, calls 0 and 1 deliver
    // and the third returns 42.
    if (s->failAfter >= 0 && s->calls++ >= s->failAfter)
        return 42;
    // At the end of the bytes this is 0, which tells the reader that the stream is over.
    const LONG count = LONG(std::min<qsizetype>({qsizetype(size), qsizetype(s->piece), s->bytes.size() - s->at}));
    std::memcpy(buffer, s->bytes.constData() + s->at, size_t(count));
    s->at += count;
    *copied = count;
    return 0;
}

class CRichEditCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(CString(), u"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, CRect(0, 0, 200, 100), &parent, 7));
    }
    void TearDown() override { parent.DestroyWindow(); }
    long Stream(UINT format, Source& source)
    {
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
        stream.pfnCallback = Feed;
        const long read = edit.StreamIn(format, stream);
        error = stream.dwError;
        return read;
    }

    CWnd parent;
    CRichEditCtrl edit;
    DWORD error = 0;
};

TEST_F(CRichEditCtrlTest, LongRichTextArrivesWholeInPieces)
{
    QByteArray rtf("{\\rtf1\\ansi ");
    while (rtf.size() < 100000)
        rtf += "word ";
    rtf += "END}";
    Source source{rtf};
    source.piece = 777;
    EXPECT_EQ(Stream(SF_RTF, source), long(rtf.size()));
    EXPECT_EQ(error, 0u);
    const CString text = edit.GetText();
    EXPECT_EQ(text.Find(CString("END")), text.GetLength() - 3);
    EXPECT_EQ(text.Find(CString("END")), text.ReverseFind(u'E')) << "shown exactly once";
    // The header up to its space is 12 characters and the closing brace 1; neither is shown.
    EXPECT_EQ(text.GetLength(), rtf.size() - 12 - 1);
}

TEST_F(CRichEditCtrlTest, PlainTextFormats)
{
    Source ansi{QByteArray("caf\xE9\r\nline\rthree\nend")};
    Stream(SF_TEXT, ansi);
    // A lone CR and a lone LF both come out as CR LF.
    EXPECT_EQ(edit.GetText(), CString(u"caf\u00E9\r\nline\r\nthree\r\nend"));

    // The size is explicit because the zero bytes would end the string early. Little endian 3C 20
    // is U+203C.
    Source wide{QByteArray("h\0i\0\x3C\x20", 6)};
    Stream(SF_TEXT | SF_UNICODE, wide);
    EXPECT_EQ(edit.GetText(), CString(u"hi\u203C"));
}

TEST_F(CRichEditCtrlTest, ACallbackErrorEndsTheStream)
{
    Source source{QByteArray(5000, 'x')};
    source.failAfter = 2;
    // Two pieces of 1000 arrived before the error, and they stay in the control.
    EXPECT_EQ(Stream(SF_TEXT, source), 2000);
    EXPECT_EQ(error, 42u);
    EXPECT_EQ(edit.GetText().GetLength(), 2000);
}

TEST_F(CRichEditCtrlTest, ReadOnlyAndBackgroundByMessage)
{
    EXPECT_TRUE(edit.IsReadOnly());
    edit.SendMessage(EM_SETREADONLY, FALSE);
    EXPECT_FALSE(edit.IsReadOnly());
    // The answer is the colour before, still white.
    EXPECT_EQ(edit.SendMessage(EM_SETBKGNDCOLOR, 0, RGB(10, 20, 30)), LRESULT(0xFFFFFF));
    EXPECT_EQ(edit.GetWidget()->palette().color(QPalette::Base), QColor(10, 20, 30));
    // TRUE asks for the system colour, so the second argument does not count.
    EXPECT_EQ(edit.SetBackgroundColor(TRUE, 0), RGB(10, 20, 30));
    EXPECT_EQ(edit.GetWidget()->palette().color(QPalette::Base), QColor(255, 255, 255));
}

} // namespace
