/*
 * Builds a find dialog from a template made in code and passes each search on to the HTML view.
 * The constructor registers the template and maps the find button to the search, which reads the
 * text and both boxes afresh on every click. The dialog itself keeps no text or position between
 * clicks.
 */
#include "HtmlFindDialog.h"

#include "CButton.h"
#include "CEdit.h"
#include "CHtmlView.h"
#include "DialogTemplate.h"
#include "StringTable.h"

#include "platform/core/MessageBox.h"

namespace zumo {
namespace {

// Any language but German gets the English texts.
DialogTemplate Description(WORD language)
{
    const bool german = language == LANG_GERMAN;
    DialogTemplate d;
    d.id = IDD_HTML_FIND;
    d.language = language;
    d.caption = german ? CString(u"Suchen") : CString(u"Find");
    DialogItem text = MakeDialogItem(ControlKind::Edit, IDC_HTML_FIND_TEXT, "", ES_AUTOHSCROLL);
    text.label = german ? CString(u"Suchen &nach:") : CString(u"Fi&nd what:");
    text.width = 150;
    d.items.push_back(text);
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, IDC_HTML_FIND_CASE,
                                     german ? CString(u"&Groß-/Kleinschreibung") : CString(u"Match &case")));
    DialogItem up = MakeDialogItem(ControlKind::CheckBox, IDC_HTML_FIND_UP,
                                   german ? CString(u"Nach &oben") : CString(u"Search &up"));
    up.beside = true;
    d.items.push_back(up);
    d.buttons = {MakeDialogItem(ControlKind::PushButton, IDC_HTML_FIND_NEXT,
                                german ? CString(u"&Weitersuchen") : CString(u"&Find Next"), BS_DEFPUSHBUTTON),
                 MakeDialogItem(ControlKind::PushButton, IDCANCEL, german ? "Abbrechen" : "Cancel")};
    return d;
}

// A missing control, or one that is not a button, counts as unchecked.
bool IsChecked(CWnd* control)
{
    auto* button = dynamic_cast<CButton*>(control);
    return button && button->GetCheck() == BST_CHECKED;
}

} // namespace

// The comma expression registers the template before the base class receives its id, since the
// base is constructed ahead of the members and the body.
HtmlFindDialog::HtmlFindDialog(CHtmlView* view)
    : CDialog((DialogTemplate::RegisterOnce(&Description), IDD_HTML_FIND), view), m_view(view)
{
    MapCommand(IDC_HTML_FIND_NEXT, BN_CLICKED, [this] { FindNext(); });
}

void HtmlFindDialog::FindNext()
{
    const CString text = GetDlgItemText(IDC_HTML_FIND_TEXT);
    if (text.IsEmpty() || !m_view)
        return;
    // The up box is negated: "abc" with both boxes clear calls FindText("abc", false, true). A
    // false result leads to the notice.
    if (!m_view->FindText(text, IsChecked(GetDlgItem(IDC_HTML_FIND_CASE)), !IsChecked(GetDlgItem(IDC_HTML_FIND_UP)))) {
        const bool german = ResourceLanguage() == LANG_GERMAN;
        const CString notice = german ? CString(u"\"%s\" wurde nicht gefunden.") : CString(u"Cannot find \"%s\".");
        AfxMessageBox(CString::Formatted(notice, text), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace zumo
