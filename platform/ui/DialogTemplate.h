// Dialog descriptions: a dialog's id, caption and controls as data, one description per dialog and
// language. CDialog builds a description into widgets (DialogBuilder) with the toolkit's layouts, so
// sizes follow the fonts and the screen: items stand in rows from top to bottom, an item `beside` the
// previous one continues its row, a `label` stands before its control and the labels of one area share
// their width; a group box holds rows of its own; the buttons stand in the bottom row, right-aligned.
// An item with a `place` (dialog units, see CDialog::MapDialogRect) keeps that position and size and is
// left out of the layout, so a dialog may move it by pixels; `clientSize` fixes the client area.
// Tab order is the order of the items (depth first), then the buttons.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CSize.h"
#include "platform/core/CString.h"
#include "platform/core/SystemLanguage.h"

#include <vector>

// The id of controls nobody addresses (labels, frames).
constexpr int IDC_STATIC = -1;

namespace zumo {

enum class ControlKind {
    Static,      // CStatic: a text, a frame (SS_ frame styles) or a picture area painted by its class
    Edit,        // CEdit: ES_MULTILINE, ES_READONLY, ES_PASSWORD, ES_NUMBER, ES_WANTRETURN
    PushButton,  // CButton: BS_DEFPUSHBUTTON marks the default button
    CheckBox,    // CButton with BS_AUTOCHECKBOX (BS_AUTO3STATE for three states)
    RadioButton, // CButton with BS_AUTORADIOBUTTON; WS_GROUP on the first of each group
    GroupBox,    // CButton with BS_GROUPBOX; its items are laid out inside it
    ComboBox,    // CComboBox: CBS_DROPDOWNLIST (default) or CBS_DROPDOWN, CBS_SORT
    ListBox,     // CListBox: LBS_SORT, LBS_EXTENDEDSEL, LBS_MULTIPLESEL
    ListCtrl,    // CListCtrl in report view: LVS_SINGLESEL, LVS_SHOWSELALWAYS
    TreeCtrl,    // CTreeCtrl: TVS_HASBUTTONS, TVS_HASLINES, TVS_LINESATROOT
    Progress,    // CProgressCtrl
    ColorButton, // CMFCColorButton
    RichEdit,    // CRichEditCtrl
};

struct DialogItem {
    ControlKind kind = ControlKind::Static;
    int id = IDC_STATIC;
    CString text;    // caption of a button, check, radio, group or static; starting text of an edit
    DWORD style = 0; // the kind's own styles and WS_GROUP, WS_DISABLED, WS_VSCROLL, WS_BORDER
    CString label;   // a text before the control, in its row
    bool beside = false;
    bool hidden = false;
    int width = 0; // least width and height in dialog units; 0: the control's own size
    int height = 0;
    CRect place;                   // fixed position and size in dialog units; empty: laid out
    std::vector<DialogItem> items; // a group box's rows
};

// An item of the kind, id, text and styles; the other fields keep their defaults.
DialogItem MakeDialogItem(ControlKind kind, int id, const CString& text = CString(), DWORD style = 0);

struct DialogTemplate {
    UINT id = 0;
    WORD language = LANG_ENGLISH; // LANG_GERMAN or LANG_ENGLISH
    CString caption;
    std::vector<DialogItem> items;
    std::vector<DialogItem> buttons;
    CSize clientSize; // dialog units; empty: the layout's size

    // Adds a description; one of the same id and language is replaced.
    static void Register(DialogTemplate description);
    // Registers describe(LANG_ENGLISH) and describe(LANG_GERMAN) on the first call with that function;
    // later calls with it register nothing (a description replaced since stays replaced). Calls from
    // several threads are serialised: each returns with both languages registered. A describe that
    // throws registers nothing, and the next call tries again.
    using Describe = DialogTemplate (*)(WORD language);
    static void RegisterOnce(Describe describe);
    // The description of the id in the resource language (zumo::ResourceLanguage, StringTable.h),
    // else in the other language; null when there is none.
    static const DialogTemplate* Find(UINT id);
    static const DialogTemplate* Find(UINT id, WORD language);
};

} // namespace zumo
