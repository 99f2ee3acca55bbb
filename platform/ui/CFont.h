// CFont: a logical font (LOGFONTW) and the toolkit font made from it.
// lfHeight < 0 is the character height in pixels, lfHeight > 0 the cell height (ascent + descent),
// 0 a default cell height of 16 pixels; lfWeight 0 is normal (400).
#pragma once

#include "CGdiObject.h"

#include "platform/core/LogFont.h"

#include <QFont>

constexpr BYTE NONANTIALIASED_QUALITY = 3;

class CFont : public CGdiObject {
public:
    CFont() = default;

    BOOL CreateFontIndirect(const LOGFONTW* logFont);
    int GetLogFont(LOGFONTW* logFont) const;
    BOOL DeleteObject() override;

    // The toolkit font; the default font before creation.
    const QFont& GetQFont() const { return m_font; }
    static QFont FontFromLogFont(const LOGFONTW& logFont);
    // The logical font of a toolkit font: face (cut to LF_FACESIZE - 1), weight, italic, underline,
    // strike-out; lfHeight is minus the pixel size, a point size counted at 96 dots per inch. The
    // other fields come from `base`.
    static LOGFONTW LogFontFromFont(const QFont& font, const LOGFONTW& base = LOGFONTW());

private:
    LOGFONTW m_logFont{};
    QFont m_font;
};
