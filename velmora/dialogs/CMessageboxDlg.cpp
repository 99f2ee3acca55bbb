/*
 * Edits the button text and message of a link between two forms of the text. LoadFromLink turns
 * "<BR>" into real line breaks for the edit control, OnOK turns them back, and StoreToLink writes
 * the members into the link kept since loading.
 */
#include "CMessageboxDlg.h"

#include "DialogLanguages.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/CLink.h"
#include "velmora/model/RecordText.h"

#include "foundation/StringHelpers.h"
#include "platform/ui/CDataExchange.h"

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* message;
    const char* button;
};

const Texts kEnglish{"Display message box", "Message:", "Button text:"};
const Texts kGerman{"Messagebox / Meldungsfenster ausgeben", "Meldung:", "Schaltflächentext:"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CMessageboxDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items = {propdlg::Labelled(propdlg::Sized(MakeDialogItem(ControlKind::Edit, CMessageboxDlg::kButtonText), 200),
                                 t.button),
               MakeDialogItem(ControlKind::Static, IDC_STATIC, t.message),
               propdlg::TextField(CMessageboxDlg::kMessage, 260, 60)};
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterMessageboxDialog()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CMessageboxDlg::CMessageboxDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterMessageboxDialog();
}

// The button text is taken whatever the link's function is, but m_strParamFile only under
// LINK_MESSAGEBOX; with another function m_strMessage keeps its present value.
void CMessageboxDlg::LoadFromLink(CLink* link)
{
    m_pLink = link;
    if (!link)
        return;
    if (link->GetFunction() == LINK_MESSAGEBOX) {
        m_strMessage = link->m_strParamFile;
        m_strMessage.Replace(CString("<BR>"), CString("\r\n"));
    }
    m_strButtonText = link->m_strLinkText;
}

void CMessageboxDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Has to follow UpdateData(TRUE), which refills m_strMessage from the control and would undo
    // the conversion. A message typed as "One", line break, "Two" becomes "One<BR>Two".
    LineBreaksToBR(m_strMessage);
    UpdateData(FALSE);
    EndDialog(IDOK);
}

// Copies m_strMessage as it stands, so it relies on OnOK having converted the line breaks. The
// document and program files are emptied so that no value of a former function stays in the link.
CLink* CMessageboxDlg::StoreToLink()
{
    if (!m_pLink)
        return nullptr;
    m_pLink->m_strDocFile.Empty();
    m_pLink->m_strExeFile.Empty();
    m_pLink->m_strParamFile = m_strMessage;
    m_pLink->SetFunction(LINK_MESSAGEBOX);
    m_pLink->m_strLinkText = m_strButtonText;
    return m_pLink;
}

void CMessageboxDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kButtonText, m_strButtonText);
    DDX_Text(dx, kMessage, m_strMessage);
    if (dx->m_bSaveAndValidate) {
        RemoveRecordSeparators(m_strButtonText);
        RemoveRecordSeparators(m_strMessage);
    }
}
