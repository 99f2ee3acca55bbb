/*
 * Shows the grid settings of the page editor and brings the step into its range before closing.
 * The constructor registers the descriptions, DoDataExchange moves the three values between
 * controls and members, and OnOK reads, clamps, writes back and ends the dialog in that order.
 */
#include "CGridDlg.h"

#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

#include <algorithm>

namespace {

using propdlg::Beside;
using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

DialogTemplate Describe(WORD language, const char* caption, const char* step, const char* snap, const char* show)
{
    DialogTemplate d = pagedlg::Describe(CGridDlg::IDD, language, caption);
    d.items.push_back(
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, CGridDlg::kStep, "", ES_NUMBER | WS_BORDER), 30), step));
    // This hint is plain text; it has to be changed by hand together with kMinStep and kMaxStep.
    d.items.push_back(Beside(MakeDialogItem(ControlKind::Static, IDC_STATIC, "(5 ... 20)")));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CGridDlg::kSnap, CString(snap)));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CGridDlg::kShow, CString(show)));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterGridDialog()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        // German has its own texts; any other language passed in gets the English ones.
        if (language == LANG_GERMAN)
            return Describe(LANG_GERMAN, "Raster", "Raster / Pixel", "Objekte am Raster ausrichten", "Raster anzeigen");
        return Describe(LANG_ENGLISH, "Grid", "Grid / Pixel", "Position objects on grid", "Show grid");
    });
}

CGridDlg::CGridDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterGridDialog();
}

void CGridDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kStep, m_nStep);
    DDX_Check(dx, kSnap, m_nSnap);
    DDX_Check(dx, kShow, m_nShow);
}

void CGridDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A step outside the range is corrected without a message: 3 becomes 5 and 50 becomes 20. This
    // has to follow UpdateData(TRUE), which would otherwise overwrite the clamped value.
    m_nStep = std::clamp(m_nStep, kMinStep, kMaxStep);
    UpdateData(FALSE);
    EndDialog(IDOK);
}
