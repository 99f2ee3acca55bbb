/*
 * Edits the size, title, background, icon and sound of a menu window. LoadFromRecord fills the
 * members, OnInitDialog derives the background and icon choices from them, and OnOK passes the
 * input through ApplyOkRules, which turns those choices back into values that SaveToRecord can
 * write. Clicks on the radio buttons and check boxes rebuild lists of control ids with their
 * enabled state. Files enter through the browse buttons, as the path fields are read-only.
 */
#include "CMenuWindowDlg.h"

#include "DialogLanguages.h"
#include "PageDialogItems.h"
#include "PageDialogTexts.h"
#include "PropertyDialogHelpers.h"

#include "velmora/shell/CAppState.h"

#include "foundation/Record.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMFCColorButton.h"

#include <algorithm>

namespace {

using propdlg::Beside;
using propdlg::Group;
using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Both tables fill these fields by position, so the order here fixes the order of the texts there.
struct Texts {
    const char* caption;
    const char* window;
    const char* width;
    const char* height;
    const char* title;
    const char* background;
    const char* color;
    const char* image;
    const char* colorLabel;
    const char* frameless;
    const char* icon;
    const char* ownIcon;
    const char* sound;
    const char* playSound;
    const char* repeat;
};

const Texts kEnglish{"Menu window properties",
                     "Menu window",
                     "Width (300 - 800 pixel):",
                     "Height (200 - 600 pixel):",
                     "Window title:",
                     "Background",
                     "Background color",
                     "Background image",
                     "Background color:",
                     "Frameless window (only with a background image)",
                     "Icon",
                     "Use own icon (.ico)",
                     "Background sound",
                     "Play a background sound",
                     "Repeat the sound endlessly"};
const Texts kGerman{"Eigenschaften des Menüfensters",
                    "Menüfenster",
                    "Breite (300 - 800 Pixel):",
                    "Höhe (200 - 600 Pixel):",
                    "Fenstertitel:",
                    "Hintergrund",
                    "Hintergrundfarbe",
                    "Hintergrundbild",
                    "Hintergrundfarbe:",
                    "Rahmenloses Fenster (nur mit Hintergrundbild)",
                    "Symbol",
                    "Eigenes Symbol verwenden (.ico)",
                    "Hintergrundmusik",
                    "Hintergrundmusik abspielen",
                    "Musik endlos wiederholen"};

// A filter is a chain of pairs, a label and its pattern, each ended by "|", with one more "|" at
// the end. The first sound pair joins four patterns with ";" so that all sound types show at once.
const char* const kIconFilter = "Icon Files (ico)|*.ico||";
const char* const kSoundFilter = "Sound Files (mp3, wav, mid, "
                                 "mp2)|*.mp3;*.mp2;*.wav;*.mid|(*.mp3)|*.mp3|(*.wav)|*.wav|"
                                 "(*.mid)|*.mid|(*.mp2)|*.mp2||";

// Read-only, so a path can't be mistyped and the OK rules only have to test for an empty one; long
// paths scroll sideways.
zumo::DialogItem PathEdit(int id)
{
    return Sized(MakeDialogItem(ControlKind::Edit, id, "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER), 180);
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d = pagedlg::Describe(CMenuWindowDlg::IDD, language, t.caption);
    d.items.push_back(Group(
        IDC_STATIC, t.window,
        {
            Labelled(Sized(MakeDialogItem(ControlKind::Edit, CMenuWindowDlg::kWidth, "", ES_NUMBER | WS_BORDER), 40),
                     t.width),
            Beside(Labelled(
                Sized(MakeDialogItem(ControlKind::Edit, CMenuWindowDlg::kHeight, "", ES_NUMBER | WS_BORDER), 40),
                t.height)),
            Labelled(
                Sized(MakeDialogItem(ControlKind::Edit, CMenuWindowDlg::kTitle, "", ES_AUTOHSCROLL | WS_BORDER), 180),
                t.title),
        }));
    // WS_GROUP on the first radio button starts the group and WS_GROUP on the frameless box ends
    // it, so the exchange yields 0 for the colour and 1 for the image.
    d.items.push_back(
        Group(IDC_STATIC, t.background,
              {
                  // The two radio buttons stand together, so that they form one group.
                  MakeDialogItem(ControlKind::RadioButton, CMenuWindowDlg::kColorRadio, t.color, WS_GROUP),
                  Beside(MakeDialogItem(ControlKind::RadioButton, CMenuWindowDlg::kImageRadio, t.image)),
                  propdlg::ColorField(CMenuWindowDlg::kColor, t.colorLabel),
                  PathEdit(CMenuWindowDlg::kImageFile),
                  Beside(MakeDialogItem(ControlKind::PushButton, CMenuWindowDlg::kImageButton, "...")),
                  MakeDialogItem(ControlKind::CheckBox, CMenuWindowDlg::kFrameless, t.frameless, WS_GROUP),
              }));
    d.items.push_back(Group(IDC_STATIC, t.icon,
                            {
                                MakeDialogItem(ControlKind::CheckBox, CMenuWindowDlg::kOwnIcon, t.ownIcon),
                                PathEdit(CMenuWindowDlg::kIconFile),
                                Beside(MakeDialogItem(ControlKind::PushButton, CMenuWindowDlg::kIconButton, "...")),
                            }));
    d.items.push_back(Group(IDC_STATIC, t.sound,
                            {
                                MakeDialogItem(ControlKind::CheckBox, CMenuWindowDlg::kSound, t.playSound),
                                PathEdit(CMenuWindowDlg::kSoundFile),
                                Beside(MakeDialogItem(ControlKind::PushButton, CMenuWindowDlg::kSoundButton, "...")),
                                MakeDialogItem(ControlKind::CheckBox, CMenuWindowDlg::kSoundRepeat, t.repeat),
                            }));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

// std::clamp requires that the minimum is not above the maximum.
UINT ClampUnsigned(UINT value, UINT minimum, UINT maximum)
{
    return std::clamp(value, minimum, maximum);
}

// Without the cut at 0 a negative number would wrap when cast: -5 would become 4294967291, which
// the OK rules would clamp to the largest size. As 0 it ends at the smallest.
UINT NonNegative(int value)
{
    return static_cast<UINT>(std::max(value, 0));
}

} // namespace

void RegisterMenuWindowDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
    // ShowPageDialogText in OnOK takes its messages from these texts, so they are registered along
    // with the dialog.
    RegisterPageDialogTexts();
}

CMenuWindowDlg::CMenuWindowDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterMenuWindowDialog();
    MapCommand(kColorRadio, BN_CLICKED, [this] { OnBackgroundClicked(); });
    MapCommand(kImageRadio, BN_CLICKED, [this] { OnBackgroundClicked(); });
    // This handler and the one for the sound read just their own box instead of running the whole
    // exchange, so input still unfinished in another field cannot hold them up.
    MapCommand(kOwnIcon, BN_CLICKED, [this] {
        m_nOwnIcon = static_cast<int>(IsDlgButtonChecked(kOwnIcon));
        pagedlg::ApplyEnabling(*this, IconEnabling());
    });
    MapCommand(kSound, BN_CLICKED, [this] {
        m_nBgSound = static_cast<int>(IsDlgButtonChecked(kSound));
        pagedlg::ApplyEnabling(*this, SoundEnabling());
    });
    MapCommand(kImageButton, BN_CLICKED, [this] { OnImageBrowse(); });
    MapCommand(kIconButton, BN_CLICKED, [this] {
        const CString chosen = ChooseFile(CString(kIconFilter));
        // The read must come before the assignment, since it would put the old field text back
        // into m_strIconFile. It also keeps the other input, which the write would otherwise
        // reset. If the read fails, the chosen file is dropped.
        if (!chosen.IsEmpty() && UpdateData(TRUE)) {
            m_strIconFile = chosen;
            UpdateData(FALSE);
        }
    });
    MapCommand(kSoundButton, BN_CLICKED, [this] {
        const CString chosen = ChooseFile(CString(kSoundFilter));
        if (!chosen.IsEmpty() && UpdateData(TRUE)) {
            m_strBgSoundFile = chosen;
            UpdateData(FALSE);
        }
    });
}

// A missing key gives a window of 620 by 450 titled "MENU" on light grey, without image, icon or
// sound. The flags shown as check boxes are kept as 0 or 1, the form DDX_Check exchanges.
void CMenuWindowDlg::LoadFromRecord(const CString& record)
{
    m_nWidth = NonNegative(GetRecordInt(record, "WIDTH", 620));
    m_nHeight = NonNegative(GetRecordInt(record, "HEIGHT", 450));
    m_strTitle = GetRecordString(record, "TITLE", "MENU");
    m_bBgImage = GetRecordBool(record, "BGIMAGE", false);
    m_strBgImageFile = GetRecordString(record, "BGIMAGEFILE", "");
    m_nFrameless = GetRecordBool(record, "BFRAMELESS", false) ? 1 : 0;
    m_crBgColor = GetRecordColor(record, "BGCOLOR", RGB(192, 192, 192));
    m_strIconFile = GetRecordString(record, "ICONFILE", "");
    m_nBgSound = GetRecordBool(record, "BBGSOUND", false) ? 1 : 0;
    m_strBgSoundFile = GetRecordString(record, "BGSOUNDFILE", "");
    m_nBgSoundRepeat = GetRecordBool(record, "BGSOUNDREPEAT", false) ? 1 : 0;
}

// m_nBackground and m_nOwnIcon are not written: BGIMAGE and a non-empty ICONFILE stand for them.
// The result therefore matches the dialog only after ApplyOkRules has run.
void CMenuWindowDlg::SaveToRecord(CString& record) const
{
    record.Empty();
    AddRecordInt(record, "WIDTH", static_cast<int>(m_nWidth));
    AddRecordInt(record, "HEIGHT", static_cast<int>(m_nHeight));
    AddRecordString(record, "TITLE", m_strTitle);
    AddRecordBool(record, "BGIMAGE", m_bBgImage);
    AddRecordString(record, "BGIMAGEFILE", m_strBgImageFile);
    AddRecordBool(record, "BFRAMELESS", m_nFrameless != 0);
    AddRecordColor(record, "BGCOLOR", m_crBgColor);
    AddRecordString(record, "ICONFILE", m_strIconFile);
    AddRecordBool(record, "BBGSOUND", m_nBgSound != 0);
    AddRecordString(record, "BGSOUNDFILE", m_strBgSoundFile);
    AddRecordBool(record, "BGSOUNDREPEAT", m_nBgSoundRepeat != 0);
}

// Returns 0 when the input is accepted, else the id of the message to show. The size is already
// clamped when the sound is refused, but the controls keep the typed numbers until OnOK writes
// them back.
UINT CMenuWindowDlg::ApplyOkRules()
{
    m_nWidth = ClampUnsigned(m_nWidth, kMinWidth, kMaxWidth);
    m_nHeight = ClampUnsigned(m_nHeight, kMinHeight, kMaxHeight);
    // Choosing the image without naming a file counts as a colour background, and the next line
    // then clears the frameless flag too.
    m_bBgImage = m_nBackground == 1 && !m_strBgImageFile.IsEmpty();
    if (!m_bBgImage)
        m_nFrameless = 0;
    // The sound is refused rather than switched off, so the user can still pick a file or clear
    // the box.
    if (m_nBgSound && m_strBgSoundFile.IsEmpty())
        return IDS_NO_SOUND_FILE;
    // An unchecked box is stored as an empty path. This stands after the refusal, so a refused OK
    // does not lose the icon path.
    if (!m_nOwnIcon)
        m_strIconFile.Empty();
    return 0;
}

// An image brings its own size, see OnImageBrowse, so width and height are open only for a colour
// background.
CMenuWindowDlg::Enabling CMenuWindowDlg::BackgroundEnabling() const
{
    const bool image = m_nBackground == 1;
    Enabling enabling = {
        {kImageFile, image}, {kFrameless, image}, {kImageButton, image}, {kWidth, !image}, {kHeight, !image}};
    // These entries are appended, so an id such as kWidth can occur twice, with the restricting
    // entry last. Keep that order.
    if (!m_bStartPage)
        for (int id : {kWidth, kHeight, kFrameless, kTitle, kIconButton})
            enabling.emplace_back(id, false);
    return enabling;
}

CMenuWindowDlg::Enabling CMenuWindowDlg::IconEnabling() const
{
    return {{kIconButton, m_nOwnIcon != 0}, {kIconFile, m_nOwnIcon != 0}};
}

CMenuWindowDlg::Enabling CMenuWindowDlg::SoundEnabling() const
{
    return {{kSoundButton, m_nBgSound != 0}, {kSoundFile, m_nBgSound != 0}};
}

BOOL CMenuWindowDlg::OnInitDialog()
{
    // Both choices must be set before the base call, which copies the members to the controls. An
    // icon path of any kind shows the box as checked.
    m_nBackground = m_bBgImage ? 1 : 0;
    m_nOwnIcon = m_strIconFile.IsEmpty() ? 0 : 1;
    CDialogEx::OnInitDialog();
    pagedlg::ApplyEnabling(*this, BackgroundEnabling());
    pagedlg::ApplyEnabling(*this, IconEnabling());
    pagedlg::ApplyEnabling(*this, SoundEnabling());
    return TRUE;
}

void CMenuWindowDlg::OnBackgroundClicked()
{
    // The click has changed only the buttons; BackgroundEnabling looks at m_nBackground, which
    // this read updates. If the read fails, the enabling stays as it is.
    if (!UpdateData(TRUE))
        return;
    pagedlg::ApplyEnabling(*this, BackgroundEnabling());
}

void CMenuWindowDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // m_pColor is handed over along with the colour, as the colour field needs a control object
    // besides the value.
    propdlg::ExchangeColor(dx, kColor, m_pColor, m_crBgColor);
    DDX_Radio(dx, kColorRadio, m_nBackground);
    DDX_Text(dx, kWidth, m_nWidth);
    DDX_Text(dx, kHeight, m_nHeight);
    DDX_Text(dx, kTitle, m_strTitle);
    DDX_Text(dx, kImageFile, m_strBgImageFile);
    DDX_Check(dx, kFrameless, m_nFrameless);
    DDX_Check(dx, kOwnIcon, m_nOwnIcon);
    DDX_Text(dx, kIconFile, m_strIconFile);
    DDX_Check(dx, kSound, m_nBgSound);
    DDX_Text(dx, kSoundFile, m_strBgSoundFile);
    DDX_Check(dx, kSoundRepeat, m_nBgSoundRepeat);
}

void CMenuWindowDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // A refusal is a message id other than 0; the dialog then stays open and nothing is written
    // back.
    if (const UINT refusal = ApplyOkRules()) {
        ShowPageDialogText(refusal);
        return;
    }
    // Shows the corrected values, such as a clamped width, before the dialog closes.
    UpdateData(FALSE);
    EndDialog(IDOK);
}

void CMenuWindowDlg::OnImageBrowse()
{
    // Reading first keeps typed input that the final write would reset, and gives ChooseImage the
    // current path.
    if (!UpdateData(TRUE))
        return;
    pagedlg::ImageChoice choice;
    // The size limits are the ones the OK rules use. Without an application state a null pointer
    // goes in place of the messages. On false the path and size stay unchanged.
    if (!pagedlg::ChooseImage(this, m_strBgImageFile, CString("RES_BGIMAGE"),
                              HasAppState() ? &AppState().m_messages : nullptr, kMinWidth, kMaxWidth, kMinHeight,
                              kMaxHeight, choice))
        return;
    m_strBgImageFile = choice.path;
    // The image size replaces the typed one. The cut at 0 keeps a negative number from wrapping to
    // a huge one, and ApplyOkRules later brings the size into range.
    m_nWidth = static_cast<UINT>(std::max(choice.width, 0));
    m_nHeight = static_cast<UINT>(std::max(choice.height, 0));
    UpdateData(FALSE);
}

// An empty result means cancelled, and the callers test for it. OFN_FILEMUSTEXIST keeps the user
// from confirming the name of a file that does not exist.
CString CMenuWindowDlg::ChooseFile(const CString& filter)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.GetString(), this);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
