#pragma once
// The hourglass pointer while a long operation runs, as a scope guard. Guards nest: the pointer
// turns back to normal when the outermost one ends.

#include <QtCore/qnamespace.h>

class WaitCursor {
public:
    /// Qt::BusyCursor for work that goes on while the window takes the operator's input.
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    /// Puts the normal pointer back at once, whatever guards are still alive (ExitQuery).
    static void restoreAll();

private:
    bool m_active = false;
};

/// Lets pending window events run (the fixed points where a click may arrive mid-operation).
void pumpEvents();
