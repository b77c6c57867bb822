/*
 * Compares the real size of each shown caption or field with the size its font and style ask for,
 * and reports the short ones. clippedCaptions only reads sizes, so the layouts must have settled
 * before it is called. DesktopFont sees to that by delivering the posted events after each font
 * change; enlargeFont leaves it to the caller.
 */
#include "support/Readable.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {
// Gives for example "Label3: 40x12 for 55x16", the real size first.
QString shortOf(const QWidget* w, const QSize& has, const QSize& needs)
{
    return QStringLiteral("%1: %2x%3 for %4x%5")
        .arg(w->objectName())
        .arg(has.width())
        .arg(has.height())
        .arg(needs.width())
        .arg(needs.height());
}
} // namespace

QStringList clippedCaptions(const QWidget* window)
{
    QStringList out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Visibility is asked relative to the window, so it need not be on screen itself. The
        // second test leaves out child dialogs, which are windows of their own.
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
            // A column's title: its text within the header's margins, and the sort mark beside it in
            // the column sorted by.
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                const QString title = header->model()->headerData(i, header->orientation()).toString();
                int needs = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
                // The section's own hint has room for the sort mark, which the sum above lacks.
                if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
                    needs = header->sectionSizeHint(i);
                if (!header->isSectionHidden(i) && header->sectionSize(i) < needs)
                    out << QStringLiteral("%1 column %2: %3 for %4")
                               .arg(header->parentWidget()->objectName(), title)
                               .arg(header->sectionSize(i))
                               .arg(needs);
            }
            continue;
        }
        QSize needs;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // A wrapped label can trade width for height, so its size hint is no fixed need.
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            needs = label->sizeHint();
        } else if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w)) {
            needs = w->minimumSizeHint();
        } else if ((qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                    qobject_cast<const QAbstractSpinBox*>(w)) &&
                   // the edit inside a combo or spin box sits within its frame
                   !qobject_cast<const QComboBox*>(w->parentWidget()) &&
                   !qobject_cast<const QAbstractSpinBox*>(w->parentWidget())) {
            // Only the height counts, because text longer than a field scrolls inside it.
            needs = QSize(0, w->minimumSizeHint().height());
        } else {
            continue;
        }
        if (w->width() < needs.width() || w->height() < needs.height())
            out << shortOf(w, w->size(), needs);
    }
    return out;
}

void enlargeFont(QWidget* window, double factor)
{
    QFont f = QApplication::font();
    // Starts from the application's font, not the window's, so calling twice with 1.5 gives 1.5
    // times, not 2.25.
    f.setPointSizeF(f.pointSizeF() * factor);
    window->setFont(f);
}

namespace {
// The application hands a new font to its widgets by posted events, and they lay themselves out anew
// by posted events again.
void deliverFont()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}
} // namespace

// The old font is kept before the change. Guards that overlap must end in reverse order, since
// each puts back the font it found.
DesktopFont::DesktopFont(double factor) : m_saved(QApplication::font())
{
    QFont f = m_saved;
    f.setPointSizeF(m_saved.pointSizeF() * factor);
    QApplication::setFont(f);
    deliverFont();
}

DesktopFont::~DesktopFont()
{
    QApplication::setFont(m_saved);
    deliverFont();
}
