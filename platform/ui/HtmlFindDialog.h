// The find dialog of the HTML view (CHtmlView::OnFindOnPage): a text, a match-case box and a
// direction; "Find next" selects the next occurrence on the page (wrapping round at the end) and
// the dialog stays open until Cancel. A text that is not on the page shows a message box.
#pragma once

#include "CDialog.h"

class CHtmlView;

namespace zumo {

constexpr UINT IDD_HTML_FIND = 0x7E03;
constexpr int IDC_HTML_FIND_TEXT = 1001;
constexpr int IDC_HTML_FIND_CASE = 1002;
constexpr int IDC_HTML_FIND_UP = 1003;
constexpr int IDC_HTML_FIND_NEXT = 1004;

class HtmlFindDialog : public CDialog {
public:
    explicit HtmlFindDialog(CHtmlView* view);

private:
    void FindNext();

    CHtmlView* m_view;
};

} // namespace zumo
