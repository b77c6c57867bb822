#include "adif/AdifTransfer.h"

#include "adif/AdifReader.h"
#include "adif/Cp1252.h"
#include "adif/RecordQueue.h"
#include "app/Platform.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "geo/Locator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Columns the export reads, in the order of the positions used below.
const QStringList kExportColumns{
    QStringLiteral("COL_TIME_ON"),    QStringLiteral("COL_TIME_OFF"),
    QStringLiteral("COL_CALL"),       QStringLiteral("COL_MODE"),
    QStringLiteral("COL_FREQ"),       QStringLiteral("COL_BAND"),
    QStringLiteral("COL_RST_SENT"),   QStringLiteral("COL_RST_RCVD"),
    QStringLiteral("COL_STX"),        QStringLiteral("COL_SRX"),
    QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("COL_COUNTRY"),
    QStringLiteral("COL_CNTY"),       QStringLiteral("COL_QTH"),
    QStringLiteral("COL_NAME"),       QStringLiteral("COL_COMMENT"),
    QStringLiteral("COL_QSL_SENT"),   QStringLiteral("COL_QSL_RCVD"),
    QStringLiteral("COL_DISTANCE"),   QStringLiteral("COL_USER_DEFINED_0"),
};

QDateTime dateTimeOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A text the engine kept as it was written.
    const QString text = v.toString().trimmed();
    for (const char* format : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return QDateTime();
}

// The file is in the program's code page, with CR LF line ends.
void appendLine(QByteArray& out, QStringView line)
{
    const qsizetype at = out.size();
    out.resize(at + line.size() + 2);
    char* end = Cp1252::encodeInto(line, out.data() + at);
    end[0] = '\r';
    end[1] = '\n';
}

// The system's reason for a failed write: Qt's own text for a file being saved can be a bare
// "Unknown error", which tells the operator nothing about a full disk.
QString reasonOf(const QFileDevice& file, int error)
{
    const QString qt = file.errorString();
    if (error != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error")))
        return qt_error_string(error);
    return qt;
}

bool writeAll(QFileDevice& file, const QByteArray& bytes, QString* error)
{
    errno = 0;
    if (file.write(bytes) == bytes.size())
        return true;
    *error = reasonOf(file, errno);
    return false;
}

// Bytes of the export written to the file at a time; the buffer is kept for the whole export.
constexpr qsizetype kWritePiece = 1 << 20;

// The apostrophe has always been kept out of these free texts, in favour of the grave accent.
QString withoutApostrophes(QString text)
{
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    return text;
}

QString zeroWhenEmpty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// Half the earth's circumference: no two places on it are farther apart.
constexpr double kFarthestKm = 20038;

// Why a record cannot become a contact, found before the logbook is asked; "" when it can.
QString refusal(const AdifRecord& r, const std::optional<qint64>& hertz)
{
    if (!r.ended)
        return QStringLiteral("no <EOR> before the end of the file");
    if (r.call.trimmed().isEmpty())
        return QStringLiteral("no CALL");
    if (r.timeOnData.isEmpty())
        return QStringLiteral("no TIME_ON");
    if (r.timeOnWithoutDate)
        return QStringLiteral("no QSO_DATE");
    if (!AdifReader::isDateTime(r.timeOn))
        return QStringLiteral("QSO_DATE/TIME_ON not a date and time (\"%1\")").arg(r.timeOn);
    if (!r.timeOff.isEmpty() && !AdifReader::isDateTime(r.timeOff))
        return QStringLiteral("QSO_DATE/TIME_OFF not a date and time (\"%1\")").arg(r.timeOff);
    if (!hertz)
        return QStringLiteral("FREQ not a number (\"%1\")").arg(r.freq);
    return QString();
}

// The distance to store: the record's own when it is one, else computed from the two locators (or
// "0" without them). A value no distance on the earth can have is said in `mended`: a wrong distance
// is derived data, the contact itself is sound, so it is stored with the distance of its locators.
QString distanceOf(const AdifRecord& r, QString* mended)
{
    const QString text = r.distance.trimmed();
    if (!text.isEmpty()) {
        bool ok = false;
        const double km = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && std::isfinite(km) && km >= 0 && km <= kFarthestKm)
            return text;
    }
    QString computed = QStringLiteral("0");
    if (Locator_Valid(r.gridsquare) && Locator_Valid(r.myGridsquare)) {
        double lat[2], lon[2];
        Locator_LatLon(r.myGridsquare.toUpper(), lat[0], lon[0]);
        Locator_LatLon(r.gridsquare.toUpper(), lat[1], lon[1]);
        computed = QString::number(TextForms::roundHalfEven(QRB_Bearing(lat, lon).distanceKm));
    }
    if (!text.isEmpty())
        *mended = QStringLiteral("DISTANCE \"%1\" is no distance on the earth, %2 km from the locators taken")
                      .arg(text.left(40), computed);
    return computed;
}

// The columns of a new contact: the twenty the import has always written, in their order, then the
// own locator and the square the bonus rule looks up.
QList<ColumnValue> contactValues(const AdifRecord& r, qint64 hertz, const QString& distance)
{
    return {
        {QStringLiteral("COL_DISTANCE"), distance},
        {QStringLiteral("COL_USER_DEFINED_0"), withoutApostrophes(r.contest)},
        {QStringLiteral("COL_srx"), zeroWhenEmpty(r.srx)},
        {QStringLiteral("COL_CNTY"), r.cnty},
        {QStringLiteral("COL_time_on"), r.timeOn},
        {QStringLiteral("COL_time_off"), r.timeOff},
        {QStringLiteral("COL_stx"), zeroWhenEmpty(r.stx)},
        {QStringLiteral("COL_CALL"), r.call},
        {QStringLiteral("COL_FREQ"), QString::number(hertz)},
        {QStringLiteral("COL_mode"), r.mode},
        {QStringLiteral("COL_band"), r.band},
        {QStringLiteral("COL_rst_sent"), r.rstSent},
        {QStringLiteral("COL_rst_rcvd"), r.rstRcvd},
        {QStringLiteral("COL_QTH"), withoutApostrophes(r.qth)},
        {QStringLiteral("COL_NAME"), withoutApostrophes(r.name)},
        {QStringLiteral("COL_COMMENT"), withoutApostrophes(r.comment)},
        {QStringLiteral("COL_COUNTRY"), withoutApostrophes(r.country)},
        {QStringLiteral("COL_QSL_SENT"), r.qslSent},
        {QStringLiteral("COL_QSL_RCVD"), r.qslRcvd},
        {QStringLiteral("COL_GRIDSQUARE"), r.gridsquare},
        {QStringLiteral("COL_MY_GRIDSQUARE"), r.myGridsquare},
        {QStringLiteral("COL_USER_DEFINED_2"), r.gridsquare.size() >= 4 ? r.gridsquare.left(4) : QString()},
    };
}

// A record of the file as the import's reading thread leaves it for the store.
struct PreparedRecord {
    int line = 0;
    QString label;             // "line N CALL", naming the record in the report
    QString why;               // why it is refused before the logbook sees it; empty when it is not
    bool duplicate = false;    // already in the logbook, and the operator chose to skip such records
    QList<ColumnValue> values; // what is stored
    QStringList notes;         // what was mended on the way
};

// What makes two contacts the same for the duplicate question: call, start minute, band and mode,
// without regard to case. Kept as a 64-bit hash so that a large logbook costs little memory.
quint64 contactKey(QStringView call, int year, int month, int day, int hour, int minute, QStringView band,
                   QStringView mode)
{
    const QString text = call.trimmed().toString().toUpper() + QLatin1Char('\t') +
                         band.trimmed().toString().toUpper() + QLatin1Char('\t') +
                         mode.trimmed().toString().toUpper();
    const quint64 minuteOf = quint64((((qint64(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute);
    const quint64 words = quint64(qHash(text, 0x9E3779B9u)) ^ (quint64(qHash(text, 0x85EBCA6Bu)) << 1);
    return words ^ (minuteOf * 0x9E3779B97F4A7C15ull);
}

QDateTime dayFirst(const QString& text)
{
    return QDateTime(QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt()),
                     QTime(text.mid(11, 2).toInt(), text.mid(14, 2).toInt()), Qt::UTC);
}

std::optional<quint64> recordKey(const AdifRecord& r)
{
    if (r.call.trimmed().isEmpty() || !AdifReader::isDateTime(r.timeOn))
        return std::nullopt;
    const QDateTime t = dayFirst(r.timeOn);
    return contactKey(r.call, t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                      t.time().minute(), r.band, r.mode);
}

// The first bytes of a file, to tell its kind.
QByteArray headOf(QFile& file)
{
    QByteArray head = file.peek(4096);
    return head;
}

bool looksLikeXml(const QString& path, const QByteArray& head)
{
    if (path.endsWith(QLatin1String(".adx"), Qt::CaseInsensitive))
        return true;
    QByteArray h = head;
    if (h.startsWith("\xEF\xBB\xBF"))
        h.remove(0, 3);
    return h.trimmed().startsWith("<?xml");
}

} // namespace

AdifExportResult AdifTransfer::exportRange(LogbookStore& store, Prompter& prompter, const QDate& start,
                                           const QDate& stop, const AdifHeader& header, const QString& myCall,
                                           const QString& myLocator, const QString& path)
{
    return exportWhere(store, prompter, QStringLiteral("COL_time_on between ? and ?"),
                       {QDateTime(start, QTime(0, 0), Qt::UTC), QDateTime(stop, QTime(23, 59), Qt::UTC)},
                       header, myCall, myLocator, path);
}

AdifExportResult AdifTransfer::exportWhere(LogbookStore& store, Prompter& prompter, const QString& where,
                                           const QVariantList& binds, const AdifHeader& header,
                                           const QString& myCall, const QString& myLocator,
                                           const QString& path)
{
    AdifExportResult result;
    auto failed = [&](const QString& why) {
        result.status = AdifExportResult::Status::WriteFailed;
        result.error = why;
        return result;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("the folder cannot be created"));
    // The new content replaces the old file only once it is complete.
    // Unbuffered: the export writes large pieces of its own, and a write that fails (full disk, a
    // file size limit) then says the system's reason at once instead of at the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());

    QByteArray out;
    out.reserve(kWritePiece + 4096);
    for (const QString& line : AdifWriter::headerLines(header))
        appendLine(out, line);

    const QString sql =
        QStringLiteral("SELECT %1 FROM TABLE_HRD_CONTACTS_V01 where %2 order by COL_time_on desc;")
            .arg(kExportColumns.join(QStringLiteral(", ")),
                 where.isEmpty() ? QStringLiteral("1 = 1") : where);

    bool written = true;
    QString writeError;
    QVector<int> at;
    QStringList columns;
    const bool ok = store.forEach(
        sql, binds,
        [&](const LogbookRow& row) {
            if (at.isEmpty()) {
                for (const QString& name : kExportColumns) {
                    int i = 0;
                    while (i < columns.size() && columns[i].compare(name, Qt::CaseInsensitive) != 0)
                        ++i;
                    at.append(i);
                }
            }
            AdifContact c;
            c.timeOn = dateTimeOf(row.value(at[0]));
            c.timeOff = dateTimeOf(row.value(at[1]));
            c.call = row.text(at[2]);
            c.mode = row.text(at[3]);
            c.freq = row.value(at[4]);
            c.band = row.text(at[5]);
            c.rstSent = row.text(at[6]);
            c.rstRcvd = row.text(at[7]);
            c.stx = row.value(at[8]);
            c.srx = row.value(at[9]);
            c.gridsquare = row.text(at[10]);
            c.country = row.text(at[11]);
            c.cnty = row.text(at[12]);
            c.qth = row.text(at[13]);
            c.name = row.text(at[14]);
            c.comment = row.text(at[15]);
            c.qslSent = row.text(at[16]);
            c.qslRcvd = row.text(at[17]);
            c.distance = row.value(at[18]);
            c.contest = row.text(at[19]);
            appendLine(out, AdifWriter::recordLine(c, myCall, myLocator));
            ++result.count;
            if (out.size() >= kWritePiece) {
                written = writeAll(file, out, &writeError);
                out.resize(0);
            }
            if (result.count % kProgressEvery == 0)
                prompter.progress(QStringLiteral("%1 record exported").arg(result.count));
            return written;
        },
        &columns);
    if (result.count >= kProgressEvery)
        prompter.progress(QString());
    if (!ok && written) {
        file.cancelWriting();
        result.status = AdifExportResult::Status::QueryFailed;
        return result;
    }
    if (!written || !writeAll(file, out, &writeError))
        return failed(writeError);
    if (!file.commit())
        return failed(reasonOf(file, errno));
    return result;
}

AdifImportResult AdifTransfer::importFile(LogbookStore& store, Prompter& prompter, const QString& path,
                                          const DuplicateQuestion& duplicates)
{
    AdifImportResult result;
    const QFileInfo info(path);
    auto notAdif = [&](const QString& why) {
        result.error = why;
        return result;
    };
    if (info.exists() && info.isDir())
        return notAdif(QStringLiteral("it is a folder, not a file"));
    if (info.exists() && !info.isFile())
        return notAdif(QStringLiteral("it is not a regular file (a device or a pipe)"));

    // The file is read a piece at a time into the same buffer: a file of tens of megabytes never
    // needs memory of its size, let alone twice that for its text.
    QFile file(path);
    QByteArray piece(kReadPiece, Qt::Uninitialized);
    auto read = [&]() -> qint64 { return file.read(piece.data(), piece.size()); };
    auto unreadable = [&] {
        result.error = file.errorString();
        return result;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    if (file.size() == 0)
        return notAdif(QStringLiteral("the file is empty"));
    const QByteArray head = headOf(file);
    const bool xml = looksLikeXml(path, head);
    // The encoding belongs to the whole file, so a first reading chooses it; a file in the code page
    // shows itself at its first accented letter. The program's own exports are in the code page
    // whatever their bytes look like.
    AdifEncodingCheck check;
    const bool ownExport = AdifReader::isOwnExport(head, store.title());
    if (!xml && !ownExport) {
        for (qint64 n; !check.decided() && (n = read()) != 0;) {
            if (n < 0)
                return unreadable();
            check.feed(QByteArrayView(piece.constData(), n));
        }
    }
    const AdifEncoding encoding = ownExport ? AdifEncoding::Windows1252 : check.encoding();

    // Every record of the file, from its start; false when the file could not be read on.
    QString readError;
    auto readText = [&](const AdifReader::RecordHandler& take, const std::function<bool()>& goOn,
                        QString* error) {
        AdifReader reader(encoding == AdifEncoding::Utf8);
        AdifLineDecoder lines(encoding);
        const AdifLineDecoder::LineHandler line = [&](QStringView text, int number) {
            reader.feed(text, lines.lineEnd(), number, take);
        };
        while (goOn()) {
            const qint64 n = read();
            if (n < 0) {
                *error = QStringLiteral("line %1: the file could not be read further (%2)")
                             .arg(lines.lineCount() + 1)
                             .arg(file.errorString());
                return false;
            }
            if (n == 0) {
                lines.finish(line);
                reader.finish(take);
                return true;
            }
            lines.feed(QByteArrayView(piece.constData(), n), line);
        }
        return true;
    };
    auto forEachRecord = [&](const AdifReader::RecordHandler& take, const std::function<bool()>& goOn) {
        if (!file.seek(0)) {
            readError = file.errorString();
            return false;
        }
        if (xml) {
            QString error;
            if (!AdifReader::readXml(file, take, &error)) {
                readError = error;
                return false;
            }
            return true;
        }
        return readText(take, goOn, &readError);
    };
    // Every record of the file made ready by `prepare` and handed to `take`. The file is read and
    // its records prepared on a thread of their own while `take` runs on this one: reading and
    // storing are each about half the work of an import.
    auto forEachPrepared = [&](const std::function<PreparedRecord(AdifRecord &&)>& prepare,
                               const std::function<void(PreparedRecord &&)>& take,
                               const std::function<bool()>& goOn) {
        if (xml)
            return forEachRecord([&](AdifRecord&& r) { take(prepare(std::move(r))); }, goOn);
        if (!file.seek(0)) {
            readError = file.errorString();
            return false;
        }
        RecordQueue<PreparedRecord> queue;
        bool whole = true;
        QString error; // written by the reading thread, read after it ended
        std::thread reading([&] {
            RecordQueue<PreparedRecord>::Piece ready;
            const AdifReader::RecordHandler collect = [&](AdifRecord&& r) {
                ready.push_back(prepare(std::move(r)));
                if (ready.size() >= kRecordsAPiece && queue.push(std::exchange(ready, {})))
                    ready.reserve(kRecordsAPiece);
            };
            const auto goOnReading = [&] { return !queue.stopped(); };
            whole = readText(collect, goOnReading, &error);
            if (!ready.empty())
                queue.push(std::move(ready));
            queue.finish();
        });
        RecordQueue<PreparedRecord>::Piece records;
        while (goOn() && queue.pop(&records))
            for (PreparedRecord& r : records)
                take(std::move(r));
        queue.stop(); // a reader waiting for room ends
        reading.join();
        if (!whole)
            readError = error;
        return whole;
    };
    const auto always = [] { return true; };

    // Duplicates can only be there when the logbook holds contacts: only then does a first reading
    // find the time span of the file's contacts, to look up the logbook's contacts of that span.
    bool lookForDuplicates = false;
    if (duplicates) {
        bool any = false;
        if (!store.forEach(QStringLiteral("SELECT top 1 COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01;"), {},
                           [&](const LogbookRow&) {
                               any = true;
                               return false;
                           })) {
            result.read = true;
            return result; // the logbook's own message has been shown
        }
        lookForDuplicates = any;
    }
    QDateTime first, last;
    qint64 inFile = -1;        // records of the file, when a first reading counted them
    std::vector<quint64> keys; // the keys of the file's contacts, in one reading with their span
    if (lookForDuplicates) {
        inFile = 0;
        const bool whole = forEachRecord(
            [&](AdifRecord&& r) {
                ++inFile;
                const std::optional<quint64> key = recordKey(r);
                if (!key)
                    return;
                keys.push_back(*key);
                const QDateTime t = dayFirst(r.timeOn);
                if (!first.isValid() || t < first)
                    first = t;
                if (!last.isValid() || t > last)
                    last = t;
            },
            always);
        if (!whole && inFile == 0)
            return notAdif(QStringLiteral("no ADIF record in the file: %1").arg(readError));
        if (!whole && !xml)
            return notAdif(readError);
        if (inFile == 0)
            return notAdif(QStringLiteral("no ADIF record in the file"));
    }
    result.read = true;

    // The contacts of the file already in the logbook, asked about once before anything is stored.
    QSet<quint64> stored;
    bool skipDuplicates = false;
    qint64 toSkip = 0; // records the import will leave out as duplicates
    if (duplicates && first.isValid()) {
        std::sort(keys.begin(), keys.end());
        const QString sql = QStringLiteral("SELECT COL_CALL, COL_TIME_ON, COL_BAND, COL_MODE FROM "
                                           "TABLE_HRD_CONTACTS_V01 where COL_time_on between ? and ?;");
        const bool ok = store.forEach(sql, {first, last.addSecs(59)}, [&](const LogbookRow& row) {
            const QDateTime t = row.value(1).toDateTime();
            if (!t.isValid())
                return true;
            const quint64 key = contactKey(row.text(0), t.date().year(), t.date().month(), t.date().day(),
                                           t.time().hour(), t.time().minute(), row.text(2), row.text(3));
            if (std::binary_search(keys.begin(), keys.end(), key))
                stored.insert(key);
            return true;
        });
        if (!ok) {
            result.opened = false;
            return result; // the logbook's own message has been shown
        }
        // Every record of the file with such a key counts, a contact written twice in it twice.
        qint64 count = 0;
        for (const quint64 key : std::as_const(stored)) {
            const auto range = std::equal_range(keys.begin(), keys.end(), key);
            count += range.second - range.first;
        }
        std::vector<quint64>().swap(keys);
        if (count > 0)
            skipDuplicates = duplicates(count);
        if (skipDuplicates)
            toSkip = count;
        else
            stored.clear();
    }

    std::unique_ptr<LogbookStore::Batch> batch = store.beginBatch();
    if (!batch->ok())
        return result;
    result.opened = true;
    // A file large against the logbook is stored in one transaction, the indexes built after it.
    batch->expectRows(inFile >= 0 ? inFile - toSkip : file.size() / kBytesPerRecord);

    qint64 refused = 0; // rows a server refused when their group was sent
    // Rows a server refused when their group was sent: skipped like the rows refused at once.
    const bool lateRefusals = batch->defersRefusals();
    auto skip = [&](const QString& label, const QString& why) {
        if (result.skipped++ < kNamedSkips)
            result.firstSkips << label + QStringLiteral(": ") + why;
    };
    auto takeRefusals = [&] {
        const QList<LogbookStore::Batch::Refusal> late = batch->takeRefusals();
        refused += late.size();
        for (const LogbookStore::Batch::Refusal& r : late)
            skip(r.label, r.error);
    };
    qint64 inserted = 0; // handed to the logbook, committed or not
    QElapsedTimer sinceCommit;
    sinceCommit.start();
    // On the reading thread: what can be known of a record without the logbook. Reads only what
    // stays unchanged during the import (the duplicates' keys).
    const auto prepare = [&](AdifRecord&& record) {
        PreparedRecord p;
        p.line = record.line;
        // Made for every record (a refusal may come when its group is sent): plain concatenation.
        const QString call = record.call.trimmed();
        p.label = call.isEmpty()
                      ? QLatin1String("line ") + QString::number(record.line)
                      : QLatin1String("line ") + QString::number(record.line) + QLatin1Char(' ') + call;
        const std::optional<qint64> hertz = AdifReader::frequencyHertz(record.freq, record.band);
        p.why = refusal(record, hertz);
        if (!p.why.isEmpty())
            return p;
        if (skipDuplicates) {
            const std::optional<quint64> key = recordKey(record);
            if (key && stored.contains(*key)) {
                p.duplicate = true;
                return p;
            }
        }
        QString mended;
        const QString distance = distanceOf(record, &mended);
        p.values = contactValues(record, *hertz, distance);
        p.notes = std::move(record.repairs);
        if (!mended.isEmpty())
            p.notes << mended;
        return p;
    };
    const auto take = [&](PreparedRecord&& p) {
        if (!result.stopped.isEmpty())
            return; // the rest of the piece read before the stop
        ++result.records;
        if (p.duplicate) {
            ++result.duplicates;
            return;
        }
        QString why = p.why;
        if (why.isEmpty() && batch->insertContact(p.values, &why, lateRefusals ? p.label : QString())) {
            ++inserted;
            if (!p.notes.isEmpty() && result.mended++ < kNamedSkips)
                result.firstMended << p.label + QStringLiteral(": ") + p.notes.join(QStringLiteral("; "));
            if (sinceCommit.elapsed() >= kCommitMs) {
                if (batch->commitStep(&why))
                    takeRefusals();
                else
                    result.stopped = QStringLiteral("line %1: %2").arg(p.line).arg(why);
                sinceCommit.restart();
            }
        } else if (!batch->ok()) {
            result.stopped = p.label + QStringLiteral(": ") + why;
        } else {
            skip(p.label, why);
        }
        if (result.records % kProgressEvery == 0)
            prompter.progress(QStringLiteral("%1 record imported").arg(inserted - refused));
    };
    const bool whole = forEachPrepared(prepare, take, [&] { return result.stopped.isEmpty(); });
    if (result.records == 0) {
        // Nothing was stored: the file is no ADIF file.
        result.read = false;
        result.error = whole ? QStringLiteral("no ADIF record in the file")
                             : QStringLiteral("no ADIF record in the file: %1").arg(readError);
        return result;
    }
    if (!whole && result.stopped.isEmpty())
        result.stopped = readError;
    if (result.stopped.isEmpty() || batch->ok()) {
        QString error;
        if (batch->commit(&error))
            takeRefusals();
        else if (result.stopped.isEmpty())
            result.stopped = error;
    }
    result.stored = batch->committedRows() - refused;
    batch.reset();
    if (result.records >= kProgressEvery)
        prompter.progress(QString());
    return result;
}
