/*
 * Edits the button text and the tooltip directly in the sheet's strings, with an English and a
 * German template. Saving the controls also cleans both strings of record separators, and applying
 * the page leaves the decision to the sheet.
 */
#include "CButPage_Text.h"

#include "CButtonPropertySheet.h"
#include "DialogLanguages.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/RecordText.h"

#include "platform/ui/CDataExchange.h"

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* text;
    const char* tooltip;
};

const Texts kEnglish{"Text", "Text for button / popup menu item", "Optional tooltip text (buttons only)"};
const Texts kGerman{"Text", "Text für Schaltfläche / Popup-Menü-Eintrag",
                    "Optionaler Tooltip-Text (nur für Schaltflächen)"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CButPage_Text::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items = {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.text),
               propdlg::TextField(CButPage_Text::kText, 260, 60),
               MakeDialogItem(ControlKind::Static, IDC_STATIC, t.tooltip),
               propdlg::Sized(MakeDialogItem(ControlKind::Edit, CButPage_Text::kTooltip), 260)};
    return d;
}

} // namespace

void RegisterButtonTextPage()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CButPage_Text::CButPage_Text(CButtonPropertySheet& sheet) : CPropertyPage(IDD), m_sheet(sheet)
{
    RegisterButtonTextPage();
}

// A refusal by the sheet's check ends the apply here, before the base class takes part.
BOOL CButPage_Text::OnApply()
{
    if (!m_sheet.ValidateButton())
        return FALSE;
    return CPropertyPage::OnApply();
}

void CButPage_Text::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kText, m_sheet.m_strText);
    DDX_Text(dx, kTooltip, m_sheet.m_strTooltip);
    // Runs only on saving and after both transfers, since DDX_Text would otherwise overwrite the
    // cleaned strings. The edit fields keep what was typed until the next load.
    if (dx->m_bSaveAndValidate) {
        RemoveRecordSeparators(m_sheet.m_strText);
        RemoveRecordSeparators(m_sheet.m_strTooltip);
    }
}
