// The copy tool's window in process, in both languages: without folders its check stops with message 1
// in a box titled "Jostal"; the form fits its frame without clipped or overlapping controls.
#include "companions/jostal/CJostalApp.h"
#include "companions/jostal/CJostalView.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Language {
    WORD id;
    const char* name;
    const char* noParameters;
};

class JostalWindow : public zumo::test::TempFolderFixture, public ::testing::WithParamInterface<Language> {
protected:
    void TearDown() override
    {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    std::unique_ptr<CJostalApp> m_app;
};

TEST_P(JostalWindow, WithoutFoldersTheCheckStopsAndTheFormFits)
{
    zumo::test::ScopedEnv language("ZUMO_LANGUAGE", GetParam().id == LANG_GERMAN ? "GERMAN" : "ENGLISH");
    zumo::SetResourceLanguage(GetParam().id);
    zumo::MessageBoxInterceptor boxes;
    m_app = std::make_unique<CJostalApp>();
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_app->m_messages.IsGerman(), GetParam().id == LANG_GERMAN);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.Last().text, CString(GetParam().noParameters));
    EXPECT_EQ(boxes.Last().caption, "Jostal");

    auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CJostalView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetLines().empty()); // nothing was started
    zumo::test::ProcessEvents(50);
    for (const std::string& problem : zumo::test::GeometryProblems(*view))
        ADD_FAILURE() << GetParam().name << ": " << problem;
    const QImage shot = frame->GetWidget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    if (const QByteArray keep = qgetenv("ZUMO_SCREENSHOT_DIR"); !keep.isEmpty())
        shot.save(QString::fromLocal8Bit(keep) + QStringLiteral("/jostal-%1.png").arg(GetParam().name), "PNG");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, JostalWindow,
                         ::testing::Values(Language{LANG_ENGLISH, "english", "No run-time parameters are specified\n"},
                                           Language{LANG_GERMAN, "german",
                                                    "Es wurden keine Laufzeitparameter angegeben\n"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
