#include "support/TestLogbook.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace TestLogbook {

QString serverDir()
{
    return qEnvironmentVariable("ORVALOG_TEST_MARIADB");
}

bool onServer()
{
    return !serverDir().isEmpty();
}

QString path(const QTemporaryDir& dir, const QString& fileName)
{
    if (!onServer())
        return dir.filePath(fileName);
    // Read at each call: a test may point the variable at a server of its own for a while.
    QFile address(QDir(serverDir()).filePath(QStringLiteral("address")));
    if (!address.open(QIODevice::ReadOnly))
        qFatal("the MariaDB test server's address is missing: %s", qPrintable(address.fileName()));
    const QString prefix = QString::fromUtf8(address.readAll()).trimmed();
    if (!prefix.startsWith(QLatin1String("mysql://")) || !prefix.endsWith(QLatin1Char('/')))
        qFatal("the MariaDB test server's address is not one: %s", qPrintable(prefix));
    // Unique among the test programs running at once (the pid) and across runs on a kept data
    // folder (a tag drawn once per program).
    static const QString tag = QString::number(QRandomGenerator::global()->generate() & 0xffffff, 36);
    static QAtomicInt counter;
    return prefix + QStringLiteral("orvtest_%1_%2_%3")
                        .arg(QCoreApplication::applicationPid())
                        .arg(tag)
                        .arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace TestLogbook
