#pragma once
// The logbook in an SQLite file: Orvalog's own logbook, and the private copy of an Access logbook.
//
// A file is opened only when it exists (the engine never makes one by itself but in createLogbook),
// in WAL mode with synchronous=NORMAL, and waits for another program's write to end before it calls
// the logbook locked. A file this user may not write is opened for reading alone.

#include "core/LogbookEngine.h"

class SqliteEngine : public LogbookEngine {
public:
    explicit SqliteEngine(QString path);

    bool forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                 QStringList* columns) override;
    bool forEachRaw(const QString& jetSql, const QVariantList& binds, const RawRowHandler& row,
                    QStringList* columns) override;
    bool execute(const QString& jetSql, const QVariantList& binds) override;
    std::unique_ptr<EngineBatch> beginBatch() override;
    bool executeAll(const QList<LogbookStatement>& statements) override;
    bool prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns) override;
    /// Through the logbook's call index, built first on a logbook that may be written and has none.
    LogbookCondition callContains(const QString& text, const Progress& progress) override;

    /// Opens the existing logbook file `path` on `connection`. False with the engine's words.
    static bool open(EngineSupport::Connection& connection, const QString& path, QString* error);
    /// A new logbook file with HRD's table and the indexes, never over an existing file.
    static bool createLogbook(const QString& path, QString* error);
    /// What the file at `path` holds (see LogbookStore::inspectLogbookFile).
    static LogbookFileKind inspectFile(const QString& path, QString* detail);
    /// Adds HRD's table and the indexes to an empty database file.
    static bool makeLogbookOfEmptyFile(const QString& path, QString* error);
    /// Builds the indexes a logbook made by an older program lacks. False with the engine's words
    /// (a logbook that may not be written keeps the indexes it has).
    static bool addMissingIndexes(const QString& path, QString* error);

private:
    /// Fails with the engine's words, or for a change refused by a logbook opened for reading alone
    /// with the words the operator needs.
    bool failWith(const QString& text);
    QString m_path;
};
