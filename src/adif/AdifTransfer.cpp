#include "adif/AdifTransfer.h"

#include "adif/AdifReader.h"
#include "adif/Cp1252.h"
#include "app/Platform.h"
#include "core/LogbookStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <utility>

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

QString textOf(const QVariant& v)
{
    return AdifWriter::plainText(v);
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

// Why a record cannot become a contact, found before the logbook is asked; "" when it can.
QString refusal(const AdifRecord& r, const std::optional<qint64>& hertz)
{
    if (r.timeOn.isEmpty())
        return QStringLiteral("no TIME_ON");
    if (r.timeOnWithoutDate)
        return QStringLiteral("no QSO_DATE before TIME_ON on its line");
    if (!AdifReader::isDateTime(r.timeOn))
        return QStringLiteral("QSO_DATE/TIME_ON not a date and time (\"%1\")").arg(r.timeOn);
    if (r.timeOffWithoutDate)
        return QStringLiteral("no QSO_DATE before TIME_OFF on its line");
    if (!r.timeOff.isEmpty() && !AdifReader::isDateTime(r.timeOff))
        return QStringLiteral("QSO_DATE/TIME_OFF not a date and time (\"%1\")").arg(r.timeOff);
    if (!hertz)
        return QStringLiteral("FREQ not a number (\"%1\")").arg(r.freq);
    return QString();
}

// The twenty columns of a new contact, in the order the import has always written them.
QList<ColumnValue> contactValues(const AdifRecord& r, qint64 hertz)
{
    return {
        {QStringLiteral("COL_DISTANCE"), zeroWhenEmpty(r.distance)},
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
    };
}

} // namespace

AdifExportResult AdifTransfer::exportRange(LogbookStore& store, Prompter& prompter, const QDate& start,
                                           const QDate& stop, const AdifHeader& header, const QString& myCall,
                                           const QString& myLocator, const QString& path)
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());

    QByteArray out;
    out.reserve(kWritePiece + 4096);
    for (const QString& line : AdifWriter::headerLines(header))
        appendLine(out, line);

    const QString sql =
        QStringLiteral("SELECT %1 FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between ? and ? "
                       "order by COL_time_on desc;")
            .arg(kExportColumns.join(QStringLiteral(", ")));
    const QVariantList binds{QDateTime(start, QTime(0, 0), Qt::UTC), QDateTime(stop, QTime(23, 59), Qt::UTC)};

    bool written = true;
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
            c.call = textOf(row.value(at[2]));
            c.mode = textOf(row.value(at[3]));
            c.freq = row.value(at[4]);
            c.band = textOf(row.value(at[5]));
            c.rstSent = textOf(row.value(at[6]));
            c.rstRcvd = textOf(row.value(at[7]));
            c.stx = row.value(at[8]);
            c.srx = row.value(at[9]);
            c.gridsquare = textOf(row.value(at[10]));
            c.country = textOf(row.value(at[11]));
            c.cnty = textOf(row.value(at[12]));
            c.qth = textOf(row.value(at[13]));
            c.name = textOf(row.value(at[14]));
            c.comment = textOf(row.value(at[15]));
            c.qslSent = textOf(row.value(at[16]));
            c.qslRcvd = textOf(row.value(at[17]));
            c.distance = row.value(at[18]);
            c.contest = textOf(row.value(at[19]));
            appendLine(out, AdifWriter::recordLine(c, myCall, myLocator));
            ++result.count;
            if (out.size() >= kWritePiece) {
                written = file.write(out) == out.size();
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
    if (!written || file.write(out) != out.size() || !file.commit())
        return failed(file.errorString());
    return result;
}

AdifImportResult AdifTransfer::importFile(LogbookStore& store, Prompter& prompter, const QString& path)
{
    AdifImportResult result;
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
    // The encoding belongs to the whole file, so a first reading chooses it; a file in the code page
    // shows itself at its first accented letter.
    AdifEncodingCheck check;
    for (qint64 n; !check.decided() && (n = read()) != 0;) {
        if (n < 0)
            return unreadable();
        check.feed(QByteArrayView(piece.constData(), n));
    }
    if (!file.seek(0))
        return unreadable();
    result.read = true;

    std::unique_ptr<LogbookStore::Batch> batch = store.beginBatch();
    if (!batch->ok())
        return result;
    result.opened = true;

    qint64 pending = 0; // stored, not yet committed
    qint64 records = 0;
    // Rows a server refused when their group was sent: skipped like the rows refused at once.
    const bool lateRefusals = batch->defersRefusals();
    auto skip = [&](const QString& label, const QString& why) {
        if (result.skipped++ < kNamedSkips)
            result.firstSkips << label + QStringLiteral(": ") + why;
    };
    auto committed = [&] {
        const QList<LogbookStore::Batch::Refusal> refused = batch->takeRefusals();
        result.stored += std::exchange(pending, 0) - refused.size();
        for (const LogbookStore::Batch::Refusal& r : refused)
            skip(r.label, r.error);
    };
    AdifReader reader(check.encoding() == AdifEncoding::Utf8);
    AdifLineDecoder lines(check.encoding());
    const AdifLineDecoder::LineHandler take = [&](QStringView line, int number) {
        if (!result.stopped.isEmpty())
            return;
        const std::optional<AdifRecord> record = reader.scanLine(line, number);
        if (!record)
            return;
        const std::optional<qint64> hertz = AdifReader::frequencyHertz(record->freq, record->band);
        QString why = refusal(*record, hertz);
        const QString label =
            lateRefusals ? QStringLiteral("line %1 %2").arg(record->line).arg(record->call) : QString();
        if (why.isEmpty() && batch->insertContact(contactValues(*record, *hertz), &why, label)) {
            if (++pending >= kCommitEvery) {
                if (batch->commit(&why))
                    committed();
                else
                    result.stopped = QStringLiteral("line %1: %2").arg(number).arg(why);
            }
        } else if (!batch->ok()) {
            result.stopped = QStringLiteral("line %1 %2: %3").arg(record->line).arg(record->call, why);
        } else {
            skip(QStringLiteral("line %1 %2").arg(record->line).arg(record->call), why);
        }
        if (++records % kProgressEvery == 0)
            prompter.progress(QStringLiteral("%1 record imported").arg(result.stored + pending));
    };
    while (result.stopped.isEmpty()) {
        const qint64 n = read();
        if (n < 0) {
            result.stopped = QStringLiteral("line %1: the file could not be read further (%2)")
                                 .arg(lines.lineCount() + 1)
                                 .arg(file.errorString());
        } else if (n == 0) {
            lines.finish(take);
            break;
        } else {
            lines.feed(QByteArrayView(piece.constData(), n), take);
        }
    }
    if (result.stopped.isEmpty()) {
        QString error;
        if (batch->commit(&error))
            committed();
        else
            result.stopped = error;
    }
    batch.reset();
    if (records >= kProgressEvery)
        prompter.progress(QString());
    return result;
}
