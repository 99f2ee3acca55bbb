/*
 * Turns a group box's settings record into dialog fields and back. LoadFromRecord fills the
 * members, DoDataExchange moves them to and from the controls, and SaveToRecord corrects the sizes
 * and writes a fresh record. Bar style and background each exist in two forms, a stored value and
 * a radio index, and the load and save methods keep the two in step. The title text also changes
 * form on the way, since a record holds its line breaks as "<BR>".
 */
#include "CGroupBoxDlg.h"

#include "DialogLanguages.h"

#include "ChooseObjectFont.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/RecordText.h"

#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CMFCColorButton.h"

#include <algorithm>

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Both language constants are filled by position. Since every member is a const char*, two swapped
// strings would still compile and merely label the wrong control.
struct Texts {
    const char* caption;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* barHeight;
    const char* text;
    const char* center;
    const char* textColor;
    const char* font;
    const char* barColor;
    const char* solid;
    const char* win8;
    const char* gradient;
    const char* transparent;
    const char* background;
    const char* frameColor;
};

const Texts kEnglish{"Group box properties",
                     "x-position (distance from the left in pixels)",
                     "y-position (distance from above in pixel) ",
                     "Width (in pixel)",
                     "Height (in pixel)",
                     "Height of the title bar",
                     "Text",
                     "Center text",
                     "Text color:",
                     "Font-properties...",
                     "Color of title bar",
                     "Solid color",
                     "Windows8 style",
                     "Gradient",
                     "Transparent",
                     "Background color",
                     "Frame color "};

const Texts kGerman{"Group Box Eigenschaften",
                    "x-Position (Abstand von links in Pixel)",
                    "y-Position (Abstand von oben in Pixel)",
                    "Breite (in Pixel)",
                    "Höhe (in Pixel)",
                    "Höhe der Titelleiste",
                    "Text",
                    "Text zentrieren",
                    "Textfarbe:",
                    "Schrift-Eigenschaften...",
                    "Farbe der Titelleiste",
                    "Einfarbig",
                    "Windows8-Stil",
                    "Farbverlauf",
                    "Transparent",
                    "Hintergrundfarbe",
                    "Rahmenfarbe"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_GROUPBOX_PROPERTIES;
    d.language = language;
    d.caption = t.caption;
    // PositionFields and BackgroundChoice receive labels but no control ids, so the ids they use
    // must agree with the IDC_GROUPBOX_ values that DoDataExchange exchanges.
    d.items = PositionFields(t.x, t.y, t.width, t.height);
    d.items.push_back(NumberField(IDC_GROUPBOX_BARHEIGHT, t.barHeight));
    d.items.push_back(Group(
        IDC_STATIC, t.text,
        {TextField(IDC_GROUPBOX_TEXT, 220, 40), MakeDialogItem(ControlKind::CheckBox, IDC_GROUPBOX_CENTER, t.center)}));
    d.items.push_back(ColorField(IDC_GROUPBOX_TEXTCOLOR, t.textColor));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, IDC_GROUPBOX_FONT, t.font)));
    d.items.push_back(ColorField(IDC_GROUPBOX_BARCOLOR, t.barColor));
    // WS_GROUP starts the radio group that DDX_Radio counts through. The order solid, Windows8,
    // gradient gives the indexes 0, 1 and 2 and must match the order of the names parsed into
    // m_BarStyle.
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, IDC_GROUPBOX_SOLID, t.solid, WS_GROUP));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::RadioButton, IDC_GROUPBOX_WIN8, t.win8)));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::RadioButton, IDC_GROUPBOX_GRADIENT, t.gradient)));
    for (const zumo::DialogItem& item : BackgroundChoice(t.transparent, t.background))
        d.items.push_back(item);
    d.items.push_back(ColorField(IDC_GROUPBOX_FRCOLOR, t.frameColor));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterGroupBoxDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CGroupBoxDlg::CGroupBoxDlg(CWnd* parent) : CDialogEx(IDD_GROUPBOX_PROPERTIES, parent)
{
    RegisterGroupBoxDialog();
    m_font.SetDefaults();
    // The names before the bar are the choices in index order, the one after it is the default.
    // They are also the words stored under BARSTYLE, so renaming one would change how existing
    // records are read.
    m_BarStyle.Parse(CString("SOLID,WIN8,GRADIENT,|SOLID"));
    MapCommand(IDC_GROUPBOX_FONT, BN_CLICKED, [this] { OnObjectFontButton(this, *this, m_font, m_crText); });
}

// Every field has a default, so an empty record still gives a complete dialog: a box of 100 x 100
// at 0, 0 with a bar of 20. These defaults replace the values the members were constructed with,
// such as the bar height of 25.
void CGroupBoxDlg::LoadFromRecord(const CString& record)
{
    const CRect box = GetRecordRect(record, CString("POSITION"), CRect(0, 0, 100, 100));
    m_nX = box.left;
    m_nY = box.top;
    m_nWidth = box.Width();
    m_nHeight = box.Height();
    m_nBarHeight = GetRecordInt(record, CString("BARHEIGHT"), 20);
    m_crText = GetRecordColor(record, CString("TEXTCOLOR"), RGB(0, 0, 0));
    m_crFrame = GetRecordColor(record, CString("FRCOLOR"), RGB(0, 0, 128));
    m_crBar = GetRecordColor(record, CString("BARCOLOR"), RGB(0, 0, 128));
    m_crBk = GetRecordColor(record, CString("BKCOLOR"), RGB(255, 255, 255));
    m_bTransparent = GetRecordBool(record, CString("BKTRANSPARENT"), true);
    m_bCenter = GetRecordBool(record, CString("ALIGNCENTER"), true);
    m_font.ReadRecord(record);
    m_strText = GetRecordString(record, CString("TEXT"), CString());
    // The edit control needs CR LF to show a line break; SaveToRecord turns the breaks back into
    // "<BR>".
    m_strText.Replace(CString("<BR>"), CString("\r\n"));
    m_BarStyle.SetIndex(m_BarStyle.IndexOf(GetRecordString(record, CString("BARSTYLE"), CString("SOLID"))));

    // The radio buttons work on indexes, so both are derived here, after the stored values have
    // been read and before the dialog is shown.
    m_nBackground = m_bTransparent ? 0 : 1;
    m_nBarStyle = m_BarStyle.GetIndex();
}

// Works from the radio indexes, not from the values LoadFromRecord stored, because the exchange
// changes the indexes alone. The record is emptied first, so fields it held before and that are
// not written here are lost. Corrected heights stay in the members too.
void CGroupBoxDlg::SaveToRecord(CString& record)
{
    m_BarStyle.SetIndex(m_nBarStyle);
    const CString barStyle = m_BarStyle.GetNameAt(m_nBarStyle);
    record.Empty();
    // Clamping comes before the sum below, which keeps an extreme entry from overflowing when 20
    // is added.
    m_nBarHeight = std::clamp(m_nBarHeight, -kMaxCoordinate, kMaxCoordinate);
    // Leaves at least 20 pixels of box below the title bar. With a bar of 25 and a height of 30
    // the height becomes 45; a height of 200 stays.
    if (m_nHeight < m_nBarHeight + 20)
        m_nHeight = m_nBarHeight + 20;
    m_bTransparent = m_nBackground == 0;

    // The conversion works on a copy, so m_strText keeps its CR LF form for the edit control.
    CString text(m_strText);
    LineBreaksToBR(text);
    AddRecordRect(record, CString("POSITION"), PositionRect(m_nX, m_nY, m_nWidth, m_nHeight));
    AddRecordString(record, CString("TEXT"), text);
    AddRecordInt(record, CString("BARHEIGHT"), m_nBarHeight);
    AddRecordString(record, CString("BARSTYLE"), barStyle);
    AddRecordColor(record, CString("TEXTCOLOR"), m_crText);
    AddRecordColor(record, CString("FRCOLOR"), m_crFrame);
    AddRecordColor(record, CString("BARCOLOR"), m_crBar);
    AddRecordColor(record, CString("BKCOLOR"), m_crBk);
    AddRecordBool(record, CString("BKTRANSPARENT"), m_bTransparent);
    AddRecordBool(record, CString("ALIGNCENTER"), m_bCenter);
    m_font.WriteRecord(record);
}

void CGroupBoxDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    ExchangeColor(dx, IDC_GROUPBOX_TEXTCOLOR, m_pTextColor, m_crText);
    ExchangeColor(dx, IDC_GROUPBOX_BKCOLOR, m_pBkColor, m_crBk);
    ExchangeColor(dx, IDC_GROUPBOX_FRCOLOR, m_pFrameColor, m_crFrame);
    ExchangeColor(dx, IDC_GROUPBOX_BARCOLOR, m_pBarColor, m_crBar);
    DDX_Text(dx, IDC_GROUPBOX_X, m_nX);
    DDX_Text(dx, IDC_GROUPBOX_Y, m_nY);
    DDX_Text(dx, IDC_GROUPBOX_WIDTH, m_nWidth);
    DDX_Text(dx, IDC_GROUPBOX_HEIGHT, m_nHeight);
    DDX_Text(dx, IDC_GROUPBOX_BARHEIGHT, m_nBarHeight);
    DDX_Text(dx, IDC_GROUPBOX_TEXT, m_strText);
    ExchangeCheck(dx, IDC_GROUPBOX_CENTER, m_bCenter);
    // DDX_Radio is given the first button of a group and transfers the zero-based index of the
    // checked one. Index 0 therefore means SOLID here and transparent in the next group.
    DDX_Radio(dx, IDC_GROUPBOX_SOLID, m_nBarStyle);
    DDX_Radio(dx, IDC_GROUPBOX_TRANSPARENT, m_nBackground);
    // Done only on the way from the controls to the members: typed text must not carry characters
    // that would split the record into wrong fields.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strText);
}
