/*
 * Moves the settings of a tooltip area between a record and the dialog's controls. LoadFromRecord
 * splits the stored rectangle into position and size and turns line break marks into real line
 * breaks; SaveToRecord reverses both. While the dialog is open, the two check boxes call
 * UpdateEnabling, which reads the controls into the members and asks IsControlEnabled about the
 * settings concerned. The members therefore serve both as the working state of the dialog and as
 * the source of the saved record.
 */
#include "CTooltipDlg.h"

#include "DialogLanguages.h"

#include "ChooseObjectFont.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/RecordText.h"

#include "foundation/Record.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CMFCColorButton.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The two language tables are filled by position: inserting or moving a member here without doing
// the same in both would put texts beside the wrong controls.
struct Texts {
    const char* caption;
    const char* enable;
    const char* area;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* pixels;
    const char* transparent;
    const char* bkColor;
    const char* font;
    const char* textColor;
    const char* text;
    const char* textNote;
};

const Texts kEnglish{"Tooltip",
                     "Display tooltips in an area of the menu window",
                     "Position and size of tooltip area",
                     "X-position:",
                     "Y-position",
                     "Width:",
                     "Height:",
                     "All values in pixels.",
                     "Transparent background",
                     "Background color:",
                     "Font properties...",
                     "Text color:",
                     "Default text:",
                     "(This text will be displayed while no button is focused.)"};

const Texts kGerman{"Tooltip",
                    "Tooltips in einem Bereich des Menüfensters anzeigen",
                    "Position und Größe des Tooltip-Bereichs",
                    "X-Position:",
                    "Y-Position:",
                    "Breite:",
                    "Höhe:",
                    "Alle Werte in Pixel.",
                    "Transparenter Hintergrund",
                    "Hintergrundfarbe:",
                    "Schrift-Eigenschaften...",
                    "Textfarbe:",
                    "Standardtext:",
                    "(Dieser Text wird angezeigt, solange keine Schaltfläche gewählt ist.)"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_TOOLTIP_PROPERTIES;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        MakeDialogItem(ControlKind::CheckBox, IDC_TOOLTIP_ENABLE, t.enable),
        Group(IDC_STATIC, t.area,
              {NumberField(IDC_TOOLTIP_X, t.x), Beside(NumberField(IDC_TOOLTIP_Y, t.y)),
               NumberField(IDC_TOOLTIP_WIDTH, t.width), Beside(NumberField(IDC_TOOLTIP_HEIGHT, t.height)),
               MakeDialogItem(ControlKind::Static, IDC_STATIC, t.pixels)}),
        MakeDialogItem(ControlKind::CheckBox, IDC_TOOLTIP_TRANSPARENT, t.transparent),
        Beside(ColorField(IDC_TOOLTIP_BKCOLOR, t.bkColor)),
        MakeDialogItem(ControlKind::PushButton, IDC_TOOLTIP_FONT, t.font),
        Beside(ColorField(IDC_TOOLTIP_TEXTCOLOR, t.textColor)),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.text),
        TextField(IDC_TOOLTIP_TEXT, 220, 40),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.textNote),
    };
    d.buttons = propdlg::OkCancel(language);
    return d;
}

// The area's settings, which follow check box 1012.
constexpr int kAreaControls[] = {IDC_TOOLTIP_X,      IDC_TOOLTIP_Y,           IDC_TOOLTIP_WIDTH,
                                 IDC_TOOLTIP_HEIGHT, IDC_TOOLTIP_TRANSPARENT, IDC_TOOLTIP_BKCOLOR,
                                 IDC_TOOLTIP_FONT,   IDC_TOOLTIP_TEXTCOLOR,   IDC_TOOLTIP_TEXT};

} // namespace

void RegisterTooltipDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

// Only the font gets its defaults here. The colours and the size are still 0 until LoadFromRecord
// supplies its fallbacks, so it is needed for a new area too.
CTooltipDlg::CTooltipDlg(CWnd* parent) : CDialogEx(IDD_TOOLTIP_PROPERTIES, parent)
{
    RegisterTooltipDialog();
    m_font.SetDefaults();
    // The switch for the whole area affects all its settings, hence true. Transparency matters to
    // the background colour alone, so the next handler passes false.
    MapCommand(IDC_TOOLTIP_ENABLE, BN_CLICKED, [this] { UpdateEnabling(true); });
    MapCommand(IDC_TOOLTIP_TRANSPARENT, BN_CLICKED, [this] { UpdateEnabling(false); });
    MapCommand(IDC_TOOLTIP_FONT, BN_CLICKED, [this] { OnObjectFontButton(this, *this, m_font, m_crText); });
}

void CTooltipDlg::LoadFromRecord(const CString& record)
{
    m_bEnabled = GetRecordBool(record, CString("TOOLTIPEN"), false);
    // The rectangle holds edges, not sizes: the fallback (0, 0, 100, 20) gives x 0, y 0, width 100
    // and height 20, while edges 10, 20, 110, 50 would give x 10, y 20, width 100 and height 30.
    const CRect position = GetRecordRect(record, CString("POSITION"), CRect(0, 0, 100, 20));
    m_nX = position.left;
    m_nY = position.top;
    m_nWidth = position.Width();
    m_nHeight = position.Height();
    m_bTransparent = GetRecordBool(record, CString("TRANSPARENT"), false);
    m_crBk = GetRecordColor(record, CString("BKCOLOR"), RGB(255, 255, 255));
    m_crText = GetRecordColor(record, CString("TEXTCOLOR"), RGB(0, 0, 0));
    m_strDefaultText = GetRecordString(record, CString("TEXT"), CString());
    m_font.ReadRecord(record);
    // Undoes the replacement made in SaveToRecord. A "<BR>" that the user typed literally also
    // comes back as a line break.
    m_strDefaultText.Replace(CString("<BR>"), CString("\r\n"));
}

void CTooltipDlg::SaveToRecord(CString& record) const
{
    record.Empty();
    AddRecordBool(record, CString("TOOLTIPEN"), m_bEnabled);
    // PositionRect works on copies, so the fields of the dialog stay as they are whatever it does
    // with its arguments.
    int x = m_nX;
    int y = m_nY;
    int width = m_nWidth;
    int height = m_nHeight;
    AddRecordRect(record, CString("POSITION"), PositionRect(x, y, width, height));
    AddRecordBool(record, CString("TRANSPARENT"), m_bTransparent);
    AddRecordColor(record, CString("BKCOLOR"), m_crBk);
    AddRecordColor(record, CString("TEXTCOLOR"), m_crText);
    // The replacement is made in a copy: m_strDefaultText keeps its CR LF for the edit control,
    // and saving twice gives the same record text.
    CString text(m_strDefaultText);
    text.Replace(CString("\r\n"), CString("<BR>"));
    AddRecordString(record, CString("TEXT"), text);
    m_font.WriteRecord(record);
}

bool CTooltipDlg::IsControlEnabled(int id, bool enabled, bool transparent)
{
    // Must stand before the loop. The background colour is also in kAreaControls, so the loop
    // would return enabled alone: for an area that is on and transparent that is true, whereas
    // this test gives false.
    if (id == IDC_TOOLTIP_BKCOLOR)
        return enabled && !transparent;
    for (int area : kAreaControls)
        if (area == id)
            return enabled;
    // Reached by the check box that switches the area on, among others; it has to stay usable or
    // the area could not be switched on again.
    return true;
}

BOOL CTooltipDlg::OnInitDialog()
{
    // The base class call fills the controls first, because UpdateEnabling starts by reading them
    // back into the members.
    CDialogEx::OnInitDialog();
    UpdateEnabling(true);
    return TRUE;
}

void CTooltipDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    ExchangeColor(dx, IDC_TOOLTIP_TEXTCOLOR, m_pTextColor, m_crText);
    ExchangeColor(dx, IDC_TOOLTIP_BKCOLOR, m_pBkColor, m_crBk);
    ExchangeCheck(dx, IDC_TOOLTIP_ENABLE, m_bEnabled);
    DDX_Text(dx, IDC_TOOLTIP_X, m_nX);
    DDX_Text(dx, IDC_TOOLTIP_Y, m_nY);
    DDX_Text(dx, IDC_TOOLTIP_WIDTH, m_nWidth);
    DDX_Text(dx, IDC_TOOLTIP_HEIGHT, m_nHeight);
    ExchangeCheck(dx, IDC_TOOLTIP_TRANSPARENT, m_bTransparent);
    DDX_Text(dx, IDC_TOOLTIP_TEXT, m_strDefaultText);
    // Applies only when reading, so the text is free of separators before SaveToRecord can put it
    // into the record.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strDefaultText);
}

void CTooltipDlg::UpdateEnabling(bool all)
{
    // Fetches the current ticks. If a field cannot be read, the enabling stays as it was, since
    // the flags may not be up to date.
    if (!UpdateData(TRUE))
        return;
    for (int id : kAreaControls)
        if (all || id == IDC_TOOLTIP_BKCOLOR)
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(IsControlEnabled(id, m_bEnabled, m_bTransparent));
}
