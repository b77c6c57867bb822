#pragma once
// The lines of the log list (List1), with what each stands for in its own roles: the view only shows
// the text, the owners of the list read the kind and the record key of the picked line.

#include "browse/LogLines.h"

#include <QAbstractListModel>
#include <QList>

class LogListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        /// The record key (qint64) of a contact line; 0 on every other line.
        KeyRole = Qt::UserRole + 1,
        /// The line's LogLineKind.
        KindRole,
    };

    explicit LogListModel(QObject* parent = nullptr);

    /// Replaces every line.
    void setLines(QList<LogLine> lines);
    void clear();
    const QList<LogLine>& lines() const { return m_lines; }
    /// The line an index of this model shows, read back from its roles.
    static LogLine lineAt(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;
    /// A line dragged out of the list travels as plain text too, so it can be dropped into an
    /// editor, a mail or another logger.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    QList<LogLine> m_lines;
};
