#pragma once
// Sends the per-user documents folder (and with it the export folder) into a test's own folder, for
// as long as the guard lives. Qt's test mode does not redirect the documents folder.
// The MariaDB client options (~/.my.cnf: the server logbook's user and password) move along, so a
// logbook on a server stays reachable while the guard lives.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

struct HomeInside {
    QByteArray saved = qgetenv("HOME");
    QString carried; // the options file copied in, removed again at the end

    explicit HomeInside(const QString& path)
    {
        const QString options = QStringLiteral(".my.cnf");
        const QString from = QDir(QFile::decodeName(saved)).filePath(options);
        const QString to = QDir(path).filePath(options);
        if (!saved.isEmpty() && QFile::exists(from) && !QFile::exists(to) && QDir().mkpath(path) &&
            QFile::copy(from, to)) {
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
            carried = to;
        }
        qputenv("HOME", QFile::encodeName(path));
    }
    ~HomeInside()
    {
        qputenv("HOME", saved);
        if (!carried.isEmpty())
            QFile::remove(carried);
    }
    HomeInside(const HomeInside&) = delete;
    HomeInside& operator=(const HomeInside&) = delete;
};
