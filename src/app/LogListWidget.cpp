/*
 * Adds a text/plain form to the list's own drag data, one line per dragged item joined by
 * newlines, so the base class's formats still travel beside it.
 */
#include "app/LogListWidget.h"

#include <QMimeData>

LogListWidget::LogListWidget(QWidget* parent) : QListWidget(parent) {}

QStringList LogListWidget::mimeTypes() const
{
    return QListWidget::mimeTypes() << QStringLiteral("text/plain");
}

QMimeData* LogListWidget::mimeData(const QList<QListWidgetItem*>& items) const
{
    QMimeData* mime = QListWidget::mimeData(items);
    if (!mime)
        mime = new QMimeData;
    QStringList lines;
    for (const QListWidgetItem* item : items)
        lines << item->text();
    mime->setText(lines.join(QLatin1Char('\n')));
    return mime;
}
