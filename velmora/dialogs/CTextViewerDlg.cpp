/*
 * Joins a chosen document and the viewer options into one parameter text for a link, together with
 * a button text. LoadFromLink takes such a text apart again and sets m_bRtf or m_bHtml, which then
 * fix the viewer name and the file filter. OnBrowse refuses programs, copies a document from
 * outside the root folder into the project, converts the path and proposes a button text. It notes
 * the copies of one run in m_copies, and DoModal deletes them unless the run ends with IDOK.
 */
#include "CTextViewerDlg.h"

#include "DialogLanguages.h"

#include "CCobrinSettingsDlg.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/CLink.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/RecordText.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/StringTable.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

constexpr UINT IDS_NO_PROGRAMS = 1427;

// Both tables below fill these members by position, so a new member needs its text at the same
// place in each; a text left off at the end would be a null pointer.
struct Texts {
    const char* caption;
    const char* document;
    const char* buttonText;
    const char* settings;
    const char* rtfNote;
    const char* htmlNote;
    const char* noPrograms;
};

const Texts kEnglish{"Link document with Cobrin / Gaskel",
                     "Document / File (Rtf,Htm,Html,Txt,Gif,Jpg,Png)",
                     "Button text:",
                     "Optional viewer settings...",
                     "Gaskel shows Rtf documents.",
                     "Cobrin shows Htm, Html, Txt, Gif, Jpg, Png, Pdf and Swf files.",
                     "Excecutable programs cannot be linked here."};

const Texts kGerman{"Dokument mit Cobrin / Gaskel verknüpfen",
                    "Dokument / Datei (Rtf,Htm,Html,Txt,Gif,Jpg,Png)",
                    "Schaltflächentext:",
                    "Optionale Viewer-Einstellungen...",
                    "Gaskel zeigt Rtf-Dokumente.",
                    "Cobrin zeigt Htm-, Html-, Txt-, Gif-, Jpg-, Png-, Pdf- und Swf-Dateien.",
                    "Ausführbare Programme können hier nicht verknüpft werden."};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_TEXTVIEWER_LINK;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        Group(IDC_STATIC, t.document,
              {Sized(MakeDialogItem(ControlKind::Edit, IDC_TEXTVIEWER_DOCUMENT, CString(), ES_READONLY), 220),
               Beside(MakeDialogItem(ControlKind::PushButton, IDC_TEXTVIEWER_BROWSE, "..."))}),
        MakeDialogItem(ControlKind::Static, IDC_TEXTVIEWER_VIEWER, "Cobrin / Gaskel"),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.rtfNote),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.htmlNote),
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_TEXTVIEWER_BUTTONTEXT), 160), t.buttonText),
        MakeDialogItem(ControlKind::PushButton, IDC_TEXTVIEWER_SETTINGS, t.settings),
    };
    d.buttons = OkCancel(language);
    return d;
}

// Upper case, because LoadFromLink raises the extension to upper case before an exact comparison.
constexpr const char* kViewerExtensions[] = {"HTM", "HTML", "RTF", "TXT", "JPG", "GIF", "PNG", "PDF", "SWF"};

} // namespace

void RegisterTextViewerDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, {{IDS_NO_PROGRAMS, kEnglish.noPrograms}});
        zumo::StringTable::Add(LANG_GERMAN, {{IDS_NO_PROGRAMS, kGerman.noPrograms}});
        return true;
    }();
    (void)registered;
}

CTextViewerDlg::CTextViewerDlg(CWnd* parent)
    : CDialogEx(IDD_TEXTVIEWER_LINK, parent), m_strViewerOptions(kDefaultViewerOptions),
      m_strViewerName("Cobrin / Gaskel")
{
    RegisterTextViewerDialog();
    MapCommand(IDC_TEXTVIEWER_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
    MapCommand(IDC_TEXTVIEWER_SETTINGS, BN_CLICKED, [this] { OnSettings(); });
}

// Any result but IDOK deletes the copies. The list is emptied afterwards in both cases, so a later
// cancelled run cannot delete files that an accepted link uses.
INT_PTR CTextViewerDlg::DoModal()
{
    m_copies.clear();
    const INT_PTR result = CDialogEx::DoModal();
    if (result != IDOK)
        RemoveCopies();
    m_copies.clear();
    return result;
}

void CTextViewerDlg::LoadFromLink(const CLink& link)
{
    m_strButtonText = link.m_strLinkText;
    const CString& parameters = link.m_strParamFile;
    if (parameters.IsEmpty())
        return;
    CString document = parameters;
    // The options begin at the first blank that a slash follows. For "a b.htm" /x, quotes
    // included, the search gives 9: the first 9 characters are the quoted path, and the text from
    // position 10 on is /x. Without such a blank the whole text is the document and the options
    // keep their earlier value.
    const int switches = parameters.Find(CString(" /"));
    if (switches >= 1) {
        document = parameters.Left(switches);
        m_strViewerOptions = parameters.Mid(switches + 1);
    }
    // GetViewerParameters writes the path in quotes; if they stayed, the closing one would end up
    // in the extension and no known entry would match.
    UnquoteString(document);
    CString extension;
    GetFileExtension(document, extension);
    // A document of another kind leaves path and flags untouched, although the button text and any
    // options have been taken over by now.
    if (extension.GetLength() < 3 || extension.GetLength() > 4)
        return;
    extension.MakeUpper();
    for (const char* known : kViewerExtensions)
        if (extension == known) {
            m_strDocumentPath = document;
            if (extension == "RTF")
                m_bRtf = true;
            else
                m_bHtml = true;
            return;
        }
}

void CTextViewerDlg::GetViewerParameters(CString& parameters) const
{
    CString path(m_strDocumentPath);
    path.Remove(u'"');
    parameters = CString("\"") + path + "\" " + m_strViewerOptions;
}

CString CTextViewerDlg::GetDocumentFilter() const
{
    if (m_bRtf)
        return CString("Rtf Files (rtf)|*.rtf||");
    if (m_bHtml)
        return CString("Document Files (htm,html,txt,jpg,gif,png,pdf,swf)|*.htm;*.html;*.txt;*.jpg;*.gif;*.png;*.pdf;"
                       "*.swf||");
    return CString("Document Files (rtf,htm,html,txt,jpg,gif,png,pdf,swf)|*.rtf;*.htm;*.html;*.txt;*.jpg;*.gif;*.png;"
                   "*.pdf;*.swf||");
}

CString CTextViewerDlg::GetViewerName() const
{
    return m_strViewerName;
}

BOOL CTextViewerDlg::OnInitDialog()
{
    // The name has to be settled before the base class call, whose data exchange writes it into
    // the dialog. With neither flag set, the joint name from the constructor stays.
    if (m_bRtf)
        m_strViewerName = "Gaskel";
    else if (m_bHtml)
        m_strViewerName = "Cobrin";
    CDialogEx::OnInitDialog();
    return TRUE;
}

void CTextViewerDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXTVIEWER_DOCUMENT, m_strDocumentPath);
    DDX_Text(dx, IDC_TEXTVIEWER_BUTTONTEXT, m_strButtonText);
    // The viewer name is only shown and never read back. Separators are removed from the button
    // text on the way in, so the member is ready for the caller after IDOK.
    if (!dx->m_bSaveAndValidate)
        DDX_Text(dx, IDC_TEXTVIEWER_VIEWER, m_strViewerName);
    else
        RemoveRecordSeparators(m_strButtonText);
}

void CTextViewerDlg::OnBrowse()
{
    const CString filter = GetDocumentFilter().Left(198);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       filter.GetString(), this);
    dialog.m_ofn.lpstrInitialDir = m_strRootFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    if (!FileExists(path))
        return;
    if (HasFileExtension(path, CString("EXE")) || HasFileExtension(path, CString("BAT"))) {
        AfxMessageBox(LoadString(IDS_NO_PROGRAMS));
        return;
    }
    // Fetches a button text typed so far. Without this, the test for an empty text would use an
    // old value and UpdateData(FALSE) at the end would overwrite the typing.
    UpdateData(TRUE);
    if (!zumo::path::IsInsideFolder(path, m_strRootFolder) && m_pPage) {
        CWaitCursor wait;
        // The name the page gives the copy (CopyTargetFor): a file that was there before is never
        // counted as this dialog's copy.
        const CString target = CopyTargetFor(path, m_pPage->m_strProjectFolder + "\\FILES");
        // Has to be asked before the copy is made, since afterwards the target exists in either
        // case.
        const bool existed = !target.IsEmpty() && FileExists(target);
        m_pPage->CopyFileToProject(path, CString("FILES"));
        if (!existed && !target.IsEmpty() && path == target && FileExists(target))
            m_copies.push_back(target);
    }
    // Comes after the copy has been noted: m_copies must hold the real path for DeleteFileW, not
    // the placeholder form.
    if (m_pPage)
        m_pPage->MakeCurrentDirPath(path);
    m_strDocumentPath = path;
    // A text that is already there is kept. A title "manual" is proposed as "Manual".
    if (m_strButtonText.IsEmpty()) {
        CString title;
        GetFileTitlePart(path, title);
        m_strButtonText = title.Left(1).MakeUpper() + title.Mid(1);
    }
    UpdateData(FALSE);
}

void CTextViewerDlg::OnSettings()
{
    CCobrinSettingsDlg settings(this);
    if (settings.DoModal() == IDOK)
        m_strViewerOptions = settings.m_strOptions;
}

void CTextViewerDlg::RemoveCopies()
{
    for (const CString& copy : m_copies)
        DeleteFileW(copy);
}
