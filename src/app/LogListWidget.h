#pragma once
// The log list of the main window. A line dragged out of it travels as plain text, so it can be
// dropped into an editor, a mail or another logger.
#include <QListWidget>

class LogListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit LogListWidget(QWidget* parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};
