/*
 * Edits the start screen of a project copied to a USB device: either lines of text or a picture,
 * with a drive label and two delays. SetStartScreen and GetStartScreen translate between the
 * members and a UsbStartScreen, and loading, saving and writing the autorun file go through them.
 * m_nDisplayType is 0 for text and 1 for a picture; it decides which controls are enabled and
 * which checks OnOK makes. A picture is copied into the project only on OK, after which its path
 * is rewritten relative to the root.
 */
#include "CUSBSplashDlg.h"

#include "CImageOpen.h"
#include "DialogLanguages.h"

#include "velmora/deploy/UsbCopy.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

#include <algorithm>

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// Filled by position in both language tables. AddDelay reads the first character of range, so that
// member may be empty but not null.
struct Texts {
    const char* caption;
    const char* intro;
    const char* textMode;
    const char* line1;
    const char* line2;
    const char* line3;
    const char* imageMode;
    const char* file;
    const char* labelQuestion;
    const char* labelHint;
    const char* delay1;
    const char* delay2;
    const char* range; // beside both delays; empty when the labels hold it
    const char* cancel;
};

const Texts kEnglish{
    "Copy project to USB device",
    "Windows no longer starts applications on USB devices automatically, so the user of the stick should find "
    "a tidy root folder: the menu project is placed in the sub-folder \"Menu\" and started by a start program "
    "in the root folder, which can show a welcome screen of three lines or a picture instead.",
    "Use start screen with text",
    "Line-1:",
    "Line-2:",
    "Line-3:",
    "Use start screen with image",
    "File:",
    "The USB flash drive is to display the following label in Windows Explorer:",
    "Max 20 characters",
    "Duration of the splash screen before the menu app is started   (1-10 seconds)",
    "Duration of the splash screen after the menu app is started (1-10 seconds)",
    "",
    "Cancel"};
const Texts kGerman{
    "Projekt auf USB-Device kopieren",
    "Windows startet Anwendungen auf USB-Geräten nicht mehr automatisch. Der Benutzer des Sticks soll daher "
    "ein aufgeräumtes Wurzelverzeichnis vorfinden: Das Menü-Projekt wird im Unterordner \"Menu\" abgelegt und "
    "von einem Start-Programm im Wurzelverzeichnis gestartet, das einen Begrüßungsbildschirm mit drei Zeilen "
    "oder stattdessen ein Bild zeigen kann.",
    "Start-Screen mit Text verwenden.",
    "Zeile-1:",
    "Zeile-2:",
    "Zeile-3:",
    "Start-Screen mit Bild verwenden",
    "Datei:",
    "Der USB-Stick soll beim Windows Explorer folgende Beschriftung (Label) zeigen:",
    "max. 20 Zeichen",
    "Anzeigedauer des Splash Screens, ehe die Menü-App gestartet wird: ",
    "Anzeigedauer des Splash Screens, nachdem die Menü-App gestartet wird: ",
    "(1 - 10 Sekunden)",
    "Abbrechen"};

// A style passed in replaces the default and is not added to it, which is why the picture field
// names ES_AUTOHSCROLL again beside ES_READONLY.
DialogItem Edit(int id, const char* label, int width, DWORD style = ES_AUTOHSCROLL)
{
    DialogItem edit = MakeDialogItem(ControlKind::Edit, id, CString(), style);
    edit.label = label;
    edit.width = width;
    return edit;
}

// The delay field and its range note are added as neighbours, because the note is placed beside
// the item before it.
void AddDelay(DialogTemplate& d, int id, const Texts& t, const char* label)
{
    d.items.push_back(Edit(id, label, 24));
    if (*t.range) {
        DialogItem range = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.range);
        range.beside = true;
        d.items.push_back(range);
    }
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CUSBSplashDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    DialogItem intro = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.intro);
    intro.width = 330;
    d.items.push_back(intro);
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, CUSBSplashDlg::IDC_TEXT_MODE, t.textMode, WS_GROUP));
    // Labels and ids are shifted by one: IDC_HEADLINE is the first line on the screen, IDC_LINE1
    // the second and IDC_LINE2 the third.
    d.items.push_back(Edit(CUSBSplashDlg::IDC_HEADLINE, t.line1, 240));
    d.items.push_back(Edit(CUSBSplashDlg::IDC_LINE1, t.line2, 240));
    d.items.push_back(Edit(CUSBSplashDlg::IDC_LINE2, t.line3, 240));
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, CUSBSplashDlg::IDC_IMAGE_MODE, t.imageMode));
    // Read-only, so a path gets here through the browse button or a loaded record and not by
    // typing.
    d.items.push_back(Edit(CUSBSplashDlg::IDC_IMAGE, t.file, 220, ES_READONLY | ES_AUTOHSCROLL));
    DialogItem browse = MakeDialogItem(ControlKind::PushButton, CUSBSplashDlg::IDC_BROWSE_IMAGE, "...");
    browse.beside = true;
    d.items.push_back(browse);
    DialogItem question = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.labelQuestion);
    question.width = 330;
    d.items.push_back(question);
    d.items.push_back(Edit(CUSBSplashDlg::IDC_DRIVE_LABEL, "", 120));
    DialogItem hint = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.labelHint);
    hint.beside = true;
    d.items.push_back(hint);
    AddDelay(d, CUSBSplashDlg::IDC_DELAY1, t, t.delay1);
    AddDelay(d, CUSBSplashDlg::IDC_DELAY2, t, t.delay2);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel));
    return d;
}

} // namespace

void RegisterUSBSplashDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
    RegisterUsbCopyTexts();
}

CUSBSplashDlg::CUSBSplashDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterUSBSplashDialog();
    // HasAppState is tested first, so the dialog can also be constructed without an application
    // state; the argument is then false. LoadFromRecord, browsing and OK with a picture do use
    // AppState.
    SetStartScreen(DefaultUsbStartScreen(HasAppState() && AppState().SelectsGerman()));
    MapCommand(IDC_TEXT_MODE, BN_CLICKED, [this] { OnDisplayTypeClicked(IDC_TEXT_MODE); });
    MapCommand(IDC_IMAGE_MODE, BN_CLICKED, [this] { OnDisplayTypeClicked(IDC_IMAGE_MODE); });
    MapCommand(IDC_BROWSE_IMAGE, BN_CLICKED, [this] { OnBnClickedBrowseImage(); });
}

// Has to name the same eight fields as SetStartScreen. A field added to only one of them would be
// lost between loading and saving.
UsbStartScreen CUSBSplashDlg::GetStartScreen() const
{
    UsbStartScreen screen;
    screen.displayType = m_nDisplayType;
    screen.headline = m_strHeadline;
    screen.line1 = m_strLine1;
    screen.line2 = m_strLine2;
    screen.image = m_strImage;
    screen.driveLabel = m_strDriveLabel;
    screen.delay1 = m_nDelay1;
    screen.delay2 = m_nDelay2;
    return screen;
}

void CUSBSplashDlg::SetStartScreen(const UsbStartScreen& screen)
{
    m_nDisplayType = screen.displayType;
    m_strHeadline = screen.headline;
    m_strLine1 = screen.line1;
    m_strLine2 = screen.line2;
    m_strImage = screen.image;
    m_strDriveLabel = screen.driveLabel;
    m_nDelay1 = screen.delay1;
    m_nDelay2 = screen.delay2;
}

// Replaces every field, including the defaults set by the constructor, so it belongs before
// DoModal and not after it.
void CUSBSplashDlg::LoadFromRecord(const CString& record)
{
    SetStartScreen(ReadUsbStartScreen(AppState(), record));
}

void CUSBSplashDlg::SaveToRecord(CString& record) const
{
    record = WriteUsbStartScreen(GetStartScreen());
}

// Uses the current members, whether or not they have been saved to a record. The leading :: in the
// call is needed: without it the name would mean this member, which takes four arguments and not
// five.
void CUSBSplashDlg::WriteAutorunInf(const CString& path, const CString& startProgram, const CString& menuFolder,
                                    const CString& menuProgram) const
{
    ::WriteAutorunInf(path, GetStartScreen(), startProgram, menuFolder, menuProgram);
}

BOOL CUSBSplashDlg::OnInitDialog()
{
    // The exchange in the base class sets the radio buttons, which UpdateControls then reads; the
    // other way round it would find neither chosen and take text mode.
    const BOOL result = CDialogEx::OnInitDialog();
    UpdateControls();
    return result;
}

void CUSBSplashDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // The text lines stand between the two radio buttons, so the choice is exchanged by hand.
    if (dx->m_bSaveAndValidate)
        m_nDisplayType = IsDlgButtonChecked(IDC_IMAGE_MODE) ? 1 : 0;
    else
        CheckRadioButton(IDC_TEXT_MODE, IDC_IMAGE_MODE, m_nDisplayType == 1 ? IDC_IMAGE_MODE : IDC_TEXT_MODE);
    DDX_Text(dx, IDC_HEADLINE, m_strHeadline);
    DDX_Text(dx, IDC_LINE1, m_strLine1);
    DDX_Text(dx, IDC_LINE2, m_strLine2);
    DDX_Text(dx, IDC_IMAGE, m_strImage);
    DDX_Text(dx, IDC_DRIVE_LABEL, m_strDriveLabel);
    DDX_Text(dx, IDC_DELAY1, m_nDelay1);
    // Each range check directly follows the exchange of its own field, as MFC expects. The member
    // already holds the entered number when the check fails, and the fields after it are not read.
    DDV_MinMaxInt(dx, m_nDelay1, 1, 10);
    DDX_Text(dx, IDC_DELAY2, m_nDelay2);
    DDV_MinMaxInt(dx, m_nDelay2, 1, 10);
}

void CUSBSplashDlg::UpdateControls()
{
    // Only the choice decides what is enabled; the other fields are taken over on OK.
    m_nDisplayType = IsDlgButtonChecked(IDC_IMAGE_MODE) ? 1 : 0;
    // Label and delays apply to both kinds of start screen, so they are left alone here, as is the
    // read-only picture field.
    const bool text = m_nDisplayType == 0;
    for (const int id : {IDC_HEADLINE, IDC_LINE1, IDC_LINE2})
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(text);
    if (CWnd* browse = GetDlgItem(IDC_BROWSE_IMAGE))
        browse->EnableWindow(!text);
}

void CUSBSplashDlg::OnDisplayTypeClicked(int id)
{
    // Marks the clicked button and clears the other one first, because UpdateControls takes the
    // choice from the buttons and not from the id.
    CheckRadioButton(IDC_TEXT_MODE, IDC_IMAGE_MODE, id);
    UpdateControls();
}

void CUSBSplashDlg::OnBnClickedBrowseImage()
{
    // Saves what has been typed so far, since UpdateData(FALSE) below writes all fields back from
    // the members.
    UpdateData(TRUE);
    CImageOpen browser(this);
    browser.m_strPicturePath = m_strImage;
    // Equal lower and upper limits ask for a picture of exactly 480 by 320.
    browser.m_nMinWidth = 480;
    browser.m_nMaxWidth = 480;
    browser.m_nMinHeight = 320;
    browser.m_nMaxHeight = 320;
    browser.m_pMessages = &AppState().m_messages;
    if (browser.DoModal() != IDOK)
        return;
    // Only the path is taken over here. Nothing is copied yet, so cancelling the dialog afterwards
    // leaves the project as it was.
    m_strImage = browser.m_strPicturePath;
    UpdateData(FALSE);
}

void CUSBSplashDlg::OnOK()
{
    // A field that fails its check stops the take-over; what was read so far is kept and clamped.
    UpdateData(TRUE);
    // An entry of 25 is already in the member when its range check fails and becomes 10 here; 0
    // becomes 1. If the first delay fails, the second keeps its earlier value.
    m_nDelay1 = std::clamp(m_nDelay1, 1, 10);
    m_nDelay2 = std::clamp(m_nDelay2, 1, 10);
    // In text mode the picture path is neither checked nor copied, even if one is still set from
    // before.
    if (m_nDisplayType == 0) {
        // One line with content is enough. Blanks are not trimmed, so a line of a single blank
        // counts as text.
        if ((m_strHeadline + m_strLine1 + m_strLine2).IsEmpty()) {
            ShowUsbMessage(IDS_USB_NO_TEXT);
            return;
        }
        CDialogEx::OnOK();
        return;
    }
    // The checks run from an empty path over a missing file to the copy, and each failure returns
    // with the dialog still open, so the user can choose another picture.
    if (m_strImage.IsEmpty()) {
        ShowUsbMessage(IDS_USB_NO_IMAGE);
        return;
    }
    if (!FileExists(m_strImage)) {
        ShowUsbMessage(IDS_USB_IMAGE_MISSING);
        return;
    }
    // A picture that cannot be copied into the project has been reported by the copy; the dialog
    // stays open rather than store a path the medium would not hold.
    if (!CopyResourceToProject(AppState(), m_strImage))
        return;
    // Comes after the copy, because the file check and the copy work with the path of the file
    // itself and not with its placeholder form.
    ReplaceRootWithCurrentDir(AppState(), m_strImage);
    // Shows the rewritten path and the clamped delays in the controls, so that they agree with the
    // members when EndDialog closes the dialog.
    UpdateData(FALSE);
    EndDialog(IDOK);
}
