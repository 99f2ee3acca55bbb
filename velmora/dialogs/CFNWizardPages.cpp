/*
 * Leads the author from choosing a folder to the finished slideshow, one page per step. The pages
 * share no data directly: each writes its result into the sheet when Next is accepted, and later
 * pages read it from there when they become active or a button is clicked. The image page is the
 * only one that works asynchronously, with m_nTicks telling whether it is waiting: -1 means idle,
 * 0 or more counts the polls. The page descriptions must be registered before the pages are used,
 * which the sheet's constructor does.
 */
#include "CFNWizardPages.h"

#include "CFNWizard.h"
#include "CImageViewerDlg.h" // string 1305
#include "PageDialogItems.h"

#include "velmora/deploy/BrowseForFolder.h"
#include "velmora/model/RecordText.h"

#include "foundation/FileHelpers.h"
#include "platform/core/CFileFind.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

enum : UINT {
    IDS_COPY_IMAGES_FIRST = 1412,
    IDS_SHOW_FOLDER = 1413,
    IDS_BELOW_ROOT = 1414,
    IDS_SHOW_NOT_CREATED = 1415,
};

constexpr int IDC_FOLDER_PATH = 1061;
constexpr int IDC_FOLDER_BROWSE = 1201;
constexpr int IDC_SHOW_FOLDER = 1132;
constexpr int IDC_EXPLORER = 1116;
constexpr int IDC_BUTTON_TEXT = 1135;
constexpr int IDC_SHOW_FILE = 1133;
constexpr int IDC_START_EDITOR = 1134;
constexpr int IDC_START_SHOW = 1137;
constexpr UINT_PTR kWaitTimer = 1;

constexpr const char* kImageExtensions[] = {"JPG", "PNG", "BMP", "DIB", "EMF", "GIF", "ICO", "WMF",
                                            "PSD", "PCX", "PCD", "TGA", "TIF", "XGS", "XGP"};

struct Texts {
    const char* folderCaption;
    const char* folderText;
    const char* explorerCaption;
    const char* explorerText;
    const char* explorer;
    const char* buttonCaption;
    const char* buttonText;
    const char* tandrelCaption;
    const char* tandrelText;
    const char* startEditor;
    const char* startShow;
    // An initializer_list only refers to its array, which lives as long as the Texts object it was
    // initialised with. The two tables are namespace constants, so the array stays valid; a copy
    // of a Texts would not bring its own array along.
    std::initializer_list<zumo::StringTableEntry> strings;
};

const Texts kEnglish{
    "Slideshow Wizard \u2013 Select folder",
    "Select or create the folder of the slideshow below the root folder of the project:",
    "Slideshow Wizard \u2013 copy graphic files",
    "Copy the image files of the slideshow into this folder using Windows Explorer:",
    "Windows Explorer",
    "Slideshow Wizard \u2013 Labeling of the button",
    "Button text:",
    "Complete Slideshow Wizard",
    "The slideshow has been created. Show file:",
    "Start",
    "Start slideshow",
    {{IDS_COPY_IMAGES_FIRST, "Please first copy the image files in the slideshow folder using Windows Explorer."},
     {IDS_SHOW_FOLDER, "Slideshow Folder"},
     {IDS_BELOW_ROOT, "Please first specify a folder below the root folder. \n Root-folder: "},
     {IDS_SHOW_NOT_CREATED, "The slideshow could not be created."}}};

const Texts kGerman{
    "Diashow-Assistent \u2013 Ordner wählen",
    "Wählen Sie den Ordner der Diashow unterhalb des Wurzelordners des Projekts oder legen Sie ihn an:",
    "Diashow-Assistent \u2013 Bilddateien kopieren",
    "Kopieren Sie die Bilddateien der Diashow mit dem Windows Explorer in diesen Ordner:",
    "Windows Explorer",
    "Diashow-Assistent \u2013 Beschriftung der Schaltfläche",
    "Schaltflächentext:",
    "Diashow-Assistent abschließen",
    "Die Diashow wurde angelegt. Show-Datei:",
    "Start",
    "Diashow starten",
    {{IDS_COPY_IMAGES_FIRST, "Bitte kopieren Sie zuerst die Bilddateien mit dem Windows Explorer in den "
                             "Diashow-Ordner."},
     {IDS_SHOW_FOLDER, "Diashow-Ordner"},
     {IDS_BELOW_ROOT, "Bitte geben Sie zuerst einen Ordner unterhalb des Wurzelordners an. \n Wurzelordner: "},
     {IDS_SHOW_NOT_CREATED, "Die Diashow konnte nicht angelegt werden."}}};

DialogItem Wide(DialogItem item)
{
    item.width = 240;
    return item;
}

void RegisterLanguage(WORD language, const Texts& t)
{
    DialogTemplate::Register(
        pagedlg::Describe(CFNSL_Folder::IDD, language, t.folderCaption,
                          {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.folderText),
                           Wide(MakeDialogItem(ControlKind::Edit, IDC_FOLDER_PATH, CString(), ES_READONLY)), [] {
                               // The lambda is called on the spot because the item needs its
                               // beside flag set before it enters the list; the flag puts the
                               // button next to the path field.
                               DialogItem browse = MakeDialogItem(ControlKind::PushButton, IDC_FOLDER_BROWSE, "...");
                               browse.beside = true;
                               return browse;
                           }()}));
    DialogTemplate::Register(pagedlg::Describe(CFNSL_EXPLORER::IDD, language, t.explorerCaption,
                                               {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.explorerText),
                                                Wide(MakeDialogItem(ControlKind::Static, IDC_SHOW_FOLDER)),
                                                MakeDialogItem(ControlKind::PushButton, IDC_EXPLORER, t.explorer)}));
    DialogItem text = MakeDialogItem(ControlKind::Edit, IDC_BUTTON_TEXT);
    text.label = t.buttonText;
    text.width = 160;
    DialogTemplate::Register(pagedlg::Describe(CFNSL_Button::IDD, language, t.buttonCaption, {text}));
    DialogTemplate::Register(
        pagedlg::Describe(CFNSL_TANDREL::IDD, language, t.tandrelCaption,
                          {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.tandrelText),
                           Wide(MakeDialogItem(ControlKind::Static, IDC_SHOW_FILE)),
                           MakeDialogItem(ControlKind::PushButton, IDC_START_EDITOR, t.startEditor), [&] {
                               DialogItem show = MakeDialogItem(ControlKind::PushButton, IDC_START_SHOW, t.startShow);
                               show.beside = true;
                               return show;
                           }()}));
    zumo::StringTable::Add(language, t.strings);
}

// For display only: the sheet keeps the paths in their original form for file access and program
// starts.
CString Shown(const CString& path)
{
    return zumo::path::ToSlashes(path);
}

} // namespace

void RegisterFNWizardPages()
{
    static const bool registered = [] {
        RegisterLanguage(LANG_ENGLISH, kEnglish);
        RegisterLanguage(LANG_GERMAN, kGerman);
        RegisterButtonTextMissing();
        return true;
    }();
    (void)registered;
}

// --- CFNSL_Folder

CFNSL_Folder::CFNSL_Folder(CFNWizard* sheet) : CPropertyPage(IDD), m_pSheet(sheet)
{
    MapCommand(IDC_FOLDER_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
}

BOOL CFNSL_Folder::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

// A matching prefix is not enough, as the root folder itself would pass. Something must follow the
// separator: if the prefix length is 7 for "C:\Proj", then "C:\Proj\" has 8 characters and is
// refused, while "C:\Proj\S" with 9 is accepted. A refusal shows its message here, so callers only
// have to stop.
bool CFNSL_Folder::CheckRoot(const CString& path) const
{
    const int prefix = zumo::path::FolderPrefixLength(path, m_strRootFolder);
    if (!path.IsEmpty() && prefix >= 0 && path.GetLength() > prefix + 1)
        return true;
    AfxMessageBox(LoadString(IDS_BELOW_ROOT) + Shown(m_strRootFolder));
    return false;
}

LRESULT CFNSL_Folder::OnWizardNext()
{
    // Returning -1 keeps the wizard on this page. The test is repeated here because Next is
    // enabled even before a folder was chosen.
    if (!UpdateData(TRUE) || !CheckRoot(m_strFolder))
        return -1;
    m_pSheet->m_strShowFolder = m_strFolder;
    return 0;
}

void CFNSL_Folder::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_FOLDER_PATH, m_strFolder);
}

void CFNSL_Folder::OnBrowse()
{
    CString folder;
    // Cancelling or choosing a folder outside the root leaves the earlier choice in place.
    if (!BrowseForFolder(this, m_strRootFolder, LoadString(IDS_SHOW_FOLDER), folder) || !CheckRoot(folder))
        return;
    m_strFolder = folder;
    UpdateData(FALSE);
    m_pSheet->SetWizardButtons(PSWIZB_NEXT);
}

// --- CFNSL_EXPLORER

CFNSL_EXPLORER::CFNSL_EXPLORER(CFNWizard* sheet) : CPropertyPage(IDD), m_pSheet(sheet)
{
    // The folder is read from the sheet at the click, since it is not yet known when the page is
    // constructed.
    MapCommand(IDC_EXPLORER, BN_CLICKED, [this] {
        ShellExecuteW(GetSafeHwnd(), CString("explore"), m_pSheet->m_strShowFolder, CString(), CString(),
                      SW_SHOWNORMAL);
    });
}

BOOL CFNSL_EXPLORER::OnSetActive()
{
    // The author can go back and choose another folder, so the text is fetched anew on each
    // activation and written to the control after the base class call.
    m_strShowFolder = Shown(m_pSheet->m_strShowFolder);
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const BOOL result = CPropertyPage::OnSetActive();
    UpdateData(FALSE);
    return result;
}

// Searches once per extension with a pattern such as "folder\*.JPG" and stops at the first match.
// Only names are looked at, not file contents, and an empty folder gives false.
bool CFNSL_EXPLORER::HasImageFiles(const CString& folder)
{
    for (const char* extension : kImageExtensions) {
        CFileFind finder;
        if (finder.FindFile(folder + "\\*." + extension))
            return true;
    }
    return false;
}

LRESULT CFNSL_EXPLORER::OnWizardNext()
{
    // A second Next during the wait would start the editor again.
    if (IsWaiting())
        return -1;
    const CString folder = m_pSheet->m_strShowFolder;
    if (!HasImageFiles(folder)) {
        AfxMessageBox(LoadString(IDS_COPY_IMAGES_FIRST));
        return -1;
    }
    CWaitCursor wait;
    CFennick& fennick = m_pSheet->m_Fennick;
    CString showFile;
    // The order matters: the player is copied first, and a failed copy keeps the editor from being
    // started. A failure returns 0, so the wizard moves on after the message; the final check in
    // the sheet's DoModal then decides about success.
    if (!fennick.m_bAvailable || !fennick.CopyPlayerToFolder(folder) || !fennick.CreateShow(folder, showFile)) {
        AfxMessageBox(LoadString(IDS_SHOW_NOT_CREATED));
        return 0;
    }
    // The timer polls this member, so it must be set before the wait begins.
    m_pSheet->m_strShowFile = showFile;
    if (FileExists(showFile))
        return 0;
    // The editor writes the file later: poll from a timer and go on from there.
    m_nTicks = 0;
    // From here on IsWaiting is true. Returning -1 holds the page, and FinishPreparation does the
    // page change later.
    m_pSheet->SetWizardButtons(0);
    SetTimer(kWaitTimer, m_pSheet->m_nShowWaitInterval);
    return -1;
}

void CFNSL_EXPLORER::OnTimer(UINT_PTR id)
{
    // A timer message still queued after the wait has ended finds IsWaiting false and goes to the
    // base class, so the wait cannot finish twice.
    if (id != kWaitTimer || !IsWaiting()) {
        CPropertyPage::OnTimer(id);
        return;
    }
    ++m_nTicks;
    // The file is tested before the limit, so a file that appears at the last poll still counts.
    // The longest wait is about interval times ticks: 500 milliseconds and 20 ticks would give 10
    // seconds.
    const bool ready = FileExists(m_pSheet->m_strShowFile);
    if (ready || m_nTicks >= m_pSheet->m_nShowWaitTicks)
        FinishPreparation(ready);
}

void CFNSL_EXPLORER::FinishPreparation(bool prepared)
{
    // The timer is stopped and the state reset before the message box, because its message loop
    // would otherwise deliver further timer messages and enter this method again.
    KillTimer(kWaitTimer);
    m_nTicks = -1;
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (!prepared)
        AfxMessageBox(LoadString(IDS_SHOW_NOT_CREATED));
    // The next page is set by code because the Next click that began the wait was already answered
    // with -1.
    m_pSheet->SetActivePage(m_pSheet->GetPageIndex(this) + 1);
}

void CFNSL_EXPLORER::OnDestroy()
{
    // Covers a wizard closed during the wait. The page object can outlive its window, and a
    // counter left at 0 or more would make the next run refuse Next.
    if (IsWaiting()) {
        KillTimer(kWaitTimer);
        m_nTicks = -1;
    }
    CPropertyPage::OnDestroy();
}

void CFNSL_EXPLORER::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    // The control is only filled, never read back, so the display form of the path stays out of
    // the sheet.
    if (!dx->m_bSaveAndValidate)
        DDX_Text(dx, IDC_SHOW_FOLDER, m_strShowFolder);
}

// --- CFNSL_Button

CFNSL_Button::CFNSL_Button(CFNWizard* sheet) : CPropertyPage(IDD), m_pSheet(sheet) {}

LRESULT CFNSL_Button::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    // Data exchange has already removed the record separators, so a text left empty by that is
    // refused as well.
    if (m_strButtonText.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_BUTTON_TEXT_MISSING));
        return -1;
    }
    m_pSheet->m_strButtonText = m_strButtonText;
    return 0;
}

void CFNSL_Button::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_BUTTON_TEXT, m_strButtonText);
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strButtonText);
}

// --- CFNSL_TANDREL

CFNSL_TANDREL::CFNSL_TANDREL(CFNWizard* sheet) : CPropertyPage(IDD), m_pSheet(sheet)
{
    // Both buttons take the show file from the sheet at the click, because the image page sets it
    // long after this constructor has run.
    MapCommand(IDC_START_EDITOR, BN_CLICKED, [this] { m_pSheet->m_Fennick.OpenShow(m_pSheet->m_strShowFile); });
    MapCommand(IDC_START_SHOW, BN_CLICKED, [this] { m_pSheet->m_Fennick.PlayShow(m_pSheet->m_strShowFile); });
}

BOOL CFNSL_TANDREL::OnSetActive()
{
    // Fetched on each activation, as going back and preparing another folder changes the show
    // file.
    m_strShowFile = Shown(m_pSheet->m_strShowFile);
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH);
    const BOOL result = CPropertyPage::OnSetActive();
    UpdateData(FALSE);
    return result;
}

void CFNSL_TANDREL::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate)
        DDX_Text(dx, IDC_SHOW_FILE, m_strShowFile);
}
