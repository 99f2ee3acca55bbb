/*
 * Edits the recipient, subject, text and button text of an e-mail link. LoadFromLink remembers the
 * link and splits its parameter at the first bar, OnInitDialog turns stored break markers into
 * editable line breaks, and OnOK checks the input and joins subject and text again. StoreToLink
 * then writes the members into the remembered link, so it gives a result only after a link was
 * loaded.
 */
#include "CEmailDlg.h"

#include "DialogLanguages.h"

#include "PropertyDialogHelpers.h"

#include "velmora/model/CLink.h"
#include "velmora/model/RecordText.h"

#include "foundation/StringHelpers.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/StringTable.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

constexpr UINT IDS_EMAIL_MISSING = 1341;
// The count captions of both languages quote this number as text, so a change here has to be made
// there too.
constexpr int kMaxText = 500;

// Both language tables fill these members by position, so a new member needs its text at the same
// place in each table.
struct Texts {
    const char* caption;
    const char* recipient;
    const char* subject;
    const char* text;
    const char* count;
    const char* buttonText;
    const char* missing;
};

const Texts kEnglish{"Email preparation",
                     "Email address:",
                     "Subject:",
                     "Text:",
                     "Characters (max. 500):",
                     "Button text:",
                     "Please enter an email address."};

const Texts kGerman{"E-Mail vorbereiten",
                    "E-Mail-Adresse:",
                    "Betreff:",
                    "Text:",
                    "Zeichen (max. 500):",
                    "Schaltflächentext:",
                    "Bitte geben Sie eine E-Mail-Adresse ein."};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_EMAIL_LINK;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_EMAIL_RECIPIENT), 200), t.recipient),
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_EMAIL_SUBJECT), 200), t.subject),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.text),
        TextField(IDC_EMAIL_TEXT, 260, 80),
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_EMAIL_COUNT, CString(), ES_READONLY), 40), t.count),
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_EMAIL_BUTTONTEXT), 160), t.buttonText),
    };
    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterEmailDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, {{IDS_EMAIL_MISSING, kEnglish.missing}});
        zumo::StringTable::Add(LANG_GERMAN, {{IDS_EMAIL_MISSING, kGerman.missing}});
        return true;
    }();
    (void)registered;
}

CEmailDlg::CEmailDlg(CWnd* parent) : CDialogEx(IDD_EMAIL_LINK, parent), m_strButtonText("Email")
{
    RegisterEmailDialog();
    MapCommand(IDC_EMAIL_TEXT, EN_CHANGE, [this] { OnTextChanged(); });
}

void CEmailDlg::LoadFromLink(CLink* link)
{
    if (!link)
        return;
    // The link is kept by pointer and not owned, so it must outlive the later call of StoreToLink.
    m_pLink = link;
    m_strRecipient = link->m_strDocFile;
    m_strCombined = link->m_strParamFile;
    m_strButtonText = link->m_strLinkText;
    const int bar = m_strCombined.Find(u'|');
    if (bar >= 1) {
        m_strSubject = m_strCombined.Left(bar);
        m_strText = m_strCombined.Mid(bar + 1);
    }
}

CLink* CEmailDlg::StoreToLink()
{
    if (!m_pLink)
        return nullptr;
    m_pLink->m_strDocFile = m_strRecipient;
    m_pLink->m_strExeFile.Empty();
    m_pLink->m_strParamFile = m_strCombined;
    m_pLink->SetFunction(LINK_EMAIL);
    m_pLink->m_strLinkText = m_strButtonText;
    return m_pLink;
}

// The limit is applied before line breaks become markers, so a break counts as two characters and
// the stored text can exceed the limit: A, a line break and B are 4 characters here and 10 when
// stored with the closing marker.
CString CEmailDlg::StoredText(const CString& text)
{
    if (text.IsEmpty())
        return text;
    CString stored(text);
    if (stored.GetLength() > kMaxText) {
        stored = stored.Left(kMaxText);
        stored.Trim();
    }
    // The "<BR>" appended below comes back as a line break on the next opening; dropping trailing line
    // breaks here keeps the stored text the same however often it is edited.
    while (stored.Right(2) == "\r\n")
        stored = stored.Left(stored.GetLength() - 2);
    ReplaceAll(stored, CString("\r\n"), CString("<BR>"));
    return stored + "<BR>";
}

BOOL CEmailDlg::OnInitDialog()
{
    // The markers must be replaced before the base class call, which loads the controls from the
    // members; the count then matches what the text field shows.
    ReplaceAll(m_strText, CString("<BR>"), CString("\r\n"));
    m_nCount = m_strText.GetLength();
    CDialogEx::OnInitDialog();
    return TRUE;
}

void CEmailDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strRecipient.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_EMAIL_MISSING));
        return;
    }
    if (!m_strText.IsEmpty()) {
        m_strText = StoredText(m_strText);
        UpdateData(FALSE);
    }
    // The text is in its stored form by now; an empty text leaves just the subject and the bar.
    m_strCombined = m_strSubject + "|" + m_strText;
    EndDialog(IDOK);
}

void CEmailDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_EMAIL_RECIPIENT, m_strRecipient);
    DDX_Text(dx, IDC_EMAIL_SUBJECT, m_strSubject);
    DDX_Text(dx, IDC_EMAIL_TEXT, m_strText);
    DDX_Text(dx, IDC_EMAIL_BUTTONTEXT, m_strButtonText);
    DDX_Text(dx, IDC_EMAIL_COUNT, m_nCount);
    if (dx->m_bSaveAndValidate)
        for (CString* text : {&m_strRecipient, &m_strSubject, &m_strText, &m_strButtonText})
            RemoveRecordSeparators(*text);
}

void CEmailDlg::OnTextChanged()
{
    if (!UpdateData(TRUE))
        return;
    // UpdateData has also read the old number back from the count field, so the length is computed
    // after it. Only the count control is written, because UpdateData(FALSE) would rewrite the
    // text field while the author types.
    m_nCount = m_strText.GetLength();
    if (CWnd* count = GetDlgItem(IDC_EMAIL_COUNT)) {
        CString text;
        text.Format("%d", m_nCount);
        count->SetWindowText(text);
    }
}
