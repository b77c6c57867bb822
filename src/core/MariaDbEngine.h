#pragma once
// The logbook on a MariaDB or MySQL server, named mysql://host[:port]/database.
//
// Each connection logs in with the user's client options and sets the session so that statements
// mean what they mean in Jet. Every value is written into the statement as a literal that nothing in
// it can change, so that reads stream and a batch's rows travel many to a statement.

#include "core/LogbookEngine.h"

struct ServerAddress;

class MariaDbEngine : public LogbookEngine {
public:
    explicit MariaDbEngine(QString address);

    /// How long the client waits for the server, in seconds: to connect and log in, then for each
    /// answer to be read or request to be sent (the option file's "connect-timeout", "read-timeout"
    /// and "write-timeout" replace them). A server that hangs ends the operation with the engine's
    /// words after that, instead of holding the program. A change that waits for another
    /// position's lock is given up by the server itself well before (half the read wait), so it is
    /// never left to happen after the program has said it failed.
    static constexpr int kConnectTimeoutS = 5;
    static constexpr int kReadTimeoutS = 20;
    static constexpr int kWriteTimeoutS = 20;

    bool forEach(const QString& jetSql, const QVariantList& binds, const RowHandler& row,
                 QStringList* columns) override;
    bool execute(const QString& jetSql, const QVariantList& binds) override;
    std::unique_ptr<EngineBatch> beginBatch() override;
    bool executeAll(const QList<LogbookStatement>& statements) override;
    bool prepareLogTable(const QStringList& sortColumns, const QStringList& timeColumns) override;

    /// Logs into the server of `address` on `connection`; with `useDatabase` the address's database
    /// is selected (it must exist). False with the engine's words, naming the logbook.
    static bool open(EngineSupport::Connection& connection, const QString& address, bool useDatabase,
                     QString* error, ServerAddress* parsed = nullptr);
    /// The logbook table in the address's database, the database itself first when the server has
    /// none of that name. Never over an existing table.
    static bool createLogbook(const QString& address, QString* error);
    /// Whether the address's database holds the logbook table (see LogbookStore::serverLogbookExists).
    static bool logbookExists(const QString& address, bool* exists, QString* error);

private:
    QString m_address;
};
