/*
 * Edits an image object's file, frame and rectangle while fitting the picture to the page. Typed
 * or browsed values reach the members through UpdateData(TRUE), a fit step recalculates them, and
 * UpdateData(FALSE) shows the outcome. The fit steps share the page size, the measured image size
 * and the aspect ratio, so the page size has to be set before the dialog runs. A step that settles
 * on a size also stores the result rectangle, which SaveToRecord prefers over the one loaded.
 */
#include "CImageObjDlg.h"

#include "velmora/deploy/DialogRows.h"

#include "DialogLanguages.h"

#include "CImageOpen.h"
#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "foundation/Record.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/CStatic.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

struct Texts {
    const char* caption;
    const char* note;
    const char* file;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* keepRatio;
    const char* frame;
    const char* frameColor;
};

const Texts kEnglish{"Image object",
                     "Note: Select \"Menu properties – Menu window\" from the menu bar for the background image "
                     "of the menu-window.",
                     "Graphic file (jpg, gif, bmp)",
                     "X-position (distance from the left in pixels)",
                     "Y-position (distance from above in pixels)",
                     "Width in pixels",
                     "Height in pixels",
                     "Keep image ratios ",
                     "Include frame",
                     "Frame color"};
const Texts kGerman{"Bild-Objekt",
                    "Hinweis: Das Hintergrundbild des Menüfensters wählen Sie in der Menüleiste unter "
                    "\"Menü-Eigenschaften – Menüfenster\".",
                    "Grafikdatei (jpg, gif, bmp)",
                    "X-Position (Abstand von links in Pixeln)",
                    "Y-Position (Abstand von oben in Pixeln)",
                    "Breite in Pixeln",
                    "Höhe in Pixeln",
                    "Seitenverhältnis beibehalten ",
                    "Mit Rahmen",
                    "Rahmenfarbe"};

DialogItem Number(int id, const char* label)
{
    DialogItem edit = MakeDialogItem(ControlKind::Edit, id, "", WS_BORDER);
    edit.label = label;
    edit.width = 40;
    return edit;
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CImageObjDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    DialogItem note = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.note);
    note.width = 300;
    d.items.push_back(note);
    // The path field is read-only, so a picture is chosen through the browse button and its size
    // is known from the browser.
    for (const DialogItem& item : BrowseRow(CImageObjDlg::kPath, 160, CImageObjDlg::kBrowse, "...", t.file,
                                            ES_READONLY | ES_AUTOHSCROLL | WS_BORDER))
        d.items.push_back(item);
    d.items.push_back(Number(CImageObjDlg::kX, t.x));
    d.items.push_back(Number(CImageObjDlg::kY, t.y));
    d.items.push_back(Number(CImageObjDlg::kWidth, t.width));
    d.items.push_back(Number(CImageObjDlg::kHeight, t.height));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CImageObjDlg::kKeepRatio, t.keepRatio, BS_AUTOCHECKBOX));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CImageObjDlg::kFrame, t.frame, BS_AUTOCHECKBOX));
    DialogItem color = MakeDialogItem(ControlKind::ColorButton, CImageObjDlg::kFrameColor, "");
    color.label = t.frameColor;
    color.width = 50;
    d.items.push_back(color);
    d.buttons = OkCancel(language);
    return d;
}

// The cast drops the fraction: 133.9 becomes 133. Rounding up instead could push a fitted side one
// pixel past the page edge.
int Truncated(double value)
{
    return static_cast<int>(value);
}

} // namespace

void RegisterImageObjDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CImageObjDlg::CImageObjDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterImageObjDialog();
}

void CImageObjDlg::LoadFromRecord(const CString& record)
{
    m_strPicturePath = GetRecordString(record, CString("IMAGEFILE"), CString());
    m_crFrame = GetRecordColor(record, CString("FRCOLOR"), RGB(0, 0, 128));
    m_bFrame = GetRecordBool(record, CString("BFRAME"), false);
    const RECT position = GetRecordRect(record, CString("POSITION"), CRect(0, 0, 100, 100));
    m_nX = position.left;
    m_nY = position.top;
    m_nWidth = position.right - position.left;
    m_nHeight = position.bottom - position.top;
    // Kept apart from the fields, which the user may change, so that SaveToRecord can give back
    // the original rectangle.
    m_rcPrevious = position;
}

void CImageObjDlg::SaveToRecord(CString& record) const
{
    record.Empty();
    AddRecordRect(record, CString("POSITION"), m_bResultSet ? m_rcResult : m_rcPrevious);
    AddRecordString(record, CString("IMAGEFILE"), m_strPicturePath);
    AddRecordColor(record, CString("FRCOLOR"), m_crFrame);
    AddRecordBool(record, CString("BFRAME"), m_bFrame);
}

// Resets to ratio 1.0 and size 0 x 0 before loading, so a failed load leaves no values of an
// earlier picture. The zero size tells BrowseFit and OkFit that there is nothing to fit, and the
// ratio of 1.0 keeps the divisions in the size handlers valid.
void CImageObjDlg::MeasurePicture()
{
    m_dRatio = 1.0;
    m_nImageWidth = 0;
    m_nImageHeight = 0;
    if (m_strPicturePath.IsEmpty() || !m_picture.Load(m_strPicturePath))
        return;
    m_nImageWidth = m_picture.GetWidth();
    m_nImageHeight = m_picture.GetHeight();
    if (m_nImageHeight > 0)
        m_dRatio = static_cast<double>(m_nImageWidth) / m_nImageHeight;
}

// Call this last in a fit step: it copies the fields as they are, and later changes to them do not
// reach the record. Right and bottom are position plus size, so 100 and 700 give a right edge of
// 800.
void CImageObjDlg::SetResult()
{
    m_rcResult = CRect(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight);
    m_bResultSet = true;
}

// Keeps at least 20 pixels of page to the right of and below the corner. On a page 800 wide an x
// of 795 becomes 780, and an x of -5 becomes 0.
void CImageObjDlg::MoveOntoPage()
{
    if (m_nX < 0)
        m_nX = 0;
    if (m_nY < 0)
        m_nY = 0;
    if (m_nPageWidth - m_nX < 20)
        m_nX = m_nPageWidth - 20;
    if (m_nPageHeight - m_nY < 20)
        m_nY = m_nPageHeight - 20;
}

// Starts from the picture's own size, so sizes typed earlier are replaced. Example: page 800 x
// 600, corner 100, 50, picture 1000 x 500, ratio 2.0. The width shrinks to 698 and the height to
// 349, which fits below; with a frame the result is 700 x 351.
void CImageObjDlg::BrowseFit()
{
    MoveOntoPage();
    if (m_strPicturePath.IsEmpty() || m_nImageWidth == 0 || m_nImageHeight == 0)
        return;
    m_nWidth = m_nImageWidth;
    m_nHeight = m_nImageHeight;
    if (m_nX + m_nWidth + 2 > m_nPageWidth) {
        m_nWidth = m_nPageWidth - m_nX - 2;
        m_nHeight = Truncated(m_nWidth / m_dRatio);
    }
    // Checked after the width, with the height just recalculated. This step can only make the
    // picture smaller, so the right edge still holds afterwards.
    if (m_nY + m_nHeight + 2 > m_nPageHeight) {
        m_nHeight = m_nPageHeight - m_nY - 2;
        m_nWidth = Truncated(m_nHeight * m_dRatio);
    }
    // The checks above held back two pixels in each direction, so adding the frame here ends at
    // the page edge at most: 100 + 700 = 800.
    if (m_bFrame) {
        m_nWidth += 2;
        m_nHeight += 2;
    }
    SetResult();
}

// Shrinks the size in the fields and never enlarges it. With ratio 2.0 on a page 800 wide, x 100
// and width 750 reach 850, so the width becomes 700 and the height 350. The ratio is applied
// whether or not keep-ratio is checked, but only when an edge is crossed.
void CImageObjDlg::OkFit()
{
    MoveOntoPage();
    if (m_nImageWidth == 0 || m_nImageHeight == 0)
        return;
    // The frame's pixels are part of the fields' size already, so a confirmed rectangle stays as it is.
    if (m_nX + m_nWidth > m_nPageWidth) {
        m_nWidth = m_nPageWidth - m_nX;
        m_nHeight = Truncated(m_nWidth / m_dRatio);
    }
    if (m_nY + m_nHeight > m_nPageHeight) {
        m_nHeight = m_nPageHeight - m_nY;
        m_nWidth = Truncated(m_nHeight * m_dRatio);
    }
    SetResult();
}

// With ratio 1.5 a width of 300 gives a height of 200. At y 450 on a page 600 high that is too
// tall, so the height becomes 148 and the width goes back to 222. The right edge is not checked
// here; OkFit does that for a measured picture.
void CImageObjDlg::WidthChanged()
{
    if (m_bKeepRatio) {
        m_nHeight = Truncated(m_nWidth / m_dRatio);
        if (m_nY + m_nHeight + 2 > m_nPageHeight) {
            m_nHeight = m_nPageHeight - m_nY - 2;
            m_nWidth = Truncated(m_nHeight * m_dRatio);
        }
    }
    SetResult();
}

// With ratio 1.5 a height of 200 gives a width of 300. At x 600 on a page 800 wide the width is
// cut to 198 and the height follows with 132. The bottom edge is left to OkFit.
void CImageObjDlg::HeightChanged()
{
    if (m_bKeepRatio) {
        m_nWidth = Truncated(m_nHeight * m_dRatio);
        if (m_nX + m_nWidth + 2 > m_nPageWidth) {
            m_nWidth = m_nPageWidth - m_nX - 2;
            m_nHeight = Truncated(m_nWidth / m_dRatio);
        }
    }
    SetResult();
}

void CImageObjDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPicturePath);
    DDX_Text(dx, kX, m_nX);
    DDX_Text(dx, kY, m_nY);
    DDX_Text(dx, kWidth, m_nWidth);
    DDX_Text(dx, kHeight, m_nHeight);
    propdlg::ExchangeCheck(dx, kKeepRatio, m_bKeepRatio);
    propdlg::ExchangeCheck(dx, kFrame, m_bFrame);
    CMFCColorButton* color = nullptr;
    propdlg::ExchangeColor(dx, kFrameColor, color, m_crFrame);
}

BOOL CImageObjDlg::OnInitDialog()
{
    // The ratio must be known before a size handler can run, as those handlers calculate with it.
    MeasurePicture();
    MapCommand(kBrowse, BN_CLICKED, [this] { OnBrowse(); });
    // The handler runs when the field loses focus, not on each keystroke, so a half-typed number
    // does not change the other field. If the fields cannot be read, nothing is recalculated.
    MapCommand(kWidth, EN_KILLFOCUS, [this] {
        if (UpdateData(TRUE)) {
            WidthChanged();
            UpdateData(FALSE);
        }
    });
    MapCommand(kHeight, EN_KILLFOCUS, [this] {
        if (UpdateData(TRUE)) {
            HeightChanged();
            UpdateData(FALSE);
        }
    });
    // Switching keep-ratio on adapts the height to the current width at once; switching it off
    // leaves both sizes alone.
    MapCommand(kKeepRatio, BN_CLICKED, [this] {
        if (UpdateData(TRUE) && m_bKeepRatio) {
            WidthChanged();
            UpdateData(FALSE);
        }
    });
    return CDialogEx::OnInitDialog();
}

void CImageObjDlg::OnBrowse()
{
    // Reads the fields first, because BrowseFit works from x and y and the final UpdateData(FALSE)
    // would otherwise overwrite unsaved entries.
    if (!UpdateData(TRUE))
        return;
    CImageOpen browser(this);
    browser.m_strPicturePath = m_strPicturePath;
    browser.m_nMinWidth = 20;
    browser.m_nMinHeight = 20;
    browser.m_nMaxWidth = m_nPageWidth;
    browser.m_nMaxHeight = m_nPageHeight;
    browser.m_pMessages = m_pMessages;
    if (browser.DoModal() != IDOK)
        return;
    m_strPicturePath = browser.m_strPicturePath;
    m_nImageWidth = browser.m_nPictureWidth;
    m_nImageHeight = browser.m_nPictureHeight;
    // The guard avoids dividing by zero. With a height of 0 the former ratio stays, and BrowseFit
    // returns before using it.
    if (m_nImageHeight > 0)
        m_dRatio = static_cast<double>(m_nImageWidth) / m_nImageHeight;
    BrowseFit();
    UpdateData(FALSE);
}

void CImageObjDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // An image object needs a file, so OK without one shows the message and leaves the dialog
    // open.
    if (m_strPicturePath.IsEmpty()) {
        pagedlg::ShowNoPicture(m_pMessages);
        return;
    }
    // Runs after the fields are read and before the dialog ends, so the caller's SaveToRecord
    // finds the final rectangle.
    OkFit();
    UpdateData(FALSE);
    EndDialog(IDOK);
}
