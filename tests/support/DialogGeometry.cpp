/*
 * Measures a dialog's controls as laid out and turns clipping, overlap and overflow into test
 * failures. ExpectShot builds one dialog, checks its caption and passes it to ExpectSoundLayout,
 * which reports each text from GeometryProblems as a failure of its own and then takes a
 * screenshot. GeometryProblems itself only collects texts, so one run shows all the faults it
 * finds in a dialog.
 */
#include "DialogGeometry.h"

#include "TestSupport.h"

#include "platform/core/SystemLanguage.h"
#include "platform/ui/CPropertySheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>

#include <gtest/gtest.h>

namespace zumo::test {

// Works in two passes: the first checks each visible control alone and sorts it into group boxes
// or other controls, the second compares the collected rectangles with each other. An empty result
// means no problem was found.
std::vector<std::string> GeometryProblems(zumo::DialogControls& dialog)
{
    std::vector<std::string> problems;
    QWidget* window = dialog.ControlsWindow().GetWidget();
    const QRect client = window->rect();
    // A copy, so adding the active page's controls below leaves the dialog's own list unchanged.
    std::vector<CWnd*> controls = dialog.GetControls();
    if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
        if (CPropertyPage* page = sheet->GetActivePage())
            controls.insert(controls.end(), page->GetControls().begin(), page->GetControls().end());
        for (auto* tabs : window->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) > tabs->tabRect(i).width())
                    problems.push_back("tab \"" + tabs->tabText(i).toStdString() + "\" is clipped");
    }
    // Controls may sit in nested widgets, such as a sheet's page, so positions are mapped to the
    // window before they are compared.
    auto placed = [window](QWidget* widget) { return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()); };
    std::vector<std::pair<CWnd*, QRect>> shown;
    std::vector<std::pair<QGroupBox*, QRect>> boxes;
    for (CWnd* control : controls) {
        QWidget* widget = control->GetWidget();
        // Asks whether the control would show if the window did, so hidden controls are skipped
        // even when the window itself is not on screen.
        if (!widget->isVisibleTo(window))
            continue;
        const QRect rect = placed(widget);
        CString text;
        control->GetWindowText(text);
        const std::string name = std::to_string(control->GetDlgCtrlID()) + " \"" + text.toStdString() + "\"";
        if (!client.contains(rect))
            problems.push_back(name + " leaves the dialog");
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            // Leaves 16 pixels for the frame beside the title: a title 100 pixels wide needs a box
            // of at least 116.
            if (box->fontMetrics().horizontalAdvance(box->title()) + 16 > rect.width())
                problems.push_back(name + " cuts its title");
            boxes.emplace_back(box, rect);
            // Group boxes stay out of the overlap check, since they are meant to have controls on
            // top of them.
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            // A wrapping label is judged by the height its text needs at the present width; any
            // other must fit its size hint both ways.
            const int needed = label->wordWrap() ? label->heightForWidth(rect.width()) : label->sizeHint().height();
            if ((!label->wordWrap() && label->sizeHint().width() > rect.width()) || needed > rect.height())
                problems.push_back(name + " is clipped");
        }
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget)) {
            const QSize hint = widget->sizeHint();
            if (hint.width() > rect.width() || hint.height() > rect.height())
                problems.push_back(name + " is clipped");
        }
        shown.emplace_back(control, rect);
    }
    // Starting j after i compares each pair once. Rectangles that merely touch share no pixel and
    // do not count.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i].second.intersects(shown[j].second))
                problems.push_back(std::to_string(shown[i].first->GetDlgCtrlID()) + " overlaps " +
                                   std::to_string(shown[j].first->GetDlgCtrlID()));
    for (const auto& [box, boxRect] : boxes) {
        const int titleBottom = boxRect.top() + box->fontMetrics().height();
        // The area within the frame and below the title. A box at (10, 20) of 200 x 100 with a
        // font height of 16 gives x 12 to 207 and y 36 to 117.
        const QRect inside(boxRect.left() + 2, titleBottom, boxRect.width() - 4, boxRect.bottom() - titleBottom - 1);
        for (const auto& [control, rect] : shown)
            if (rect.intersects(boxRect) && !inside.contains(rect))
                problems.push_back(std::to_string(control->GetDlgCtrlID()) + " crosses the frame of group box " +
                                   box->title().toStdString());
    }
    return problems;
}

QImage DialogScreenshot(zumo::DialogControls& dialog, const QString& name)
{
    const QImage image = dialog.ControlsWindow().GetWidget()->grab().toImage();
    if (!image.isNull())
        KeepScreenshot(image, name);
    return image;
}

void ExpectSoundLayout(zumo::DialogControls& dialog, const QString& name)
{
    // Lets pending layout and paint events run first, so that the sizes measured are the final
    // ones.
    ProcessEvents(50);
    for (const std::string& problem : GeometryProblems(dialog))
        ADD_FAILURE() << name.toStdString() << ": " << problem;
    const QImage image = DialogScreenshot(dialog, name);
    EXPECT_EQ(image.size(), dialog.ControlsWindow().GetWidget()->size()) << name.toStdString();
    // The file is demanded only when the variable names a folder; unset, it reads as empty and the
    // check is skipped.
    if (const QString folder = qEnvironmentVariable("ZUMO_SCREENSHOT_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + name + ".png")) << name.toStdString();
    }
}

// The language only selects the expected caption and does not switch the program's language. The
// suffix keeps shots of one dialog apart: "About" with "de" is named "About-de".
void ExpectShot(const DialogShot& shot, WORD language, const QString& suffix)
{
    std::unique_ptr<CDialog> dialog = shot.make();
    ASSERT_TRUE(dialog->Create(shot.id)) << shot.name;
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(caption, CString(language == LANG_GERMAN ? shot.german : shot.english)) << shot.name;
    ExpectSoundLayout(*dialog, QStringLiteral("%1-%2").arg(QString::fromUtf8(shot.name), suffix));
    dialog->DestroyWindow();
}

} // namespace zumo::test
