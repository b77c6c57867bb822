#pragma once
// The work behind the ADIF menu commands, without the window: the export of a date range into a
// file and the import of a file into the logbook. AdifCommands asks the operator and shows the
// results; the benchmarks run these directly.

#include "adif/AdifWriter.h"
#include "core/LogbookRows.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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
    QString stopped;        // why the logbook stopped taking records part way, "" when it did not
    bool cancelled = false; // the operator stopped the import; the records stored before stay
    QString unread;         // why the file could not be read to its end (the records before are stored)
    QString error;
};

/// The two forms of an ADIF file the export writes.
enum class AdifForm {
    Text, // .adif: tags and lengths, Windows-1252, the form the import has always read
    Xml,  // .adx: ADIF's XML form, UTF-8, every text as it is
};

/// A record of the file as the import's reading side leaves it for the storing side.
struct AdifPreparedRecord {
    int line = 0;
    QString label;             // "line N CALL", naming the record in the report
    QString why;               // why it is refused before the logbook sees it; empty when it is not
    bool duplicate = false;    // already in the logbook, and the operator chose to skip such records
    QList<ColumnValue> values; // what is stored
    QStringList notes;         // what was mended on the way
    /// The values as the logbook stores them (ColumnPlan's storedValues), with their columns as the
    /// logbook names them, when the reading side made them; empty when the storing side makes them.
    QStringList columns;
    QVariantList stored;
};

struct AdifRecord;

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
    /// Records handed at a time from the thread that reads the file to the one that stores them, and
    /// the most characters of their values a piece holds (a file of long values goes in smaller pieces).
    static constexpr std::size_t kRecordsAPiece = 256;
    static constexpr qsizetype kCharactersAPiece = 4 << 20;
    /// Bytes of the file read at a time by the import.
    static constexpr int kReadPiece = 1 << 20;

    /// Asked once, before anything is stored, when `count` records of the file are already in the
    /// logbook (same call, start minute, band and mode): true leaves them out.
    using DuplicateQuestion = std::function<bool(qint64 count)>;

    /// Writes the contacts whose COL_time_on lies between `start` 00:00 and `stop` 23:59 (both
    /// included) into `path`, newest first: as text in Windows-1252 with CR LF line ends, or as XML
    /// in UTF-8. The file is replaced only when it has been written whole. Progress texts go to
    /// `prompter`.
    static AdifExportResult exportRange(LogbookStore& store, Prompter& prompter, const QDate& start,
                                        const QDate& stop, const AdifHeader& header, const QString& myCall,
                                        const QString& myLocator, const QString& path,
                                        AdifForm form = AdifForm::Text);
    /// The same for the contacts that meet `where` (a condition on the logbook's table, its values in
    /// `binds`), newest first: the log table's selection or filter.
    static AdifExportResult exportWhere(LogbookStore& store, Prompter& prompter, const QString& where,
                                        const QVariantList& binds, const AdifHeader& header,
                                        const QString& myCall, const QString& myLocator, const QString& path,
                                        AdifForm form = AdifForm::Text);

    /// What an import tells and asks while it runs, each called on the thread the import runs on.
    struct ImportHooks {
        std::function<void(const QString& text)> progress; // a progress text; "" once the work is done
        DuplicateQuestion duplicates;                      // none: no record is looked up in the logbook
        std::function<bool()> cancelled;                   // true once the operator asked to stop
    };

    /// Adds one contact for every record of the ADIF (or ADX) file at `path` that can be one, and
    /// names every other. Runs on the calling thread (the file is read on a thread of its own), with
    /// the logbook's connections of its own: a window calls it from a thread of its own, so that its
    /// events never run inside the import's transaction. A cancel stops it between two records; the
    /// records before stay stored.
    static AdifImportResult importFile(LogbookStore& store, const QString& path, const ImportHooks& hooks);
    /// The same with progress texts to `prompter` (on this thread) and no cancel.
    static AdifImportResult importFile(LogbookStore& store, Prompter& prompter, const QString& path,
                                       const DuplicateQuestion& duplicates = {});

    /// What can be known of a record without the logbook: why it is refused, or the values of its
    /// contact and what was mended. `duplicateKeys`: contacts to leave out (see DuplicateQuestion).
    static AdifPreparedRecord prepareRecord(AdifRecord&& record,
                                            const QSet<quint64>* duplicateKeys = nullptr);
    /// The key of a record's contact for the duplicate question (call, start minute, band, mode),
    /// none when it has no call or start.
    static std::optional<quint64> contactKey(const AdifRecord& record);
};
