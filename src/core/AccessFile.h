#pragma once
// Reads Microsoft Access (.mdb) files through MDB Tools, read-only: table names, columns with their
// Access types, and rows as typed values. Nothing here ever writes to the file. MDB Tools runs in a
// child process (orvalog-access-reader, beside the program's modules) under limits: a damaged file
// that makes it loop, exhaust memory or crash ends that process, never the program, and comes back as
// an error naming the file.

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

/// How the reader process is run. The defaults suit any HRD logbook; tests and fuzzing shorten them.
struct AccessReaderLimits {
    QString program;      ///< the reader; empty: the one installed beside the program's modules
    int stallMs = 15000;  ///< the reader is killed when it writes nothing for this long
    int memoryMiB = 1024; ///< its address space
    int cpuSeconds = 600; ///< its processor time
    bool quiet = false;   ///< its standard error (MDB Tools' warnings) goes nowhere
};

class AccessFile {
public:
    ~AccessFile();
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    /// Opens `path` read-only and reads its list of tables. nullptr with a message naming the file and
    /// the problem when it is missing, unreadable, not an Access database, or damaged so that its
    /// reader fails.
    static std::unique_ptr<AccessFile> open(const QString& path, QString* error,
                                            const AccessReaderLimits& limits = {});

    /// Where the reader is looked for when the limits name none.
    static QString installedReader();

    /// True for the Access 97 (Jet 3) format; HRD logbooks are Jet 4.
    bool isJet3() const;
    QString formatName() const;
    QStringList tableNames() const;
    bool hasTable(const QString& name) const;

    /// Reads every row of `table`: `columns` gets the columns first, then `row` gets each row's values
    /// in column order (invalid QVariant for NULL; qlonglong, double, QDateTime with the stored wall
    /// clock, QString, bool or QByteArray). `row` returns false to stop. False with `error` set when
    /// the table is missing or cannot be read (the rows already handed to `row` stay handed).
    bool readTable(const QString& table, QList<AccessColumn>* columns,
                   const std::function<bool(const QVariantList&)>& row, QString* error) const;

private:
    AccessFile() = default;
    struct Impl;
    std::unique_ptr<Impl> d;
};
