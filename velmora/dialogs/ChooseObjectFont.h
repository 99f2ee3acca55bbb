// The "Font properties..." button of the object property dialogs: the standard font dialog with screen
// fonts and effects (colour, underline, strike-out), started with the object's font and text colour.
#pragma once

#include "foundation/CZUMO_LogFont.h"
#include "platform/core/WinTypes.h"

class CWnd;

namespace zumo {
class DialogControls;
}

// On OK the chosen font replaces `font` and a chosen colour that differs replaces `textColor`; gives
// true exactly when the text colour changed. Cancel changes nothing.
bool ChooseObjectFont(CWnd* parent, CZUMO_LogFont& font, COLORREF& textColor);

// The button's click: reads the dialog's controls back (a refused number ends here), chooses, and
// refills the controls when the text colour changed.
void OnObjectFontButton(CWnd* parent, zumo::DialogControls& dialog, CZUMO_LogFont& font, COLORREF& textColor);
