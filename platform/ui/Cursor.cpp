/*
 * Maps the ids of the standard cursors to Qt shapes and puts them on the widget that has the
 * mouse. LoadCursor returns the id itself as the handle, so nothing is allocated; SetCursor stores
 * it and looks the shape up again. NoteMouseWidget supplies the target for the time when no window
 * holds the capture.
 */
#include "Cursor.h"

#include "CWnd.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace {

// Becomes null by itself when the widget is destroyed.
QPointer<QWidget> g_mouseWidget;
HCURSOR g_cursor = nullptr;

struct CursorShape {
    std::uintptr_t id;
    Qt::CursorShape shape;
};

const CursorShape kShapes[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},        {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32642, Qt::SizeFDiagCursor},    {32643, Qt::SizeBDiagCursor},
    {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},      {32646, Qt::SizeAllCursor},
    {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
};

} // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name)
{
    if (instance)
        return nullptr;
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    for (const CursorShape& s : kShapes)
        if (s.id == id)
            return reinterpret_cast<HCURSOR>(id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_cursor;
    g_cursor = cursor;
    QWidget* target = g_mouseWidget;
    if (CWnd* capture = CWnd::GetCapture(); capture && capture->GetWidget()) {
        // The capturing window's client widget: the widget itself unless it scrolls.
        target = capture->GetWidget();
        if (g_mouseWidget && capture->GetWidget()->isAncestorOf(g_mouseWidget))
            target = g_mouseWidget;
    }
    // The handle is already stored, so GetCursor reports it even without a target.
    if (!target)
        return previous;
    // A handle that is null or not in the table hides the pointer.
    Qt::CursorShape shape = Qt::BlankCursor;
    for (const CursorShape& s : kShapes)
        if (s.id == reinterpret_cast<std::uintptr_t>(cursor))
            shape = s.shape;
    target->setCursor(QCursor(shape));
    return previous;
}

HCURSOR GetCursor()
{
    return g_cursor;
}

namespace zumo::detail {

void NoteMouseWidget(QWidget* widget)
{
    g_mouseWidget = widget;
}

} // namespace zumo::detail
