/*
 * Builds the static text property dialog in two languages and moves its settings between a record
 * string, the members and the controls. LoadFromRecord fills the members, OnInitDialog derives the
 * position fields and the character count from them, and DoDataExchange carries values to and from
 * the controls. OnOK reads the controls and runs ApplyOkRules, which brings the text into its
 * stored form and ends in FitToTextSize, where m_rectPosition is recomputed. SaveToRecord writes
 * that rectangle and not the four number fields, so it gives the edited position only after those
 * steps.
 */
#include "CStaticPropDlg.h"

#include "DialogLanguages.h"

#include "ChooseObjectFont.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/RecordText.h"

#include "foundation/CZUMO_Font.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/CWaitCursor.h"

#include <algorithm>

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Both language tables fill this struct by position and all members have the same type, so a
// string added or moved in one place but not in the others shifts the captions without a compile
// error.
struct Texts {
    const char* caption;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* text;
    const char* maxChars;
    const char* used;
    const char* textColor;
    const char* font;
    const char* transparent;
    const char* background;
    const char* frame;
    const char* frameColor;
};

// The limit of 1900 is written out in this table and in the German one, so both have to change
// together with kMaxTextLength.
const Texts kEnglish{"Static text properties",
                     "X-position (distance from the left in pixels)",
                     "Y-position (distance from the top in pixels)",
                     "Width (in pixels)",
                     "Height (in pixels)",
                     "Text",
                     "Max 1900 characters",
                     "Used characters:",
                     "Text color:",
                     "Font properties...",
                     "Transparent",
                     "Background color",
                     "Draw frame",
                     "Frame color"};

const Texts kGerman{"Statischer Text Eigenschaften",
                    "X-Position (Abstand von links in Pixel)",
                    "Y-Position (Abstand von oben in Pixel)",
                    "Breite (in Pixel)",
                    "Höhe (in Pixel)",
                    "Text",
                    "Max. 1900 Zeichen",
                    "Benutzte Zeichen:",
                    "Textfarbe:",
                    "Schrift-Eigenschaften...",
                    "Transparent",
                    "Hintergrundfarbe",
                    "Rahmen zeichnen",
                    "Rahmenfarbe"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_STATIC_PROPERTIES;
    d.language = language;
    d.caption = t.caption;
    // Only captions are passed in, so the control ids that DoDataExchange uses for these four
    // fields have to match those the helper assigns.
    d.items = PositionFields(t.x, t.y, t.width, t.height);
    d.items.push_back(
        Group(IDC_STATIC, t.text,
              {TextField(IDC_STATIC_TEXT, 220, 60), MakeDialogItem(ControlKind::Static, IDC_STATIC, t.maxChars),
               Beside(Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_STATIC_CHARCOUNT, "", ES_READONLY), 30),
                               t.used))}));
    d.items.push_back(ColorField(IDC_STATIC_TEXTCOLOR, t.textColor));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, IDC_STATIC_FONT, t.font)));
    for (const zumo::DialogItem& item : BackgroundChoice(t.transparent, t.background))
        d.items.push_back(item);
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, IDC_STATIC_FRAME, t.frame));
    d.items.push_back(Beside(ColorField(IDC_STATIC_FRCOLOR, t.frameColor)));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterStaticPropDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CStaticPropDlg::CStaticPropDlg(CWnd* parent) : CDialogEx(IDD_STATIC_PROPERTIES, parent)
{
    RegisterStaticPropDialog();
    // Gives the font its defaults, so that it can be used even when no record is loaded.
    m_font.SetDefaults();
    MapCommand(IDC_STATIC_TEXT, EN_CHANGE, [this] { OnTextChanged(); });
    MapCommand(IDC_STATIC_FONT, BN_CLICKED, [this] { OnObjectFontButton(this, *this, m_font, m_crText); });
}

void CStaticPropDlg::LoadFromRecord(const CString& record)
{
    // An empty rectangle means that the caller gave no insertion rectangle. Once a load has put a
    // non-empty one here, a second load on the same object keeps it.
    if (m_rectPosition.IsRectEmpty())
        m_rectPosition = GetRecordRect(record, CString("POSITION"), CRect(0, 0, 100, 20));
    m_strText = GetRecordString(record, CString("TEXT"), CString());
    m_crText = GetRecordColor(record, CString("TEXTCOLOR"), RGB(0, 0, 0));
    m_crBk = GetRecordColor(record, CString("BKCOLOR"), RGB(255, 255, 255));
    m_crFrame = GetRecordColor(record, CString("FRCOLOR"), RGB(0, 0, 128));
    m_bFrame = GetRecordBool(record, CString("BFRAME"), false);
    // The flag becomes a radio index: true gives 0, the first button of the group, and false gives
    // 1. SaveToRecord turns it back.
    m_nBackground = GetRecordBool(record, CString("BKTRANSPARENT"), true) ? 0 : 1;
    m_font.ReadRecord(record);

    m_nX = m_rectPosition.left;
    m_nY = m_rectPosition.top;
    m_nWidth = m_rectPosition.Width();
    m_nHeight = m_rectPosition.Height();
    // The edit control breaks lines at CR LF and would show the stored mark as plain characters.
    m_strText.Replace(CString("<BR>"), CString("\r\n"));
}

void CStaticPropDlg::SaveToRecord(CString& record) const
{
    record.Empty();
    AddRecordRect(record, CString("POSITION"), m_rectPosition);
    AddRecordString(record, CString("TEXT"), m_strText);
    AddRecordColor(record, CString("TEXTCOLOR"), m_crText);
    AddRecordColor(record, CString("BKCOLOR"), m_crBk);
    AddRecordColor(record, CString("FRCOLOR"), m_crFrame);
    AddRecordBool(record, CString("BFRAME"), m_bFrame);
    AddRecordBool(record, CString("BKTRANSPARENT"), m_nBackground == 0);
    m_font.WriteRecord(record);
}

BOOL CStaticPropDlg::OnInitDialog()
{
    CWaitCursor wait;
    // The base call below fills the controls through DoDataExchange, so the fields and the count
    // must be set before it. They are taken from the rectangle again because a caller may have
    // changed it after loading.
    m_nX = m_rectPosition.left;
    m_nY = m_rectPosition.top;
    m_nWidth = m_rectPosition.Width();
    m_nHeight = m_rectPosition.Height();
    m_nCharCount = m_strText.GetLength();
    return CDialogEx::OnInitDialog();
}

void CStaticPropDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    ExchangeColor(dx, IDC_STATIC_TEXTCOLOR, m_pTextColor, m_crText);
    ExchangeColor(dx, IDC_STATIC_BKCOLOR, m_pBkColor, m_crBk);
    ExchangeColor(dx, IDC_STATIC_FRCOLOR, m_pFrameColor, m_crFrame);
    DDX_Text(dx, IDC_STATIC_X, m_nX);
    DDX_Text(dx, IDC_STATIC_Y, m_nY);
    DDX_Text(dx, IDC_STATIC_WIDTH, m_nWidth);
    DDX_Text(dx, IDC_STATIC_HEIGHT, m_nHeight);
    DDX_Text(dx, IDC_STATIC_TEXT, m_strText);
    DDX_Radio(dx, IDC_STATIC_TRANSPARENT, m_nBackground);
    ExchangeCheck(dx, IDC_STATIC_FRAME, m_bFrame);
    // Separators are taken out of the typed text on reading, since the text becomes one field of
    // the record. In the other direction the count is shown, which has no DDX entry because it is
    // never read back.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strText);
    else
        SetDlgItemText(IDC_STATIC_CHARCOUNT, CString::Formatted("%d", m_nCharCount));
}

void CStaticPropDlg::OnTextChanged()
{
    if (!UpdateData(TRUE))
        return;
    // The count is taken after separators were removed, and a line break counts as two characters.
    // Only the count control is written, so the text being typed is not replaced. If the read
    // above fails, the old count stays.
    m_nCharCount = m_strText.GetLength();
    SetDlgItemText(IDC_STATIC_CHARCOUNT, CString::Formatted("%d", m_nCharCount));
}

void CStaticPropDlg::ApplyOkRules(CWnd* measureWindow)
{
    // The cut comes before the conversion, so the limit applies to the text with CR LF and the
    // stored text can be longer: 1900 characters with 10 line breaks become 1920, as each
    // two-character break turns into the four characters of "<BR>".
    if (m_strText.GetLength() > kMaxTextLength)
        m_strText.Truncate(kMaxTextLength);
    LineBreaksToBR(m_strText);
    CString fontRecord;
    m_font.WriteRecord(fontRecord);
    // Measuring gets its own copy, so m_strText keeps the stored form whatever happens to the
    // argument.
    CString measured(m_strText);
    CSize textSize;
    MeasureMultilineText(measureWindow, measured, textSize, fontRecord, 100);
    FitToTextSize(textSize);
}

// Grows the size but never shrinks it. With fields 100 x 20 and a measured text of 130 x 12, the
// width becomes max(100, 134) = 134 and the height stays max(20, 16) = 20. An x of -5 becomes 0.
// The rectangle is set last, from the corrected values.
void CStaticPropDlg::FitToTextSize(const CSize& textSize)
{
    PositionRect(m_nX, m_nY, m_nWidth, m_nHeight);
    m_nWidth = std::max(m_nWidth, textSize.cx + 4);
    m_nHeight = std::max(m_nHeight, textSize.cy + 4);
    m_nX = std::max(m_nX, 0);
    m_nY = std::max(m_nY, 0);
    m_nWidth = std::max(m_nWidth, 20);
    m_nHeight = std::max(m_nHeight, 10);
    m_rectPosition = PositionRect(m_nX, m_nY, m_nWidth, m_nHeight);
}

void CStaticPropDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The text is measured where it will stand: on the page window that opened the dialog.
    CWnd* parent = GetParent();
    ApplyOkRules(parent ? parent : this);
    SetDlgItemInt(IDC_STATIC_X, static_cast<UINT>(m_nX));
    SetDlgItemInt(IDC_STATIC_Y, static_cast<UINT>(m_nY));
    SetDlgItemInt(IDC_STATIC_WIDTH, static_cast<UINT>(m_nWidth));
    SetDlgItemInt(IDC_STATIC_HEIGHT, static_cast<UINT>(m_nHeight));
    // Closes directly instead of through the base OnOK, which in MFC reads the controls again and
    // would replace the converted text with the CR LF form still in the edit box.
    EndDialog(IDOK);
}
