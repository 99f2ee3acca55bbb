/*
 * Builds dialog description items by composing small functions, and moves values between controls
 * and members. Labelled, Beside and Sized take an item by value and return the changed copy, so
 * calls nest, as in NumberField. The Exchange functions run in both directions, chosen by
 * m_bSaveAndValidate.
 */
#include "PropertyDialogHelpers.h"

#include <algorithm>

#include "foundation/Record.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMFCColorButton.h"

namespace propdlg {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::MakeDialogItem;

DialogItem Labelled(DialogItem item, const CString& label)
{
    item.label = label;
    return item;
}

DialogItem Beside(DialogItem item)
{
    item.beside = true;
    return item;
}

DialogItem Sized(DialogItem item, int width, int height)
{
    item.width = width;
    item.height = height;
    return item;
}

DialogItem Group(int id, const CString& text, std::vector<DialogItem> items)
{
    DialogItem group = MakeDialogItem(ControlKind::GroupBox, id, text);
    group.items = std::move(items);
    return group;
}

DialogItem NumberField(int id, const CString& label)
{
    return Labelled(Sized(MakeDialogItem(ControlKind::Edit, id), 40), label);
}

DialogItem ColorField(int id, const CString& label)
{
    return Labelled(Sized(MakeDialogItem(ControlKind::ColorButton, id), 40), label);
}

DialogItem TextField(int id, int width, int height)
{
    return Sized(MakeDialogItem(ControlKind::Edit, id, CString(), ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL), width,
                 height);
}

std::vector<DialogItem> PositionFields(const char* x, const char* y, const char* width, const char* height)
{
    // The four ids run on from IDC_POSITION_X in this order, so the dialogs' data exchange depends
    // on it.
    return {NumberField(IDC_POSITION_X, x), NumberField(IDC_POSITION_X + 1, y), NumberField(IDC_POSITION_X + 2, width),
            NumberField(IDC_POSITION_X + 3, height)};
}

std::vector<DialogItem> BackgroundChoice(const char* transparent, const char* background)
{
    // WS_GROUP on the first radio button starts the group that the second one joins.
    return {MakeDialogItem(ControlKind::RadioButton, 1048, transparent, WS_GROUP),
            Beside(MakeDialogItem(ControlKind::RadioButton, 1023, background)),
            // WS_GROUP ends the radio group.
            Beside(Sized(MakeDialogItem(ControlKind::ColorButton, 1043, CString(), WS_GROUP), 40))};
}

CRect PositionRect(int& x, int& y, int& width, int& height)
{
    // The loop works through pointers, so the caller's own values are clamped as well as the
    // rectangle.
    for (int* value : {&x, &y, &width, &height})
        *value = std::clamp(*value, -kMaxCoordinate, kMaxCoordinate);
    return CRect(x, y, x + width, y + height);
}

void ExchangeCheck(CDataExchange* dx, int id, bool& value)
{
    // DDX_Check exchanges an int, so the bool goes through a button state; on saving, any state
    // but BST_CHECKED reads as false.
    int state = value ? BST_CHECKED : BST_UNCHECKED;
    DDX_Check(dx, id, state);
    if (dx->m_bSaveAndValidate)
        value = state == BST_CHECKED;
}

void ExchangeColor(CDataExchange* dx, int id, CMFCColorButton*& button, COLORREF& color)
{
    // Binding comes first because both branches below use the pointer.
    DDX_Control(dx, id, button);
    if (dx->m_bSaveAndValidate)
        color = button->GetColor();
    else
        button->SetColor(color);
}

} // namespace propdlg
