/*
 * Pushes an override cursor on Qt's stack when a guard is made and pops one when it ends; without
 * a GUI application the guards do nothing.
 */
#include "core/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {
bool hasGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

WaitCursor::WaitCursor(Qt::CursorShape shape)
{
    // Records that this guard pushed a cursor, so its destructor pops only then.
    if (hasGui()) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        m_active = true;
    }
}

WaitCursor::~WaitCursor()
{
    // After restoreAll() the stack is empty and this is a no-op.
    if (m_active && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void WaitCursor::restoreAll()
{
    if (!hasGui())
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void pumpEvents()
{
    QCoreApplication::processEvents();
}
