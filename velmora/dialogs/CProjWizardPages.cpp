/*
 * Describes the wizard's pages in two languages and runs them: each page moves its controls into
 * members, checks them when Next is pressed and names the page that follows. An OnWizardNext reads
 * the controls first, returns -1 to stay, or returns a page id. The route forks at the background
 * page into colour and size or image and frame, and joins again at the title. Pages with two radio
 * buttons share CProjWizardChoicePage, which enables the controls belonging to the second choice.
 * The sheet reads the members afterwards, so values are corrected here, before the page is left.
 */
#include "CProjWizardPages.h"

#include "CImageOpen.h"
#include "CProjWizard.h"
#include "CProjectNewDlg.h"
#include "PageDialogItems.h"
#include "PageDialogTexts.h"
#include "PreviewFrame.h"
#include "ProjectNameCheck.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/RecordText.h"
#include "velmora/shell/CAppState.h"

#include "foundation/CColorStatic.h"
#include "foundation/CImageStatic.h"
#include "foundation/FileHelpers.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// Both ids belong to one radio group, so m_nChoice is 0 for the first button and 1 for the second.
// Pages with radio buttons reuse the same pair, which lets CProjWizardChoicePage handle them
// without knowing the page.
constexpr int kFirstChoice = 1022;
constexpr int kSecondChoice = 1023;

// String-table texts of the pages' checks.
constexpr UINT kLicenseFileMissing = IDS_ACCESS_NO_LICENSE_FILE;
constexpr UINT kNoteFileMissing = IDS_ACCESS_NO_NOTE_FILE;
constexpr UINT kPasswordTooShort = IDS_ACCESS_SHORT_PASSWORD;
constexpr UINT kSoundFileMissing = IDS_NO_SOUND_FILE;
// The one message whose text is added to the string table by RegisterProjWizardPages itself.
constexpr UINT kIconFileMissing = 1443;

// A description of one page in one language; `de` picks the German texts.
struct Page {
    DialogTemplate d;
    bool de;
    Page(UINT id, WORD language, const char* english, const char* german) : de(language == LANG_GERMAN)
    {
        d.id = id;
        d.language = language;
        d.caption = de ? german : english;
    }
    const char* T(const char* english, const char* german) const { return de ? german : english; }
    // Returns the stored item, not the argument, so a change made through the result still reaches
    // the template.
    DialogItem& Add(DialogItem item)
    {
        d.items.push_back(std::move(item));
        return d.items.back();
    }
    void Text(const char* english, const char* german, int width = 250)
    {
        DialogItem text = MakeDialogItem(ControlKind::Static, IDC_STATIC, T(english, german));
        text.width = width;
        Add(text);
    }
    void Radios(const char* firstEnglish, const char* firstGerman, const char* secondEnglish, const char* secondGerman)
    {
        // WS_GROUP stands on the first button only. It starts the group that DDX_Radio walks
        // through; on the second as well, the two would no longer exclude each other.
        Add(MakeDialogItem(ControlKind::RadioButton, kFirstChoice, T(firstEnglish, firstGerman),
                           BS_AUTORADIOBUTTON | WS_GROUP));
        Add(MakeDialogItem(ControlKind::RadioButton, kSecondChoice, T(secondEnglish, secondGerman),
                           BS_AUTORADIOBUTTON));
    }
    DialogItem& Edit(int id, const char* english, const char* german, DWORD style = 0, int width = 160)
    {
        // The caption travels in the item's label, while the text stays empty because
        // DoDataExchange fills the edit from the page's member.
        DialogItem edit = MakeDialogItem(ControlKind::Edit, id, "", ES_AUTOHSCROLL | WS_BORDER | style);
        edit.label = T(english, german);
        edit.width = width;
        return Add(edit);
    }
    DialogItem& Button(int id, const char* english, const char* german, bool beside = false)
    {
        DialogItem button = MakeDialogItem(ControlKind::PushButton, id, T(english, german));
        button.beside = beside;
        return Add(button);
    }
    DialogItem& Frame(int id, int width, int height, bool beside = false)
    {
        // A frame is a placeholder: CreateInsideFrame later puts the colour or image preview where
        // this control lies, so its width and height set the room for the preview.
        DialogItem frame = MakeDialogItem(ControlKind::Static, id, "", SS_BLACKFRAME);
        frame.width = width;
        frame.height = height;
        frame.beside = beside;
        return Add(frame);
    }
};

// Each block builds one template and registers it under the page's id and the given language. The
// control ids used here are the ones the page classes look up, so an id changed or left out here
// silently loses its control there.
void RegisterPages(WORD language)
{
    {
        Page p(CProjWizardStart::IDD, language, "Project Wizard", "Projekt-Assistent");
        p.Text("This wizard helps you to create a new menu project.",
               "Dieser Assistent hilft Ihnen, ein neues Menüprojekt zu erstellen.");
        p.Text("Answer the questions on the following pages and press \"Finish\" on the last page. Every "
               "setting can be changed later.",
               "Beantworten Sie die Fragen der folgenden Seiten und klicken Sie auf der letzten Seite auf "
               "\"Fertig stellen\". Alle Einstellungen lassen sich später ändern.");
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardName::IDD, language, "Project Name", "Projektname");
        p.Text("Please enter a name for the new project.", "Bitte geben Sie einen Namen für das neue Projekt ein.");
        p.Edit(CProjWizardName::kName, "Project name:", "Projektname:");
        p.Edit(CProjWizardName::kRepository, "Repository folder:", "Projektordner:", ES_READONLY);
        p.Button(CProjWizardName::kExplorer, "Windows Explorer...", "Windows Explorer...", true);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardBackground::IDD, language, "Menu Background", "Menü-Hintergrund");
        p.Text("What should the background of the menu window be?",
               "Was soll den Hintergrund des Menüfensters bilden?");
        p.Radios("A background colour (the window size is chosen next)",
                 "Eine Hintergrundfarbe (die Fenstergröße wird danach gewählt)",
                 "A background graphic (the window takes the size of the graphic)",
                 "Eine Hintergrundgrafik (das Fenster erhält die Größe der Grafik)");
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardBgColor::IDD, language, "Background color", "Hintergrundfarbe");
        p.Text("Choose the background colour of the menu window.", "Wählen Sie die Hintergrundfarbe des Menüfensters.");
        p.Button(CProjWizardBgColor::kChoose, "Background color...", "Hintergrundfarbe...");
        p.Frame(CProjWizardBgColor::kPreview, 60, 24, true);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardBgSize::IDD, language, "Size of menu window", "Größe des Menüfensters");
        // These limits are repeated as numbers in CProjWizardBgSize::OnWizardNext; change both
        // together.
        p.Text("Width 300 to 800 pixels, height 200 to 600 pixels.",
               "Breite 300 bis 800 Pixel, Höhe 200 bis 600 Pixel.");
        p.Edit(CProjWizardBgSize::kWidth, "Width in pixels:", "Breite in Pixeln:", 0, 40);
        p.Edit(CProjWizardBgSize::kHeight, "Height in pixels:", "Höhe in Pixeln:", 0, 40);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardBgImage::IDD, language, "Background Graphics", "Hintergrundgrafik");
        // The same limits are passed to BrowseImage in CProjWizardBgImage::OnInitDialog.
        p.Text("Choose a graphic of 300 x 200 to 800 x 600 pixels; the menu window takes its size.",
               "Wählen Sie eine Grafik von 300 x 200 bis 800 x 600 Pixeln; das Menüfenster erhält ihre Größe.");
        p.Edit(CProjWizardBgImage::kPath, "Graphic file:", "Grafikdatei:", ES_READONLY);
        p.Button(CProjWizardBgImage::kBrowse, "...", "...", true);
        p.Frame(CProjWizardBgImage::kPreview, 160, 100);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardBgFrame::IDD, language, "Window Frame", "Fensterrahmen");
        p.Text("Should the menu window have a frame?", "Soll das Menüfenster einen Rahmen haben?");
        // The order carries meaning: the second button gives m_bAnswer true, which becomes
        // BFRAMELESS in the window record.
        p.Radios("Window with frame and title bar", "Fenster mit Rahmen und Titelleiste",
                 "Window without frame (frameless)", "Fenster ohne Rahmen (rahmenlos)");
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardTitle::IDD, language, "Title", "Titel");
        p.Edit(CProjWizardTitle::kTitle, "Title of the menu window:", "Titel des Menüfensters:");
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardIcon::IDD, language, "Icon", "Symbol");
        p.Radios("Standard icon", "Standardsymbol", "Own icon (ico file)", "Eigenes Symbol (ico-Datei)");
        p.Edit(CProjWizardIcon::kPath, "Icon file:", "Symboldatei:", ES_READONLY);
        p.Button(CProjWizardIcon::kBrowse, "...", "...", true);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardSound::IDD, language, "Background Sound", "Hintergrundklang");
        p.Radios("Without background sound", "Ohne Hintergrundklang", "With background sound", "Mit Hintergrundklang");
        p.Edit(CProjWizardSound::kPath, "Sound file:", "Klangdatei:", ES_READONLY);
        p.Button(CProjWizardSound::kBrowse, "...", "...", true);
        p.Add(MakeDialogItem(ControlKind::CheckBox, CProjWizardSound::kRepeat, p.T("Repeat sound", "Klang wiederholen"),
                             BS_AUTOCHECKBOX));
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardDesktop::IDD, language, "Desktop Design", "Desktop-Gestaltung");
        p.Radios("Do not cover the desktop", "Den Desktop nicht abdecken", "Cover the desktop with a solid color",
                 "Den Desktop mit einer Farbe abdecken");
        p.Button(CProjWizardDesktop::kChoose, "Select desktop background color...", "Desktop-Hintergrundfarbe...");
        p.Frame(CProjWizardDesktop::kPreview, 60, 24, true);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardSplash::IDD, language, "Splash Screen ", "Startbild ");
        p.Radios("Without splash screen", "Ohne Startbild", "Display splash screen", "Startbild anzeigen");
        p.Edit(CProjWizardSplash::kPath, "Graphic file:", "Grafikdatei:", ES_READONLY);
        p.Button(CProjWizardSplash::kBrowse, "...", "...", true);
        p.Add(MakeDialogItem(ControlKind::CheckBox, CProjWizardSplash::kAutoClose,
                             p.T("Close automatically", "Automatisch schließen"), BS_AUTOCHECKBOX));
        // The range in the label matches the clamp in CProjWizardSplash::OnWizardNext.
        p.Edit(CProjWizardSplash::kDuration, "Display time in seconds (3-15):", "Anzeigedauer in Sekunden (3-15):", 0,
               30);
        p.Frame(CProjWizardSplash::kPreview, 100, 100);
        DialogTemplate::Register(p.d);
    }
    // The licence and terms pages differ only in id and texts. They share one layout because both
    // classes derive from CProjWizardACDocument and use its control ids.
    struct Document {
        UINT id;
        const char *captionEnglish, *captionGerman, *withoutEnglish, *withoutGerman, *withEnglish, *withGerman;
    };
    for (const Document& doc :
         {Document{CProjWizardACLicense::IDD, "Access Control - License Agreement",
                   "Zugangskontrolle - Lizenzvereinbarung", "Without licence agreement", "Ohne Lizenzvereinbarung",
                   "Display a licence agreement", "Eine Lizenzvereinbarung anzeigen"},
          Document{CProjWizardACTermsofuse::IDD, "Access Control - Terms of use", "Zugangskontrolle - Nutzungshinweise",
                   "Without terms of use", "Ohne Nutzungshinweise", "Display terms of use",
                   "Nutzungshinweise anzeigen"}}) {
        Page p(doc.id, language, doc.captionEnglish, doc.captionGerman);
        p.Radios(doc.withoutEnglish, doc.withoutGerman, doc.withEnglish, doc.withGerman);
        // Unlike the image, icon and sound paths, this edit is not read-only, so a path can also
        // be typed and may name a file that does not exist; OnWizardNext checks for that.
        p.Edit(CProjWizardACDocument::kPath, "Document (txt, rtf):", "Dokument (txt, rtf):");
        p.Button(CProjWizardACDocument::kBrowse, "...", "...", true);
        p.Button(CProjWizardACDocument::kWordpad, "Wordpad...", "Wordpad...");
        p.Button(CProjWizardACDocument::kNotepad, "Notepad...", "Notepad...", true);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardACPassword::IDD, language, "Access Control - Password", "Zugangskontrolle - Passwort");
        p.Radios("Without password", "Ohne Passwort", "Protect by password", "Mit Passwort schützen");
        // The minimum of 8 is enforced in CProjWizardACPassword::OnWizardNext, not by the control.
        p.Edit(CProjWizardACPassword::kPassword,
               "Password (at least 8 characters):", "Passwort (mindestens 8 Zeichen):", ES_PASSWORD, 100);
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardInfo::IDD, language, "Info", "Info");
        p.Text("Press \"Finish\" to create the project with its start page. The project folder lies in the "
               "repository folder.",
               "Klicken Sie auf \"Fertig stellen\", um das Projekt mit seiner Startseite zu erstellen. Der "
               "Projektordner liegt im Projektordner der Projekte.");
        p.Button(CProjWizardInfo::kExplorer, "start Windows Explorer", "Windows Explorer starten");
        DialogTemplate::Register(p.d);
    }
    {
        Page p(CProjWizardButtonCnt::IDD, language, "Buttons", "Schaltflächen");
        p.Text("How many buttons should the start page get?", "Wie viele Schaltflächen soll die Startseite erhalten?");
        // The range matches the clamp in CProjWizardButtonCnt::OnWizardNext.
        p.Edit(CProjWizardButtonCnt::kCount, "Number of buttons (0-30):", "Anzahl der Schaltflächen (0-30):", 0, 30);
        DialogTemplate::Register(p.d);
    }
}

void ShowString(UINT id)
{
    AfxMessageBox(LoadString(id));
}

void ShowNoGraphic()
{
    pagedlg::ShowNoPicture(&AppState().m_messages);
}

int Clamped(int value, int minimum, int maximum)
{
    return std::clamp(value, minimum, maximum);
}

} // namespace

void RegisterProjWizardPages()
{
    // The static's initialiser runs on the first call only, so the sheet and every page can call
    // this function from their constructors without registering anything twice. Both languages are
    // entered at once, whichever is in use.
    static const bool registered = [] {
        RegisterPages(LANG_ENGLISH);
        RegisterPages(LANG_GERMAN);
        RegisterProjectNameTexts();
        // The access and sound texts are the page dialogs' (one text per id).
        RegisterPageDialogTexts();
        zumo::StringTable::Add(LANG_ENGLISH, {{kIconFileMissing, "Please enter an icon-file first."}});
        zumo::StringTable::Add(LANG_GERMAN, {{kIconFileMissing, "Bitte geben Sie zuerst eine Symboldatei an."}});
        return true;
    }();
    (void)registered;
}

// ---- the common page ----

CProjWizardPage::CProjWizardPage(UINT templateId, CProjWizard* sheet) : CPropertyPage(templateId), m_pSheet(sheet)
{
    // The page members are constructed before the body of the sheet's constructor runs, so the
    // registration usually happens here, with the first page. It also covers a page built on its
    // own.
    RegisterProjWizardPages();
}

CProjWizardPage::~CProjWizardPage() = default;

BOOL CProjWizardPage::OnSetActive()
{
    // A page the base class refuses to activate must not enter the history, or Back would later
    // lead to a page that was never shown.
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    // This runs at each activation, also when Back returns here. TakeBackTarget relies on it,
    // since it frees the slot of the page it returns to.
    m_pSheet->StoreInHistory(GetTemplateId());
    m_pSheet->SetWizardButtons(WizardButtons());
    return TRUE;
}

LRESULT CProjWizardPage::OnWizardBack()
{
    // The controls are not read or checked here, so a half-filled page never blocks the way back.
    return m_pSheet->TakeBackTarget();
}

void CProjWizardPage::Enable(int id, bool enable)
{
    // An id without a control is passed over, so callers may name controls that a template lacks.
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

// Gives an empty string when the user cancels; callers test for that before they change anything.
// The filter is a list of description and pattern pairs separated by "|" and closed by "||".
CString CProjWizardPage::ChooseFile(const CString& filter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetString(), this);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

// Lets the user pick an image within the given size limits. The current path goes in as the
// starting value; path, width and height are replaced together and only on OK, so a cancelled
// browse keeps the earlier image and its size consistent.
bool CProjWizardPage::BrowseImage(CString& path, int& width, int& height, CSize minimum, CSize maximum,
                                  const CString& kind)
{
    CImageOpen browser(this);
    browser.m_strPicturePath = path;
    browser.m_pMessages = &AppState().m_messages;
    browser.m_nMinWidth = minimum.cx;
    browser.m_nMaxWidth = maximum.cx;
    browser.m_nMinHeight = minimum.cy;
    browser.m_nMaxHeight = maximum.cy;
    browser.m_strKind = kind;
    if (browser.DoModal() != IDOK)
        return false;
    path = browser.m_strPicturePath;
    width = browser.m_nPictureWidth;
    height = browser.m_nPictureHeight;
    return true;
}

// The dialog opens with the current colour because of CC_RGBINIT, and the colour changes only on
// OK.
bool CProjWizardPage::ChooseColor(COLORREF& color)
{
    CColorDialog dialog(color, CC_FULLOPEN | CC_RGBINIT, this);
    if (dialog.DoModal() != IDOK)
        return false;
    color = dialog.GetColor();
    return true;
}

// Call this after the base OnInitDialog, because the frame control has to exist. The click handler
// keeps references to the colour and the preview pointer, so both must be members of the page; a
// local variable would be gone by the time of the click.
void CProjWizardPage::AddColorChoice(int choose, int frame, COLORREF& color, std::unique_ptr<CColorStatic>& preview)
{
    MapCommand(choose, BN_CLICKED, [this, &color, &preview] {
        // The colour is stored at once, without ReadControls, which is why a colour needs no line
        // in DoDataExchange.
        if (ChooseColor(color) && preview)
            preview->SetColor(color);
    });
    preview = std::make_unique<CColorStatic>();
    CreateInsideFrame(*preview, GetDlgItem(frame));
    preview->SetColor(color);
}

CProjWizardChoicePage::CProjWizardChoicePage(UINT templateId, CProjWizard* sheet,
                                             std::initializer_list<int> dependentIds)
    : CProjWizardPage(templateId, sheet), m_dependentIds(dependentIds)
{
}

BOOL CProjWizardChoicePage::OnInitDialog()
{
    // A click changes only the enabling. m_nChoice keeps its old value until the next
    // ReadControls, so code that needs the current choice must read the controls first.
    MapCommand(kFirstChoice, BN_CLICKED, [this] { UpdateEnabling(false); });
    MapCommand(kSecondChoice, BN_CLICKED, [this] { UpdateEnabling(true); });
    CProjWizardPage::OnInitDialog();
    // Comes after the base call, when the controls exist. The call is virtual, so the desktop and
    // splash pages run their own version already here, before their previews are created.
    UpdateEnabling(m_nChoice == 1);
    return TRUE;
}

void CProjWizardChoicePage::DoDataExchange(CDataExchange* dx)
{
    CProjWizardPage::DoDataExchange(dx);
    // The index counts from kFirstChoice: 0 for the first button, 1 for the second and -1 when
    // neither is checked. The pages compare with 1, so "no choice" counts as the first.
    DDX_Radio(dx, kFirstChoice, m_nChoice);
}

void CProjWizardChoicePage::UpdateEnabling(bool second)
{
    for (int id : m_dependentIds)
        Enable(id, second);
}

// ---- the pages, in the order of adding ----

BOOL CProjWizardName::OnInitDialog()
{
    // Has to precede the base call, which fills the controls from the members; set later, the
    // folder field would stay empty.
    m_strRepository = m_pSheet->m_strRepositoryFolder;
    MapCommand(kExplorer, BN_CLICKED, [this] { ExploreFolder(this, m_strRepository); });
    return CProjWizardPage::OnInitDialog();
}

void CProjWizardName::DoDataExchange(CDataExchange* dx)
{
    CProjWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kName, m_strName);
    DDX_Text(dx, kRepository, m_strRepository);
}

LRESULT CProjWizardName::OnWizardNext()
{
    // The order matters: ReadControls brings the typed name into m_strName, which the check then
    // uses. The check takes the sheet's folder, not the copy that is shown on the page.
    if (!ReadControls() || !CheckNewProjectName(m_pSheet->m_strRepositoryFolder, m_strName))
        return -1;
    return CProjWizardBackground::IDD;
}

LRESULT CProjWizardBackground::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    m_bAnswer = m_nChoice == 1;
    // Choice 1 leads to the image page and on to the frame page, choice 0 to the colour page and
    // on to the size page; both branches meet at the title. The stored answer also decides in
    // IsImageBackground which branch's values count, so going back and choosing again switches the
    // result without clearing the other branch.
    return m_bAnswer ? CProjWizardBgImage::IDD : CProjWizardBgColor::IDD;
}

CProjWizardBgColor::CProjWizardBgColor(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}

// Defined here, where CColorStatic is a complete type, as the std::unique_ptr holding the preview
// needs that to delete it.
CProjWizardBgColor::~CProjWizardBgColor() = default;

BOOL CProjWizardBgColor::OnInitDialog()
{
    CProjWizardPage::OnInitDialog();
    AddColorChoice(kChoose, kPreview, m_crColor, m_pPreview);
    return TRUE;
}

LRESULT CProjWizardBgColor::OnWizardNext()
{
    // Nothing to read: the colour dialog has already written m_crColor.
    return CProjWizardBgSize::IDD;
}

void CProjWizardBgSize::DoDataExchange(CDataExchange* dx)
{
    CProjWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kWidth, m_nWidth);
    DDX_Text(dx, kHeight, m_nHeight);
}

LRESULT CProjWizardBgSize::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    // Values out of range are corrected without a message: 1000 x 100 becomes 800 x 200.
    // WriteControls then shows the corrected numbers if the user comes back to this page.
    m_nWidth = Clamped(m_nWidth, 300, 800);
    m_nHeight = Clamped(m_nHeight, 200, 600);
    WriteControls();
    return CProjWizardTitle::IDD;
}

CProjWizardBgImage::CProjWizardBgImage(CProjWizard* sheet) : CProjWizardPage(IDD, sheet) {}

CProjWizardBgImage::~CProjWizardBgImage() = default;

void CProjWizardBgImage::DoDataExchange(CDataExchange* dx)
{
    CProjWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPath);
}

BOOL CProjWizardBgImage::OnInitDialog()
{
    MapCommand(kBrowse, BN_CLICKED, [this] {
        // The size found by the browser is stored with the path, and GetWindowSize later uses it
        // as the window size without opening the image again.
        if (!ReadControls() || !BrowseImage(m_strPath, m_nImageWidth, m_nImageHeight, CSize(300, 200), CSize(800, 600),
                                            CString("RES_BGIMAGE")))
            return;
        WriteControls();
        if (m_pPreview)
            m_pPreview->LoadImage(m_strPath);
    });
    CProjWizardPage::OnInitDialog();
    // The preview needs the frame control as its place, so it is created after the base call. The
    // handler above is mapped earlier but looks at m_pPreview only when clicked.
    m_pPreview = std::make_unique<CImageStatic>();
    CreateInsideFrame(*m_pPreview, GetDlgItem(kPreview));
    return TRUE;
}

LRESULT CProjWizardBgImage::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    if (m_strPath.IsEmpty()) {
        ShowNoGraphic();
        return -1;
    }
    // The file is tested again because it may have been deleted or moved since it was picked.
    if (!FileExists(m_strPath))
        return -1;
    return CProjWizardBgFrame::IDD;
}

LRESULT CProjWizardBgFrame::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    m_bAnswer = m_nChoice == 1;
    return CProjWizardTitle::IDD;
}

void CProjWizardTitle::DoDataExchange(CDataExchange* dx)
{
    CProjWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kTitle, m_strTitle);
    // Only on the way from control to member. The title becomes a value in the window record,
    // where a separator inside the text would end the value early.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strTitle);
}

LRESULT CProjWizardTitle::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    // Tested after the separators were handled in DoDataExchange, so the title that reaches the
    // record is never empty once this page has been passed.
    if (m_strTitle.IsEmpty()) {
        m_strTitle = "Menu";
        WriteControls();
    }
    return CProjWizardIcon::IDD;
}

void CProjWizardIcon::DoDataExchange(CDataExchange* dx)
{
    CProjWizardChoicePage::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPath);
}

BOOL CProjWizardIcon::OnInitDialog()
{
    MapCommand(kBrowse, BN_CLICKED, [this] {
        const CString path = ChooseFile(CString("Icon Files (ico)|*.ico||"));
        // ReadControls must run before m_strPath is set, as it would overwrite the new path with
        // the old text of the edit. It is needed because WriteControls refreshes the whole page:
        // if the second button was just clicked, m_nChoice is still 0 and the radio buttons would
        // jump back to the first choice.
        if (path.IsEmpty() || !ReadControls())
            return;
        m_strPath = path;
        WriteControls();
    });
    return CProjWizardChoicePage::OnInitDialog();
}

LRESULT CProjWizardIcon::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    // Reset first, so that the answer is true only after the path test has been passed; the window
    // record leaves the icon file empty otherwise.
    m_bAnswer = false;
    if (m_nChoice == 1) {
        if (m_strPath.IsEmpty()) {
            ShowString(kIconFileMissing);
            return -1;
        }
        m_bAnswer = true;
    }
    return CProjWizardSound::IDD;
}

void CProjWizardSound::DoDataExchange(CDataExchange* dx)
{
    CProjWizardChoicePage::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPath);
    propdlg::ExchangeCheck(dx, kRepeat, m_bRepeat);
}

BOOL CProjWizardSound::OnInitDialog()
{
    MapCommand(kBrowse, BN_CLICKED, [this] {
        const CString path = ChooseFile(CString("Sound Files (mp3, wav, mid, mp2)|*.mp3;*.mp2;*.wav;*.mid|(*.mp3)|"
                                                "*.mp3|(*.wav)|*.wav|(*.mid)|*.mid|(*.mp2)|*.mp2||"));
        // The same order as on the icon page: cancel first, then read the page's state, then
        // replace the path and write everything back.
        if (path.IsEmpty() || !ReadControls())
            return;
        m_strPath = path;
        WriteControls();
    });
    return CProjWizardChoicePage::OnInitDialog();
}

LRESULT CProjWizardSound::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    m_bAnswer = m_nChoice == 1;
    // The path is examined only when a sound is wanted. A path left from an earlier choice does
    // not hold up a user who has gone back to "without".
    if (m_bAnswer && m_strPath.IsEmpty()) {
        ShowString(kSoundFileMissing);
        return -1;
    }
    if (m_bAnswer && !FileExists(m_strPath))
        return -1;
    return CProjWizardDesktop::IDD;
}

// The dependent list stays empty because UpdateEnabling is overridden and treats the button and
// the preview differently.
CProjWizardDesktop::CProjWizardDesktop(CProjWizard* sheet) : CProjWizardChoicePage(IDD, sheet, {}) {}

CProjWizardDesktop::~CProjWizardDesktop() = default;

BOOL CProjWizardDesktop::OnInitDialog()
{
    // Runs before AddColorChoice, so the first UpdateEnabling call meets a page whose m_pPreview
    // is still null.
    CProjWizardChoicePage::OnInitDialog();
    AddColorChoice(kChoose, kPreview, m_crColor, m_pPreview);
    return TRUE;
}

void CProjWizardDesktop::UpdateEnabling(bool second)
{
    Enable(kChoose, second);
    // Works on the frame control by its id, not on m_pPreview, and so can be called before the
    // preview exists.
    if (CWnd* preview = GetDlgItem(kPreview))
        preview->ShowWindow(second ? SW_SHOW : SW_HIDE);
}

LRESULT CProjWizardDesktop::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    m_bAnswer = m_nChoice == 1;
    return CProjWizardSplash::IDD;
}

// The four listed controls follow the radio buttons; the duration depends on the auto-close box as
// well, which UpdateEnabling adds.
CProjWizardSplash::CProjWizardSplash(CProjWizard* sheet)
    : CProjWizardChoicePage(IDD, sheet, {kPath, kAutoClose, kDuration, kBrowse})
{
}

CProjWizardSplash::~CProjWizardSplash() = default;

void CProjWizardSplash::DoDataExchange(CDataExchange* dx)
{
    CProjWizardChoicePage::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPath);
    propdlg::ExchangeCheck(dx, kAutoClose, m_bAutoClose);
    DDX_Text(dx, kDuration, m_nDuration);
}

BOOL CProjWizardSplash::OnInitDialog()
{
    MapCommand(kBrowse, BN_CLICKED, [this] {
        // ReadControls keeps the choice, the check box and a typed duration, which the
        // WriteControls below would otherwise set back to their old values. The image must measure
        // 200 x 200 to 400 x 400 pixels; its size goes into this page's own members and does not
        // affect the menu window.
        if (!ReadControls() ||
            !BrowseImage(m_strPath, m_nImageWidth, m_nImageHeight, CSize(200, 200), CSize(400, 400), CString()))
            return;
        if (m_pPreview)
            m_pPreview->LoadImage(m_strPath);
        WriteControls();
    });
    // The box is disabled while the first choice is active, so a click implies the second one and
    // the handler need not ask for it.
    MapCommand(kAutoClose, BN_CLICKED, [this] { Enable(kDuration, IsDlgButtonChecked(kAutoClose) == BST_CHECKED); });
    CProjWizardChoicePage::OnInitDialog();
    m_pPreview = std::make_unique<CImageStatic>();
    CreateInsideFrame(*m_pPreview, GetDlgItem(kPreview));
    return TRUE;
}

void CProjWizardSplash::UpdateEnabling(bool second)
{
    // The base call comes first because it enables the duration along with the rest; the line
    // below then takes that back when auto-close is not checked. With the first choice all four
    // stay disabled, whatever the box says.
    CProjWizardChoicePage::UpdateEnabling(second);
    if (second)
        Enable(kDuration, IsDlgButtonChecked(kAutoClose) == BST_CHECKED);
}

LRESULT CProjWizardSplash::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    m_bAnswer = m_nChoice == 1;
    // Without a splash screen the path and duration are not looked at, so leftovers in these
    // fields cannot keep the user here.
    if (!m_bAnswer)
        return CProjWizardACLicense::IDD;
    if (m_strPath.IsEmpty()) {
        ShowNoGraphic();
        return -1;
    }
    // A duration of 1 becomes 3 and 20 becomes 15. The value is written back before the file test,
    // so the page shows the corrected number even when that test keeps it open.
    m_nDuration = Clamped(m_nDuration, 3, 15);
    WriteControls();
    if (!FileExists(m_strPath))
        return -1;
    return CProjWizardACLicense::IDD;
}

// Holds all the behaviour of the licence and terms pages; these hand in only the message for an
// empty path and the page that follows. Wordpad and Notepad are not in the dependent list, so a
// document can be written before the second choice is made.
CProjWizardACDocument::CProjWizardACDocument(UINT templateId, CProjWizard* sheet, UINT emptyMessage, UINT nextPage)
    : CProjWizardChoicePage(templateId, sheet, {kPath, kBrowse}), m_nEmptyMessage(emptyMessage), m_nNextPage(nextPage)
{
}

void CProjWizardACDocument::DoDataExchange(CDataExchange* dx)
{
    CProjWizardChoicePage::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPath);
}

BOOL CProjWizardACDocument::OnInitDialog()
{
    MapCommand(kBrowse, BN_CLICKED, [this] {
        const CString path = ChooseFile(CString("Text Files (txt, rtf)|*.txt;*.rtf|(txt)|*.txt|(rtf)|*.rtf||"));
        if (path.IsEmpty() || !FileExists(path) || !ReadControls())
            return;
        m_strPath = path;
        WriteControls();
    });
    MapCommand(kWordpad, BN_CLICKED, [this] {
        // The editor starts without a document, and nothing comes back from it: the user saves the
        // text and then picks the file with the browse button.
        ShellExecuteW(GetSafeHwnd(), CString("open"), CString("WordPad.exe"), CString(), CString(), SW_SHOWNORMAL);
    });
    MapCommand(kNotepad, BN_CLICKED, [this] {
        ShellExecuteW(GetSafeHwnd(), CString("open"), CString("NotePad.exe"), CString(), CString(), SW_SHOWNORMAL);
    });
    return CProjWizardChoicePage::OnInitDialog();
}

LRESULT CProjWizardACDocument::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    // The path matters only with the second choice, and then it must be filled in and name an
    // existing file. The empty case has a message of its own per page.
    m_bAnswer = m_nChoice == 1;
    if (m_bAnswer && m_strPath.IsEmpty()) {
        ShowString(m_nEmptyMessage);
        return -1;
    }
    if (m_bAnswer && !FileExists(m_strPath))
        return -1;
    return static_cast<LRESULT>(m_nNextPage);
}

CProjWizardACLicense::CProjWizardACLicense(CProjWizard* sheet)
    : CProjWizardACDocument(IDD, sheet, kLicenseFileMissing, CProjWizardACTermsofuse::IDD)
{
}

CProjWizardACTermsofuse::CProjWizardACTermsofuse(CProjWizard* sheet)
    : CProjWizardACDocument(IDD, sheet, kNoteFileMissing, CProjWizardACPassword::IDD)
{
}

void CProjWizardACPassword::DoDataExchange(CDataExchange* dx)
{
    CProjWizardChoicePage::DoDataExchange(dx);
    DDX_Text(dx, kPassword, m_strPassword);
    // The password is written into the access record as a value, so it gets the same treatment as
    // the title.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strPassword);
}

LRESULT CProjWizardACPassword::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    m_bAnswer = m_nChoice == 1;
    // The length is taken after the separators were handled, so it is the stored text that must
    // reach 8 characters: 8 pass, 7 do not. With the first choice the length does not matter.
    if (m_bAnswer && m_strPassword.GetLength() < 8) {
        ShowString(kPasswordTooShort);
        return -1;
    }
    return CProjWizardButtonCnt::IDD;
}

BOOL CProjWizardInfo::OnInitDialog()
{
    // The folder is read from the sheet at the click, so the page needs no copy of it.
    MapCommand(kExplorer, BN_CLICKED, [this] { ExploreFolder(this, m_pSheet->m_strRepositoryFolder); });
    return CProjWizardPage::OnInitDialog();
}

void CProjWizardButtonCnt::DoDataExchange(CDataExchange* dx)
{
    CProjWizardPage::DoDataExchange(dx);
    DDX_Text(dx, kCount, m_nButtons);
}

LRESULT CProjWizardButtonCnt::OnWizardNext()
{
    if (!ReadControls())
        return -1;
    // Zero is allowed and gives a start page without buttons; 45 becomes 30 and -2 becomes 0.
    m_nButtons = Clamped(m_nButtons, 0, 30);
    WriteControls();
    // The id has to be given explicitly, because Info was added to the sheet before this page and
    // would not follow by the order of adding.
    return CProjWizardInfo::IDD;
}
