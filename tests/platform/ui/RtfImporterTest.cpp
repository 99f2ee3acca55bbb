/*
 * Feeds RTF to RtfImporter::Import and checks both its result and the QTextDocument it fills.
 * Larger inputs come from fixture files through ImportFixture, short ones stand in tables of cases
 * beside the text they must give. Text reads the document back with its raw separators, and
 * FormatOf finds a format by searching for a piece of text. As FormatOf takes the first match, a
 * piece must be chosen with the whole document text in mind.
 */
#include "platform/ui/RtfImporter.h"

#include "support/TestSupport.h"

#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

using zumo::test::Encoded;

using zumo::RtfImporter;
using Result = zumo::RtfImporter::Result;

constexpr char16_t ParagraphSeparator = u'\x2029';

// Raw text keeps U+2029, U+2028 and the no-break space, which toPlainText would turn into line
// feeds and plain spaces; the decoding test compares these characters.
QString Text(const QTextDocument& document)
{
    return document.toRawText();
}

QString ToString(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Format of the first character of the first occurrence of `piece`.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& piece)
{
    const qsizetype at = Text(document).indexOf(piece);
    // A miss does not end the test: at is then -1, the cursor goes to 0 and the format returned
    // belongs to no piece.
    EXPECT_GE(at, 0) << piece.toStdString();
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // A cursor reports the format of the character before it, hence the 1: a piece at index 5 is
    // read from position 6.
    cursor.setPosition(static_cast<int>(at + 1));
    return cursor.charFormat();
}

QTextBlockFormat BlockFormat(const QTextDocument& document, int block)
{
    return document.findBlockByNumber(block).blockFormat();
}

Result ImportFixture(const char* name, QTextDocument& document)
{
    const QByteArray rtf = zumo::test::ReadAll(zumo::test::DataPath(QStringLiteral("rtf/") + name));
    EXPECT_FALSE(rtf.isEmpty()) << name;
    return RtfImporter::Import(rtf, document);
}

// Hex digits in lines of 64, as writers break them.
QByteArray Hex(const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    // Each full line holds 32 bytes. The line ends fall inside the picture data, so the importer
    // has to skip them there.
    for (qsizetype i = 0; i < hex.size(); i += 64)
        out += hex.mid(i, 64) + "\r\n";
    return out;
}

TEST(RtfImporter, PlainFileGivesItsParagraphsWithoutATrailingEmptyOne)
{
    QTextDocument document;
    EXPECT_EQ(ImportFixture("plain.rtf", document), Result::Complete);
    EXPECT_EQ(Text(document), QStringLiteral("First line") + ParagraphSeparator + QStringLiteral("Second line"));
    EXPECT_EQ(document.blockCount(), 2);
    EXPECT_EQ(FormatOf(document, "Second").fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RtfImporter, CharacterAndParagraphFormatsFollowTheGroups)
{
    QTextDocument document;
    ASSERT_EQ(ImportFixture("formatted.rtf", document), Result::Complete);
    const QString p(ParagraphSeparator);
    EXPECT_EQ(Text(document),
              "Bold Italic Red" + p + "Right undergoneblue" + p + "Plain both italic" + p + "marked 2x");

    const QTextCharFormat bold = FormatOf(document, "Bold");
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    EXPECT_FALSE(bold.fontItalic());
    // RTF gives font sizes in half points, so 16 points stand for \fs32.
    EXPECT_DOUBLE_EQ(bold.fontPointSize(), 16.0);
    EXPECT_EQ(bold.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_FALSE(bold.hasProperty(QTextFormat::ForegroundBrush)); // automatic colour
    // The leading space makes this the character right after "Bold", which must already have lost
    // the weight.
    EXPECT_EQ(FormatOf(document, " Italic").fontWeight(), QFont::Normal);
    EXPECT_TRUE(FormatOf(document, "Italic").fontItalic());
    EXPECT_EQ(FormatOf(document, "Red").foreground().color(), QColor(255, 0, 0));

    const QTextCharFormat right = FormatOf(document, "Right");
    EXPECT_DOUBLE_EQ(right.fontPointSize(), 10.0);
    EXPECT_EQ(right.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_FALSE(right.fontUnderline());
    EXPECT_TRUE(FormatOf(document, "under").fontUnderline());
    EXPECT_TRUE(FormatOf(document, "gone").fontStrikeOut());
    EXPECT_FALSE(FormatOf(document, "gone").fontUnderline());
    EXPECT_EQ(FormatOf(document, "blue").background().color(), QColor(0, 0, 255));

    // \plain returns to 12 points in the default font.
    const QTextCharFormat plain = FormatOf(document, "Plain");
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 12.0);
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(FormatOf(document, "both").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(document, "both").fontItalic());
    // The search is case-sensitive and so passes over "Italic" in the first paragraph; this piece
    // follows "both" and must keep the italics but not the weight.
    EXPECT_EQ(FormatOf(document, "italic").fontWeight(), QFont::Normal);
    EXPECT_TRUE(FormatOf(document, "italic").fontItalic());

    EXPECT_EQ(FormatOf(document, "marked").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(FormatOf(document, "2x").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatOf(document, "x").verticalAlignment(), QTextCharFormat::AlignSubScript);

    EXPECT_EQ(BlockFormat(document, 0).alignment(), Qt::AlignHCenter);
    EXPECT_EQ(BlockFormat(document, 1).alignment(), Qt::AlignRight);
    const QTextBlockFormat justified = BlockFormat(document, 2);
    EXPECT_EQ(justified.alignment(), Qt::AlignJustify);
    // Twips at 96 pixels per inch.
    EXPECT_DOUBLE_EQ(justified.leftMargin(), 48.0);
    // 1440 twips make an inch, so 15 make a pixel: 360 give 24 here, as 720 give the 48 above.
    EXPECT_DOUBLE_EQ(justified.rightMargin(), 24.0);
    EXPECT_DOUBLE_EQ(justified.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(justified.topMargin(), 8.0);
    EXPECT_DOUBLE_EQ(justified.bottomMargin(), 16.0);
    EXPECT_EQ(BlockFormat(document, 3).alignment(), Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(BlockFormat(document, 3).leftMargin(), 0.0);
}

TEST(RtfImporter, DecodesCodePagesUnicodeAndSpecialCharacters)
{
    QTextDocument document;
    ASSERT_EQ(ImportFixture("unicode.rtf", document), Result::Complete);
    const QStringList lines = Text(document).split(ParagraphSeparator);
    const std::vector<std::pair<const char*, QString>> expected = {
        {"\\'hh in code page 1252", ToString(u"\u00E4\u00F6\u00FC\u00DF \u20AC\u201Cx\u201D")},
        {"\\fcharset204", ToString(u"\u0410\u0431\u0432")},
        {"\\fcharset128, double-byte with a plain trail byte", ToString(u"\u3042\u30A2")},
        {"\\uN, negative values, surrogate pair, fallback skipped", ToString(u"\u20AC\u8A9E\U0001F600")},
        {"\\uc2 skips two \\'hh, \\uc0 none", ToString(u"\u201C\u201Dend")},
        {"symbol bullet and control symbols", ToString(u"\u2022\tx\u2028y\u00A0z\u00ADq\u2011r{}\\")},
        {"named characters", ToString(u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D")},
    };
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size())) << Text(document).toStdString();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[static_cast<qsizetype>(i)], expected[i].second) << expected[i].first;
}

TEST(RtfImporter, DestinationsAndBreaks)
{
    struct Case {
        const char* what;
        const char* rtf;
        QString text;
    };
    const QString p(ParagraphSeparator);
    // The space after a control word ends it and is not text, so "\v0 d" gives just d. The last
    // \par adds no block of its own: "a\par" gives one block, "a\par\par" two.
    const Case cases[] = {
        {"tables and info skipped",
         "{\\rtf1{\\stylesheet{\\s1 Heading;}}{\\info{\\title T}}{\\header H}{\\footnote F}a}", "a"},
        {"\\* unknown destination skipped with its groups", "{\\rtf1{\\*\\unknown {nested} y}x{\\*\\bkmkstart b}}",
         "x"},
        {"field shows its result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}", "link"},
        {"embedded object shows its result", "{\\rtf1{\\object{\\*\\objclass P}{\\*\\objdata 0102}{\\result r}}}", "r"},
        {"hidden text", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d}", "abd"},
        {"closing \\par adds no block", "{\\rtf1 a\\par}", "a"},
        {"two \\par leave one empty block", "{\\rtf1 a\\par\\par}", "a" + p},
        {"cells and rows", "{\\rtf1 a\\cell b\\row c}", "a\tb" + p + "c"},
        {"backslash before a line end", "{\\rtf1 a\\\nb}", "a" + p + "b"},
        {"raw line ends ignored, raw high bytes decoded", "{\\rtf1 caf\r\n\xe9}", ToString(u"caf\u00E9")},
        {"list text in code page 1252", "{\\rtf1{\\pntext\\'b7\\tab}item}", ToString(u"\u00B7\titem")},
        {"text after the document group ignored", "{\\rtf1 a}}} b", "a"},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        EXPECT_EQ(RtfImporter::Import(c.rtf, document), Result::Complete) << c.what;
        EXPECT_EQ(Text(document), c.text) << c.what;
    }
}

TEST(RtfImporter, PngAndJpegPicturesAreInsertedInTheirSizesOthersSkipped)
{
    QImage png(3, 2, QImage::Format_RGB32);
    png.fill(QColor(255, 0, 0));
    QImage jpeg(8, 4, QImage::Format_RGB32);
    jpeg.fill(QColor(0, 0, 255));
    const QByteArray pngBytes = Encoded(png, "PNG");
    // The goal sizes are twips and win over the pixel counts: 600 / 15 gives 40 wide and 300 / 15
    // gives 20 high.
    QByteArray rtf = "{\\rtf1 A{\\pict\\pngblip\\picw3\\pich2\\picwgoal600\\pichgoal300\r\n" + Hex(pngBytes) + "}B";
    // A shape picture carries a copy for older readers; only one of them is shown.
    rtf += "{\\*\\shppict{\\pict\\jpegblip\\picscalex50\\picscaley200 " + Hex(Encoded(jpeg, "JPEG")) +
           "}}{\\nonshppict{\\pict\\wmetafile8 " + Hex(pngBytes) + "}}C";
    // Metafiles leave no placeholder either, so C, D and E end up side by side.
    rtf += "{\\pict\\wmetafile8\\picw10\\pich10 0100090000036e00}D{\\pict\\emfblip 01000000}E";
    // \bin gives the number of raw bytes after one space. They have to be counted, as they may
    // hold braces or backslashes.
    rtf += "{\\pict\\pngblip\\bin" + QByteArray::number(pngBytes.size()) + " " + pngBytes + "}F";
    // 17 hex digits, an odd number and too few for a picture: nothing is inserted, yet the import
    // still counts as complete.
    rtf += "{\\pict\\pngblip 89504e470d0a1a0a0}G}";

    QTextDocument document;
    ASSERT_EQ(RtfImporter::Import(rtf, document), Result::Complete);
    const QString object(QChar::ObjectReplacementCharacter);
    ASSERT_EQ(Text(document), "A" + object + "B" + object + "CDE" + object + "FG");

    struct Expected {
        int position;
        double width;
        double height;
        QSize pixels;
    };
    // The pictures have the indexes 1, 3 and 7, and the cursor looks back from one past each. The
    // second is 8 by 4 pixels scaled by 50 and 200 percent, giving 4 by 8; the third has no sizes
    // in its group and keeps its pixel size.
    const Expected pictures[] = {{2, 40.0, 20.0, {3, 2}}, {4, 4.0, 8.0, {8, 4}}, {8, 3.0, 2.0, {3, 2}}};
    for (const Expected& e : pictures) {
        QTextCursor cursor(&document);
        cursor.setPosition(e.position);
        ASSERT_TRUE(cursor.charFormat().isImageFormat()) << e.position;
        const QTextImageFormat format = cursor.charFormat().toImageFormat();
        EXPECT_DOUBLE_EQ(format.width(), e.width) << e.position;
        EXPECT_DOUBLE_EQ(format.height(), e.height) << e.position;
        // The format holds just a name; the decoded image is a resource of the document under that
        // name.
        const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        EXPECT_EQ(image.size(), e.pixels) << e.position;
    }
    QTextCursor first(&document);
    first.setPosition(2);
    const QImage shown =
        document.resource(QTextDocument::ImageResource, QUrl(first.charFormat().toImageFormat().name()))
            .value<QImage>();
    // The far corner of the 3 by 2 image. PNG is lossless, which allows an exact colour; the JPEG
    // is checked by size alone.
    EXPECT_EQ(shown.pixelColor(2, 1), QColor(255, 0, 0));
}

TEST(RtfImporter, MalformedInputKeepsTheTextReadSoFar)
{
    {
        QTextDocument document;
        EXPECT_EQ(ImportFixture("malformed.rtf", document), Result::Damaged);
        EXPECT_EQ(Text(document), "Hello world unclosed ");
        EXPECT_EQ(FormatOf(document, "Hello").fontWeight(), QFont::Bold);
        EXPECT_TRUE(FormatOf(document, "unclosed").fontItalic());
    }
    struct Case {
        const char* what;
        QByteArray rtf;
        Result result;
        QString text;
    };
    const Case cases[] = {
        {"missing closing brace", "{\\rtf1 abc", Result::Damaged, "abc"},
        {"backslash at the end", "{\\rtf1 a\\", Result::Damaged, "a"},
        {"short hex escape", "{\\rtf1 a\\'4}", Result::Complete, "a"},
        {"huge numbers are clamped",
         "{\\rtf1 \\b99999999999999999999 x\\fs99999999999 y\\u99999999 z\\li-99999999999 w}", Result::Complete,
         ToString(u"xy\uFFFDw")},
        {"lone surrogate replaced", "{\\rtf1 \\u-10179?a}", Result::Complete, ToString(u"\uFFFDa")},
        {"binary data past the end", "{\\rtf1 a\\bin99999 bcd}", Result::Damaged, "a"},
        {"nesting beyond the cap", "{\\rtf1 a" + QByteArray(5000, '{') + "b" + QByteArray(5000, '}') + "}",
         Result::Damaged, "a"},
        {"not rtf", "Hello {\\rtf1 x}", Result::NotRtf, ""},
        {"empty", "", Result::NotRtf, ""},
        {"cut header", "{\\rt", Result::NotRtf, ""},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // Old content shows that the import replaces the document, even with nothing when the
        // input is not RTF.
        document.setPlainText("previous");
        EXPECT_EQ(RtfImporter::Import(c.rtf, document), c.result) << c.what;
        EXPECT_EQ(Text(document), c.text) << c.what;
    }
    QTextDocument document;
    EXPECT_EQ(RtfImporter::Import("{\\rtf1 \\fs99999999 y}", document), Result::Complete);
    // The size is limited to 3276 half points, so 99999999 gives 1638 points.
    EXPECT_DOUBLE_EQ(FormatOf(document, "y").fontPointSize(), 1638.0);
}

} // namespace
