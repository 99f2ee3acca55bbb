/*
 * Edits the settings of an embedded text viewer: position, scroll bars, frame, background colour
 * and the document to show. LoadFromRecord fills the members and DoDataExchange links them to the
 * controls. The scroll bar and browse handlers read all controls, change one member and write
 * everything back, so other unsaved input survives. OnOK lets ApplyOkRules correct the size and
 * rebuild m_rect, and closes only when a file is named. SaveToRecord then writes the members out.
 */
#include "CTextAreaDlg.h"

#include "DialogLanguages.h"

#include "PropertyDialogHelpers.h"

#include "velmora/model/RecordText.h"

#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The tables below fill this struct by position with strings of one type, so a new member needs
// its text at the same place in both. The last member is no caption: it goes into the string table
// as the message for a missing file.
struct Texts {
    const char* caption;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* hscroll;
    const char* vscroll;
    const char* frame;
    const char* bkColor;
    const char* file;
    const char* wordpad;
    const char* note1;
    const char* note2;
    const char* note3;
    const char* note;
    const char* noFile;
};

const Texts kEnglish{"Text area (embedded Rtf text viewer) \u2013 Properties",
                     "X-position (distance from left in pixel)",
                     "Y-position (distance from top in pixel)",
                     "Width (in pixel)",
                     "Height (in pixel)",
                     "Horizontal Scrollbar",
                     "Vertical Scrollbar",
                     "Frame",
                     "Background color:",
                     "Text document to be displayed (txt, rtf)",
                     "WordPad...",
                     "1) The embedded rich text viewer can only display text. It is not possible to display "
                     "objects embedded in the text. ",
                     "2) The Rtf text must be created with Windows WordPad.",
                     "3) The background color is only visible in the menu application.",
                     "Note: the background color is only visible in the menu application ",
                     "Please first specify a file to be displayed."};

const Texts kGerman{"Text Area (eingebetteter Rtf- Text- Viewer) -  Eigenschaften",
                    "X-Position (Abstand von links in Pixel)",
                    "Y-Position (Abstand von oben in Pixel)",
                    "Breite (in Pixel)",
                    "Höhe (in Pixel)",
                    "Horizontale Bildlaufleiste",
                    "Vertikale Bildlaufleiste",
                    "Rahmen",
                    "Hintergrundfarbe:",
                    "Anzuzeigendes Textdokument (txt, rtf)",
                    "WordPad...",
                    "1) Der eingebettete Rich-Text-Viewer kann nur Text anzeigen. In den Text eingebettete "
                    "Objekte können nicht angezeigt werden. ",
                    "2) Der Rtf-Text muss mit Windows WordPad erstellt werden.",
                    "3) Die Hintergrundfarbe ist nur in der Menüanwendung sichtbar.",
                    "Hinweis: Die Hintergrundfarbe ist nur in der Menüanwendung sichtbar ",
                    "Bitte geben Sie zuerst eine anzuzeigende Datei an."};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_TEXTAREA_PROPERTIES;
    d.language = language;
    d.caption = t.caption;
    // The helper gets captions only, so the ids it assigns have to agree with the ones
    // DoDataExchange uses for position and size.
    d.items = PositionFields(t.x, t.y, t.width, t.height);
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, IDC_TEXTAREA_HSCROLL, t.hscroll));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::CheckBox, IDC_TEXTAREA_VSCROLL, t.vscroll)));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::CheckBox, IDC_TEXTAREA_FRAME, t.frame)));
    d.items.push_back(ColorField(IDC_TEXTAREA_BKCOLOR, t.bkColor));
    d.items.push_back(Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.file), 260));
    d.items.push_back(Sized(MakeDialogItem(ControlKind::Edit, IDC_TEXTAREA_FILE), 200));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, IDC_TEXTAREA_BROWSE, "...")));
    // The "WordPad..." button starts nothing: it stays disabled.
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, IDC_TEXTAREA_WORDPAD, t.wordpad, WS_DISABLED)));
    for (const char* note : {t.note1, t.note2, t.note3, t.note})
        d.items.push_back(Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, note), 260));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterTextAreaDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    // The initialiser of a static local runs once, on the first call, so opening further dialogs
    // does not add the message again. The variable exists only for this effect.
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, {{IDS_TEXTAREA_NO_FILE, kEnglish.noFile}});
        zumo::StringTable::Add(LANG_GERMAN, {{IDS_TEXTAREA_NO_FILE, kGerman.noFile}});
        return true;
    }();
    (void)registered;
}

CTextAreaDlg::CTextAreaDlg(CWnd* parent) : CDialogEx(IDD_TEXTAREA_PROPERTIES, parent)
{
    RegisterTextAreaDialog();
    // One handler serves both check boxes, and the argument tells it which of them was clicked.
    MapCommand(IDC_TEXTAREA_HSCROLL, BN_CLICKED, [this] { OnScrollBarClicked(true); });
    MapCommand(IDC_TEXTAREA_VSCROLL, BN_CLICKED, [this] { OnScrollBarClicked(false); });
    MapCommand(IDC_TEXTAREA_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
}

// A record without these fields gives a 200 x 200 area at the origin with both scroll bars, a
// frame, a white background and no file.
void CTextAreaDlg::LoadFromRecord(const CString& record)
{
    m_rect = GetRecordRect(record, CString("POSITION"), CRect(0, 0, 200, 200));
    m_bHScroll = GetRecordBool(record, CString("BHSCROLL"), true);
    m_bVScroll = GetRecordBool(record, CString("BVSCROLL"), true);
    m_bFrame = GetRecordBool(record, CString("BFRAME"), true);
    m_crBk = GetRecordColor(record, CString("BKCOLOR"), RGB(255, 255, 255));
    m_strTextFile = GetRecordString(record, CString("TEXTFILE"), CString());
    // A scroll bar brings the frame with it: a record with BHSCROLL true and BFRAME false loads
    // with the frame on. OnScrollBarClicked applies the same rule while the dialog runs.
    if (m_bHScroll || m_bVScroll)
        m_bFrame = true;
    m_nX = m_rect.left;
    m_nY = m_rect.top;
    m_nWidth = m_rect.Width();
    m_nHeight = m_rect.Height();
}

// The position comes from m_rect, not from the four number fields, so ApplyOkRules must have run
// for edited numbers to be stored.
void CTextAreaDlg::SaveToRecord(CString& record) const
{
    record.Empty();
    AddRecordRect(record, CString("POSITION"), m_rect);
    AddRecordBool(record, CString("BFRAME"), m_bFrame);
    AddRecordBool(record, CString("BHSCROLL"), m_bHScroll);
    AddRecordBool(record, CString("BVSCROLL"), m_bVScroll);
    AddRecordColor(record, CString("BKCOLOR"), m_crBk);
    AddRecordString(record, CString("TEXTFILE"), m_strTextFile);
}

// Raises the size to the minimum and sets the rectangle even when it returns false for a missing
// file name, so the members are already corrected if the dialog stays open. Only the presence of a
// name is checked, not whether the file exists.
bool CTextAreaDlg::ApplyOkRules()
{
    m_nWidth = std::max(m_nWidth, kMinSize);
    m_nHeight = std::max(m_nHeight, kMinSize);
    m_rect = PositionRect(m_nX, m_nY, m_nWidth, m_nHeight);
    return !m_strTextFile.IsEmpty();
}

void CTextAreaDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    ExchangeColor(dx, IDC_TEXTAREA_BKCOLOR, m_pBkColor, m_crBk);
    DDX_Text(dx, IDC_TEXTAREA_X, m_nX);
    DDX_Text(dx, IDC_TEXTAREA_Y, m_nY);
    DDX_Text(dx, IDC_TEXTAREA_WIDTH, m_nWidth);
    DDX_Text(dx, IDC_TEXTAREA_HEIGHT, m_nHeight);
    ExchangeCheck(dx, IDC_TEXTAREA_HSCROLL, m_bHScroll);
    ExchangeCheck(dx, IDC_TEXTAREA_VSCROLL, m_bVScroll);
    ExchangeCheck(dx, IDC_TEXTAREA_FRAME, m_bFrame);
    DDX_Text(dx, IDC_TEXTAREA_FILE, m_strTextFile);
    // The path becomes one field of the record, so separators are taken out each time it is read
    // from the edit box.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strTextFile);
}

void CTextAreaDlg::OnScrollBarClicked(bool horizontal)
{
    // The check box has already toggled when the click arrives, so this read gives the new state.
    // It also saves what was typed in the other fields, which the UpdateData(FALSE) below would
    // otherwise overwrite with old values.
    if (!UpdateData(TRUE))
        return;
    // Ticking a scroll bar ticks the frame as well, while unticking one leaves the frame as it is.
    if (horizontal ? m_bHScroll : m_bVScroll)
        m_bFrame = true;
    UpdateData(FALSE);
}

void CTextAreaDlg::OnBrowse()
{
    // The filter consists of pairs of a label and its patterns, separated by "|" and closed by
    // "||". The first pair offers both file types at once.
    static const char16_t filter[] = u"Text Files (txt, rtf)|*.txt;*.rtf|(txt)|*.txt|(rtf)|*.rtf||";
    CFileDialog dialog(TRUE, nullptr, nullptr,
                       OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!FileExists(path))
        return;
    // The read has to come before the assignment: done afterwards, it would replace the chosen
    // path with the old text of the edit box. Left out, the write-back would discard unsaved input
    // in the other fields.
    if (!UpdateData(TRUE))
        return;
    m_strTextFile = path;
    UpdateData(FALSE);
}

void CTextAreaDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const bool hasFile = ApplyOkRules();
    // The corrected size is shown before the file check, so after a refusal the controls agree
    // with the members and the next attempt starts from these values.
    SetDlgItemInt(IDC_TEXTAREA_WIDTH, static_cast<UINT>(m_nWidth));
    SetDlgItemInt(IDC_TEXTAREA_HEIGHT, static_cast<UINT>(m_nHeight));
    if (!hasFile) {
        AfxMessageBox(LoadString(IDS_TEXTAREA_NO_FILE));
        return;
    }
    // Ends the dialog directly, since the controls were already read and the rules applied to the
    // members.
    EndDialog(IDOK);
}
