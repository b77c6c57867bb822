/*
 * Answers reads of an Access logbook from a SQLite copy and refuses writes. Each read asks
 * AccessMirror for the copy's path, opens a SqliteEngine on it for that one call and lets it pass
 * the rows straight to the caller. The writing methods do not look at their statements; they fail
 * with the read-only message.
 */
#include "core/AccessCopyEngine.h"

#include "core/AccessMirror.h"
#include "core/SqliteEngine.h"

AccessCopyEngine::AccessCopyEngine(QString mdbPath) : m_mdbPath(std::move(mdbPath)) {}

bool AccessCopyEngine::forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                               QStringList* columns)
{
    QString error;
    const QString copy = AccessMirror::mirrorFor(m_mdbPath, &error);
    if (copy.isEmpty())
        return fail(error);
    // This engine lives for one call only, so its error text has to be handed on through fail()
    // before it goes.
    SqliteEngine engine(copy);
    if (!engine.forEach(jetSql, binds, row, columns))
        return fail(engine.lastError());
    return true;
}

bool AccessCopyEngine::forEachRaw(const QString& jetSql, const QVariantList& binds, const RawRowHandler& row,
                                  QStringList* columns)
{
    QString error;
    const QString copy = AccessMirror::mirrorFor(m_mdbPath, &error);
    if (copy.isEmpty())
        return fail(error);
    SqliteEngine engine(copy);
    if (!engine.forEachRaw(jetSql, binds, row, columns))
        return fail(engine.lastError());
    return true;
}

bool AccessCopyEngine::execute(const QString& jetSql, const QVariantList& binds)
{
    Q_UNUSED(jetSql);
    Q_UNUSED(binds);
    return fail(AccessMirror::readOnlyMessage(m_mdbPath));
}

std::unique_ptr<EngineBatch> AccessCopyEngine::beginBatch()
{
    // The caller sees the refusal as a null batch; the reason goes through fail().
    fail(AccessMirror::readOnlyMessage(m_mdbPath));
    return nullptr;
}

bool AccessCopyEngine::executeAll(const QList<LogbookStatement>& statements)
{
    Q_UNUSED(statements);
    return fail(AccessMirror::readOnlyMessage(m_mdbPath));
}
