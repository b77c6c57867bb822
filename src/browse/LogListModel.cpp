/*
 * Holds the log list's lines as a flat, read-only, one-column model. The lines are replaced only
 * as a whole, through a model reset, so indexes and selections from before do not survive. Text,
 * key and kind go out through separate roles, and lineAt builds a LogLine back from them.
 */
#include "browse/LogListModel.h"

#include <QMimeData>

LogListModel::LogListModel(QObject* parent) : QAbstractListModel(parent) {}

void LogListModel::setLines(QList<LogLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void LogListModel::clear()
{
    setLines({});
}

LogLine LogListModel::lineAt(const QModelIndex& index)
{
    // An invalid index gives the default line: empty text, Separator, key 0. It therefore stands
    // for no contact.
    if (!index.isValid())
        return {};
    return {index.data(Qt::DisplayRole).toString(), index.data(KindRole).value<LogLineKind>(),
            index.data(KeyRole).toLongLong()};
}

int LogListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LogListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LogLine& line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return line.text;
    case KeyRole:
        return line.key;
    case KindRole:
        return QVariant::fromValue(line.kind);
    default:
        return {};
    }
}

Qt::ItemFlags LogListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> LogListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KeyRole, QByteArrayLiteral("key"));
    names.insert(KindRole, QByteArrayLiteral("kind"));
    return names;
}

QStringList LogListModel::mimeTypes() const
{
    // Appended, not put first: the base mimeData encodes its item data under the first type of
    // this list.
    return QAbstractListModel::mimeTypes() << QStringLiteral("text/plain");
}

QMimeData* LogListModel::mimeData(const QModelIndexList& indexes) const
{
    QMimeData* mime = QAbstractListModel::mimeData(indexes);
    // The base returns null when no indexes are passed.
    if (!mime)
        mime = new QMimeData;
    QStringList lines;
    for (const QModelIndex& index : indexes)
        lines << index.data(Qt::DisplayRole).toString();
    mime->setText(lines.join(QLatin1Char('\n')));
    return mime;
}
