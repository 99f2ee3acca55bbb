// Dialog data exchange: the DDX_ functions move a value between a control (by id) and a member, the
// DDV_ functions check the value just read. UpdateData (DialogControls.h) runs the DoDataExchange of a
// dialog or form view with a CDataExchange in one direction.
// Reading (m_bSaveAndValidate TRUE): a text that is not a value of the member's kind, or a value that a
// DDV_ check refuses, shows the standard message in a message box (MB_ICONEXCLAMATION), focuses the
// field (an edit with its whole text selected) and stops the exchange: members exchanged before keep
// their new values, the member of a DDX_ whose text was no number and all later members keep theirs
// (a DDV_ check comes after its DDX_, whose member then already holds the refused value).
// Writing: numbers as "%d", "%u" and "%.15g"; DDV_MaxChars limits what the user may type.
// Standard messages (ids AFX_IDP_*, German and English in the layer's string table):
//   "Enter an integer." / "Enter a positive integer." / "Enter a number." /
//   "Enter an integer between %1 and %2." / "Enter a number between %1 and %2." /
//   "Enter no more than %1 characters." / "Select a button."
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <type_traits>

class CWnd;
namespace zumo {
class DialogControls;
}

constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF112;
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF113;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF114;
constexpr UINT AFX_IDP_PARSE_RADIO_BUTTON = 0xF115;
constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;

// Thrown by CDataExchange::Fail and caught by UpdateData.
class CUserException {};

class CDataExchange {
public:
    CDataExchange(zumo::DialogControls* dialog, BOOL saveAndValidate);

    // The control of the id, remembered as the field that a failure focuses; throws CUserException
    // (after no message: a missing control is a fault of the dialog's description) when there is none.
    CWnd* PrepareCtrl(int id);
    CWnd* PrepareEditCtrl(int id);
    // Focuses the last prepared field and stops the exchange.
    [[noreturn]] void Fail();
    // Shows the standard message (AFX_IDP_*) with %1 and %2 filled in, then Fail.
    [[noreturn]] void FailWith(UINT messageId, const CString& first = CString(), const CString& second = CString());

    BOOL m_bSaveAndValidate;
    zumo::DialogControls* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// A check box's BST_ state.
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked radio button in the group that begins with the id; -1 when none is
// checked. Writing -1 clears the group.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Combo box: the selected index (-1 none); the text (an edit field's text, else the selected entry's;
// writing selects the first entry that begins with it, or for an edit field sets the text); the text
// matched exactly.
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value);
// List box: the selected index (-1 none) and the selected text (empty when none; writing selects the
// entry that begins with it / equals it without regard to case, or clears the selection).
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_LBStringExact(CDataExchange* dx, int id, CString& value);

// Binds a pointer to the dialog's control of the id, which must be of the pointer's class.
void BindControl(CDataExchange* dx, int id, CWnd*& control, bool (*fits)(CWnd*));
template <typename Control> void DDX_Control(CDataExchange* dx, int id, Control*& control)
{
    static_assert(std::is_base_of_v<CWnd, Control>);
    CWnd* bound = control;
    BindControl(dx, id, bound, [](CWnd* wnd) { return dynamic_cast<Control*>(wnd) != nullptr; });
    control = static_cast<Control*>(bound);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
