#pragma once
// Where a test makes its logbook. Normally the file `fileName` in the test's own folder; when the
// tests run against the MariaDB test server (ORVALOG_TEST_MARIADB names its folder, see
// scripts/mariadb-test-server.sh), a fresh database on that server instead, so every test that works
// a logbook end to end runs on both engines.
#include <QString>

class QTemporaryDir;

namespace TestLogbook {

/// A logbook address that nothing uses yet: `dir/fileName`, or mysql://127.0.0.1:PORT/<new database>.
/// The logbook itself is not created.
QString path(const QTemporaryDir& dir, const QString& fileName);
/// True when the tests run against the MariaDB test server.
bool onServer();
/// The server's folder (ORVALOG_TEST_MARIADB), empty on SQLite.
QString serverDir();

} // namespace TestLogbook
