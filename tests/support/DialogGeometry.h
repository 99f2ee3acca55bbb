// The geometry check of laid-out dialogs and forms, used by the screenshot tests: every shown control lies inside
// the window, its text fits (labels, buttons, combo boxes, group box titles), no two controls overlap,
// and a control meets a group box only inside it, below its title. On a property sheet the check covers
// the sheet's buttons and the active page's controls in the window's coordinates, and each tab's text.
#pragma once

#include "platform/core/WinTypes.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDialog;

namespace zumo {
class DialogControls;
}

namespace zumo::test {

// One line per problem found; empty when the layout is sound.
std::vector<std::string> GeometryProblems(zumo::DialogControls& dialog);
// A picture of the shown dialog's window; also saved as <name>.png in ZUMO_SCREENSHOT_DIR when that is set,
// so a person can look at it.
QImage DialogScreenshot(zumo::DialogControls& dialog, const QString& name);
// The check of a screenshot test on a dialog shown offscreen, once its pending events have run: a test failure
// for each geometry problem (headed by `name`) and for a screenshot that is not of the window's size; the
// screenshot is kept as DialogScreenshot keeps it.
void ExpectSoundLayout(zumo::DialogControls& dialog, const QString& name);

// A dialog of a screenshot test: its name in the pictures, its description id, how to make it, and its
// caption in each language.
struct DialogShot {
    const char* name;
    UINT id;
    std::function<std::unique_ptr<CDialog>()> make;
    const char* english;
    const char* german;
};
// Makes the shot's dialog and creates it modeless in the resource language the caller has set (`language`),
// checks its caption and ExpectSoundLayout(dialog, "<name>-<suffix>"), and destroys it.
void ExpectShot(const DialogShot& shot, WORD language, const QString& suffix);

} // namespace zumo::test
