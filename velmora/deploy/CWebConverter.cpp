#include "CWebConverter.h"

#include "foundation/StringHelpers.h"

CWebConverter::CWebConverter()
    : m_strResourceSubFolder("resource"), m_strIndexFileName("index.htm"), m_strDocTarget("DOC"),
      m_strDesktopColor("B9CFE7"), m_strFontDeclaration("font:14px Verdana, sans-serif;"),
      m_strWindowFrameColor("6090d0"), m_strWindowBorderColor("102030"), m_strPageColor("e0e0e0"),
      m_strStartWindowColor("808080")
{
}

CWebConverter::~CWebConverter() = default;

void CWebConverter::InsertStyleRules(CString& pageText, const CString& rules)
{
    ReplaceFirst(pageText, kStylePlaceholder, rules + kStylePlaceholder);
}

void CWebConverter::InsertPageFragment(CString& pageText, const CString& fragment)
{
    ReplaceFirst(pageText, kPagePlaceholder, fragment + kPagePlaceholder);
}

void CWebConverter::ResetClassCounters()
{
    m_nImage = m_nText = m_nGroupBox = 0;
    m_nButWin = m_nButColor = m_nButBmp = m_nButImage = 0;
    m_nButColorFrCol = m_nButColorFrFocus = m_nButColorGrad = m_nButTranspd = m_nButHypertext = 0;
}

void CWebConverter::ColorToHex(COLORREF color, CString& text)
{
    text.Format("%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}
