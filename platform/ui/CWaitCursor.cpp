/*
 * Counts nested starts in one global depth; only the steps from 0 to 1 and from 1 to 0 touch Qt's
 * stack of override cursors.
 */
#include "CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

int g_depth = 0;

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

CWaitCursor::CWaitCursor()
{
    BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    EndWaitCursor();
}

void CWaitCursor::Restore()
{
    if (g_depth == 0 || !HasGuiApplication())
        return;
    // Changes the top override cursor rather than pushing another, because the last end pops just
    // one.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (cursor->shape() != Qt::WaitCursor)
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}

void CWaitCursor::BeginWaitCursor()
{
    // The depth grows even without a GUI application, so starts and ends still pair up.
    if (g_depth++ == 0 && HasGuiApplication())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CWaitCursor::EndWaitCursor()
{
    if (g_depth == 0)
        return;
    if (--g_depth == 0 && HasGuiApplication())
        QGuiApplication::restoreOverrideCursor();
}

bool CWaitCursor::IsWaiting()
{
    return g_depth > 0;
}
