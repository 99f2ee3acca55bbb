/*
 * Builds a small property sheet and a branching wizard whose pages note their calls in a shared
 * log. RegisterTemplates puts the dialogs in place in English and German, and both constructors
 * call it before adding pages. A logged page notes a call and passes it on, for Next and Back to
 * its own virtual methods. A wizard page enters itself in the wizard's history on activation, and
 * Back takes its target from there.
 */
#include "SheetGallery.h"

#include "DialogGallery.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

namespace sheets {

namespace {

using gallery::Beside;
using gallery::Labelled;
using gallery::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;

// Both tables fill this by position, so a new text must take the same place here and in each
// table; a forgotten last one would be null.
struct Texts {
    const char* general;
    const char* name;
    const char* count;
    const char* size;
    const char* width;
    const char* reset;
    const char* notes;
    const char* start;
    const char* welcome;
    const char* kind;
    const char* title;
    const char* colour;
    const char* image;
    const char* colourPage;
    const char* menuWidth;
    const char* imagePage;
    const char* file;
    const char* done;
    const char* doneText;
    const char* noTitle;
};

const Texts kEnglish{"General",
                     "Name:",
                     "Count (1-10):",
                     "Size",
                     "Width in pixels:",
                     "Reset the name",
                     "Notes",
                     "Welcome",
                     "This wizard sets up a new menu.",
                     "Menu background",
                     "Title:",
                     "Background colour",
                     "Background image",
                     "Size of the menu window",
                     "Width (300-800):",
                     "Background image file",
                     "File:",
                     "Ready",
                     "Press Finish to create the menu.",
                     "Please enter a title first."};
const Texts kGerman{"Allgemein",
                    "Name:",
                    "Anzahl (1-10):",
                    "Größe",
                    "Breite in Pixeln:",
                    "Namen zurücksetzen",
                    "Notizen",
                    "Willkommen",
                    "Dieser Assistent richtet ein neues Menü ein.",
                    "Menühintergrund",
                    "Titel:",
                    "Hintergrundfarbe",
                    "Hintergrundbild",
                    "Größe des Menüfensters",
                    "Breite (300-800):",
                    "Datei des Hintergrundbilds",
                    "Datei:",
                    "Fertig",
                    "Mit „Fertig stellen“ wird das Menü angelegt.",
                    "Bitte zuerst einen Titel eingeben."};

DialogTemplate Page(UINT id, WORD language, const char* caption, std::vector<zumo::DialogItem> items)
{
    DialogTemplate d;
    d.id = id;
    d.language = language;
    d.caption = CString(caption);
    d.items = std::move(items);
    return d;
}

const Texts& TextsOf(WORD language)
{
    return language == LANG_GERMAN ? kGerman : kEnglish;
}

// Registers the eight pages under the same ids for each language, so the language alone tells the
// two templates of a page apart.
void Register(WORD language)
{
    const Texts& t = TextsOf(language);
    DialogTemplate::Register(Page(kGeneralId, language, t.general,
                                  {Labelled(Sized(MakeDialogItem(ControlKind::Edit, kName), 100, 0), t.name),
                                   Labelled(Sized(MakeDialogItem(ControlKind::Edit, kCount), 30, 0), t.count)}));
    DialogTemplate::Register(Page(kSizeId, language, t.size,
                                  {Labelled(Sized(MakeDialogItem(ControlKind::Edit, kWidth), 40, 0), t.width),
                                   MakeDialogItem(ControlKind::PushButton, kReset, t.reset)}));
    DialogTemplate::Register(Page(
        kNotesId, language, t.notes,
        {Sized(MakeDialogItem(ControlKind::Edit, kNotes, "", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL), 160, 60)}));
    DialogTemplate::Register(
        Page(kStartId, language, t.start, {MakeDialogItem(ControlKind::Static, kWelcome, t.welcome)}));
    // WS_GROUP on kColour opens the radio group. It has to come first: DDX_Radio counts from it,
    // giving 0 for colour and 1 for image.
    DialogTemplate::Register(Page(kKindId, language, t.kind,
                                  {Labelled(Sized(MakeDialogItem(ControlKind::Edit, kTitle), 100, 0), t.title),
                                   MakeDialogItem(ControlKind::RadioButton, kColour, t.colour, WS_GROUP),
                                   MakeDialogItem(ControlKind::RadioButton, kImage, t.image)}));
    DialogTemplate::Register(
        Page(kColourId, language, t.colourPage,
             {Labelled(Sized(MakeDialogItem(ControlKind::Edit, kMenuWidth), 40, 0), t.menuWidth)}));
    DialogTemplate::Register(Page(kImageId, language, t.imagePage,
                                  {Labelled(Sized(MakeDialogItem(ControlKind::Edit, kFile), 140, 0), t.file)}));
    DialogTemplate::Register(
        Page(kDoneId, language, t.done, {MakeDialogItem(ControlKind::Static, kWelcome, t.doneText)}));
}

} // namespace

void RegisterTemplates()
{
    // A static local is set up once, so further sheets and wizards don't register again.
    static const bool registered = [] {
        Register(LANG_ENGLISH);
        Register(LANG_GERMAN);
        return true;
    }();
    (void)registered;
}

// Logged pages

BOOL CLoggedPage::OnInitDialog()
{
    Note("InitDialog");
    return CPropertyPage::OnInitDialog();
}

void CLoggedPage::Note(const char* call)
{
    m_log.push_back(std::to_string(GetTemplateId()) + ":" + call);
}

BOOL CLoggedPage::OnSetActive()
{
    Note("SetActive");
    return CPropertyPage::OnSetActive();
}

BOOL CLoggedPage::OnKillActive()
{
    // The base runs first because its answer decides which entry is logged; a refusal thus shows
    // in the log as well.
    const BOOL kept = CPropertyPage::OnKillActive();
    Note(kept ? "KillActive" : "KillActive refused");
    return kept;
}

BOOL CLoggedPage::OnApply()
{
    Note("Apply");
    return CPropertyPage::OnApply();
}

LRESULT CLoggedPage::OnWizardNext()
{
    // Pages override Next, not this method, so the entry is written whether the page moves on or
    // stays.
    Note("Next");
    return Next();
}

LRESULT CLoggedPage::OnWizardBack()
{
    Note("Back");
    return Back();
}

// Sheet

void CGeneralPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_Text(dx, kCount, m_count);
    // Must follow the exchange of kCount directly, as the check applies to the control exchanged
    // last.
    DDV_MinMaxInt(dx, m_count, 1, 10);
}

CSizePage::CSizePage(Log& log, CGeneralPage& general) : CLoggedPage(kSizeId, log), m_general(general)
{
    // Works on the other page's member, as pages on their sheet's fields do.
    MapCommand(kReset, BN_CLICKED, [this] { m_general.m_name = "Menu"; });
}

void CSizePage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kWidth, m_width);
}

BOOL CSizePage::OnApply()
{
    CLoggedPage::OnApply();
    // Looks at the other page's member, so text still waiting in its edit control does not count.
    if (!m_general.m_name.IsEmpty())
        return TRUE;
    auto* sheet = static_cast<CPropertySheet*>(GetParent());
    // Index 0 is General, the first page added in CTestSheet; it is shown before the message asks
    // for the name.
    sheet->SetActivePage(0);
    AfxMessageBox(CString("Please enter a name first."));
    return FALSE;
}

void CNotesPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kNotes, m_notes);
}

CTestSheet::CTestSheet() : CPropertySheet(CString("Properties"))
{
    RegisterTemplates();
    AddPage(&m_general);
    AddPage(&m_size);
    AddPage(&m_notesPage);
}

// Wizard

CWizardPage::CWizardPage(UINT id, CTestWizard& wizard) : CLoggedPage(id, wizard.m_log) {}

CTestWizard& CWizardPage::Wizard() const
{
    // The cast is unchecked and holds only once the page has been added to a CTestWizard, so not
    // in a page's constructor.
    return *static_cast<CTestWizard*>(GetParent());
}

BOOL CWizardPage::OnSetActive()
{
    Wizard().Enter(GetTemplateId());
    if (m_buttons)
        Wizard().SetWizardButtons(m_buttons);
    return CLoggedPage::OnSetActive();
}

LRESULT CWizardPage::Back()
{
    return Wizard().HistoryBack();
}

CStartPage::CStartPage(CTestWizard& wizard) : CWizardPage(kStartId, wizard)
{
    m_buttons = PSWIZB_NEXT;
}

CKindPage::CKindPage(CTestWizard& wizard) : CWizardPage(kKindId, wizard)
{
    m_buttons = PSWIZB_BACK | PSWIZB_NEXT;
}

void CKindPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kTitle, m_title);
    DDV_MaxChars(dx, m_title, 20);
    DDX_Radio(dx, kColour, m_kind);
}

LRESULT CKindPage::Next()
{
    // Reads the control rather than m_title, so the answer does not depend on an exchange having
    // run. -1 keeps the wizard on this page.
    if (GetDlgItemText(kTitle).IsEmpty()) {
        AfxMessageBox(CString(TextsOf(zumo::ResourceLanguage()).noTitle));
        return -1;
    }
    // The id names the page to go to; with no button checked it is the colour page.
    return GetCheckedRadioButton(kColour, kImage) == kImage ? kImageId : kColourId;
}

CColourPage::CColourPage(CTestWizard& wizard) : CWizardPage(kColourId, wizard)
{
    m_buttons = PSWIZB_BACK | PSWIZB_NEXT;
}

void CColourPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kMenuWidth, m_width);
}

LRESULT CColourPage::Next()
{
    // A failed exchange, such as text that is no number, keeps the page open. Otherwise 200
    // becomes 300 and 900 becomes 800.
    if (!UpdateData(TRUE))
        return -1;
    m_width = std::clamp(m_width, 300, 800);
    UpdateData(FALSE); // the clamped value, before the check on leaving reads the control again
    // Names the page, as the one added after Colour is Image.
    return kDoneId;
}

// m_buttons stays 0, so the buttons of the page shown before remain.
CImagePage::CImagePage(CTestWizard& wizard) : CWizardPage(kImageId, wizard) {}

void CImagePage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kFile, m_file);
}

LRESULT CImagePage::Next()
{
    return kDoneId;
}

CDonePage::CDonePage(CTestWizard& wizard) : CWizardPage(kDoneId, wizard)
{
    m_buttons = PSWIZB_BACK | PSWIZB_FINISH;
}

// The pages are built from *this before this body runs. That works because m_log is declared ahead
// of them and their constructors use nothing else of the wizard.
CTestWizard::CTestWizard() : CPropertySheet(CString("Menu Wizard"))
{
    RegisterTemplates();
    AddPage(&m_start);
    AddPage(&m_kind);
    AddPage(&m_colour);
    AddPage(&m_image);
    AddPage(&m_done);
    SetWizardMode();
}

void CTestWizard::Enter(UINT pageId)
{
    // 0 marks a free slot, so no page id may be 0. Used slots form one run from the front, since
    // HistoryBack clears from the end.
    for (UINT& slot : m_history)
        if (!slot) {
            slot = pageId;
            return;
        }
}

LRESULT CTestWizard::HistoryBack()
{
    int used = 0;
    while (used < kSlots && m_history[used])
        ++used;
    // With fewer than two entries there is no page before the current one, and used - 2 would fall
    // outside the array.
    if (used == kSlots || used <= 1)
        return 0;
    // With 9201, 9202, 9204 entered, 9202 is returned and the last two slots are cleared. 9202
    // enters itself again on activation, which gives 9201, 9202; clearing one slot would leave it
    // there twice.
    const UINT previous = m_history[used - 2];
    m_history[used - 1] = 0;
    m_history[used - 2] = 0;
    return previous;
}

std::vector<UINT> CTestWizard::History() const
{
    std::vector<UINT> pages;
    for (UINT slot : m_history)
        if (slot)
            pages.push_back(slot);
    return pages;
}

} // namespace sheets
