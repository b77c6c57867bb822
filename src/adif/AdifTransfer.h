#pragma once
// The work behind the ADIF menu commands, without the window: the export of a date range into a
// file and the import of a file into the logbook. AdifCommands asks the operator and shows the
// results; the benchmarks run these directly.

#include "adif/AdifWriter.h"

#include <QDate>
#include <QString>
#include <QStringList>

class LogbookStore;
class Prompter;

struct AdifExportResult {
    enum class Status {
        Written,     // the file holds the header and `count` records
        QueryFailed, // the logbook refused (its message has been shown); the old file is untouched
        WriteFailed, // the file could not be written (`error`); the old file is untouched
    };
    Status status = Status::Written;
    qint64 count = 0;
    QString error;
};

struct AdifImportResult {
    bool read = false;      // false: the file could not be read (`error`), nothing was stored
    bool opened = false;    // false: the logbook could not be opened (its message has been shown)
    qint64 stored = 0;      // records committed to the logbook
    qint64 skipped = 0;     // records with a callsign that could not become contacts
    QStringList firstSkips; // "line 12 IK1ABC: why", the first few of them
    QString stopped;        // why the logbook stopped taking records part way, "" when it did not
    QString error;
};

class AdifTransfer {
public:
    /// How many refused records the result names one by one.
    static constexpr int kNamedSkips = 5;
    /// Records between two progress texts.
    static constexpr int kProgressEvery = 5000;
    /// Stored records between two commits; the count reported is always what the logbook holds.
    /// Each commit writes out every index page its records touched, and the records of a file land
    /// all over the indexes: fewer, larger commits write each page fewer times.
    static constexpr int kCommitEvery = 20000;
    /// Bytes of the file read at a time by the import.
    static constexpr int kReadPiece = 1 << 20;

    /// Writes the contacts whose COL_time_on lies between `start` 00:00 and `stop` 23:59 (both
    /// included) into `path`, newest first, in Windows-1252 with CR LF line ends. The file is
    /// replaced only when it has been written whole. Progress texts go to `prompter`.
    static AdifExportResult exportRange(LogbookStore& store, Prompter& prompter, const QDate& start,
                                        const QDate& stop, const AdifHeader& header, const QString& myCall,
                                        const QString& myLocator, const QString& path);

    /// Adds one contact for every record of the file at `path` that carries a callsign. Progress
    /// texts go to `prompter`.
    static AdifImportResult importFile(LogbookStore& store, Prompter& prompter, const QString& path);
};
