/*
 * Copies one table of an Access file into a fresh SQLite logbook, and keeps such copies for reuse
 * while the program runs. mirrorFor looks up the path in a table shared by its calls and, when the
 * file's time or size has changed, asks copyToLogbook for a new copy in the temporary folder.
 * copyToLogbook checks format and table, then hands over to copyTable, which streams rows from the
 * reader through a column plan into one batch. The finished copy gets its final name only after
 * the batch has committed with no row refused.
 */
#include "core/AccessMirror.h"

#include "core/AccessFile.h"
#include "core/ColumnPlan.h"
#include "core/HrdColumns.h"
#include "core/SqliteEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

namespace {

// What a copy was made from: the Access file's time and size then. The default size of -1 equals
// no real file's size.
struct Mirror {
    QString path;
    QDateTime modified;
    qint64 size = -1;
};

QTemporaryDir& mirrorFolder()
{
    // Created on first use and deleted with its contents when the program ends, so no mirror
    // outlives the run.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvalog-access-XXXXXX"));
    return dir;
}

QHash<QString, Mirror>& mirrors()
{
    static QHash<QString, Mirror> m;
    return m;
}

/// A Yes/No value has no place among the HRD columns' kinds but text and numbers; Access writes true
/// as -1.
QVariant converted(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return QVariant(qlonglong(value.toBool() ? -1 : 0));
    // A NULL arrives as an invalid QVariant, whose type is not Bool, so it passes through
    // unchanged.
    return value;
}

} // namespace

namespace AccessMirror {

bool isAccessPath(const QString& path)
{
    // Looks at the name alone, ignoring blanks around it: " D:/Log.MDB " is true whether or not
    // the file exists.
    return path.trimmed().endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive);
}

QString proposedCopyPath(const QString& mdbPath)
{
    const QFileInfo info(mdbPath);
    // Only the last suffix is dropped: "log.2020.mdb" gives "log.2020.sqlite".
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".sqlite");
}

QString readOnlyMessage(const QString& mdbPath)
{
    return QCoreApplication::translate(
               "AccessMirror",
               "The Access logbook %1 is open read-only on this system: nothing was written.\n"
               "To log into it, open the setup dialog, keep this logbook path and press ok: "
               "Orvalog then offers to copy its contacts into a new Orvalog logbook next to it.")
        .arg(QDir::toNativeSeparators(mdbPath));
}

bool copyToLogbook(const QString& mdbPath, const QString& sqlitePath, qint64* rows, QString* error)
{
    *rows = 0;
    auto file = AccessFile::open(mdbPath, error);
    if (!file)
        return false;
    if (file->isJet3()) {
        *error = QCoreApplication::translate(
                     "AccessMirror", "%1: %2 is not the format of an HRD logbook (Access 2000 or later)")
                     .arg(QDir::toNativeSeparators(mdbPath), file->formatName());
        return false;
    }
    const QString table = QLatin1String(kContactsTable);
    if (!file->hasTable(table)) {
        *error = QCoreApplication::translate("AccessMirror", "%1: there is no table %2: not an HRD logbook")
                     .arg(QDir::toNativeSeparators(mdbPath), table);
        return false;
    }
    // These checks needed only the catalogue; copyTable opens the file again for itself.
    file.reset();
    return copyTable(mdbPath, sqlitePath, table, {}, rows, error);
}

bool copyTable(const QString& mdbPath, const QString& sqlitePath, const QString& table,
               const QHash<QString, QString>& renamed, qint64* rows, QString* error)
{
    *rows = 0;
    if (QFileInfo::exists(sqlitePath)) {
        *error = QCoreApplication::translate("AccessMirror", "%1 already exists; it is left as it is")
                     .arg(QDir::toNativeSeparators(sqlitePath));
        return false;
    }
    auto file = AccessFile::open(mdbPath, error);
    if (!file)
        return false;

    const QString partial = sqlitePath + QStringLiteral(".partial");
    // An interrupted run can leave its partial file behind; the new copy must not start from it.
    QFile::remove(partial);
    if (!SqliteEngine::createLogbook(partial, error))
        return false;
    // Declared before the engine and the batch, so it is destroyed after them: on an early return
    // both are gone before the partial file is deleted.
    auto cleanup = qScopeGuard([&] { QFile::remove(partial); });

    // The copy is written on the file's own engine: it is a private SQLite logbook, and nobody
    // but this copy is told about its errors.
    SqliteEngine engine(partial);
    std::unique_ptr<EngineBatch> batch = engine.beginBatch();
    if (!batch) {
        *error = engine.lastError();
        return false;
    }
    // A new, empty copy: its indexes are built once, after every row.
    batch->expectRows(1);
    ColumnPlan plan;
    QVariantList stored;

    QList<AccessColumn> columns;
    QList<int> taken; // Access column index for each copied HRD column
    QStringList names;
    bool failed = false;
    qint64 count = 0;
    const bool read = file->readTable(
        table, &columns,
        [&](const QVariantList& row) {
            // `columns` is filled before the first row arrives, so the mapping is built here,
            // once. `taken` and `names` stay parallel: if only the second of three Access columns
            // is an HRD column, taken is {1} and names[0] goes with row[1]. An empty table never
            // gets here and yields a logbook with no rows.
            if (count == 0 && names.isEmpty()) {
                for (int i = 0; i < columns.size(); ++i)
                    if (const HrdColumn* col =
                            HrdColumns::find(renamed.value(columns[i].name, columns[i].name))) {
                        taken << i;
                        names << col->qname();
                    }
            }
            QList<ColumnValue> values;
            values.reserve(taken.size());
            for (int k = 0; k < taken.size(); ++k)
                values.append({names[k], converted(row[taken[k]])});
            QString rowError;
            // The plan is kept from row to row and made again only when a row's values no longer
            // fit it.
            if (!plan.fits(values))
                plan = planColumns(values);
            if (!storedValues(plan, values, &stored, &rowError) ||
                !batch->insert(plan.names, stored, QString::number(count + 1), &rowError)) {
                *error = QCoreApplication::translate("AccessMirror", "%1: row %2 of %3 cannot be copied: %4")
                             .arg(QDir::toNativeSeparators(mdbPath))
                             .arg(count + 1)
                             .arg(table, rowError);
                // Returning false merely stops readTable, which need not count as a read error;
                // this flag tells a row failure from a complete read.
                failed = true;
                return false;
            }
            ++count;
            return true;
        },
        error);
    if (!read || failed)
        return false;
    QString commitError;
    if (!batch->commit(&commitError)) {
        *error = commitError;
        return false;
    }
    // Rows go in groups: one the copy refused is known once its group was sent.
    if (const QList<EngineBatch::Refusal> refused = batch->takeRefusals(); !refused.isEmpty()) {
        *error =
            QCoreApplication::translate("AccessMirror", "%1: row %2 of %3 cannot be copied: %4")
                .arg(QDir::toNativeSeparators(mdbPath), refused.first().label, table, refused.first().error);
        return false;
    }
    batch.reset();
    // QFile::rename does not overwrite, so a file that appeared at sqlitePath during the copy is
    // also left alone.
    if (!QFile::rename(partial, sqlitePath)) {
        *error = QCoreApplication::translate("AccessMirror", "%1 cannot be written")
                     .arg(QDir::toNativeSeparators(sqlitePath));
        return false;
    }
    // The partial name no longer exists. `rows` is set only now; every failure leaves it at 0.
    cleanup.dismiss();
    *rows = count;
    return true;
}

QString mirrorFor(const QString& mdbPath, QString* error)
{
    const QFileInfo info(mdbPath);
    if (!info.exists()) {
        *error =
            QCoreApplication::translate("AccessMirror", "unable to open database file: %1 does not exist")
                .arg(QDir::toNativeSeparators(mdbPath));
        return {};
    }
    const QString key = info.absoluteFilePath();
    auto it = mirrors().find(key);
    // The copy itself must also still exist, since temporary folders can be emptied from outside.
    if (it != mirrors().end() && it->modified == info.lastModified() && it->size == info.size() &&
        QFileInfo::exists(it->path))
        return it->path;
    if (!mirrorFolder().isValid()) {
        *error = QCoreApplication::translate("AccessMirror", "no temporary folder for the copy of %1")
                     .arg(QDir::toNativeSeparators(mdbPath));
        return {};
    }
    static int serial = 0;
    // The number rises with each attempt, so the new copy never meets the old one's name, which
    // copyTable would refuse.
    const QString path = mirrorFolder().filePath(QStringLiteral("mirror-%1.sqlite").arg(++serial));
    qint64 rows = 0;
    if (!copyToLogbook(mdbPath, path, &rows, error))
        return {};
    // The old copy goes only once the new one is complete, and before the insert below replaces
    // the entry holding its path.
    if (it != mirrors().end())
        QFile::remove(it->path);
    mirrors().insert(key, Mirror{path, info.lastModified(), info.size()});
    return path;
}

} // namespace AccessMirror
