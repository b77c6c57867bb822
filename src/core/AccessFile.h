#pragma once
// Reads Microsoft Access (.mdb) files through MDB Tools, read-only: table names, columns with their
// Access types, and rows as typed values. Nothing here ever writes to the file.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct AccessColumn {
    enum class Kind { Boolean, Integer, Real, Money, DateTime, Text, Binary };
    QString name;
    Kind kind = Kind::Text;
};

class AccessFile {
public:
    ~AccessFile();
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    /// Opens `path` read-only. nullptr with a message naming the file and the problem when it is
    /// missing, unreadable or not an Access database.
    static std::unique_ptr<AccessFile> open(const QString& path, QString* error);

    /// True for the Access 97 (Jet 3) format; HRD logbooks are Jet 4.
    bool isJet3() const;
    QString formatName() const;
    QStringList tableNames() const;
    bool hasTable(const QString& name) const;

    /// Reads every row of `table`: `columns` gets the columns first, then `row` gets each row's values
    /// in column order (invalid QVariant for NULL; qlonglong, double, QDateTime with the stored wall
    /// clock, QString, bool or QByteArray). `row` returns false to stop. False with `error` set when
    /// the table is missing or cannot be read.
    bool readTable(const QString& table, QList<AccessColumn>* columns,
                   const std::function<bool(const QVariantList&)>& row, QString* error) const;

private:
    AccessFile() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
};
