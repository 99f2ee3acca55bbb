// The button writers of the web export: every button style becomes CSS rules (with ":hover" and
// ":active" states where the style changes its look) and an anchor whose "_HREF_" marker BuildHref
// fills from the button's link. Numbering and insertion as for the other page objects.
#include "CWebConverter.h"

#include "PageObjectWalk.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"

#include "foundation/CZUMO_Font.h"
#include "foundation/ColorShades.h"

namespace {

// The values a style's rules are made of. Sizes are the rectangle less 2 (the frame), except where a
// style says otherwise.
struct ButtonTexts {
    // Position and size in pixels, taken from the button's rectangle.
    int top = 0;
    int left = 0;
    int w = 0;
    int h = 0;
    // The colour texts come without "#", so every format that uses them has to write it.
    CString textColor;
    CString bkColor;
    CString frameColor;
    // CSS declarations without a selector. WriteHypertextButton puts another declaration straight
    // behind them, so a text that is not empty has to end with a semicolon.
    CString font;
};

// Amounts by which hover and pressed states lighten and darken a button's colour.
constexpr int kShade = 32;
// Used for FRAMEFOCUS in WriteColorButton only; the gradient buttons take kShade for every frame
// type.
constexpr int kFocusShade = 48;

// The opening of every button fragment.
CString FragmentStart(const ButtonTexts& t)
{
    // Leaves the div open: the anchor text that follows has to bring the closing tag.
    // WriteWindowsButton does not call this but writes an opening of its own with other white
    // space.
    return CString::Formatted("<div class=\"mobj\" style=\"top:%dpx;left:%dpx;\">\n", t.top, t.left);
}

// Sizes, colour texts and font text of a button; shrink is subtracted from width and height.
ButtonTexts TextsOf(const CUIButton& button, int shrink)
{
    ButtonTexts t;
    t.top = button.m_rect.top;
    t.left = button.m_rect.left;
    // CSS adds a border outside the width by default. With a shrink of 2, a rectangle of 100 by 30
    // gives 98 by 28, and a border of 1px on each side brings it back to 100 by 30.
    t.w = button.m_rect.Width() - shrink;
    t.h = button.m_rect.Height() - shrink;
    CWebConverter::ColorToHex(button.m_crText, t.textColor);
    CWebConverter::ColorToHex(button.m_crBk, t.bkColor);
    CWebConverter::ColorToHex(button.m_crFrame, t.frameColor);
    GetCssFontStyle(button.GetFont(), t.font);
    return t;
}

CString Hex(COLORREF color)
{
    CString text;
    CWebConverter::ColorToHex(color, text);
    return text;
}

// The rules go into the style block; the fragment gets the link's address, then goes into the body.
void InsertButton(CWebConverter& converter, CUIButton* button, CString& page, const CString& rules, CString fragment)
{
    // The link is filled in while the fragment still stands alone, so the first "_HREF_" is this
    // button's own. In every fragment the marker also comes before the caption, so a caption
    // containing the same text is not mistaken for it.
    CWebConverter::InsertStyleRules(page, rules);
    converter.BuildHref(button, fragment);
    CWebConverter::InsertPageFragment(page, fragment);
}

} // namespace

void CWebConverter::WriteButtons(CObjManager* objects, CString& page)
{
    ForEachPageObject<CUIButton>(objects, "BUTTON", [&](CUIButton* button) { WriteButton(button, page); });
}

void CWebConverter::WriteButton(CUIButton* button, CString& page)
{
    // Whole names are compared, so "COLORGRADIENT" is not caught by the test for "COLOR" and the
    // order of the tests does not matter. An unknown type uses up no class number.
    const CString& type = button->GetButtonType();
    if (type == "WINDOWS")
        WriteWindowsButton(button, page);
    else if (type == "COLOR")
        WriteColorButton(button, page);
    else if (type == "BITMAP")
        WriteBitmapButton(button, page);
    else if (type == "IMAGE")
        WriteImageButton(button, page);
    else if (type == "COLORGRADIENT")
        WriteGradientButton(button, page);
    else if (type == "HALFTRANSPARENT")
        WriteHalfTransparentButton(button, page);
    else if (type == "TRANSPARENT")
        WriteTransparentButton(button, page);
    else if (type == "HYPERTEXT")
        WriteHypertextButton(button, page);
}

void CWebConverter::WriteWindowsButton(CUIButton* button, CString& page)
{
    const ButtonTexts t = TextsOf(*button, 2);
    // Counting up before use makes the first button number 1. The same number goes into the rule
    // and into the class attribute, which is what ties the two together.
    const int n = ++m_nButWin;
    const CString rules =
        CString::Formatted(".butwin%d{width:%dpx;height:%dpx;color:#%s;%s}\n", n, t.w, t.h, t.textColor, t.font);
    // The numbered class carries only size, text colour and font; the rest of the look is left to
    // the shared classes named before it. This is the one button writer that puts the tooltip into
    // a title attribute itself.
    const CString fragment =
        CString::Formatted("<div class=\"mobj\" style=\"top:%dpx;left:%dpx;\"> \n <a _HREF_ title=\"%s\" "
                           "class=\"butwin butframe buttext butwin%d\">%s</a> \n </div> \n",
                           t.top, t.left, button->m_Link.m_strTooltip, n, button->m_strText);
    InsertButton(*this, button, page, rules, fragment);
}

void CWebConverter::WriteBitmapButton(CUIButton* button, CString& page)
{
    // Nothing is subtracted for this style: a button of 100 by 30 stays 100 by 30.
    const ButtonTexts t = TextsOf(*button, 0);
    CString address;
    // The copy comes first because the rule needs its address, which is relative to the menu
    // folder where the page lies. "C:\Pics\My Logo.PNG" gives "resource/my_logo.png".
    if (!CopyToResourceFolder(button->m_strImageFile, m_strMenuFolder, address))
        return; // left out; the number goes to the next bitmap button
    const int n = ++m_nButBmp;
    const CString rules =
        CString::Formatted(".butbmp%d {width:%dpx;height:%dpx;background-image:URL(\"%s\");color:#%s;%s}\n", n, t.w,
                           t.h, address, t.textColor, t.font);
    InsertButton(*this, button, page, rules,
                 FragmentStart(t) +
                     CString::Formatted("<a _HREF_ class=\"but3sframe buttext butbmp%d\">%s</a>\n</div>\n", n,
                                        button->m_strText));
}

void CWebConverter::WriteImageButton(CUIButton* button, CString& page)
{
    const ButtonTexts t = TextsOf(*button, 2);
    CString address;
    if (!CopyToResourceFolder(button->m_strImageFile, m_strMenuFolder, address))
        return; // left out; the number goes to the next image button
    const int n = ++m_nButImage;
    // With "no-repeat" a picture smaller than the button shows once in its corner. The rule of the
    // bitmap button says nothing about repeating, and the CSS default is to tile.
    const CString rules = CString::Formatted(
        ".butimage%d{width:%dpx;height:%dpx;background-image:url(%s);background-repeat:no-repeat;color:#%s;%s}\n", n,
        t.w, t.h, address, t.textColor, t.font);
    InsertButton(*this, button, page, rules,
                 FragmentStart(t) +
                     CString::Formatted("<a _HREF_ class=\"butimage%d butblframe buttext\">%s</a>\n</div>\n", n,
                                        button->m_strText));
}

void CWebConverter::WriteHypertextButton(CUIButton* button, CString& page)
{
    const ButtonTexts t = TextsOf(*button, 2);
    // Browsers underline links by default, so a font without underline needs an explicit "none"
    // and not just a missing declaration.
    const char* decoration =
        button->GetFont().m_LogFont.m_lf.lfUnderline ? "text-decoration:underline;" : "text-decoration:none;";
    const int n = ++m_nButHypertext;
    // The rule has no width or height, so the anchor is as large as its text. Of the rectangle
    // only the position is used.
    const CString rules =
        CString::Formatted(".buthypertext%d{color:#%s;%s%s}\n", n, t.textColor, t.font, CString(decoration));
    InsertButton(*this, button, page, rules,
                 FragmentStart(t) +
                     CString::Formatted("<a _HREF_ class=\"buthypertext%d\">%s</a>\n</div>\n", n, button->m_strText));
}

void CWebConverter::WriteColorButton(CUIButton* button, CString& page)
{
    const CString& frame = button->GetFrameType();
    const bool focus = frame == "FRAMEFOCUS";
    // Tested before a number is taken, so a button with another frame type leaves both the page
    // and the counters as they were.
    if (frame != "FRAME3D" && frame != "FRAMECOLOR" && !focus)
        return;
    const ButtonTexts t = TextsOf(*button, 2);
    // A focus button changes its colour by 48 on hover and when pressed, the other two by 32.
    const int amount = focus ? kFocusShade : kShade;
    const CString light = Hex(LightenColor(button->m_crBk, amount));
    const CString dark = Hex(DarkenColor(button->m_crBk, amount));
    CString rules;
    CString anchor;
    if (frame == "FRAME3D") {
        // Each frame type has its own class name and counter here, so "butcolor1" and
        // "butcolorfrcol1" can stand on one page without touching each other. The number is passed
        // three times, once per selector, and the arguments must follow the placeholders exactly.
        const int n = ++m_nButColor;
        rules.Format(".butcolor%d {width:%dpx; height:%dpx;background-color:#%s;color:#%s;%s}\n"
                     ".butcolor%d:hover{background-color:#%s;}\n"
                     ".butcolor%d:active{background-color:#%s;}\n",
                     n, t.w, t.h, t.bkColor, t.textColor, t.font, n, light, n, dark);
        // The rules of FRAME3D set no border; the anchor names the shared class "butframe"
        // instead. The other two variants do the reverse.
        anchor.Format("<a _HREF_ class=\"butcolor%d butframe buttext\">%s</a>\n</div>\n", n, button->m_strText);
    } else if (frame == "FRAMECOLOR") {
        const int n = ++m_nButColorFrCol;
        rules.Format(
            ".butcolorfrcol%d {width:%dpx; height:%dpx;border:1px solid #%s;background-color:#%s;color:#%s;%s}\n"
            ".butcolorfrcol%d:hover{border:1px solid #%s;background-color:#%s;}\n"
            ".butcolorfrcol%d:active{border:1px solid #%s;background-color:#%s;}\n",
            n, t.w, t.h, t.frameColor, t.bkColor, t.textColor, t.font, n, t.frameColor, light, n, t.frameColor, dark);
        anchor.Format("<a _HREF_ class=\"butcolorfrcol%d buttext\">%s</a>\n</div>\n", n, button->m_strText);
    } else {
        const int n = ++m_nButColorFrFocus;
        // The transparent border takes up its 1px at rest already, so the button keeps its size
        // when hovering gives the border a colour.
        rules.Format(".butcolorfrfocus%d {width:%dpx;height:%dpx;border:1px solid transparent;background-color:#%s;"
                     "color:#%s;%s}\n"
                     ".butcolorfrfocus%d:hover{border:1px solid #%s;background-color:#%s;}\n"
                     ".butcolorfrfocus%d:active{border:1px solid #%s;background-color:#%s;}\n",
                     n, t.w, t.h, t.bkColor, t.textColor, t.font, n, t.frameColor, light, n, t.frameColor, dark);
        anchor.Format("<a _HREF_ class=\"butcolorfrfocus%d buttext\">%s</a>\n</div>\n", n, button->m_strText);
    }
    // The anchor text of each variant ends with the tag that closes the div opened by
    // FragmentStart.
    InsertButton(*this, button, page, rules, FragmentStart(t) + anchor);
}

void CWebConverter::WriteGradientButton(CUIButton* button, CString& page)
{
    const CString& frame = button->GetFrameType();
    if (frame != "FRAME3D" && frame != "FRAMECOLOR" && frame != "FRAMEFOCUS")
        return;
    const ButtonTexts t = TextsOf(*button, 2);
    // Resting, hover and pressed gradients, each from its lighter (top) to its darker colour.
    const COLORREF l1 = LightenColor(button->m_crBk, kShade);
    // The resting gradient runs from l1 to d1, one step to either side of the button's own colour.
    const COLORREF d1 = DarkenColor(button->m_crBk, kShade);
    const CString hexL1 = Hex(l1), hexD1 = Hex(d1);
    // The hover gradient spreads around l1 and the pressed one around d1, so the whole button
    // turns lighter under the pointer and darker when pressed.
    const CString hexL2 = Hex(LightenColor(l1, kShade)), hexD2 = Hex(DarkenColor(l1, kShade));
    const CString hexL3 = Hex(LightenColor(d1, kShade)), hexD3 = Hex(DarkenColor(d1, kShade));
    // All three frame types share the class name "butcolorgrad", so they must share this counter
    // as well, unlike the plain colour buttons.
    const int n = ++m_nButColorGrad;
    CString rules;
    CString anchor;
    if (frame == "FRAME3D") {
        rules.Format(
            ".butcolorgrad%d{width:%dpx;height:%dpx;background-image:linear-gradient(#%s, #%s);color:#%s;%s}\n", n, t.w,
            t.h, hexL1, hexD1, t.textColor, t.font);
        anchor.Format("<a _HREF_ class=\"butcolorgrad%d butframe buttext\">%s</a>\n</div>\n", n, button->m_strText);
    } else {
        // FRAMEFOCUS rests with a border in the page's own colour, so that only hover shows a frame.
        const CString& border = frame == "FRAMECOLOR" ? t.frameColor : m_strPageColor;
        rules.Format(".butcolorgrad%d{width:%dpx;height:%dpx;background-image:linear-gradient(#%s, #%s);"
                     "border:1px solid #%s;color:#%s;%s}\n",
                     n, t.w, t.h, hexL1, hexD1, border, t.textColor, t.font);
        anchor.Format("<a _HREF_ class=\"butcolorgrad%d buttext\">%s</a>\n</div>\n", n, button->m_strText);
    }
    // For the other two frame types the hover rule names no border, so whatever they have at rest
    // stays in force. Only FRAMEFOCUS has to switch its border to the frame colour.
    if (frame == "FRAMEFOCUS")
        rules.AppendFormat(".butcolorgrad%d:hover {background-image:linear-gradient(#%s, #%s);border:1px solid #%s}\n",
                           n, hexL2, hexD2, t.frameColor);
    else
        rules.AppendFormat(".butcolorgrad%d:hover {background-image:linear-gradient(#%s, #%s);}\n", n, hexL2, hexD2);
    // It must follow the hover rule: both selectors weigh the same and both match while the button
    // is pressed, so the later one wins. It sets no border, so a pressed FRAMEFOCUS button keeps
    // the one from hover as long as the pointer is over it.
    rules.AppendFormat(".butcolorgrad%d:active {background-image:linear-gradient(#%s, #%s);}\n", n, hexL3, hexD3);
    InsertButton(*this, button, page, rules, FragmentStart(t) + anchor);
}

namespace {

// The three rules of a see-through button: format texts taking n, w, h, then the frame colour (when
// the format has a border of a colour) and the text colour and font.
struct SeeThroughRules {
    // Each format takes five values, or six when it has a border in the frame colour.
    const char* resting;
    const char* hover;
    const char* pressed;
};

// Gives a pointer into static tables, which the caller must not free, or null for a frame type
// without rules.
const SeeThroughRules* SeeThroughRulesFor(const CString& frame, bool half)
{
    // The rows stand for FRAME3D, FRAMECOLOR and FRAMEFOCUS in that order, and the index tests
    // below depend on it. The background is one grey that only gets denser, from none at rest to
    // 0.3 on hover and 0.5 when pressed. The grey 224 equals the "e0" in m_strPageColor but is
    // fixed here, so changing that member does not change it.
    static const SeeThroughRules transparent[3] = {
        {".buttranspd%d{width:%dpx;height:%dpx;color:#%s;%s}\n",
         ".buttranspd%d:hover{width:%dpx;height:%dpx;background-color:rgba(224,224,224,0.3);color:#%s;%s}\n",
         ".buttranspd%d:active{width:%dpx;height:%dpx;background-color:rgba(224,224,224,0.5);color:#%s;%s}\n"},
        {".buttranspd%d{width:%dpx;height:%dpx;border:1px solid #%s;color:#%s;%s}\n",
         ".buttranspd%d:hover{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(224,224,224,0.3);"
         "color:#%s;%s}\n",
         ".buttranspd%d:active{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(224,224,224,0.5);"
         "color:#%s;%s}\n"},
        {".buttranspd%d{width:%dpx;height:%dpx;border:1px solid transparent;color:#%s;%s}\n",
         ".buttranspd%d:hover{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(224,224,224,0.3); "
         "color:#%s;%s}\n",
         ".buttranspd%d:active{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(224,224,224,0.5); "
         "color:#%s;%s}\n"},
    };
    // Same row order as above. Here the grey is present at rest and gets darker, 224, 208, 192 in
    // the first two rows. FRAMEFOCUS takes larger steps, 224, 192, 160, so its hover grey is the
    // pressed grey of the others.
    static const SeeThroughRules halfTransparent[3] = {
        {".buttranspd%d{width:%dpx;height:%dpx;background-color:rgba(224,224,224,0.5);color:#%s;%s}\n",
         ".buttranspd%d:hover{width:%dpx;height:%dpx;background-color:rgba(208,208,208,0.6);color:#%s;%s}\n",
         ".buttranspd%d:active{width:%dpx;height:%dpx;background-color:rgba(192,192,192,0.6);color:#%s;%s}\n"},
        {".buttranspd%d{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(224,224,224,0.5);"
         "color:#%s;%s}\n",
         ".buttranspd%d:hover{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(208,208,208,0.6);"
         "color:#%s;%s}\n",
         ".buttranspd%d:active{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(192,192,192,0.6);"
         "color:#%s;%s}\n"},
        {".buttranspd%d{width:%dpx;height:%dpx;border:1px solid transparent;background-color:rgba(224,224,224,0.5);"
         "color:#%s;%s}\n",
         ".buttranspd%d:hover{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(192,192,192,0.6);"
         "color:#%s;%s}\n",
         ".buttranspd%d:active{width:%dpx;height:%dpx;border:1px solid #%s;background-color:rgba(160,160,160,0.6); "
         "color:#%s;%s}\n"},
    };
    const SeeThroughRules* table = half ? halfTransparent : transparent;
    if (frame == "FRAME3D")
        return &table[0];
    if (frame == "FRAMECOLOR")
        return &table[1];
    if (frame == "FRAMEFOCUS")
        return &table[2];
    return nullptr;
}

// One rule of a see-through button; the frame colour goes in only where the format has one.
CString SeeThroughRule(const char* format, int n, const ButtonTexts& t)
{
    // The search looks for the exact text "solid #%s". The resting FRAMEFOCUS rule says "solid
    // transparent" and so gets five values, while its hover rule gets six. A new format must spell
    // its border the same way, or the colours and the font would slide into the wrong
    // placeholders.
    if (CString(format).Find(CString("solid #%s")) >= 0)
        return CString::Formatted(format, n, t.w, t.h, t.frameColor, t.textColor, t.font);
    return CString::Formatted(format, n, t.w, t.h, t.textColor, t.font);
}

// TRANSPARENT and HALFTRANSPARENT buttons share one class family and its counter.
void WriteSeeThroughButton(CWebConverter& converter, CUIButton* button, CString& page, bool half)
{
    const CString& frame = button->GetFrameType();
    const SeeThroughRules* formats = SeeThroughRulesFor(frame, half);
    // Leaves before a number is taken, as the other writers do for frame types they do not know.
    if (!formats)
        return;
    const ButtonTexts t = TextsOf(*button, 2);
    // A transparent button followed by a half-transparent one become "buttranspd1" and
    // "buttranspd2". With a counter for each style both would be number 1, and the rules of the
    // later one would also apply to the earlier one.
    const int n = ++converter.m_nButTranspd;
    // Resting, hover, pressed is a required order: the hover and pressed selectors weigh the same,
    // so a pressed rule written before the hover rule would be overridden while the pointer is
    // over the button.
    const CString rules = SeeThroughRule(formats->resting, n, t) + SeeThroughRule(formats->hover, n, t) +
                          SeeThroughRule(formats->pressed, n, t);
    // Only FRAME3D takes its frame from the shared class; the other two have a border in their
    // rules. Both texts expect the number first and then the caption.
    const char* anchor = frame == "FRAME3D" ? "<a _HREF_ class=\"buttranspd%d butframe buttext\">%s</a>\n</div>\n"
                                            : "<a _HREF_ class=\"buttranspd%d buttext\">%s</a>\n</div>\n";
    InsertButton(converter, button, page, rules, FragmentStart(t) + CString::Formatted(anchor, n, button->m_strText));
}

} // namespace

void CWebConverter::WriteTransparentButton(CUIButton* button, CString& page)
{
    WriteSeeThroughButton(*this, button, page, false);
}

void CWebConverter::WriteHalfTransparentButton(CUIButton* button, CString& page)
{
    WriteSeeThroughButton(*this, button, page, true);
}
