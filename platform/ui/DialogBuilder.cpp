/*
 * Creates the controls that a DialogTemplate describes and arranges them with Qt layouts. Build
 * derives the base units from the font, lets a Builder work through the items, adds the row of
 * buttons and at last sizes the client area. Items with a place of their own bypass the layouts;
 * the Builder collects their widgets so that Build can make the client large enough for them.
 * Controls come from CreateControl, which passes their ownership to the dialog. The first control
 * that fails ends the build with false, and those made before it stay with the dialog.
 */
#include "DialogBuilder.h"

#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CListCtrl.h"
#include "CMFCColorButton.h"
#include "CProgressCtrl.h"
#include "CRichEditCtrl.h"
#include "CStatic.h"
#include "CTreeCtrl.h"
#include "CWnd.h"
#include "DialogControls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <memory>

namespace zumo {

namespace {

// Converts dialog units to pixels. The division drops the fraction: with x = 7, 50 units are 350 /
// 4 = 87 pixels.
struct Units {
    int x = 4; // pixels per 4 horizontal units
    int y = 8; // pixels per 8 vertical units
    int X(int units) const { return units * x / 4; }
    int Y(int units) const { return units * y / 8; }
    // As CDialog::MapDialogRect: each edge converted on its own.
    QRect Rect(const CRect& r) const
    {
        // Neighbours that share an edge meet without a gap this way. With x = 7, edges at 1 and 3
        // units fall on pixels 1 and 5, a width of 4, while converting the width of 2 units alone
        // would give 3.
        return QRect(X(r.left), Y(r.top), X(r.right) - X(r.left), Y(r.bottom) - Y(r.top));
    }
};

// The kinds that take the spare width of their row. Section gives them a stretch of 1 and the
// others 0.
bool Expands(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::ListCtrl:
    case ControlKind::TreeCtrl:
    case ControlKind::Progress:
    case ControlKind::RichEdit:
    case ControlKind::GroupBox:
        return true;
    default:
        return false;
    }
}

// Creates the item's control as a child of the dialog; null on failure.
CWnd* CreateControl(DialogControls& dialog, const DialogItem& item)
{
    CWnd* parent = &dialog.ControlsWindow();
    DWORD style = WS_CHILD | item.style;
    if (!item.hidden)
        style |= WS_VISIBLE;
    // Every control but a radio button ends the radio group before it.
    if (item.kind != ControlKind::RadioButton)
        style |= WS_GROUP;
    const UINT id = static_cast<UINT>(item.id);
    // The controls start with an empty rectangle; a layout or Place gives them their geometry
    // later.
    const RECT none{};
    std::unique_ptr<CWnd> control;
    bool created = false;
    switch (item.kind) {
    case ControlKind::Static: {
        auto c = std::make_unique<CStatic>();
        created = c->Create(item.text, style, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::Edit: {
        auto c = std::make_unique<CEdit>();
        created = c->Create(style | WS_BORDER, none, parent, id);
        if (created && !item.text.IsEmpty())
            c->SetWindowText(item.text);
        control = std::move(c);
        break;
    }
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox: {
        // The button type of the item stays only where it suits the kind; otherwise the kind's
        // default replaces it. A check box with BS_3STATE keeps it, one with BS_PUSHBUTTON becomes
        // BS_AUTOCHECKBOX.
        DWORD type = style & BS_TYPEMASK;
        if (item.kind == ControlKind::CheckBox && type != BS_CHECKBOX && type != BS_3STATE && type != BS_AUTO3STATE)
            type = BS_AUTOCHECKBOX;
        else if (item.kind == ControlKind::RadioButton && type != BS_RADIOBUTTON)
            type = BS_AUTORADIOBUTTON;
        else if (item.kind == ControlKind::GroupBox)
            type = BS_GROUPBOX;
        else if (item.kind == ControlKind::PushButton && type != BS_DEFPUSHBUTTON)
            type = BS_PUSHBUTTON;
        auto c = std::make_unique<CButton>();
        created = c->Create(item.text, (style & ~BS_TYPEMASK) | type, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::ColorButton: {
        auto c = std::make_unique<CMFCColorButton>();
        created = c->Create(item.text, (style & ~BS_TYPEMASK) | BS_PUSHBUTTON, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::ComboBox: {
        auto c = std::make_unique<CComboBox>();
        // The low two bits hold the type of the combo box. If neither is set, it becomes a
        // drop-down list.
        created = c->Create((style & 0x3) ? style : style | CBS_DROPDOWNLIST, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::ListBox: {
        auto c = std::make_unique<CListBox>();
        created = c->Create(style | WS_VSCROLL | WS_BORDER, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::ListCtrl: {
        auto c = std::make_unique<CListCtrl>();
        created = c->Create(style | LVS_REPORT, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::TreeCtrl: {
        auto c = std::make_unique<CTreeCtrl>();
        created = c->Create(style, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::Progress: {
        auto c = std::make_unique<CProgressCtrl>();
        created = c->Create(style, none, parent, id);
        control = std::move(c);
        break;
    }
    case ControlKind::RichEdit: {
        auto c = std::make_unique<CRichEditCtrl>();
        created = c->Create(style | WS_BORDER | WS_VSCROLL, none, parent, id);
        control = std::move(c);
        break;
    }
    }
    if (!created)
        return nullptr;
    // Taken before the ownership moves to the dialog, since the caller goes on working with the
    // control.
    CWnd* raw = control.get();
    QWidget* widget = raw->GetWidget();
    // Hiding a control keeps its place, as in a dialog of fixed positions.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    dialog.AddControl(std::move(control));
    return raw;
}

// One Builder serves the whole dialog, nested group boxes included, so the placed widgets of all
// levels end up in one list.
class Builder {
public:
    Builder(DialogControls& dialog, const Units& units) : m_dialog(dialog), m_units(units) {}

    bool Section(QVBoxLayout* layout, const std::vector<DialogItem>& items);
    bool Place(const DialogItem& item);
    const std::vector<QWidget*>& Placed() const { return m_placed; }

private:
    DialogControls& m_dialog;
    Units m_units;
    std::vector<QWidget*> m_placed;
};

bool Builder::Place(const DialogItem& item)
{
    CWnd* control = CreateControl(m_dialog, item);
    if (!control)
        return false;
    // The coordinates count from the dialog's client area even for an item inside a group box,
    // because the dialog is the parent of all controls.
    control->GetWidget()->setGeometry(m_units.Rect(item.place));
    m_placed.push_back(control->GetWidget());
    return true;
}

// Fills the layout row by row and calls itself for the items of a group box. An item marked beside
// joins the current row; the first one starts a row in any case.
bool Builder::Section(QVBoxLayout* layout, const std::vector<DialogItem>& items)
{
    std::vector<QLabel*> labels;
    QHBoxLayout* row = nullptr;
    bool rowExpands = false;
    // A row without an expanding control gets empty space at its end, which keeps its controls
    // together on the left.
    auto closeRow = [&] {
        if (row && !rowExpands)
            row->addStretch(1);
    };
    for (const DialogItem& item : items) {
        if (!item.place.IsRectEmpty()) {
            if (!Place(item))
                return false;
            // The current row stays open, so a later item marked beside still joins it.
            continue;
        }
        if (!item.beside || !row) {
            closeRow();
            row = new QHBoxLayout();
            row->setSpacing(m_units.X(4));
            layout->addLayout(row);
            rowExpands = false;
        }
        if (!item.label.IsEmpty()) {
            // The label is a control of its own and is hidden along with the control it belongs
            // to. The cast below needs its widget to be a QLabel.
            DialogItem label;
            label.text = item.label;
            label.style = SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
            label.hidden = item.hidden;
            CWnd* control = CreateControl(m_dialog, label);
            if (!control)
                return false;
            labels.push_back(static_cast<QLabel*>(control->GetWidget()));
            row->addWidget(control->GetWidget());
        }
        CWnd* control = CreateControl(m_dialog, item);
        if (!control)
            return false;
        QWidget* widget = control->GetWidget();
        // The width is a lower limit, the height is fixed. A group box takes its height from its
        // items instead.
        if (item.width > 0)
            widget->setMinimumWidth(m_units.X(item.width));
        if (item.height > 0 && item.kind != ControlKind::GroupBox)
            widget->setFixedHeight(m_units.Y(item.height));
        rowExpands = rowExpands || Expands(item.kind);
        if (item.kind != ControlKind::GroupBox) {
            row->addWidget(widget, Expands(item.kind) ? 1 : 0);
            continue;
        }
        // A group box lies behind its items, which stay children of the dialog: the box and the
        // layout of its items share one cell, the items inset by the box's frame and title.
        auto* box = static_cast<QGroupBox*>(widget);
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // A trial size: only the distances from its edges to the contents matter. With contents
        // from 9 to 390 across and a pad of 4, the margins are 9 + 4 = 13 on the left and 400 -
        // 390 + 4 = 14 on the right.
        option.rect = QRect(0, 0, 400, 400);
        const QRect contents =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
        auto* cell = new QGridLayout();
        cell->setContentsMargins(0, 0, 0, 0);
        cell->addWidget(box, 0, 0);
        auto* inner = new QVBoxLayout();
        const int pad = m_units.X(4);
        inner->setContentsMargins(contents.left() + pad, contents.top() + m_units.Y(2), 400 - contents.right() + pad,
                                  400 - contents.bottom() + m_units.Y(3));
        inner->setSpacing(m_units.Y(3));
        cell->addLayout(inner, 0, 0);
        row->addLayout(cell, 1);
        if (!Section(inner, item.items))
            return false;
    }
    closeRow();
    // The labels of one area share their width, so their controls line up.
    int width = 0;
    for (QLabel* label : labels)
        width = std::max(width, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setMinimumWidth(width);
    return true;
}

} // namespace

// The horizontal unit is the average width of the 52 letters, rounded: a total of 338 pixels gives
// 338 / 26 = 13, then (13 + 1) / 2 = 7 for an average of 6.5. Both units are at least 1, and a
// window without a widget is measured with the default font.
void DialogBuilder::BaseUnits(const CWnd& window, int& perFourX, int& perEightY)
{
    const QWidget* widget = window.GetWidget();
    const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QFont());
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    perFourX = std::max(1, (letters / 26 + 1) / 2);
    perEightY = std::max(1, metrics.height());
}

// Meant to run once for a window: the root layout is installed on the client widget, and Qt
// accepts only one layout there.
bool DialogBuilder::Build(DialogControls& dialog, const DialogTemplate& description)
{
    QWidget* client = dialog.ControlsWindow().GetWidget();
    if (!client)
        return false;
    Units units;
    BaseUnits(dialog.ControlsWindow(), units.x, units.y);
    auto* root = new QVBoxLayout(client);
    root->setContentsMargins(units.X(7), units.Y(7), units.X(7), units.Y(7));
    root->setSpacing(units.Y(4));
    Builder builder(dialog, units);
    if (!builder.Section(root, description.items))
        return false;
    if (!description.buttons.empty()) {
        // This stretch pushes the buttons to the bottom, the one in the row pushes them to the
        // right.
        root->addStretch(1);
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        for (const DialogItem& item : description.buttons) {
            if (!item.place.IsRectEmpty()) {
                if (!builder.Place(item))
                    return false;
                continue;
            }
            CWnd* control = CreateControl(dialog, item);
            if (!control)
                return false;
            // At least 50 units wide, and wider where the text needs it.
            control->GetWidget()->setMinimumWidth(std::max(units.X(50), control->GetWidget()->sizeHint().width()));
            row->addWidget(control->GetWidget());
        }
        root->addLayout(row);
    }
    // Brings the layout up to date before its size is read.
    root->activate();
    QSize size = root->totalSizeHint();
    // The described size can only enlarge the dialog. A side given as 0 leaves the computed one.
    if (description.clientSize.cx > 0 || description.clientSize.cy > 0)
        size = size.expandedTo(QSize(units.X(description.clientSize.cx), units.Y(description.clientSize.cy)));
    // The layout knows nothing of the placed widgets. QRect::right() is the last pixel inside,
    // hence the 1: a widget at 10 with a width of 80 ends at 89, so the client must reach 90 plus
    // the margin.
    for (QWidget* placed : builder.Placed())
        size = size.expandedTo(
            QSize(placed->geometry().right() + 1 + units.X(7), placed->geometry().bottom() + 1 + units.Y(7)));
    client->setMinimumSize(size);
    client->resize(size);
    return true;
}

} // namespace zumo
