// The geometry check of laid-out dialogs and forms, used by the screenshot tests: every shown control lies inside
// the window, its text fits (labels, buttons, combo boxes, group box titles), no two controls overlap,
// and a control meets a group box only inside it, below its title. On a property sheet the check covers
// the sheet's buttons and the active page's controls in the window's coordinates, and each tab's text.
#pragma once

#include <QImage>
#include <QString>

#include <string>
#include <vector>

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

} // namespace zumo::test
