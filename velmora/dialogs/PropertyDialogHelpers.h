// What the object property dialogs share: builders of their description items (platform/ui/
// DialogTemplate.h) and data exchange for the members that the layer's DDX_ functions do not take.
#pragma once

#include "velmora/deploy/DialogRows.h"

#include "platform/core/CRect.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogTemplate.h"

class CDataExchange;
class CMFCColorButton;

namespace propdlg {

// The ids of the four position fields (x, y, width, height) that every object dialog with a
// rectangle uses.
constexpr int IDC_POSITION_X = 1039;

zumo::DialogItem Labelled(zumo::DialogItem item, const CString& label);
zumo::DialogItem Beside(zumo::DialogItem item);
zumo::DialogItem Sized(zumo::DialogItem item, int width, int height = 0);
zumo::DialogItem Group(int id, const CString& text, std::vector<zumo::DialogItem> items);
// A number edit with its label before it.
zumo::DialogItem NumberField(int id, const CString& label);
// A colour button, with a label when one is given.
zumo::DialogItem ColorField(int id, const CString& label = CString());
// A multi-line edit that takes Enter, with a vertical scroll bar.
zumo::DialogItem TextField(int id, int width, int height);
// The position fields 1039 to 1042, one row each.
std::vector<zumo::DialogItem> PositionFields(const char* x, const char* y, const char* width, const char* height);
// The background choice of the static text and group box dialogs in one row: the radio buttons
// "Transparent" (1048) and "Background color" (1023), then the background colour button (1043).
std::vector<zumo::DialogItem> BackgroundChoice(const char* transparent, const char* background);
// The OK and Cancel buttons (velmora/deploy/DialogRows.h).
using ::OkCancel;

// The rectangle of typed position fields. Each value is first clamped to the range of record
// coordinates (kMaxCoordinate, foundation/Record.h), so that x + width cannot overflow.
CRect PositionRect(int& x, int& y, int& width, int& height);

// A check box as a bool.
void ExchangeCheck(CDataExchange* dx, int id, bool& value);
// A colour button bound to `button` (DDX_Control) and its colour.
void ExchangeColor(CDataExchange* dx, int id, CMFCColorButton*& button, COLORREF& color);

} // namespace propdlg
