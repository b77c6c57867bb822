#pragma once
// The Access fixture databases, copied into a test's own folder before anything opens them.
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QString copyAccessFixture(const QTemporaryDir& dir, const QString& name)
{
    const QString target = dir.filePath(name);
    QFile::copy(QStringLiteral(ORVALOG_TEST_DATA "/access/") + name, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

/// The file's bytes as a digest, to show that reading it changed nothing.
inline QByteArray fileDigest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
