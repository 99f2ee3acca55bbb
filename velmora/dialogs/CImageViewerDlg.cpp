/*
 * Edits the settings of a picture link and turns them into a parameter string. LoadFromParameters
 * splits such a string into size mode, width, height and colour, the data exchange moves these
 * between members and controls, and BuildParameters joins them again when OK succeeds. The picture
 * path and button text are not part of that string and travel in members of their own. Pictures
 * are picked through CImageOpen, which enforces the size limits set in OnBrowse. The width and
 * height fields are usable only in the limited size mode.
 */
#include "CImageViewerDlg.h"

#include "DialogLanguages.h"

#include "CImageOpen.h"
#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "velmora/deploy/ArchiveLinkStrings.h"
#include "velmora/model/RecordText.h"
#include "velmora/shell/CAppState.h"

#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/StringTable.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The separator the record functions work with. Outside this dialog the parameters carry ";"
// instead, so each direction swaps the two characters.
constexpr WCHAR kSeparator = 0x00B6;

struct Texts {
    const char* caption;
    const char* intro;
    const char* picture;
    const char* maximum;
    const char* pictureSize;
    const char* limited;
    const char* width;
    const char* height;
    const char* background;
    const char* buttonText;
};

const Texts kEnglish{"Image Viewer",
                     "Display an image in an external window.",
                     "Graphic file (jpg, gif, bmp)",
                     "Viewer uses the maximum screen size.",
                     "Adjust window to image size.",
                     "Limit viewer to the following size: ",
                     "Width (in pixels) ",
                     "Height (in pixels)",
                     "Background color of window:",
                     "Button text:"};

const Texts kGerman{"Bildbetrachter",
                    "Ein Bild in einem eigenen Fenster anzeigen.",
                    "Grafikdatei (jpg, gif, bmp)",
                    "Der Betrachter nutzt die maximale Bildschirmgröße.",
                    "Fenster an die Bildgröße anpassen.",
                    "Betrachter auf folgende Größe begrenzen: ",
                    "Breite (in Pixel) ",
                    "Höhe (in Pixel)",
                    "Hintergrundfarbe des Fensters:",
                    "Schaltflächentext:"};

// The three radio buttons must stay in this order, because DDX_Radio counts from
// IDC_IMAGEVIEWER_MAXIMUM: 0 is the maximum size, 1 the picture size, 2 the limited size. That
// number is what SIZETYPE stores.
DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_IMAGEVIEWER_LINK;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.intro),
        Group(IDC_STATIC, t.picture,
              {Sized(MakeDialogItem(ControlKind::Edit, IDC_IMAGEVIEWER_PICTURE, CString(), ES_READONLY), 220),
               Beside(MakeDialogItem(ControlKind::PushButton, IDC_IMAGEVIEWER_BROWSE, "..."))}),
        MakeDialogItem(ControlKind::RadioButton, IDC_IMAGEVIEWER_MAXIMUM, t.maximum, WS_GROUP),
        MakeDialogItem(ControlKind::RadioButton, IDC_IMAGEVIEWER_PICTURESIZE, t.pictureSize),
        MakeDialogItem(ControlKind::RadioButton, IDC_IMAGEVIEWER_LIMITED, t.limited),
        [&] {
            // NumberField supplies the finished item, so the extra style is added to a local copy
            // inside a lambda; this keeps the whole item list in one initializer.
            zumo::DialogItem width = NumberField(IDC_IMAGEVIEWER_WIDTH, t.width);
            width.style |= WS_GROUP; // ends the radio group
            return width;
        }(),
        Beside(NumberField(IDC_IMAGEVIEWER_HEIGHT, t.height)),
        ColorField(IDC_IMAGEVIEWER_BKCOLOR, t.background),
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_IMAGEVIEWER_BUTTONTEXT), 160), t.buttonText),
    };
    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterButtonTextMissing()
{
    RegisterArchiveLinkStrings(); // 1305 is the archive dialogs' text too: one text per id
}

void RegisterImageViewerDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    // The initializer of a local static runs once, so the strings are registered on the first call
    // and skipped on later ones.
    static const bool registered = [] {
        RegisterButtonTextMissing();
        return true;
    }();
    (void)registered;
}

CImageViewerDlg::CImageViewerDlg(CWnd* parent) : CDialogEx(IDD_IMAGEVIEWER_LINK, parent)
{
    RegisterImageViewerDialog();
    // Without an application state the pointer stays null unless the caller sets it. A caller can
    // also replace the manager after construction.
    if (HasAppState())
        m_pMessages = &AppState().m_messages;
    MapCommand(IDC_IMAGEVIEWER_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
    // These handlers just switch the size fields on or off. The chosen mode itself reaches
    // m_nSizeType through DDX_Radio at the next UpdateData(TRUE).
    MapCommand(IDC_IMAGEVIEWER_LIMITED, BN_CLICKED, [this] { EnableSize(true); });
    MapCommand(IDC_IMAGEVIEWER_MAXIMUM, BN_CLICKED, [this] { EnableSize(false); });
    MapCommand(IDC_IMAGEVIEWER_PICTURESIZE, BN_CLICKED, [this] { EnableSize(false); });
}

void CImageViewerDlg::LoadFromParameters(const CString& parameters)
{
    // Works on a copy, so the caller's string keeps its ";". The last argument of each read below
    // is the value for a missing entry, so an empty string gives mode 0, 640 x 400 and black.
    CString record(parameters);
    record.Replace(u';', kSeparator);
    m_nSizeType = GetRecordInt(record, CString("SIZETYPE"), 0);
    m_nWidth = GetRecordInt(record, CString("WIDTH"), 640);
    m_nHeight = GetRecordInt(record, CString("HEIGHT"), 400);
    m_crBackground = GetRecordColor(record, CString("BGCOLOR"), RGB(0, 0, 0));
}

// Writes the same four names that LoadFromParameters reads; a name changed in one must change in
// the other. Width and height are written in every mode, so they survive while the mode is not the
// limited one.
CString CImageViewerDlg::BuildParameters() const
{
    CString record;
    AddRecordInt(record, CString("SIZETYPE"), m_nSizeType);
    AddRecordInt(record, CString("WIDTH"), m_nWidth);
    AddRecordInt(record, CString("HEIGHT"), m_nHeight);
    AddRecordColor(record, CString("BGCOLOR"), m_crBackground);
    record.Replace(kSeparator, u';');
    return record;
}

BOOL CImageViewerDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    UpdateData(TRUE);
    // Setting a radio button from code sends no BN_CLICKED, so the handlers from the constructor
    // have not run yet and the first state is set here. UpdateData(TRUE) before it takes the mode
    // from the buttons themselves.
    EnableSize(m_nSizeType == 2);
    return TRUE;
}

void CImageViewerDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The data exchange has already passed the button text through RemoveRecordSeparators, so the
    // tests see the texts exactly as the caller will get them. The picture is tested first; a
    // refusal returns with m_strParameters unchanged.
    if (m_strPicturePath.IsEmpty()) {
        pagedlg::ShowNoPicture(m_pMessages);
        return;
    }
    if (m_strButtonText.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_BUTTON_TEXT_MISSING));
        return;
    }
    // Appends and does not assign: text the caller left in m_strParameters stays in front of the
    // new entries.
    m_strParameters += BuildParameters();
    EndDialog(IDOK);
}

void CImageViewerDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_IMAGEVIEWER_PICTURE, m_strPicturePath);
    DDX_Radio(dx, IDC_IMAGEVIEWER_MAXIMUM, m_nSizeType);
    DDX_Text(dx, IDC_IMAGEVIEWER_WIDTH, m_nWidth);
    DDX_Text(dx, IDC_IMAGEVIEWER_HEIGHT, m_nHeight);
    ExchangeColor(dx, IDC_IMAGEVIEWER_BKCOLOR, m_pBackground, m_crBackground);
    DDX_Text(dx, IDC_IMAGEVIEWER_BUTTONTEXT, m_strButtonText);
    // Applies just to text coming from the control. Text set by the caller is shown as it is and
    // passes through here when it is read back.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strButtonText);
}

void CImageViewerDlg::OnBrowse()
{
    // Saves what has been typed so far. Without it the UpdateData(FALSE) at the end, which runs
    // after a cancel too, would put the old values back into the fields.
    UpdateData(TRUE);
    CImageOpen browser(this);
    browser.m_strPicturePath = m_strPicturePath;
    browser.m_pMessages = m_pMessages;
    // The same range as choice 0 of CImageUsingDlg. The kind is left empty, so the browser
    // remembers its folder under FOLDER_IMAGE.
    browser.m_nMinWidth = 32;
    browser.m_nMinHeight = 32;
    browser.m_nMaxWidth = 5787;
    browser.m_nMaxHeight = 3600;
    if (browser.DoModal() == IDOK) {
        m_strPicturePath = browser.m_strPicturePath;
        m_nPictureWidth = browser.m_nPictureWidth;
        m_nPictureHeight = browser.m_nPictureHeight;
        // The cast comes before the division, or 640 x 480 would give 1 and not about 1.33. A
        // height of 0 gives 0.0, which avoids a division by zero.
        m_dAspectRatio = m_nPictureHeight > 0 ? static_cast<double>(m_nPictureWidth) / m_nPictureHeight : 0.0;
    }
    UpdateData(FALSE);
}

// Affects the two fields alone; their numbers stay in place and are still read by the data
// exchange while disabled.
void CImageViewerDlg::EnableSize(bool enable)
{
    for (int id : {IDC_IMAGEVIEWER_WIDTH, IDC_IMAGEVIEWER_HEIGHT})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}
