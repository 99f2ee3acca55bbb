// The gallery in both languages: every text fits its control, no two controls overlap, and the
// offscreen screenshots (written to ZUMO_SCREENSHOT_DIR when it is set) show the whole dialog.
#include "DialogGallery.h"

#include "platform/ui/CButton.h"
#include "platform/ui/StringTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using namespace gallery;

struct Language {
    WORD id;
    const char* name;
    const char* caption;
};

// The problems of one laid-out dialog's geometry, one line each.
std::vector<std::string> GeometryProblems(CDialog& dialog)
{
    std::vector<std::string> problems;
    const QRect client = dialog.GetWidget()->rect();
    std::vector<std::pair<CWnd*, QRect>> shown;
    std::vector<std::pair<QGroupBox*, QRect>> boxes;
    for (CWnd* control : dialog.GetControls()) {
        QWidget* widget = control->GetWidget();
        if (widget->isHidden())
            continue;
        const QRect rect = widget->geometry();
        CString text;
        control->GetWindowText(text);
        const std::string name = std::to_string(control->GetDlgCtrlID()) + " \"" + text.toStdString() + "\"";
        if (!client.contains(rect))
            problems.push_back(name + " leaves the dialog");
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            if (box->fontMetrics().horizontalAdvance(box->title()) + 16 > rect.width())
                problems.push_back(name + " cuts its title");
            boxes.emplace_back(box, rect);
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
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
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i].second.intersects(shown[j].second))
                problems.push_back(std::to_string(shown[i].first->GetDlgCtrlID()) + " overlaps " +
                                   std::to_string(shown[j].first->GetDlgCtrlID()));
    // A control meets a group box only inside the box, below its title.
    for (const auto& [box, boxRect] : boxes) {
        const int titleBottom = boxRect.top() + box->fontMetrics().height();
        const QRect inside(boxRect.left() + 2, titleBottom, boxRect.width() - 4, boxRect.bottom() - titleBottom - 1);
        for (const auto& [control, rect] : shown)
            if (rect.intersects(boxRect) && !inside.contains(rect))
                problems.push_back(std::to_string(control->GetDlgCtrlID()) + " crosses the frame of group box " +
                                   box->title().toStdString());
    }
    return problems;
}

class DialogGalleryTest : public ::testing::TestWithParam<Language> {
protected:
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

TEST_P(DialogGalleryTest, TextsFitAndNothingOverlaps)
{
    const Language language = GetParam();
    zumo::SetResourceLanguage(language.id);
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, CString(language.caption));
    zumo::test::ProcessEvents(50);
    for (const std::string& problem : GeometryProblems(dialog))
        ADD_FAILURE() << language.name << ": " << problem;

    const QImage shot = dialog.GetWidget()->grab().toImage();
    EXPECT_EQ(shot.size(), dialog.GetWidget()->size());
    if (const QByteArray folder = qgetenv("ZUMO_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/gallery-%1.png").arg(language.name)));
    }
    dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogGalleryTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en", "Control gallery"},
                                           Language{LANG_GERMAN, "de", "Steuerelement-Galerie"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DialogGalleryGeometryTest, CheckFindsClippedAndOverlappingControls)
{
    // The check itself: squeezing a button and moving one control onto another are found.
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    CRect rect;
    dialog.GetDlgItem(kCount)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    dialog.GetDlgItem(kSize)->MoveWindow(&rect);
    dialog.GetDlgItem(IDCANCEL)->GetWidget()->resize(10, 10);
    const std::vector<std::string> problems = GeometryProblems(dialog);
    EXPECT_NE(std::find(problems.begin(), problems.end(), "1002 overlaps 1003"), problems.end());
    EXPECT_NE(std::find_if(problems.begin(), problems.end(),
                           [](const std::string& p) {
                               return p.rfind("2 \"", 0) == 0 && p.find("clipped") != std::string::npos;
                           }),
              problems.end());
    dialog.DestroyWindow();
}

} // namespace
