#include "companions/shared/CPlainFrame.h"

#include "platform/ui/MenuResource.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr UINT kResource = 128;

// The frame drops the menu its resource brings and shows no status bar; its caption has a close box
// but no minimise or maximise box, and its border still sizes it.
TEST(PlainFrame, OpensWithoutMenuBarStatusBarOrMinimiseAndMaximiseBoxes)
{
    zumo::MenuResource::Register(
        kResource, {zumo::MenuItemDescription::Popup("&Datei", "&File", {{ID_APP_EXIT, "&Beenden", "E&xit", {}, 0}})});
    auto* frame = new CPlainFrame;
    ASSERT_TRUE(frame->LoadFrame(kResource));
    EXPECT_EQ(frame->GetMenu(), nullptr);
    EXPECT_EQ(frame->GetStyle() & ~WS_VISIBLE, CPlainFrame::kStyle);
    QWidget* widget = frame->GetWidget();
    auto* window = qobject_cast<QMainWindow*>(widget);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->menuWidget() == nullptr || window->menuWidget()->actions().isEmpty());
    EXPECT_EQ(window->findChild<QStatusBar*>(), nullptr);
    const Qt::WindowFlags flags = widget->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(widget->minimumSize(), widget->maximumSize());
    frame->DestroyWindow(); // the frame deletes itself
}

} // namespace
