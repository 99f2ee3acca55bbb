/*
 * Edits whether the desktop is covered and in which colour. LoadFromRecord fills the members
 * before the dialog is shown, the data exchange moves them to the controls and back, and
 * UpdateEnabling makes the colour button follow the check box.
 */
#include "CDesktopDlg.h"

#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "foundation/Record.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/CStatic.h"

namespace {

using propdlg::Beside;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

DialogTemplate Describe(WORD language, const char* caption, const char* cover, const char* color, const char* note)
{
    DialogTemplate d = pagedlg::Describe(CDesktopDlg::IDD, language, caption);
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CDesktopDlg::kEnable, CString(cover)));
    d.items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, CString(color)));
    d.items.push_back(Beside(Sized(MakeDialogItem(ControlKind::ColorButton, CDesktopDlg::kColor), 40)));
    d.items.push_back(Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, CString(note)), 220, 20));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterDesktopDialog()
{
    // Every language other than German gets the English description.
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Describe(LANG_GERMAN, "Eigenschaften des Desktops", "Desktop mit einer Farbe abdecken",
                            "Farbe:", "Der Desktop wird abgedeckt, bevor das Menüfenster erscheint.");
        return Describe(LANG_ENGLISH, "Desktop properties", "Cover the desktop with one colour",
                        "Colour:", "The desktop is covered before the menu window is shown.");
    });
}

CDesktopDlg::CDesktopDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterDesktopDialog();
    // The new state of the check box must reach m_nEnable first, because UpdateEnabling looks at
    // the member and not at the control.
    MapCommand(kEnable, BN_CLICKED, [this] {
        if (UpdateData(TRUE))
            UpdateEnabling();
    });
}

void CDesktopDlg::LoadFromRecord(const CString& record)
{
    // A record without these fields gives an uncovered desktop and light grey, the same values as
    // a new object has.
    m_nEnable = GetRecordBool(record, "ENABLE", false) ? 1 : 0;
    m_crColor = GetRecordColor(record, "BGCOLOR", RGB(224, 224, 224));
}

BOOL CDesktopDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    UpdateEnabling();
    return TRUE;
}

void CDesktopDlg::UpdateEnabling()
{
    // m_pColor is null until the first data exchange has connected it, so this may run only after
    // CDialogEx::OnInitDialog.
    m_pColor->EnableWindow(m_nEnable ? TRUE : FALSE);
}

void CDesktopDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    propdlg::ExchangeColor(dx, kColor, m_pColor, m_crColor);
    DDX_Check(dx, kEnable, m_nEnable);
}
