// The object writers of the web export for images, group boxes and static texts: each object becomes
// CSS rules in the page's style block and an absolutely positioned fragment in its body, numbered by
// the page's class counter of its kind (see CWebConverter.h for the insertion points).
#include "CWebConverter.h"

#include "PageObjectWalk.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIGroupBox.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIStatic.h"

#include "foundation/CZUMO_Font.h"
#include "foundation/ColorShades.h"
#include "foundation/PathHelpers.h"

namespace {

// The CSS background colour of a text or group box: empty when the object is transparent.
CString BackgroundRule(bool transparent, COLORREF color)
{
    if (transparent)
        return CString();
    // ColorToHex delivers the digits alone; the "#" belongs to the rule text here and in the other
    // writers.
    CString hex;
    CWebConverter::ColorToHex(color, hex);
    return CString::Formatted("background-color:#%s;", hex);
}

} // namespace

// The lambda holds the page by reference, so the rules and fragments of all images gather in the
// same text. The group box and static writers work the same way.
void CWebConverter::WriteImages(CObjManager* objects, CString& page)
{
    ForEachPageObject<CUIImage>(objects, "IMAGE", [&](CUIImage* image) { WriteImage(image, page); });
}

void CWebConverter::WriteGroupBoxes(CObjManager* objects, CString& page)
{
    ForEachPageObject<CUIGroupBox>(objects, "GROUPBOX", [&](CUIGroupBox* box) { WriteGroupBox(box, page); });
}

void CWebConverter::WriteStatics(CObjManager* objects, CString& page)
{
    ForEachPageObject<CUIStatic>(objects, "STATIC", [&](CUIStatic* text) { WriteStatic(text, page); });
}

// Adds one style rule and one fragment to the page. The size goes into the rule and the position
// into the fragment's inline style; the shared number n ties the two together.
void CWebConverter::WriteImage(CUIImage* image, CString& page)
{
    CString alt;
    GetFileTitlePart(image->m_strImageFile, alt);
    CString address;
    // The copy is made before the counter moves, because the number may be used only once it is
    // certain that the image appears on the page.
    if (!CopyToResourceFolder(image->m_strImageFile, m_strMenuFolder, address))
        return; // left out; the number goes to the next image
    const int n = ++m_nImage;
    const CRect& r = image->m_rect;
    CString rules;
    if (image->m_bFrame) {
        CString frame;
        ColorToHex(image->m_crFrame, frame);
        rules.Format(".image%d{width:%dpx;height:%dpx;border:1px solid #%s;}\n", n, r.Width(), r.Height(), frame);
    } else {
        rules.Format(".image%d{width:%dpx;height:%dpx;}\n", n, r.Width(), r.Height());
    }
    InsertStyleRules(page, rules);
    InsertPageFragment(page, CString::Formatted("<div class=\"mobj\" style=\"top:%dpx;left:%dpx;\">\n"
                                                "<img src=\"%s\" alt=\"%s\" class=\"image%d\">\n</div>\n",
                                                r.top, r.left, address, alt, n));
}

// CSS adds padding and border to the width by default, so both are taken off the object's
// rectangle to keep its outer size.
void CWebConverter::WriteStatic(CUIStatic* text, CString& page)
{
    const CRect& r = text->m_rect;
    // The 2 pixels make room for the rule's left padding.
    int w = r.Width() - 2;
    int h = r.Height();
    const CString background = BackgroundRule(text->m_bBkTransparent, text->m_crBk);
    CString border;
    if (text->m_bFrame) {
        CString frame;
        ColorToHex(text->m_crFrame, frame);
        border.Format("border:1px solid #%s;", frame);
        // A frame of 1 pixel on either side costs 2 more in both directions. A framed text of 100
        // by 20 gets width 96 and height 18, and 96 + 2 padding + 2 border is 100 again.
        w -= 2;
        h -= 2;
    }
    const int n = ++m_nText;
    CString color;
    ColorToHex(text->m_crText, color);
    CString font;
    GetCssFontStyle(text->GetFont(), font);
    // Background and border are empty strings when not wanted, so they simply drop out of the
    // rule.
    InsertStyleRules(page, CString::Formatted(".text%d{width:%dpx;height:%dpx;padding-left:2px;color:#%s;%s%s%s}\n", n,
                                              w, h, color, font, background, border));
    InsertPageFragment(page,
                       CString::Formatted("<div class=\"mobj text%d\" style=\"top:%dpx;left:%dpx;\">\n%s\n</div>\n", n,
                                          r.top, r.left, text->m_strText));
}

// Writes two style rules, one for the box and one for its title bar, and a fragment of two
// elements that share the box's number.
void CWebConverter::WriteGroupBox(CUIGroupBox* box, CString& page)
{
    const CRect& r = box->m_rectBox;
    // The border of 1 pixel per side is always drawn, hence 2 less in width and height.
    int w = r.Width() - 2;
    int h = r.Height() - 2;
    int barHeight = box->m_nBarHeight - 2;
    const int n = ++m_nGroupBox;
    const CString background = BackgroundRule(box->m_bBkTransparent, box->m_crBk);
    CString spacing;
    CString gradient;
    const CString& style = box->m_BarStyle.GetCurrentName();
    if (style == "WIN8") {
        // The padding of 1 pixel takes another 2 from each direction. A box of 200 by 100 with a
        // bar of 20 ends at 196 by 96 with a bar of 12, against 198, 98 and 18 in the other
        // styles.
        barHeight -= 6;
        w -= 2;
        h -= 2;
        spacing = "padding:1px;";
    } else if (style == "GRADIENT") {
        CString light;
        CString dark;
        // The gradient runs from the lighter shade at the top to the darker one at the bottom,
        // which is the CSS default direction. The plain bar colour stays in the rule as
        // background-color beneath it.
        ColorToHex(LightenColor(box->m_crBar, 32), light);
        ColorToHex(DarkenColor(box->m_crBar, 32), dark);
        gradient.Format("background-image:linear-gradient(#%s,#%s);", light, dark);
    }
    CString frame;
    CString bar;
    CString color;
    CString font;
    ColorToHex(box->m_crFrame, frame);
    ColorToHex(box->m_crBar, bar);
    ColorToHex(box->m_crText, color);
    GetCssFontStyle(box->GetFont(), font);
    CString rules;
    // The bar takes its width from the box, after the style's deductions, so the two stay aligned.
    rules.Format(".groupbox%d{width:%dpx;height:%dpx;%sborder:1px solid #%s;%s}\n", n, w, h, background, frame,
                 spacing);
    rules.AppendFormat(".groupboxhead%d{width:%dpx;height:%dpx;background-color:#%s;%scolor:#%s;%s;}\n", n, w,
                       barHeight, bar, gradient, color, font);
    InsertStyleRules(page, rules);

    CString fragment;
    // Both elements stand at the same place with the same class. The first is the whole box; the
    // second carries the title bar, and its inline height overrides the class height, so it is
    // only as tall as the bar.
    fragment.Format("<div class=\"mobj groupbox%d\" style=\"top:%dpx;left:%dpx;\"> </div> \n"
                    " <div class=\"mobj groupbox%d\" style=\"top:%dpx;left:%dpx;height:%dpx\"> \n",
                    n, r.top, r.left, n, r.top, r.left, barHeight);
    // A centred title needs no padding; the other kind is set 5 pixels in from the left edge. Both
    // branches close the bar and the element around it.
    if (box->m_bAlignCenter)
        fragment.AppendFormat("<div class=\"groupboxhead%d textmidcenter\">%s \n</div></div>\n", n, box->m_strText);
    else
        fragment.AppendFormat("<div class=\"groupboxhead%d textmid\" style=\"padding-left:5px;\">%s \n</div></div>\n",
                              n, box->m_strText);
    InsertPageFragment(page, fragment);
}
