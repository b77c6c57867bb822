/*
 * Tests whether an SQLite logbook can be written by starting a write transaction and undoing it at
 * once, with the result code of that start as the answer.
 */
#include "core/LogbookWriteLock.h"

#include "core/AccessMirror.h"
#include "core/ServerAddress.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

bool LogbookWriteLocked(const QString& path)
{
    if (ServerAddress::isServer(path) || AccessMirror::isAccessPath(path) || !QFileInfo(path).isFile())
        return false;
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // No busy wait: asking is the whole point.
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The low byte holds the primary code, so extended forms of busy and locked count too.
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}
