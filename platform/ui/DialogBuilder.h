// Builds a dialog description (DialogTemplate.h) into the controls of a dialog or form view: one control
// object of the kind's class per item, owned by it, laid out as the description's header says.
#pragma once

#include "DialogTemplate.h"

class CWnd;

namespace zumo {

class DialogControls;

class DialogBuilder {
public:
    // Creates the controls inside the created window of a dialog or form and sizes the window to hold them.
    static bool Build(DialogControls& dialog, const DialogTemplate& description);
    // The base units of dialog units in the window's font: pixels per 4 horizontal and 8 vertical units.
    static void BaseUnits(const CWnd& window, int& perFourX, int& perEightY);
};

} // namespace zumo
