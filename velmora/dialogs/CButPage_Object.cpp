/*
 * Shows the sheet's kind label beside a button that opens the properties of the special object.
 * The page holds no data of its own: it takes both texts and the enabled state from the sheet when
 * it opens, and a click goes straight back to the sheet.
 */
#include "CButPage_Object.h"

#include "CButtonPropertySheet.h"
#include "DialogLanguages.h"
#include "PropertyDialogHelpers.h"

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

DialogTemplate Describe(WORD language, const char* const& caption)
{
    DialogTemplate d;
    d.id = CButPage_Object::IDD;
    d.language = language;
    d.caption = caption;
    // Both texts stay empty in the template because OnInitDialog fills them from the sheet; only
    // the widths are fixed here.
    d.items = {propdlg::Sized(MakeDialogItem(ControlKind::Static, CButPage_Object::kKindLabel, ""), 200),
               propdlg::Sized(MakeDialogItem(ControlKind::PushButton, CButPage_Object::kProperties, ""), 80)};
    return d;
}

const char* const kEnglish = "Object Properties";
const char* const kGerman = "Objekt-Eigenschaften";

} // namespace

void RegisterButtonObjectPage()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CButPage_Object::CButPage_Object(CButtonPropertySheet& sheet) : CPropertyPage(IDD), m_sheet(sheet)
{
    RegisterButtonObjectPage();
    MapCommand(kProperties, BN_CLICKED, [this] { m_sheet.EditObjectProperties(); });
}

BOOL CButPage_Object::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(kKindLabel, m_sheet.m_strKindLabel);
    SetDlgItemText(kProperties, m_sheet.m_strKindButton);
    if (CWnd* button = GetDlgItem(kProperties))
        button->EnableWindow(m_sheet.m_bObjectProperties != 0);
    return TRUE;
}
