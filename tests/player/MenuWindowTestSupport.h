// A player started on a menu written into a test folder, and synthetic input for its window.
#pragma once

#include "PlayerTestSupport.h"

#include "player/CMenuPlayer.h"

#include "velmora/model/CUIButton.h"

#include "platform/core/MessageBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace player_test {

// A click, a pointer move or a key as the toolkit delivers them to the window.
inline void SendMouse(CWnd& wnd, QEvent::Type type, int x, int y)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(x, y), QPointF(x, y), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(wnd.GetWidget(), &event);
}

// Moves onto the point, presses and releases there, and lets the clicked link run.
inline void Click(CWnd& wnd, int x, int y)
{
    SendMouse(wnd, QEvent::MouseMove, x, y);
    SendMouse(wnd, QEvent::MouseButtonPress, x, y);
    SendMouse(wnd, QEvent::MouseButtonRelease, x, y);
    zumo::test::ProcessEvents(20);
}

inline void PressKey(CWnd& wnd, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(wnd.GetWidget(), &event);
    zumo::test::ProcessEvents(20);
}

// The first button of the page shown that has a list box, none when there is none.
inline CUIButton* FindListboxButton(CMenuWnd& wnd)
{
    CObjManager& objects = wnd.GetCurrentPage()->m_ObjManager;
    for (int i = 0; i < objects.GetObjectCount(); ++i)
        if (auto* button = dynamic_cast<CUIButton*>(objects.GetObject(i)); button && button->HasListbox())
            return button;
    return nullptr;
}

// A started player whose end is recorded; message boxes answer from the interceptor.
struct StartedPlayer {
    explicit StartedPlayer(const CString& programPath, const std::vector<CString>& arguments = {})
    {
        player = std::make_unique<CMenuPlayer>();
        player->m_OnExit = [this] { ++exits; };
        started = player->Start(programPath, arguments);
    }

    CMenuWnd& Wnd() const { return *player->GetMenuWnd(); }
    CString Title() const
    {
        CString title;
        Wnd().GetWindowText(title);
        return title;
    }

    std::unique_ptr<CMenuPlayer> player;
    bool started = false;
    int exits = 0;
};

} // namespace player_test
