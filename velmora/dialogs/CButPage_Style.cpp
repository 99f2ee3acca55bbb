/*
 * Builds the visual properties page in English and German and edits the sheet's position, size,
 * button type, frame, colours, font and image file in place. DoDataExchange moves values between
 * the controls and the sheet, so the handlers save the controls first, then change the sheet, and
 * load the controls again when a new value has to show. A click on a type sets the style controls
 * through StyleControlsFor and then runs UpdateFrameControls, which frame clicks and the opening
 * of the page use as well.
 */
#include "CButPage_Style.h"

#include "CButtonPropertySheet.h"
#include "CImageOpen.h"
#include "ChooseObjectFont.h"
#include "DialogLanguages.h"
#include "LinkEditorStrings.h"
#include "PropertyDialogHelpers.h"

#include "velmora/shell/CAppState.h"

#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDataExchange.h"

namespace {

using propdlg::Beside;
using propdlg::Group;
using propdlg::NumberField;
using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Both tables below are filled by position, so a new member needs its text at the same place in
// each. The entries of types and frames pair by index with kTypeIds and kFrameIds.
struct Texts {
    const char* caption;
    const char* position;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* pixels;
    const char* type;
    const char* types[8];
    const char* frame;
    const char* frames[4];
    const char* font;
    const char* bkColor;
    const char* frameColor;
    const char* textColor;
    const char* chooseColor;
    const char* image;
};

const Texts kEnglish{"Visual properties",
                     "Position and size",
                     "X-position",
                     "Y-position",
                     "Width",
                     "Height",
                     "all in pixels",
                     "Button type",
                     {"Windows standard button", "Color", "Color-gradient", "Semi-transparent", "Transparent",
                      "Hypertext", "3-State Bitmap (Quorvin Bitmap Button)", "Image"},
                     "Frame",
                     {"No frame (only for button types: image, bitmap)", "Standard 3D-frame", "Colored frame",
                      "Colored frame in the focused state"},
                     "Font properties...",
                     "Background:",
                     "Frame:",
                     "Text:",
                     "Choose color...",
                     "Select a graphic file..."};

const Texts kGerman{"Visuelle Eigenschaften",
                    "Position und Größe",
                    "X-Position",
                    "Y-Position",
                    "Breite",
                    "Höhe",
                    "alle Werte in Pixel",
                    "Schaltflächen-Typ",
                    {"Windows-Standard-Schaltfläche", "Farbe", "Farbverlauf", "Halbtransparent", "Transparent",
                     "Hypertext", "3-Status-Bitmap (Quorvin Bitmap Button)", "Bild"},
                    "Rahmen",
                    {"Kein Rahmen (nur für die Typen Bild, Bitmap)", "Standard-3D-Rahmen", "Farbiger Rahmen",
                     "Farbiger Rahmen im fokussierten Zustand"},
                    "Schrift-Eigenschaften...",
                    "Hintergrund:",
                    "Rahmen:",
                    "Text:",
                    "Farbe wählen...",
                    "Grafikdatei auswählen..."};

// Only the first button of a set gets WS_GROUP. It marks where the radio group starts, which
// DDX_Radio relies on to turn the checked button into an index counted from 0.
DialogItem Radio(int id, const char* text, bool first)
{
    return MakeDialogItem(ControlKind::RadioButton, id, text, first ? WS_GROUP : 0);
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CButPage_Style::IDD;
    d.language = language;
    d.caption = t.caption;
    // The order of these buttons is the stored value: the sixth, "Hypertext", gives index 5 in
    // m_nButtonType, which is then compared with the BT_ constants. Reordering the buttons would
    // change the meaning of stored types; the same holds for the frames.
    std::vector<DialogItem> types;
    for (int i = 0; i < 8; ++i)
        types.push_back(Radio(CButPage_Style::kTypeIds[i], t.types[i], i == 0));
    std::vector<DialogItem> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(Radio(CButPage_Style::kFrameIds[i], t.frames[i], i == 0));
    DialogItem choose = MakeDialogItem(ControlKind::PushButton, CButPage_Style::kChooseImage, t.image);
    DialogItem file = propdlg::Sized(MakeDialogItem(ControlKind::Static, CButPage_Style::kImageFile, "-"), 150);
    d.items = {
        Group(IDC_STATIC, t.position,
              {NumberField(CButPage_Style::kX, t.x), Beside(NumberField(CButPage_Style::kY, t.y)),
               NumberField(CButPage_Style::kWidth, t.width), Beside(NumberField(CButPage_Style::kHeight, t.height)),
               MakeDialogItem(ControlKind::Static, IDC_STATIC, t.pixels)}),
        Group(IDC_STATIC, t.type, std::move(types)),
        Beside(Group(IDC_STATIC, t.frame, std::move(frames))),
        MakeDialogItem(ControlKind::PushButton, CButPage_Style::kFont, t.font),
        Beside(propdlg::Labelled(MakeDialogItem(ControlKind::PushButton, CButPage_Style::kTextColor, t.chooseColor),
                                 t.textColor)),
        propdlg::Labelled(MakeDialogItem(ControlKind::PushButton, CButPage_Style::kBkColor, t.chooseColor), t.bkColor),
        Beside(propdlg::Labelled(MakeDialogItem(ControlKind::PushButton, CButPage_Style::kFrameColor, t.chooseColor),
                                 t.frameColor)),
        choose,
        Beside(file),
    };
    return d;
}

} // namespace

void RegisterButtonStylePage()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CButPage_Style::CButPage_Style(CButtonPropertySheet& sheet) : CPropertyPage(IDD), m_sheet(sheet)
{
    RegisterButtonStylePage();
    for (int id : kTypeIds)
        MapCommand(id, BN_CLICKED, [this] { OnTypeChanged(); });
    for (int id : kFrameIds)
        MapCommand(id, BN_CLICKED, [this] { UpdateFrameControls(); });
    // The controls are saved before the font is chosen because the load afterwards rewrites all
    // fields from the sheet; without the save, a width just typed would be lost.
    MapCommand(kFont, BN_CLICKED, [this] {
        if (!UpdateData(TRUE))
            return;
        ChooseObjectFont(this, m_sheet.m_font, m_sheet.m_crText);
        UpdateData(FALSE);
    });
    MapCommand(kBkColor, BN_CLICKED, [this] { ChooseColor(m_sheet.m_crBk); });
    MapCommand(kFrameColor, BN_CLICKED, [this] { ChooseColor(m_sheet.m_crFrame); });
    MapCommand(kTextColor, BN_CLICKED, [this] { ChooseColor(m_sheet.m_crText); });
    MapCommand(kChooseImage, BN_CLICKED, [this] { ChooseImage(); });
}

CString CButPage_Style::ImageFileDisplay(const CString& path)
{
    if (path.IsEmpty())
        return CString("-");
    // A path of 50 characters shows as five dots and its last 35, so the file name end stays
    // readable; one of 10 characters shows whole, still after the dots.
    return CString(".....") + (path.GetLength() > 35 ? path.Right(35) : path);
}

// The braces follow the member order image file, background, text colour, size. Bitmap and image
// buttons get no size fields; the default covers the colour, gradient and transparent types, which
// take everything but a file.
CButPage_Style::StyleControls CButPage_Style::StyleControlsFor(int buttonType)
{
    switch (buttonType) {
    case BT_WINDOWS:
        return {false, false, false, true};
    case BT_HYPERTEXT:
        return {false, false, true, true};
    case BT_BITMAP:
    case BT_IMAGE:
        return {true, false, true, false};
    default:
        return {false, true, true, true};
    }
}

// Works on plain values, and frameType is both input and output. A colour button that arrives with
// FT_NULL leaves with FT_FRAME3D, its first radio disabled and the frame colour off; with
// FT_FRAMECOLOR it keeps its type and the frame colour is on.
CButPage_Style::FrameControls CButPage_Style::FrameControlsFor(int buttonType, int& frameType)
{
    FrameControls controls{{true, true, true, true}, false};
    switch (buttonType) {
    case BT_WINDOWS:
    case BT_BITMAP:
        // Returns before any correction, so the frame type chosen earlier survives a switch to one
        // of these types and back.
        return {{false, false, false, false}, false};
    case BT_COLOR:
    case BT_COLORGRADIENT:
    case BT_HALFTRANSPARENT:
        controls.radios[FT_NULL] = false;
        if (frameType == FT_NULL)
            frameType = FT_FRAME3D;
        break;
    case BT_HYPERTEXT:
        controls = {{false, false, false, false}, false};
        frameType = FT_NULL;
        break;
    default:
        break;
    }
    // Read after the switch so that it judges the corrected frame type; hypertext, just set to
    // FT_NULL, therefore never gets the frame colour.
    controls.frameColor = frameType == FT_FRAMECOLOR || frameType == FT_FRAMEFOCUS;
    return controls;
}

int CButPage_Style::MaxImageHeight(int buttonType)
{
    return buttonType == BT_BITMAP ? 1201 : 400;
}

BOOL CButPage_Style::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Relies on the bitmap and image types being numbered after hypertext, as their radios are.
    Enable(kChooseImage, m_sheet.m_nButtonType > BT_HYPERTEXT);
    UpdateFrameControls();
    return TRUE;
}

void CButPage_Style::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kX, m_sheet.m_nX);
    DDX_Text(dx, kY, m_sheet.m_nY);
    DDX_Text(dx, kWidth, m_sheet.m_nWidth);
    DDX_Text(dx, kHeight, m_sheet.m_nHeight);
    DDX_Radio(dx, kTypeIds[0], m_sheet.m_nButtonType);
    DDX_Radio(dx, kFrameIds[0], m_sheet.m_nFrameType);
    // The display text is shortened, so it only travels to the control; saving it back would
    // replace the real path with dots and a tail.
    if (!dx->m_bSaveAndValidate) {
        m_strImageDisplay = ImageFileDisplay(m_sheet.m_strImageFile);
        DDX_Text(dx, kImageFile, m_strImageDisplay);
    }
}

BOOL CButPage_Style::OnApply()
{
    // A page that was never opened has no window and nothing to save; the sheet's values are then
    // checked as they stand.
    if (GetSafeHwnd() && !UpdateData(TRUE))
        return FALSE;
    // Clamping comes after the save so that it works on the numbers just typed.
    m_sheet.ClampPosition();
    if ((m_sheet.m_nButtonType == BT_BITMAP || m_sheet.m_nButtonType == BT_IMAGE) && m_sheet.m_strImageFile.IsEmpty()) {
        // The page is brought to the front before the message, so the author sees where the file
        // is missing; returning FALSE refuses the apply.
        m_sheet.SetActivePage(this);
        ShowLinkEditorMessage(IDS_IMAGE_BUTTON_NO_FILE);
        return FALSE;
    }
    return CPropertyPage::OnApply();
}

void CButPage_Style::OnTypeChanged()
{
    if (!UpdateData(TRUE))
        return;
    const StyleControls style = StyleControlsFor(m_sheet.m_nButtonType);
    Enable(kChooseImage, style.imageFile);
    Enable(kBkColor, style.bkColor);
    Enable(kTextColor, style.textColor);
    Enable(kWidth, style.size);
    Enable(kHeight, style.size);
    UpdateFrameControls();
}

// Also runs when the page opens, after the base class has loaded the controls, so the save reads
// back the sheet's own values.
void CButPage_Style::UpdateFrameControls()
{
    if (!UpdateData(TRUE))
        return;
    // FrameControlsFor may change m_nFrameType through its reference. The old value tells whether
    // the checked radio must be moved by a fresh load.
    const int before = m_sheet.m_nFrameType;
    const FrameControls frames = FrameControlsFor(m_sheet.m_nButtonType, m_sheet.m_nFrameType);
    for (int i = 0; i < 4; ++i)
        Enable(kFrameIds[i], frames.radios[i]);
    Enable(kFrameColor, frames.frameColor);
    if (before != m_sheet.m_nFrameType)
        UpdateData(FALSE);
}

// The reference points at one of the sheet's colours, which changes only on OK; Cancel leaves it
// alone, though the fields saved beforehand stay saved.
void CButPage_Style::ChooseColor(COLORREF& color)
{
    if (!UpdateData(TRUE))
        return;
    CColorDialog dialog(color, CC_FULLOPEN | CC_ANYCOLOR, this);
    if (dialog.DoModal() != IDOK)
        return;
    color = dialog.GetColor();
    UpdateData(FALSE);
}

void CButPage_Style::ChooseImage()
{
    if (!UpdateData(TRUE))
        return;
    CImageOpen browser(this);
    browser.m_strKind = "RES_BUTTON";
    browser.m_strPicturePath = m_sheet.m_strImageFile;
    browser.m_pMessages = &AppState().m_messages;
    browser.m_nMinWidth = 10;
    browser.m_nMaxWidth = 500;
    browser.m_nMinHeight = 10;
    // The height limit depends on the type just saved: an image of 900 rows is within the limit
    // for a bitmap button, but not for an image button, which stops at 400.
    browser.m_nMaxHeight = MaxImageHeight(m_sheet.m_nButtonType);
    if (browser.DoModal() != IDOK)
        return;
    m_sheet.m_strImageFile = browser.m_strPicturePath;
    // Loading the controls rebuilds the shortened file name through DoDataExchange.
    UpdateData(FALSE);
}

void CButPage_Style::Enable(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}
