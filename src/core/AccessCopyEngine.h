#pragma once
// An Access logbook, read through its private SQLite copy (core/AccessMirror.h) and never written:
// every change is refused with the message that says how to move the logbook to Orvalog's own.

#include "core/LogbookEngine.h"

class AccessCopyEngine : public LogbookEngine {
public:
    explicit AccessCopyEngine(QString mdbPath);

    bool forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                 QStringList* columns) override;
    bool forEachRaw(const QString& jetSql, const QVariantList& binds, const RawRowHandler& row,
                    QStringList* columns) override;
    bool execute(const QString& jetSql, const QVariantList& binds) override;
    std::unique_ptr<EngineBatch> beginBatch() override;
    bool executeAll(const QList<LogbookStatement>& statements) override;

private:
    QString m_mdbPath;
};
