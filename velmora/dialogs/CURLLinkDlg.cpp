/*
 * Edits a link to a web address and writes it back into the same CLink object. LoadFromLink keeps
 * the caller's pointer and derives address and viewer choice from the link's function; StoreToLink
 * turns them into one of the two functions again. In between, the members follow the controls
 * through the data exchange: the viewer choice governs the settings button, leaving the address
 * field may propose a button text, and OnOK lets the dialog close only with an address that
 * IsValidAddress accepts. The link must outlive the dialog's use of it.
 */
#include "CURLLinkDlg.h"

#include "DialogLanguages.h"

#include "CCobrinSettingsDlg.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/CLink.h"
#include "velmora/model/RecordText.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/StringTable.h"

#include <cstring>

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

constexpr UINT IDS_ADDRESS_INVALID = 1429;

struct Texts {
    const char* caption;
    const char* address;
    const char* browser;
    const char* viewer;
    const char* settings;
    const char* buttonText;
    const char* invalid;
};

const Texts kEnglish{"Insert Internet Link",
                     "Internet address:",
                     "Open the address in the default browser",
                     "Open the address in the HTML viewer Cobrin",
                     "Optional viewer settings\u2026",
                     "Button text:",
                     "Please first enter a valid address (http://www....)."};

const Texts kGerman{"Internet-Link einfügen",
                    "Internet-Adresse:",
                    "Die Adresse im Standard-Browser öffnen",
                    "Die Adresse im HTML-Viewer Cobrin öffnen",
                    "Optionale Viewer-Einstellungen\u2026",
                    "Schaltflächentext:",
                    "Bitte geben Sie zuerst eine gültige Adresse ein (http://www....)."};

// The order of the radio buttons carries meaning: DDX_Radio numbers the group from its first
// button, so browser is 0 and viewer is 1 in m_nViewer. WS_GROUP on the settings button ends that
// group.
DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_URL_LINK;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_URL_ADDRESS), 220), t.address),
        MakeDialogItem(ControlKind::RadioButton, IDC_URL_BROWSER, t.browser, WS_GROUP),
        MakeDialogItem(ControlKind::RadioButton, IDC_URL_VIEWER, t.viewer),
        MakeDialogItem(ControlKind::PushButton, IDC_URL_SETTINGS, t.settings, WS_GROUP),
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_URL_BUTTONTEXT), 160), t.buttonText),
    };
    d.buttons = OkCancel(language);
    return d;
}

// Blank, tab, carriage return and line feed count; an empty text has none and gives false.
bool HasBlank(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')
            return true;
    return false;
}

} // namespace

void RegisterURLLinkDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    // A local static is initialized once, so the strings are added at the first call only, however
    // many dialogs are constructed.
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, {{IDS_ADDRESS_INVALID, kEnglish.invalid}});
        zumo::StringTable::Add(LANG_GERMAN, {{IDS_ADDRESS_INVALID, kGerman.invalid}});
        return true;
    }();
    (void)registered;
}

CURLLinkDlg::CURLLinkDlg(CWnd* parent)
    : CDialogEx(IDD_URL_LINK, parent), m_strViewerOptions(kDefaultViewerOptions), m_strAddress("http://")
{
    RegisterURLLinkDialog();
    MapCommand(IDC_URL_BROWSER, BN_CLICKED, [this] { UpdateSettingsButton(); });
    MapCommand(IDC_URL_VIEWER, BN_CLICKED, [this] { UpdateSettingsButton(); });
    MapCommand(IDC_URL_SETTINGS, BN_CLICKED, [this] { OnSettings(); });
    MapCommand(IDC_URL_ADDRESS, EN_KILLFOCUS, [this] { OnAddressLeft(); });
}

void CURLLinkDlg::LoadFromLink(CLink* link)
{
    // Without a link m_pLink stays null, and StoreToLink then returns null too.
    if (!link)
        return;
    m_pLink = link;
    if (link->GetFunction() == LINK_OPENDOC) {
        m_strAddress = link->m_strDocFile;
        m_nViewer = 0;
    } else if (link->GetFunction() == LINK_STARTEXE) {
        // The address ends at the first blank. With a blank at position 20 it is the first 20
        // characters; with none (-1) or one at the very start (0) the whole text is taken.
        const int blank = link->m_strParamFile.Find(u' ');
        m_strAddress = blank >= 1 ? link->m_strParamFile.Left(blank) : link->m_strParamFile;
        m_nViewer = 1;
    }
    m_strButtonText = link->m_strLinkText;
}

// Fills the fields of the chosen function and empties those of the other, so nothing remains from
// an earlier choice. Returns the pointer given to LoadFromLink, not a new object.
CLink* CURLLinkDlg::StoreToLink()
{
    if (!m_pLink)
        return nullptr;
    if (m_nViewer == 0) {
        m_pLink->m_strDocFile = m_strAddress;
        m_pLink->m_strExeFile.Empty();
        m_pLink->m_strParamFile.Empty();
        m_pLink->SetFunction(LINK_OPENDOC);
    } else {
        m_pLink->m_strDocFile.Empty();
        // The address itself need not end in a file extension, so a fixed name with "htm" is used
        // to look up the viewer.
        m_pLink->m_strExeFile = GetViewerForFile(AppState(), CString("x.htm"));
        m_pLink->m_strParamFile = m_strAddress + m_strViewerOptions;
        m_pLink->SetFunction(LINK_STARTEXE);
    }
    m_pLink->m_strLinkText = m_strButtonText;
    return m_pLink;
}

// After the scheme is removed, "a.b.c" has its last dot at 3 and becomes "a.b", whose first dot at
// 1 leaves "b". "b.c" becomes "b" and has no further dot. Dots in a path count as well:
// "a.b.c/d.e" gives "b.c/d". The tests for at least 1 keep a leading dot from emptying the text.
CString CURLLinkDlg::ProposeButtonText(const CString& address)
{
    CString proposal(address);
    for (const char* scheme : {"http://", "https://"})
        if (proposal.Left(static_cast<int>(strlen(scheme))) == scheme) {
            proposal = proposal.Mid(static_cast<int>(strlen(scheme)));
            break;
        }
    const int last = proposal.ReverseFind(u'.');
    if (last >= 1)
        proposal = proposal.Left(last);
    if (!proposal.IsEmpty()) {
        const int first = proposal.Find(u'.');
        if (first >= 1)
            proposal = proposal.Mid(first + 1);
    }
    return proposal;
}

bool CURLLinkDlg::IsValidAddress(const CString& address)
{
    if (address.GetLength() <= 10 || HasBlank(address))
        return false;
    CString lower(address);
    lower.MakeLower();
    return lower.Left(7) == "http://" || lower.Left(8) == "https://";
}

BOOL CURLLinkDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    UpdateSettingsButton();
    return TRUE;
}

void CURLLinkDlg::OnOK()
{
    // The exchange removes separators from the address first, so the check sees exactly the text
    // that StoreToLink will write.
    if (!UpdateData(TRUE))
        return;
    if (!IsValidAddress(m_strAddress)) {
        AfxMessageBox(LoadString(IDS_ADDRESS_INVALID));
        return;
    }
    EndDialog(IDOK);
}

void CURLLinkDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_URL_ADDRESS, m_strAddress);
    DDX_Radio(dx, IDC_URL_BROWSER, m_nViewer);
    DDX_Text(dx, IDC_URL_BUTTONTEXT, m_strButtonText);
    if (dx->m_bSaveAndValidate) {
        RemoveRecordSeparators(m_strAddress);
        RemoveRecordSeparators(m_strButtonText);
    }
}

void CURLLinkDlg::UpdateSettingsButton()
{
    // Brings m_nViewer up to date before it is tested; a click has so far changed only the radio
    // buttons.
    UpdateData(TRUE);
    if (CWnd* settings = GetDlgItem(IDC_URL_SETTINGS))
        settings->EnableWindow(m_nViewer == 1);
}

void CURLLinkDlg::OnSettings()
{
    CCobrinSettingsDlg settings(this);
    if (settings.DoModal() == IDOK)
        m_strViewerOptions = settings.m_strOptions;
}

void CURLLinkDlg::OnAddressLeft()
{
    if (!UpdateData(TRUE) || m_strAddress.IsEmpty())
        return;
    const CString proposal = ProposeButtonText(m_strAddress);
    // Only an empty button text is filled, so neither the user's wording nor a loaded one is
    // replaced when the address changes.
    if (m_strButtonText.IsEmpty()) {
        m_strButtonText = proposal;
        UpdateData(FALSE);
    }
}
