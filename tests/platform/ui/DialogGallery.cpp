/*
 * Builds two dialogs from templates written in code, one holding many kinds of controls and one
 * with controls at fixed places, and records what happens in them. The constructors register the
 * template builders, which choose the texts by language, and connect control notifications to
 * handlers. The large dialog fills its lists before the base initialisation, moves values between
 * controls and members in DoDataExchange, and logs its main steps in m_events in the order they
 * happen. One of its buttons runs the second dialog modally and keeps the result.
 */
#include "DialogGallery.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CTreeCtrl.h"

#include <QWidget>

namespace gallery {

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// The two tables below fill these fields by position, and all have the same type, so the compiler
// cannot notice swapped texts. A new field needs its text at the same position in both tables; one
// left out at the end would silently be null.
struct Texts {
    const char* caption;
    const char* name;
    const char* count;
    const char* size;
    const char* factor;
    const char* password;
    const char* used;
    const char* text;
    const char* options;
    const char* frame;
    const char* mixed;
    const char* transparent;
    const char* background;
    const char* solid;
    const char* gradient;
    const char* frameColor;
    const char* function;
    const char* font;
    const char* progress;
    const char* templateText;
    const char* placed;
    const char* cancel;
    const char* placedCaption;
    const char* move;
    const char* kind;
};

// The range in the count text repeats the limits that DoDataExchange checks, so a change there
// must be made in both languages too.
const Texts kEnglish{
    "Control gallery",  "Name:",       "Count (1-10):", "Size in pixels:", "Factor:",         "Password:",
    "Used characters:", "Text:",       "Options",       "Draw frame",      "Mixed state",     "Transparent",
    "Background color", "Solid color", "Gradient",      "Frame color:",    "Function:",       "Font:",
    "Progress:",        "Template: -", "Placed...",     "Cancel",          "Placed controls", "Move up",
    "Kind label"};
const Texts kGerman{"Steuerelement-Galerie",
                    "Name:",
                    "Anzahl (1-10):",
                    "Größe in Pixeln:",
                    "Faktor:",
                    "Kennwort:",
                    "Benutzte Zeichen:",
                    "Text:",
                    "Optionen",
                    "Rahmen zeichnen",
                    "Gemischter Zustand",
                    "Transparent",
                    "Hintergrundfarbe",
                    "Einfarbig",
                    "Farbverlauf",
                    "Rahmenfarbe:",
                    "Funktion:",
                    "Schriftart:",
                    "Fortschritt:",
                    "Vorlage: -",
                    "Platziert...",
                    "Abbrechen",
                    "Platzierte Steuerelemente",
                    "Nach oben",
                    "Art des Objekts"};

DialogTemplate Gallery(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = kGalleryId;
    d.language = language;
    d.caption = CString(t.caption);
    // The beside flag names no partner, so the order of this list decides which item a control
    // stands next to. Moving an item can therefore change the row of its neighbour as well.
    d.items = {
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, kName), 80, 0), t.name),
        Beside(Labelled(MakeDialogItem(ControlKind::Edit, kCount), t.count)),
        Labelled(MakeDialogItem(ControlKind::Edit, kSize), t.size),
        Beside(Labelled(MakeDialogItem(ControlKind::Edit, kFactor), t.factor)),
        Labelled(MakeDialogItem(ControlKind::Edit, kPassword, "", ES_PASSWORD), t.password),
        Beside(Labelled(MakeDialogItem(ControlKind::Edit, kUsed, "", ES_READONLY), t.used)),
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, kText, "", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL), 0, 30),
                 t.text),
    };
    DialogItem options = MakeDialogItem(ControlKind::GroupBox, kOptions, t.options);
    // WS_GROUP starts a new set of radio buttons, giving two independent pairs: transparent or
    // background, and solid or gradient. Without the second one all four would exclude each other,
    // and DDX_Radio on kSolid would no longer start at the head of a group.
    options.items = {
        MakeDialogItem(ControlKind::CheckBox, kFrame, t.frame),
        Beside(MakeDialogItem(ControlKind::CheckBox, kMixed, t.mixed, BS_AUTO3STATE)),
        MakeDialogItem(ControlKind::RadioButton, kTransparent, t.transparent, WS_GROUP),
        Beside(MakeDialogItem(ControlKind::RadioButton, kBackground, t.background)),
        MakeDialogItem(ControlKind::RadioButton, kSolid, t.solid, WS_GROUP),
        Beside(MakeDialogItem(ControlKind::RadioButton, kGradient, t.gradient)),
        Labelled(Sized(MakeDialogItem(ControlKind::ColorButton, kFrameColor), 40, 0), t.frameColor),
    };
    // The group is copied into the list, so its children have to be complete by now; later changes
    // to the local would be lost.
    d.items.push_back(options);
    d.items.push_back(Labelled(MakeDialogItem(ControlKind::ComboBox, kFunction), t.function));
    d.items.push_back(
        Beside(Labelled(MakeDialogItem(ControlKind::ComboBox, kFont, "", CBS_DROPDOWN | CBS_SORT), t.font)));
    // In Win32 a list box reports selection changes and double clicks only with LBS_NOTIFY, and
    // the constructor maps both for this list.
    d.items.push_back(Sized(MakeDialogItem(ControlKind::ListBox, kPages, "", LBS_SORT | LBS_NOTIFY), 80, 40));
    d.items.push_back(Beside(Sized(MakeDialogItem(ControlKind::ListBox, kFiles, "", LBS_EXTENDEDSEL), 80, 40)));
    d.items.push_back(Sized(MakeDialogItem(ControlKind::ListCtrl, kObjects, "", LVS_SHOWSELALWAYS), 140, 50));
    d.items.push_back(
        Beside(Sized(MakeDialogItem(ControlKind::TreeCtrl, kTree, "", TVS_HASBUTTONS | TVS_LINESATROOT), 80, 50)));
    d.items.push_back(Labelled(MakeDialogItem(ControlKind::Progress, kProgress), t.progress));
    d.items.push_back(Sized(MakeDialogItem(ControlKind::Static, kPreview, "", SS_ETCHEDFRAME), 60, 24));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::Static, kTemplate, t.templateText)));
    d.items.push_back(Beside(Sized(MakeDialogItem(ControlKind::RichEdit, kNotes, "", ES_READONLY), 100, 24)));
    // BS_DEFPUSHBUTTON makes OK the button that Enter presses.
    d.buttons = {MakeDialogItem(ControlKind::PushButton, kPlaced, t.placed),
                 MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON),
                 MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel)};
    return d;
}

DialogTemplate PlacedDialog(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = kPlacedId;
    d.language = language;
    d.caption = CString(t.placedCaption);
    // The controls have to fit in this area by their own coordinates: the rightmost, Cancel, ends
    // at 145 + 50 = 195 of 200, and the lowest edge is 100 + 14 = 114 of 120.
    d.clientSize = CSize(200, 120);
    d.items = {Placed(MakeDialogItem(ControlKind::PushButton, kMove, t.move), 10, 70, 80, 14),
               Placed(MakeDialogItem(ControlKind::Static, kKind, t.kind), 100, 72, 90, 10)};
    // OK is hidden: Enter reaches it.
    DialogItem ok = Placed(MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON), 90, 100, 50, 14);
    // Set before the button list is built, because the list takes a copy.
    ok.hidden = true;
    d.buttons = {ok, Placed(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel), 145, 100, 50, 14)};
    return d;
}

} // namespace

// Like the helpers after it, this takes the item by value and returns the changed copy, so calls
// can be nested in any order around MakeDialogItem.
DialogItem Labelled(DialogItem item, const char* label)
{
    item.label = CString(label);
    return item;
}

DialogItem Beside(DialogItem item)
{
    item.beside = true;
    return item;
}

// Both measures are overwritten, so a caller that wants to give just one passes 0 for the other,
// as the name field does for its height.
DialogItem Sized(DialogItem item, int width, int height)
{
    item.width = width;
    item.height = height;
    return item;
}

// CRect stores edges and not a size, so left 100, top 72, width 90 and height 10 become the
// rectangle (100, 72, 190, 82).
DialogItem Placed(DialogItem item, int left, int top, int width, int height)
{
    item.place = CRect(left, top, left + width, top + height);
    return item;
}

// Both constructors call this, and the second dialog is created while the first is open, so it
// must tolerate being called repeatedly.
void RegisterTemplates()
{
    // Languages other than German get the English texts, but the template still carries the
    // language that was asked for.
    DialogTemplate::RegisterOnce(
        [](WORD language) { return Gallery(language, language == LANG_GERMAN ? kGerman : kEnglish); });
    DialogTemplate::RegisterOnce(
        [](WORD language) { return PlacedDialog(language, language == LANG_GERMAN ? kGerman : kEnglish); });
}

// The base constructor runs before RegisterTemplates, so it receives just the id; the templates
// are certain to be registered once this body has run.
CGalleryDlg::CGalleryDlg() : CDialogEx(kGalleryId)
{
    RegisterTemplates();
    MapCommand(kName, EN_CHANGE, [this] { Note(kName, EN_CHANGE); });
    // Writing to kUsed changes a different control, which has no handler here, so the update does
    // not call this handler again. The text "ab", a line break and "cd" gives 6.
    MapCommand(kText, EN_CHANGE, [this] {
        Note(kText, EN_CHANGE);
        // The count of characters follows the text, line breaks counting two.
        SetDlgItemText(kUsed, CString::Formatted("%d", GetDlgItemText(kText).GetLength()));
    });
    MapCommand(kCount, EN_KILLFOCUS, [this] { Note(kCount, EN_KILLFOCUS); });
    MapCommand(kFrame, BN_CLICKED, [this] { Note(kFrame, BN_CLICKED); });
    // Relies on the ids from kTransparent to kGradient being consecutive and covering both radio
    // pairs. Another control numbered between them would be noted as well.
    MapCommandRange(kTransparent, kGradient, BN_CLICKED, [this](UINT id) { Note(static_cast<int>(id), BN_CLICKED); });
    MapCommand(kFrameColor, BN_CLICKED, [this] { Note(kFrameColor, BN_CLICKED); });
    MapCommand(kFunction, CBN_SELCHANGE, [this] { Note(kFunction, CBN_SELCHANGE); });
    MapCommand(kPages, LBN_SELCHANGE, [this] { Note(kPages, LBN_SELCHANGE); });
    MapCommand(kPages, LBN_DBLCLK, [this] { Note(kPages, LBN_DBLCLK); });
    MapNotify(kObjects, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { Note(kObjects, LVN_ITEMCHANGED); });
    // The cast holds because the header is the first member of the NMITEMACTIVATE sent with this
    // code. Rows count from zero, so the first one logs "dblclick row 0".
    MapNotify(kObjects, NM_DBLCLK, [this](NMHDR* header, LRESULT*) {
        Note(kObjects, NM_DBLCLK);
        m_events.push_back("dblclick row " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    });
    MapNotify(kTree, TVN_SELCHANGED, [this](NMHDR*, LRESULT*) { Note(kTree, TVN_SELCHANGED); });
    // The event is logged before DoModal, which returns only when the second dialog has closed;
    // anything logged meanwhile comes after "placed".
    MapCommand(kPlaced, BN_CLICKED, [this] {
        m_events.push_back("placed");
        CPlacedDlg placed;
        m_placedResult = placed.DoModal();
    });
}

// Looks up with find because operator[] would insert an entry and cannot be used in a const
// method. A pair of id and code that was never recorded gives 0.
int CGalleryDlg::Notified(int id, UINT code) const
{
    const auto it = m_notified.find({id, code});
    return it == m_notified.end() ? 0 : it->second;
}

// DoDataExchange selects entries by index or text, so the lists are filled before the base call,
// which may already exchange data.
BOOL CGalleryDlg::OnInitDialog()
{
    m_events.push_back("init");
    auto* function = static_cast<CComboBox*>(GetDlgItem(kFunction));
    // No sort style is requested for this box, so the indices exchanged with m_function follow
    // this order: UNDEF is 0 and SUBMENU is 4.
    for (const char* name : {"UNDEF", "OPENDOC", "STARTEXE", "IMAGE_VIEWER", "SUBMENU"})
        function->AddString(name);
    auto* font = static_cast<CComboBox*>(GetDlgItem(kFont));
    for (const char* name : {"Times", "arial", "Courier", "Verdana"})
        font->AddString(name);
    auto* pages = static_cast<CListBox*>(GetDlgItem(kPages));
    // Deliberately out of order and in mixed case to exercise LBS_SORT, which in Win32 ignores
    // case: Alpha, beta, Delta, gamma.
    for (const char* name : {"gamma", "Alpha", "beta", "Delta"})
        pages->AddString(name);
    auto* files = static_cast<CListBox*>(GetDlgItem(kFiles));
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        files->AddString(name);
    auto* objects = static_cast<CListCtrl*>(GetDlgItem(kObjects));
    objects->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    objects->InsertColumn(0, "No", LVCFMT_RIGHT, 30);
    objects->InsertColumn(1, "Type", LVCFMT_LEFT, 70);
    objects->InsertColumn(2, "Text", LVCFMT_LEFT, 120);
    // A row must exist before its other columns can be set. The row index starts at 0 but the
    // visible numbers at 1, so row 1 reads "2", "TEXT", "Object 2".
    for (int row = 0; row < 3; ++row) {
        objects->InsertItem(row, CString::Formatted("%d", row + 1));
        objects->SetItemText(row, 1, row == 1 ? "TEXT" : "BUTTON");
        objects->SetItemText(row, 2, CString::Formatted("Object %d", row + 1));
    }
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(kTree));
    HTREEITEM start = tree->InsertItem("START");
    tree->InsertItem("Page 2", start);
    // TVI_SORT places this page by its text among its siblings, ahead of "Page 2", although it is
    // inserted later.
    tree->InsertItem("Page 1", start, TVI_SORT);
    // Comes after the children are added, since an item without children has nothing to expand.
    tree->Expand(start, TVE_EXPAND);
    auto* progress = static_cast<CProgressCtrl*>(GetDlgItem(kProgress));
    progress->SetPos(40);
    const BOOL result = CDialogEx::OnInitDialog();
    // Must follow the base call: m_frameColor is connected to its control by DDX_Control in
    // DoDataExchange and is not usable before that.
    m_frameColor->SetColor(RGB(0, 0, 128));
    return result;
}

// The same calls serve both directions, from members to controls and back, as dx decides. Each DDV
// check directly follows the DDX of its own field, because a failed check returns the focus to the
// control exchanged last. A count of 10 passes, 11 is refused.
void CGalleryDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, kFrameColor, m_frameColor);
    DDX_Text(dx, kName, m_name);
    DDV_MaxChars(dx, m_name, 20);
    DDX_Text(dx, kCount, m_count);
    DDV_MinMaxInt(dx, m_count, 1, 10);
    DDX_Text(dx, kSize, m_size);
    DDX_Text(dx, kFactor, m_factor);
    DDV_MinMaxDouble(dx, m_factor, 0, 100);
    DDX_Text(dx, kPassword, m_password);
    DDX_Text(dx, kText, m_text);
    DDX_Check(dx, kFrame, m_frame);
    DDX_Check(dx, kMixed, m_mixed);
    // The member holds the position inside the radio group that starts at this id, not a control
    // id: 0 for kTransparent and 1 for kBackground.
    DDX_Radio(dx, kTransparent, m_background);
    DDX_Radio(dx, kSolid, m_barStyle);
    DDX_CBIndex(dx, kFunction, m_function);
    // Exchanged as text and not as an index, because this box is sorted and also lets the user
    // type a name that is not in its list.
    DDX_CBString(dx, kFont, m_fontName);
    DDX_LBString(dx, kPages, m_page);
    DDX_LBIndex(dx, kFiles, m_file);
}

// Logged before the base call, so "ok" appears even when the base leaves the dialog open.
void CGalleryDlg::OnOK()
{
    m_events.push_back("ok");
    CDialogEx::OnOK();
}

void CGalleryDlg::OnCancel()
{
    m_events.push_back("cancel");
    CDialogEx::OnCancel();
}

// The visibility is stored at this moment because a later query could not tell whether the window
// was already showing when it was first painted.
void CGalleryDlg::OnFirstPaint()
{
    m_events.push_back("first paint");
    m_visibleAtFirstPaint = GetWidget()->isVisible();
}

CPlacedDlg::CPlacedDlg() : CDialogEx(kPlacedId)
{
    RegisterTemplates();
    // GetWindowRect gives screen coordinates while MoveWindow expects those of the dialog's client
    // area, so the rectangle is converted before it is shifted. The button and its label move by
    // the same 60, which keeps their distance, and each further click moves them up again.
    MapCommand(kMove, BN_CLICKED, [this] {
        for (int id : {kMove, kKind}) {
            CWnd* control = GetDlgItem(id);
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            rect.OffsetRect(0, -60);
            control->MoveWindow(&rect);
        }
    });
}

} // namespace gallery
