#pragma once
// The work behind the ADIF menu commands, without the window: the export of a date range into a
// file and the import of a file into the logbook. AdifCommands asks the operator and shows the
// results; the benchmarks run these directly.

#include "adif/AdifWriter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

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
    bool read = false;      // false: the file could not be read or is no ADIF file (`error`), nothing stored
    bool opened = false;    // false: the logbook could not be opened (its message has been shown)
    qint64 records = 0;     // records in the file: stored + skipped + duplicates (+ the rest after a stop)
    qint64 stored = 0;      // records committed to the logbook
    qint64 skipped = 0;     // records that could not become contacts
    qint64 duplicates = 0;  // records already in the logbook, left out at the operator's word
    QStringList firstSkips; // "line 12 IK1ABC: why", the first few of them
    qint64 mended = 0;      // records stored with something mended (a length, a distance)
    QStringList firstMended;
    QString stopped; // why the logbook stopped taking records part way, "" when it did not
    QString error;
};

class AdifTransfer {
public:
    /// How many refused or mended records the result names one by one.
    static constexpr int kNamedSkips = 5;
    /// Records between two progress texts.
    static constexpr int kProgressEvery = 5000;
    /// Milliseconds between two commits of the import. What a crash can lose is the records of the
    /// last step at most, and a save from another copy of the program, waiting for the logbook, gets
    /// its turn between two steps. A file large against the logbook is one transaction instead
    /// (LogbookStore::Batch::expectRows): a crash loses the import and leaves the logbook as before.
    static constexpr int kCommitMs = 1000;
    /// Bytes of a record of a usual file, to guess the records of a file not read before the import.
    static constexpr int kBytesPerRecord = 256;
    /// Records handed at a time from the thread that reads the file to the one that stores them.
    static constexpr std::size_t kRecordsAPiece = 256;
    /// Bytes of the file read at a time by the import.
    static constexpr int kReadPiece = 1 << 20;

    /// Asked once, before anything is stored, when `count` records of the file are already in the
    /// logbook (same call, start minute, band and mode): true leaves them out.
    using DuplicateQuestion = std::function<bool(qint64 count)>;

    /// Writes the contacts whose COL_time_on lies between `start` 00:00 and `stop` 23:59 (both
    /// included) into `path`, newest first, in Windows-1252 with CR LF line ends. The file is
    /// replaced only when it has been written whole. Progress texts go to `prompter`.
    static AdifExportResult exportRange(LogbookStore& store, Prompter& prompter, const QDate& start,
                                        const QDate& stop, const AdifHeader& header, const QString& myCall,
                                        const QString& myLocator, const QString& path);
    /// The same for the contacts that meet `where` (a condition on the logbook's table, its values in
    /// `binds`), newest first: the log table's selection or filter.
    static AdifExportResult exportWhere(LogbookStore& store, Prompter& prompter, const QString& where,
                                        const QVariantList& binds, const AdifHeader& header,
                                        const QString& myCall, const QString& myLocator, const QString& path);

    /// Adds one contact for every record of the ADIF (or ADX) file at `path` that can be one, and
    /// names every other. Progress texts go to `prompter`. Without `duplicates` no record is looked
    /// up in the logbook.
    static AdifImportResult importFile(LogbookStore& store, Prompter& prompter, const QString& path,
                                       const DuplicateQuestion& duplicates = {});
};
