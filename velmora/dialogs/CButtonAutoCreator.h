// CButtonAutoCreator: lays out the default buttons of a new project's start page, one below the
// other in columns. The application object keeps one; the new-project commands call Init and then
// post the command that makes the editor call CreateButton for the start page.
//
// Rules callers rely on:
// - Init keeps at most 50 buttons; a count of -1 asks for as many as fit into the first column.
// - The first rectangle is at least CUIButton::MIN_SIZE wide and high (a smaller one is widened or
//   heightened at its right or bottom edge), so no button of zero size is laid out.
// - Buttons keep a gap of 10 pixels to each other and to the page's right and bottom edges; a button
//   that would pass the bottom starts the next column at the first rectangle's top, and a column that
//   would pass the right edge is not started.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"

#include <vector>

class CObjManager;

class CButtonAutoCreator {
public:
    static constexpr int MAX_COUNT = 50;
    static constexpr int FIT_COUNT = -1;

    virtual ~CButtonAutoCreator() = default;

    void Init(int pageWidth, int pageHeight, const RECT& first, int count);
    // Creates the buttons on the page of the object manager; nothing when the count is 0 or less.
    void CreateButton(CObjManager& objects) const;

    // The rectangles the buttons take, in creation order.
    std::vector<CRect> Layout() const;
    // The record of button number `number` (from 1) at the rectangle.
    static CString ButtonRecord(int number, const RECT& rect);

    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nCount = 0;
    CRect m_rectFirst;
    int m_nGap = 10;
    int m_nVertical = 1;
};
