/*
 * Reads RTF bytes in one pass and builds the text, formats and pictures in a QTextDocument. The
 * parser's loop splits the data into braces, control words and text bytes; a stack of groups holds
 * the formatting in force, and each nested group starts with a copy of its parent's. Text bytes
 * are gathered, decoded by the font's code page and added to pieces, which are written as a block
 * when the paragraph ends. Fonts and colours are looked up at that point, so their tables have to
 * be read before the paragraphs that use them are written.
 */
#include "RtfImporter.h"

#include "platform/core/AnsiCodePage.h"

#include <QColor>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zumo {
namespace {

constexpr int DefaultHalfPoints = 24; // 12 points
constexpr int MaxHalfPoints = 3276;
constexpr int CodePageDocument = 0; // a font without code page of its own uses the document's
constexpr int CodePageAnsi = 1252;
constexpr int CodePageSymbol = 42;
constexpr double TwipsPerPixel = 15.0; // 1440 twips per inch, 96 pixels per inch
constexpr int MaxTwips = 31680;        // 22 inches
constexpr double MaxPicturePixels = 16384.0;
constexpr int MaxUnicodeSkip = 16;

// The comparison covers all fields and decides whether text can join the piece before it and
// whether the cached format still fits.
struct CharProps {
    int font = -1; // -1: the default font (\deffN)
    int halfPoints = DefaultHalfPoints;
    int foreground = -1; // colour table index, -1: automatic
    int background = -1;
    int vertical = 0; // 1 superscript, -1 subscript
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool operator==(const CharProps&) const = default;
};

enum class Kw {
    FontTable,
    ColorTable,
    Picture,
    SkipDestination,
    ShapePicture,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Plain,
    Toggle,
    UnderlineNone,
    FontSize,
    Foreground,
    Background,
    Highlight,
    Superscript,
    Subscript,
    NoSuperSub,
    ParagraphDefault,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    Paragraph,
    Character,
    Unicode,
    UnicodeSkip,
    Binary,
    Png,
    Jpeg,
    OtherPicture,
    PictureWidthGoal,
    PictureHeightGoal,
    PictureScaleX,
    PictureScaleY,
};

struct Keyword {
    Kw kind;
    char16_t ch = 0;                 // the character of Kw::Character
    bool CharProps::*flag = nullptr; // the property of Kw::Toggle
};

// Destinations whose content is not part of the shown text, separated by blanks.
constexpr std::string_view SkippedDestinations =
    "stylesheet info header headerl headerr headerf footer footerl footerr footerf footnote fldinst objdata objclass "
    "objname nonshppict pn pntxta pntxtb listtable listoverridetable revtbl filetbl private xe tc txe rxe bkmkstart "
    "bkmkend falt panose annotation atnid atnauthor themedata colorschememapping datastore latentstyles generator "
    "template docvar userprops rsidtbl xmlnstbl mmathPr";

// Built once and kept for the run. The keys are views into string literals, so a key added here
// must also refer to text that outlives the table.
const std::unordered_map<std::string_view, Keyword>& Keywords()
{
    static const std::unordered_map<std::string_view, Keyword> table = [] {
        std::unordered_map<std::string_view, Keyword> t = {
            {"fonttbl", {Kw::FontTable}},
            {"colortbl", {Kw::ColorTable}},
            {"pict", {Kw::Picture}},
            {"shppict", {Kw::ShapePicture}},
            {"ansi", {Kw::Ansi}},
            {"mac", {Kw::Mac}},
            {"pc", {Kw::Pc}},
            {"pca", {Kw::Pca}},
            {"ansicpg", {Kw::AnsiCodePage}},
            {"deff", {Kw::DefaultFont}},
            {"f", {Kw::Font}},
            {"fcharset", {Kw::FontCharset}},
            {"cpg", {Kw::FontCodePage}},
            {"red", {Kw::Red}},
            {"green", {Kw::Green}},
            {"blue", {Kw::Blue}},
            {"plain", {Kw::Plain}},
            {"b", {Kw::Toggle, 0, &CharProps::bold}},
            {"i", {Kw::Toggle, 0, &CharProps::italic}},
            {"ulnone", {Kw::UnderlineNone}},
            {"strike", {Kw::Toggle, 0, &CharProps::strike}},
            {"striked", {Kw::Toggle, 0, &CharProps::strike}},
            {"v", {Kw::Toggle, 0, &CharProps::hidden}},
            {"fs", {Kw::FontSize}},
            {"cf", {Kw::Foreground}},
            {"cb", {Kw::Background}},
            {"highlight", {Kw::Highlight}},
            {"super", {Kw::Superscript}},
            {"sub", {Kw::Subscript}},
            {"nosupersub", {Kw::NoSuperSub}},
            {"pard", {Kw::ParagraphDefault}},
            {"ql", {Kw::AlignLeft}},
            {"qc", {Kw::AlignCenter}},
            {"qr", {Kw::AlignRight}},
            {"qj", {Kw::AlignJustify}},
            {"qd", {Kw::AlignJustify}},
            {"li", {Kw::LeftIndent}},
            {"lin", {Kw::LeftIndent}},
            {"ri", {Kw::RightIndent}},
            {"rin", {Kw::RightIndent}},
            {"fi", {Kw::FirstIndent}},
            {"sb", {Kw::SpaceBefore}},
            {"sa", {Kw::SpaceAfter}},
            {"u", {Kw::Unicode}},
            {"uc", {Kw::UnicodeSkip}},
            {"bin", {Kw::Binary}},
            {"pngblip", {Kw::Png}},
            {"jpegblip", {Kw::Jpeg}},
            {"picwgoal", {Kw::PictureWidthGoal}},
            {"pichgoal", {Kw::PictureHeightGoal}},
            {"picscalex", {Kw::PictureScaleX}},
            {"picscaley", {Kw::PictureScaleY}},
        };
        for (std::string_view w :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
              "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(w, Keyword{Kw::Toggle, 0, &CharProps::underline});
        // Cuts the list at its blanks. For the last word find gives npos, which the two min calls
        // turn into the remaining length: with "rxe" left, all 3 characters are the word, 3 rather
        // than 4 are removed, and the loop ends.
        for (std::string_view rest = SkippedDestinations; !rest.empty();) {
            const size_t blank = std::min(rest.find(' '), rest.size());
            t.emplace(rest.substr(0, blank), Keyword{Kw::SkipDestination});
            rest.remove_prefix(std::min(blank + 1, rest.size()));
        }
        // Paragraph ends; table rows and cells read as paragraphs and tabs.
        for (std::string_view w : {"par", "sect", "page", "row", "nestrow"})
            t.emplace(w, Keyword{Kw::Paragraph});
        // The line break is U+2028, which Qt shows as a new line within the same block, so \line
        // does not end the paragraph.
        const std::pair<std::string_view, char16_t> characters[] = {
            {"tab", u'\t'},           {"cell", u'\t'},          {"nestcell", u'\t'},    {"line", u'\x2028'},
            {"emdash", u'\x2014'},    {"endash", u'\x2013'},    {"emspace", u'\x2003'}, {"enspace", u'\x2002'},
            {"qmspace", u'\x2005'},   {"bullet", u'\x2022'},    {"lquote", u'\x2018'},  {"rquote", u'\x2019'},
            {"ldblquote", u'\x201C'}, {"rdblquote", u'\x201D'}, {"zwj", u'\x200D'},     {"zwnj", u'\x200C'},
            {"ltrmark", u'\x200E'},   {"rtlmark", u'\x200F'},
        };
        for (const auto& [w, ch] : characters)
            t.emplace(w, Keyword{Kw::Character, ch});
        for (std::string_view w : {"wmetafile", "emfblip", "macpict", "pmmetafile", "dibitmap", "wbitmap"})
            t.emplace(w, Keyword{Kw::OtherPicture});
        return t;
    }();
    return table;
}

// Code page of a font character set (\fcharsetN).
int CharsetCodePage(int charset)
{
    switch (charset) {
    case 0:
        return CodePageAnsi;
    case 2:
        return CodePageSymbol;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    // A character set not listed leaves the decision to the document's code page, as if the font
    // had named none.
    default:
        return CodePageDocument;
    }
}

bool IsKnownCodePage(int codePage)
{
    // The code pages Decode tries to find a decoder for; bytes of any other are read as
    // Windows-1252.
    switch (codePage) {
    case 437:
    case 850:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 10000:
    case 65001:
        return true;
    default:
        return codePage >= 1250 && codePage <= 1258;
    }
}

bool IsLeadByte(int codePage, unsigned char b)
{
    switch (codePage) {
    case 932:
        // The gap between the two ranges matters: in code page 932 the bytes 0xA1 to 0xDF are
        // single half-width characters, so taking them for lead bytes would swallow the character
        // after them.
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
        return b >= 0x81 && b <= 0xFE;
    default:
        return false;
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Not a hexadecimal digit; callers use the negative value to stop reading or to pass over the
    // character.
    return -1;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A lone surrogate would make the text invalid UTF-16.
void ReplaceLoneSurrogates(QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is stepped over as a whole, or its low half would be met alone in the next
        // round and replaced. Replacing is one for one, so the length does not change.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0; // twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
};

enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

// The state a brace saves and restores: '{' pushes a copy, '}' drops it, so a change made inside a
// group ends with that group.
struct Group {
    CharProps chars;
    ParaProps para;
    int unicodeSkip = 1;
    Dest dest = Dest::Text;
    // Set only in the group that contained \pict. Groups nested in it inherit the picture
    // destination but not this flag, so their closing brace does not finish the picture too early.
    bool ownsPicture = false;
};

// Text in one character format, or a picture, of the paragraph being read.
struct Piece {
    // For an image the text stays empty and imageFormat counts; for text it is the other way
    // round.
    CharProps props;
    QString text;
    bool image = false;
    QTextImageFormat imageFormat;
};

struct FontEntry {
    QString name;
    int codePage = CodePageDocument;
};

enum class PictureType { Unknown, Png, Jpeg, Unsupported };

struct Picture {
    PictureType type = PictureType::Unknown;
    QByteArray data;
    int nibble = -1;   // high half of a byte waiting for its low half
    int widthGoal = 0; // twips
    int heightGoal = 0;
    int scaleX = 100; // percent
    int scaleY = 100;
};

class Parser {
public:
    // Only a pointer to the bytes is kept, so the array must outlive the parser.
    Parser(const QByteArray& rtf, QTextDocument& document)
        : m_data(rtf.constData()), m_size(rtf.size()), m_document(document), m_cursor(&document)
    {
    }

    RtfImporter::Result Run()
    {
        while (m_pos < m_size &&
               (m_data[m_pos] == ' ' || m_data[m_pos] == '\t' || m_data[m_pos] == '\r' || m_data[m_pos] == '\n'))
            ++m_pos;
        // The signature is checked before anything is written. Since the version digit is not
        // compared, "{\rtf1" and a bare "{\rtf" both pass.
        if (!std::string_view(m_data + m_pos, static_cast<size_t>(m_size - m_pos)).starts_with("{\\rtf"))
            return RtfImporter::Result::NotRtf;

        m_cursor.beginEditBlock();
        while (m_pos < m_size) {
            const char c = m_data[m_pos++];
            switch (c) {
            case '{':
                BeforeBrace();
                // The depth limit bounds the memory that a long row of opening braces can take;
                // what was read up to here is kept and the result is Damaged.
                if (m_groups.size() >= static_cast<size_t>(RtfImporter::MaxGroupDepth)) {
                    m_damaged = true;
                    return Finish();
                }
                // The outermost group starts with default formatting, every later one with its
                // parent's.
                m_groups.push_back(m_groups.empty() ? Group() : m_groups.back());
                m_groups.back().ownsPicture = false;
                break;
            case '}':
                BeforeBrace();
                CloseGroup();
                // The closing brace of the document group ends the import, and bytes after it are
                // ignored.
                if (m_groups.empty())
                    return Finish();
                break;
            case '\\':
                ControlToken();
                break;
            case '\t':
                if (!SkipFallback()) {
                    FlushBytes();
                    Character(u'\t');
                }
                break;
            default:
                // Bytes below 0x20 that have no case of their own, line breaks among them, are not
                // text in RTF and vanish without using up a fallback character.
                if (static_cast<unsigned char>(c) >= 0x20 && !SkipFallback())
                    TextByte(static_cast<unsigned char>(c), false);
                break;
            }
        }
        m_damaged = true; // the data ended inside the document group
        return Finish();
    }

private:
    // Needs an open group. The signature guarantees that the first character read is '{', and the
    // loop returns as soon as the stack is empty, so this holds throughout parsing.
    Group& Top() { return m_groups.back(); }

    RtfImporter::Result Finish()
    {
        // Must come before the groups are closed, because decoded characters take their format
        // from the top group.
        FlushBytes();
        // Closing what is still open lets a font entry or a picture cut off by the end of the data
        // be used as far as it was read.
        while (!m_groups.empty())
            CloseGroup();
        // Text after the last \par still needs its block. The groups are gone by now, so the
        // paragraph format remembered with the last piece is used.
        if (!m_pieces.empty())
            WriteParagraph(m_lastPara, m_pieces.back().props);
        m_cursor.endEditBlock();
        return m_damaged ? RtfImporter::Result::Damaged : RtfImporter::Result::Complete;
    }

    void BeforeBrace()
    {
        FlushBytes();
        m_skipChars = 0;
        m_ignorableNext = false;
    }

    void CloseGroup()
    {
        const Group closing = m_groups.back();
        if (closing.dest == Dest::FontTable)
            CommitFont();
        // Has to run before the pop, since FinishPicture looks at the group below to see where the
        // picture would go.
        if (closing.ownsPicture)
            FinishPicture(closing);
        m_groups.pop_back();
    }

    // Consumes one character of the fallback text that follows \uN; true when it was skipped.
    bool SkipFallback()
    {
        if (m_skipChars <= 0)
            return false;
        --m_skipChars;
        m_ignorableNext = false;
        return true;
    }

    void ControlToken()
    {
        if (m_pos >= m_size) {
            m_damaged = true;
            return;
        }
        // A backslash followed by anything but a letter is a control symbol of exactly that one
        // character; letters form a word of any length.
        const char c = m_data[m_pos];
        if (!IsLetter(c)) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_size && IsLetter(m_data[m_pos]))
            ++m_pos;
        const std::string_view name(m_data + start, static_cast<size_t>(m_pos - start));
        bool negative = false;
        // A minus belongs to the word only if a digit follows: "\li-360" gives the parameter -360,
        // whereas in "\b-x" the minus is text.
        if (m_pos + 1 < m_size && m_data[m_pos] == '-' && IsDigit(m_data[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParam = false;
        std::int64_t value = 0;
        while (m_pos < m_size && IsDigit(m_data[m_pos])) {
            hasParam = true;
            // Held at INT_MAX after each digit, so a long row of digits overflows neither the
            // 64-bit value nor the int it is passed on as, even when negated.
            value = std::min<std::int64_t>(value * 10 + (m_data[m_pos] - '0'), INT_MAX);
            ++m_pos;
        }
        // One blank ends the word and belongs to it; a second blank is already text.
        if (m_pos < m_size && m_data[m_pos] == ' ')
            ++m_pos;
        ControlWord(name, hasParam, static_cast<int>(negative ? -value : value));
    }

    void ControlSymbol(char c)
    {
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            // Takes one or two digits: \'e4 gives 14 * 16 + 4 = 228. Without any digit the symbol
            // is dropped.
            while (digits < 2 && m_pos < m_size && HexValue(m_data[m_pos]) >= 0) {
                value = value * 16 + HexValue(m_data[m_pos++]);
                ++digits;
            }
            // No flush happens in this branch, so that neighbouring \'hh bytes stay together for
            // the decoder. The escape counts as one fallback character.
            if (digits == 0 || SkipFallback())
                return;
            m_ignorableNext = false;
            TextByte(static_cast<unsigned char>(value), true);
            return;
        }
        FlushBytes();
        if (SkipFallback())
            return;
        if (c == '*') {
            // Takes effect on the next control word, which ControlWord then treats as a
            // destination that may be skipped.
            m_ignorableNext = true;
            return;
        }
        m_ignorableNext = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            TextByte(static_cast<unsigned char>(c), true);
            break;
        case '~':
            Character(u'\x00A0');
            break;
        case '-':
            Character(u'\x00AD');
            break;
        case '_':
            Character(u'\x2011');
            break;
        case '\t':
            Character(u'\t');
            break;
        case '\r':
        case '\n':
            // A backslash at the end of a line means the same as \par.
            Paragraph();
            break;
        default:
            break;
        }
    }

    void ControlWord(std::string_view name, bool hasParam, int param)
    {
        // Bytes gathered so far must be decoded and emitted with the font and format that were in
        // force before this word.
        FlushBytes();
        const bool ignorable = std::exchange(m_ignorableNext, false);
        const auto found = Keywords().find(name);
        const Kw kind = found != Keywords().end() ? found->second.kind : Kw::SkipDestination;
        const bool known = found != Keywords().end();
        // Handled ahead of all skipping, because the raw bytes have to be stepped over in any
        // case; a brace or backslash among them would otherwise be read as RTF.
        if (known && kind == Kw::Binary) {
            ReadBinary(hasParam ? param : 0);
            return;
        }
        // As fallback text, a whole control word counts as one character and has no effect.
        if (SkipFallback())
            return;
        Group& g = Top();
        if (ignorable && !(known && kind == Kw::ShapePicture)) {
            g.dest = Dest::Skip; // \* before a destination this reader does not know
            return;
        }
        // An unknown word without \* is ignored by itself, while the text of its group is still
        // shown. In a skipped group no word has an effect until the closing brace.
        if (!known || g.dest == Dest::Skip)
            return;
        // A property without a number is switched on, as is any number but 0: \b sets bold and \b0
        // ends it.
        const bool on = !hasParam || param != 0;
        switch (kind) {
        case Kw::FontTable:
            g.dest = Dest::FontTable;
            ResetFontEntry();
            break;
        case Kw::ColorTable:
            g.dest = Dest::ColorTable;
            m_colors.clear();
            ResetColorEntry();
            // A format made earlier may hold a colour of the old table, so it must not be reused.
            m_formatCached = false;
            break;
        case Kw::Picture:
            g.dest = Dest::Picture;
            g.ownsPicture = true;
            m_picture = Picture();
            break;
        case Kw::SkipDestination:
            g.dest = Dest::Skip;
            break;
        case Kw::ShapePicture:
            // The group stays ordinary text, so that the \pict inside it is read; its counterpart
            // \nonshppict is among the skipped destinations, which avoids showing the picture
            // twice.
            break;
        case Kw::Ansi:
            m_documentCodePage = CodePageAnsi;
            break;
        case Kw::Mac:
            m_documentCodePage = 10000;
            break;
        case Kw::Pc:
            m_documentCodePage = 437;
            break;
        case Kw::Pca:
            m_documentCodePage = 850;
            break;
        case Kw::AnsiCodePage:
            // A missing number arrives as 0 and leaves the code page as it is.
            if (param > 0)
                m_documentCodePage = param;
            break;
        case Kw::DefaultFont:
            m_defaultFont = param;
            m_formatCached = false;
            break;
        case Kw::Font:
            if (g.dest == Dest::FontTable) {
                // Within the font table \fN opens an entry. If the entry before it has a name but
                // was not closed by a semicolon, it is stored first rather than lost.
                if (m_fontNumber >= 0 && !m_fontName.isEmpty())
                    CommitFont();
                m_fontNumber = param;
            } else {
                g.chars.font = param;
            }
            break;
        case Kw::FontCharset:
            if (g.dest == Dest::FontTable)
                m_fontCodePage = CharsetCodePage(param);
            break;
        case Kw::FontCodePage:
            if (g.dest == Dest::FontTable && param > 0)
                m_fontCodePage = param;
            break;
        case Kw::Red:
        case Kw::Green:
        case Kw::Blue:
            if (g.dest == Dest::ColorTable)
                m_colorEntry[kind == Kw::Red ? 0 : kind == Kw::Green ? 1 : 2] = std::clamp(param, 0, 255);
            break;
        case Kw::Plain:
            // Resets the hidden property and the font too, the latter to -1, which means the font
            // of \deff. Paragraph properties stay.
            g.chars = CharProps();
            break;
        case Kw::Toggle:
            // The table entry names the member to set, so bold, italic, strike, underline and
            // hidden share this line.
            g.chars.*found->second.flag = on;
            break;
        case Kw::UnderlineNone:
            g.chars.underline = false;
            break;
        case Kw::FontSize:
            // Counted in half points: \fs20 is 10 points. Zero, negative or missing sizes give the
            // default of 12 points.
            g.chars.halfPoints = param > 0 ? std::min(param, MaxHalfPoints) : DefaultHalfPoints;
            break;
        case Kw::Foreground:
            g.chars.foreground = param >= 0 ? param : -1;
            break;
        case Kw::Background:
            g.chars.background = param >= 0 ? param : -1;
            break;
        case Kw::Highlight:
            // Highlight 0 means none, so here the index 0 is not looked up, unlike for \cb.
            g.chars.background = param > 0 ? param : -1;
            break;
        case Kw::Superscript:
            g.chars.vertical = on ? 1 : 0;
            break;
        case Kw::Subscript:
            g.chars.vertical = on ? -1 : 0;
            break;
        case Kw::NoSuperSub:
            g.chars.vertical = 0;
            break;
        case Kw::ParagraphDefault:
            g.para = ParaProps();
            break;
        case Kw::AlignLeft:
            g.para.align = Qt::AlignLeft;
            break;
        case Kw::AlignCenter:
            g.para.align = Qt::AlignHCenter;
            break;
        case Kw::AlignRight:
            g.para.align = Qt::AlignRight;
            break;
        case Kw::AlignJustify:
            g.para.align = Qt::AlignJustify;
            break;
        case Kw::LeftIndent:
            g.para.left = std::clamp(param, -MaxTwips, MaxTwips);
            break;
        case Kw::RightIndent:
            g.para.right = std::clamp(param, -MaxTwips, MaxTwips);
            break;
        case Kw::FirstIndent:
            // May be negative: together with a positive left indent it forms a hanging first line.
            g.para.first = std::clamp(param, -MaxTwips, MaxTwips);
            break;
        case Kw::SpaceBefore:
            g.para.before = std::clamp(param, 0, MaxTwips);
            break;
        case Kw::SpaceAfter:
            g.para.after = std::clamp(param, 0, MaxTwips);
            break;
        case Kw::Paragraph:
            Paragraph();
            break;
        case Kw::Character:
            Character(found->second.ch);
            break;
        case Kw::Unicode: {
            // A signed 16-bit value: negative numbers stand for U+8000..U+FFFF.
            const int code = param < 0 ? param + 65536 : param;
            if (code >= 0x20 && code <= 0xFFFF)
                Character(static_cast<char16_t>(code));
            else if (code < 0 || code > 0xFFFF)
                Character(u'\xFFFD');
            m_skipChars = g.unicodeSkip;
            break;
        }
        case Kw::UnicodeSkip:
            g.unicodeSkip = std::clamp(param, 0, MaxUnicodeSkip);
            break;
        case Kw::Png:
        case Kw::Jpeg:
        case Kw::OtherPicture:
            if (g.dest == Dest::Picture) {
                m_picture.type = kind == Kw::Png    ? PictureType::Png
                                 : kind == Kw::Jpeg ? PictureType::Jpeg
                                                    : PictureType::Unsupported;
                // Frees data that came before the type; from here on, PictureDigit and ReadBinary
                // add no more to this picture.
                if (m_picture.type == PictureType::Unsupported)
                    m_picture.data.clear();
            }
            break;
        case Kw::PictureWidthGoal:
            m_picture.widthGoal = std::max(param, 0);
            break;
        case Kw::PictureHeightGoal:
            m_picture.heightGoal = std::max(param, 0);
            break;
        case Kw::PictureScaleX:
            m_picture.scaleX = param > 0 ? param : 100;
            break;
        case Kw::PictureScaleY:
            m_picture.scaleY = param > 0 ? param : 100;
            break;
        case Kw::Binary:
            break;
        }
    }

    // \binN: N raw bytes follow; they are picture data or skipped.
    void ReadBinary(int count)
    {
        if (count <= 0)
            return;
        // A count larger than the rest of the data is cut down to it, so the copy and the new
        // position stay within the buffer; the result is then Damaged.
        const qsizetype available = std::min<qsizetype>(count, m_size - m_pos);
        if (available < count)
            m_damaged = true;
        const char* bytes = m_data + m_pos;
        // The position moves on first, so the bytes are passed over even when they serve as
        // fallback text or belong to no picture.
        m_pos += available;
        if (SkipFallback())
            return;
        if (Top().dest == Dest::Picture && m_picture.type != PictureType::Unsupported)
            m_picture.data.append(bytes, available);
    }

    void TextByte(unsigned char b, bool escaped)
    {
        Group& g = Top();
        switch (g.dest) {
        case Dest::Text:
            TextOut(b);
            break;
        case Dest::FontTable:
            // A bare semicolon closes the entry, whereas one written as \'3b is part of the name.
            if (b == ';' && !escaped)
                CommitFont();
            else
                m_fontName.append(static_cast<char>(b));
            break;
        case Dest::ColorTable:
            // The semicolon alone closes a colour; its parts have arrived before as control words.
            if (b == ';')
                CommitColor();
            break;
        case Dest::Picture:
            if (!escaped)
                PictureDigit(b);
            break;
        case Dest::Skip:
            break;
        }
    }

    // Bytes of the text are gathered until something else comes, so that a double-byte
    // character given as two \'hh arrives whole at its decoder.
    void TextOut(unsigned char b)
    {
        // An ASCII byte is its own character and goes straight out, unless a lead byte waits for
        // it. In code page 932, \'83 followed by "A" (0x41) is one character, so the "A" must join
        // the gathered bytes.
        if (b < 0x80 && !m_expectTrail) {
            FlushBytes();
            if (b >= 0x20 || b == '\t')
                Emit(b);
            return;
        }
        const int codePage = CurrentCodePage();
        if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
            FlushBytes();
        m_bytesCodePage = codePage;
        m_bytes.append(static_cast<char>(b));
        // The byte after a lead byte completes the pair whatever its value, so it is not itself
        // tested for being a lead byte.
        m_expectTrail = m_expectTrail ? false : IsLeadByte(codePage, b);
    }

    void FlushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString text = Decode(m_bytes, m_bytesCodePage);
        m_bytes.clear();
        // A lead byte whose partner did not follow directly is given up here, so the next text
        // byte starts afresh.
        m_expectTrail = false;
        for (QChar c : text)
            Emit(c.unicode());
    }

    int CurrentCodePage() const
    {
        const CharProps& chars = m_groups.back().chars;
        // The font's own code page wins; a font that is unknown or has none uses the document's,
        // which is Windows-1252 unless the file says otherwise.
        const auto font = m_fonts.find(chars.font >= 0 ? chars.font : m_defaultFont);
        if (font != m_fonts.end() && font->second.codePage != CodePageDocument)
            return font->second.codePage;
        return m_documentCodePage;
    }

    QString Decode(const QByteArray& bytes, int codePage)
    {
        if (codePage != CodePageAnsi && codePage != CodePageSymbol && IsKnownCodePage(codePage)) {
            auto it = m_decoders.find(codePage);
            if (it == m_decoders.end()) {
                const QByteArray name = "windows-" + QByteArray::number(codePage);
                // One decoder for each code page is created on first use. It is stateless, so an
                // incomplete character at the end of one run does not spill into the next.
                it = m_decoders.emplace(codePage, QStringDecoder(name.constData(), QStringDecoder::Flag::Stateless))
                         .first;
            }
            // If Qt has no decoder of that name, the bytes fall through to the Windows-1252 table
            // below, so the text is not lost.
            if (it->second.isValid())
                return it->second.decode(bytes);
        }
        QString text;
        text.reserve(bytes.size());
        for (char b : bytes) {
            const auto byte = static_cast<BYTE>(b);
            // The list bullet of the symbol font.
            text.append(QChar(codePage == CodePageSymbol && byte == 0xB7 ? u'\x2022' : cp1252::ToUnicode(byte)));
        }
        return text;
    }

    void Character(char16_t ch)
    {
        if (Top().dest == Dest::Text)
            Emit(ch);
    }

    void Emit(char16_t ch)
    {
        const Group& g = Top();
        // Text of skipped destinations and hidden text end here, so nothing further on has to test
        // for them.
        if (g.dest != Dest::Text || g.chars.hidden)
            return;
        // A new piece starts after a picture or when the format changes; otherwise the character
        // joins the last one, which keeps the number of insertions low.
        if (m_pieces.empty() || m_pieces.back().image || !(m_pieces.back().props == g.chars))
            m_pieces.push_back(Piece{g.chars, QString(), false, QTextImageFormat()});
        m_pieces.back().text.append(QChar(ch));
        // Finish needs this for a last paragraph without \par, when the group that held the format
        // is already closed.
        m_lastPara = g.para;
    }

    void Paragraph()
    {
        const Group& g = Top();
        // A hidden paragraph mark does not end the paragraph, so the visible text before and after
        // it ends up in one block.
        if (g.dest != Dest::Text || g.chars.hidden)
            return;
        WriteParagraph(g.para, g.chars);
    }

    // A paragraph is written when it ends, once its format is known; a closing \par therefore
    // adds no empty block.
    void WriteParagraph(const ParaProps& para, const CharProps& mark)
    {
        // An empty document already has one block, so the first paragraph formats that one and
        // later ones insert their own. "a\par b\par" thus gives two blocks, not three.
        if (m_blocksWritten == 0) {
            m_cursor.setBlockFormat(BlockFormat(para));
            m_cursor.setBlockCharFormat(CharFormat(mark));
        } else {
            m_cursor.insertBlock(BlockFormat(para), CharFormat(mark));
        }
        ++m_blocksWritten;
        for (Piece& piece : m_pieces) {
            if (piece.image) {
                m_cursor.insertImage(piece.imageFormat);
            } else {
                ReplaceLoneSurrogates(piece.text);
                m_cursor.insertText(piece.text, CharFormat(piece.props));
            }
        }
        m_pieces.clear();
    }

    const QColor* Color(int index) const
    {
        // An index outside the table and an automatic colour both give null, and the caller then
        // leaves the colour unset.
        if (index < 0 || index >= static_cast<int>(m_colors.size()) || !m_colors[index].isValid())
            return nullptr;
        return &m_colors[index];
    }

    // Runs mostly repeat the format before them.
    const QTextCharFormat& CharFormat(const CharProps& props)
    {
        // The format also depends on the font table, the colour table and the default font, so
        // code that changes one of these must clear m_formatCached. The returned reference holds
        // only until the next call with other properties.
        if (!m_formatCached || !(props == m_cachedProps)) {
            m_cachedFormat = MakeCharFormat(props);
            m_cachedProps = props;
            m_formatCached = true;
        }
        return m_cachedFormat;
    }

    QTextCharFormat MakeCharFormat(const CharProps& props) const
    {
        QTextCharFormat format;
        const auto font = m_fonts.find(props.font >= 0 ? props.font : m_defaultFont);
        if (font != m_fonts.end() && !font->second.name.isEmpty())
            format.setFontFamilies({font->second.name});
        // Half points to points: the default of 24 gives 12.0.
        format.setFontPointSize(props.halfPoints / 2.0);
        format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(props.italic);
        format.setFontUnderline(props.underline);
        format.setFontStrikeOut(props.strike);
        if (const QColor* color = Color(props.foreground))
            format.setForeground(*color);
        if (const QColor* color = Color(props.background))
            format.setBackground(*color);
        if (props.vertical != 0)
            format.setVerticalAlignment(props.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                           : QTextCharFormat::AlignSubScript);
        return format;
    }

    static QTextBlockFormat BlockFormat(const ParaProps& para)
    {
        QTextBlockFormat format;
        format.setAlignment(para.align);
        // Twips to pixels at 96 per inch: an indent of 720 twips becomes 720 / 15 = 48 pixels.
        format.setLeftMargin(para.left / TwipsPerPixel);
        format.setRightMargin(para.right / TwipsPerPixel);
        format.setTextIndent(para.first / TwipsPerPixel);
        format.setTopMargin(para.before / TwipsPerPixel);
        format.setBottomMargin(para.after / TwipsPerPixel);
        return format;
    }

    void ResetFontEntry()
    {
        m_fontNumber = -1;
        m_fontCodePage = CodePageDocument;
        m_fontName.clear();
    }

    void CommitFont()
    {
        // Without a number there is nothing to store. That is the normal case at the closing brace
        // of "{\f0 Arial;}", where the semicolon has already stored the entry and cleared the
        // number.
        if (m_fontNumber >= 0) {
            const int codePage = m_fontCodePage != CodePageDocument ? m_fontCodePage : m_documentCodePage;
            // The name is decoded with the document's code page if the font has none, but the
            // entry keeps its 0, so text in this font still follows the document's code page.
            m_fonts[m_fontNumber] = FontEntry{Decode(m_fontName, codePage).trimmed(), m_fontCodePage};
            m_formatCached = false;
        }
        ResetFontEntry();
    }

    void ResetColorEntry() { m_colorEntry[0] = m_colorEntry[1] = m_colorEntry[2] = -1; }

    void CommitColor()
    {
        // An entry without any part is the automatic colour and is stored as an invalid QColor,
        // which keeps the numbering: in ";\red255\green0\blue0;" index 0 is automatic and index 1
        // is red. If only some parts are given, the others count as 0.
        const bool automatic = m_colorEntry[0] < 0 && m_colorEntry[1] < 0 && m_colorEntry[2] < 0;
        m_colors.push_back(automatic ? QColor()
                                     : QColor(std::max(m_colorEntry[0], 0), std::max(m_colorEntry[1], 0),
                                              std::max(m_colorEntry[2], 0)));
        ResetColorEntry();
        m_formatCached = false;
    }

    void PictureDigit(unsigned char b)
    {
        const int value = HexValue(static_cast<char>(b));
        // Blanks and other characters between the digits are passed over, and a waiting half byte
        // survives them.
        if (value < 0 || m_picture.type == PictureType::Unsupported)
            return;
        // Two digits make a byte: "8" is kept as 8, then "9" completes it to 8 * 16 + 9 = 137.
        if (m_picture.nibble < 0) {
            m_picture.nibble = value;
        } else {
            m_picture.data.append(static_cast<char>(m_picture.nibble * 16 + value));
            m_picture.nibble = -1;
        }
    }

    void FinishPicture(const Group& group)
    {
        // Taking the picture out also resets the member, so no data or size carries over,
        // whichever way this function ends.
        const Picture picture = std::exchange(m_picture, Picture());
        // The picture's own group is still on the stack, so the one below it tells whether the
        // picture stands in shown text or, for example, in a header.
        const bool inText = m_groups.size() >= 2 && m_groups[m_groups.size() - 2].dest == Dest::Text;
        if (!inText || group.chars.hidden || picture.type == PictureType::Unsupported || picture.data.isEmpty())
            return;
        // Null lets Qt recognise the format from the data when the file did not name one.
        const char* format = picture.type == PictureType::Png    ? "PNG"
                             : picture.type == PictureType::Jpeg ? "JPEG"
                                                                 : nullptr;
        QImage image;
        if (!image.loadFromData(picture.data, format) || image.isNull())
            return;
        const auto size = [](int goal, int own, int scale) {
            // The goal size in twips wins, else the image's own pixels count. A goal of 3000 twips
            // at 50 percent gives 3000 / 15 * 50 / 100 = 100 pixels.
            const double pixels = (goal > 0 ? goal / TwipsPerPixel : own) * scale / 100.0;
            return std::clamp(pixels, 1.0, MaxPicturePixels);
        };
        // The counter makes each name unique in the document; the image format refers to the
        // resource by this name alone, so both must use the same string.
        const QString name = QStringLiteral("rtf-picture:%1").arg(++m_pictureCount);
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat imageFormat;
        imageFormat.setName(name);
        imageFormat.setWidth(size(picture.widthGoal, image.width(), picture.scaleX));
        imageFormat.setHeight(size(picture.heightGoal, image.height(), picture.scaleY));
        // Queued among the text pieces, so the picture keeps its place within the paragraph.
        m_pieces.push_back(Piece{group.chars, QString(), true, imageFormat});
        m_lastPara = group.para;
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    // Open groups, the innermost last.
    std::vector<Group> m_groups;
    bool m_damaged = false;
    bool m_ignorableNext = false; // \* was read
    int m_skipChars = 0;          // fallback characters after \uN still to skip

    int m_documentCodePage = CodePageAnsi;
    int m_defaultFont = 0;
    std::unordered_map<int, FontEntry> m_fonts;
    // The font table entry being read; -1 while no \fN has opened one.
    int m_fontNumber = -1;
    int m_fontCodePage = CodePageDocument;
    QByteArray m_fontName;
    std::vector<QColor> m_colors;
    // Red, green and blue of the entry being read; -1 marks a part not given.
    int m_colorEntry[3] = {-1, -1, -1};
    Picture m_picture;
    int m_pictureCount = 0;
    std::unordered_map<int, QStringDecoder> m_decoders;

    QByteArray m_bytes; // undecoded text bytes
    // The code page the gathered bytes belong to, fixed when they are added, as the font may have
    // changed by the time they are decoded.
    int m_bytesCodePage = CodePageAnsi;
    // True while the last gathered byte is a lead byte.
    bool m_expectTrail = false;
    std::vector<Piece> m_pieces; // content of the paragraph being read
    ParaProps m_lastPara;
    int m_blocksWritten = 0;
    CharProps m_cachedProps;
    QTextCharFormat m_cachedFormat;
    bool m_formatCached = false;
};

} // namespace

RtfImporter::Result RtfImporter::Import(const QByteArray& rtf, QTextDocument& document)
{
    const bool undo = document.isUndoRedoEnabled();
    // Undo is off during the import, so the document does not record each insertion and loading
    // cannot be undone; the earlier setting returns afterwards.
    document.setUndoRedoEnabled(false);
    // Comes before the signature check, so data that is not RTF leaves an empty document and not
    // the old text.
    document.clear();
    const Result result = Parser(rtf, document).Run();
    document.setUndoRedoEnabled(undo);
    return result;
}

} // namespace zumo
