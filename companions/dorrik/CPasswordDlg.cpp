/*
 * Runs the password dialog: UpdateData moves the two texts and the hide box between controls and
 * members, and a separate check decides whether OK may close it. That check is a free function on
 * plain strings, so it needs no window. OnOK and OnHideClicked both fetch the controls' state
 * before they act on the members.
 */
#include "companions/dorrik/CPasswordDlg.h"

#include "companions/dorrik/DorrikTexts.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

namespace dorrik {

UINT PasswordEntryProblem(const CString& password, const CString& repeat, bool enterOnly)
{
    if (enterOnly)
        return 0;
    // The length is tested first, so "abc" repeated as "abd" reports the short password and not
    // the difference.
    if (password.GetLength() < kMinPasswordLength)
        return IDS_PASSWORD_TOO_SHORT;
    if (repeat != password)
        return IDS_PASSWORDS_DIFFER;
    return 0;
}

} // namespace dorrik

CPasswordDlg::CPasswordDlg(CWnd* parent) : CDialogEx(dorrik::IDD_PASSWORD, parent)
{
    dorrik::RegisterDorrikResources();
    MapCommand(dorrik::IDC_HIDE_PASSWORD, BN_CLICKED, [this] { OnHideClicked(); });
}

void CPasswordDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, dorrik::IDC_PASSWORD, m_strPassword);
    DDX_Check(dx, dorrik::IDC_HIDE_PASSWORD, m_bHide);
    DDX_Text(dx, dorrik::IDC_REPEAT_PASSWORD, m_strRepeat);
}

BOOL CPasswordDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    if (m_bEnterOnly)
        if (CWnd* repeat = GetDlgItem(dorrik::IDC_REPEAT_PASSWORD))
            repeat->EnableWindow(FALSE);
    return TRUE;
}

void CPasswordDlg::OnHideClicked()
{
    // Fetches the new state of the box, which the loop reads, and the typed texts, which the last
    // call writes back.
    UpdateData(TRUE);
    for (const int id : {dorrik::IDC_PASSWORD, dorrik::IDC_REPEAT_PASSWORD})
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id)))
            edit->SetPasswordChar(m_bHide ? WCHAR(u'*') : WCHAR(0));
    UpdateData(FALSE);
}

void CPasswordDlg::OnOK()
{
    UpdateData(TRUE);
    if (const UINT problem = dorrik::PasswordEntryProblem(m_strPassword, m_strRepeat, m_bEnterOnly)) {
        dorrik::ShowMessage(problem);
        return;
    }
    EndDialog(IDOK);
}
