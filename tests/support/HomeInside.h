#pragma once
// Sends the per-user documents folder (and with it the export folder) into a test's own folder, for
// as long as the guard lives. Qt's test mode does not redirect the documents folder.
#include <QByteArray>
#include <QFile>
#include <QString>

struct HomeInside {
    QByteArray saved = qgetenv("HOME");
    explicit HomeInside(const QString& path) { qputenv("HOME", QFile::encodeName(path)); }
    ~HomeInside() { qputenv("HOME", saved); }
    HomeInside(const HomeInside&) = delete;
    HomeInside& operator=(const HomeInside&) = delete;
};
