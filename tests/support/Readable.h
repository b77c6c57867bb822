#pragma once
// Whether a window reads whole: every caption as wide and tall as its text needs, at any font.

#include <QFont>
#include <QStringList>

class QWidget;

/// The controls of `window` (shown ones) that show less than their text or frame needs: a label
/// narrower or lower than its size hint, a button, check box or group box (its title) smaller than
/// its minimum size hint, a field lower than its minimum, a column narrower than its title. Each as
/// "name: what is short".
QStringList clippedCaptions(const QWidget* window);

/// Sets `window`'s font to the application's, `factor` times as large.
void enlargeFont(QWidget* window, double factor);

/// The desktop's font `factor` times the usual one, for as long as it lives; the open windows have
/// taken it when the constructor returns.
struct DesktopFont {
    explicit DesktopFont(double factor);
    ~DesktopFont();
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont m_saved;
};
