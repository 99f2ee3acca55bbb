// Builds a dialog description (DialogTemplate.h) into the controls of a dialog: one control object of
// the kind's class per item, owned by the dialog, laid out as the description's header says.
#pragma once

#include "DialogTemplate.h"

class CDialog;
class CWnd;

namespace zumo {

class DialogBuilder {
public:
    // Creates the controls inside the dialog's created window and sizes the window to hold them.
    static bool Build(CDialog& dialog, const DialogTemplate& description);
    // The base units of dialog units in the window's font: pixels per 4 horizontal and 8 vertical units.
    static void BaseUnits(const CWnd& window, int& perFourX, int& perEightY);
};

} // namespace zumo
