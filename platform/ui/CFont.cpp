/*
 * Converts between LOGFONTW and QFont in both directions. CFont keeps both forms side by side:
 * CreateFontIndirect fills them together and DeleteObject resets them together.
 */
#include "CFont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDefaultCellHeight = 16;

// The pixel size (em) whose ascent + descent is the given cell height.
int PixelSizeForCell(QFont font, int cellHeight)
{
    font.setPixelSize(cellHeight);
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    if (cell <= 0)
        return cellHeight;
    // Scales on the assumption that the cell grows evenly with the pixel size: for a height of 16
    // that measures 18.4, 256 / 18.4 gives 14.
    return std::max(1, static_cast<int>(std::lround(cellHeight * cellHeight / cell)));
}

} // namespace

QFont CFont::FontFromLogFont(const LOGFONTW& logFont)
{
    const CString face = GetFaceName(logFont);
    QFont font;
    font.setFamily(!face.IsEmpty() ? face.toQString() : QStringLiteral("Arial"));
    const int weight = logFont.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(logFont.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    if (logFont.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    // The size comes after family, weight and italic, because PixelSizeForCell measures the font
    // as set so far.
    if (logFont.lfHeight < 0)
        font.setPixelSize(std::max<int>(1, -logFont.lfHeight));
    else
        font.setPixelSize(PixelSizeForCell(font, logFont.lfHeight > 0 ? logFont.lfHeight : kDefaultCellHeight));
    if (logFont.lfWidth > 0) {
        // Measured at the final size, since stretch is a percentage of the natural width: a width
        // of 6 against a natural 8 gives 75.
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(logFont.lfWidth * 100.0 / natural)), 1, 4000));
    }
    return font;
}

LOGFONTW CFont::LogFontFromFont(const QFont& font, const LOGFONTW& base)
{
    LOGFONTW logFont = base;
    SetFaceName(logFont, CString(font.family()));
    // pixelSize is -1 for a font sized in points; 10 points then give 13.33, rounded to 13, and an
    // lfHeight of -13.
    const int pixels =
        font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    logFont.lfHeight = -std::max(1, pixels);
    logFont.lfWidth = 0;
    logFont.lfWeight = static_cast<LONG>(font.weight());
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    return logFont;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont)
{
    // A font already created is refused and keeps its present values.
    if (m_hObject || !logFont)
        return FALSE;
    m_logFont = *logFont;
    m_font = FontFromLogFont(m_logFont);
    MarkCreated();
    return TRUE;
}

int CFont::GetLogFont(LOGFONTW* logFont) const
{
    if (!m_hObject || !logFont)
        return 0;
    *logFont = m_logFont;
    // Success gives the size of the structure; on 0 the caller's structure is untouched.
    return static_cast<int>(sizeof(LOGFONTW));
}

BOOL CFont::DeleteObject()
{
    m_logFont = LOGFONTW{};
    // GetQFont gives the default font again after this.
    m_font = QFont();
    return CGdiObject::DeleteObject();
}
