#include "adif/AdifCommands.h"

#include "adif/AdifReader.h"
#include "adif/AdifWriter.h"
#include "adif/Cp1252.h"
#include "app/FrmMain.h"
#include "app/SelectFile.h"
#include "browse/LogList.h"
#include "browse/Searches.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "entry/EntryForm.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>
#include <utility>

namespace {

// Columns the export reads, in the order of the positions below.
const QStringList kExportColumns{
    QStringLiteral("COL_TIME_ON"),  QStringLiteral("COL_TIME_OFF"),  QStringLiteral("COL_CALL"),
    QStringLiteral("COL_MODE"),     QStringLiteral("COL_FREQ"),      QStringLiteral("COL_BAND"),
    QStringLiteral("COL_RST_SENT"), QStringLiteral("COL_RST_RCVD"),  QStringLiteral("COL_STX"),
    QStringLiteral("COL_SRX"),      QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("COL_COUNTRY"),
    QStringLiteral("COL_CNTY"),     QStringLiteral("COL_QTH"),       QStringLiteral("COL_NAME"),
    QStringLiteral("COL_COMMENT"),  QStringLiteral("COL_QSL_SENT"),  QStringLiteral("COL_QSL_RCVD"),
    QStringLiteral("COL_DISTANCE"), QStringLiteral("COL_USER_DEFINED_0"),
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

// The file writes the program's code page and CR LF line ends.
void appendLine(QByteArray& out, const QString& line)
{
    out += Cp1252::encode(line);
    out += "\r\n";
}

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

// Why a record cannot become a contact, before the logbook is asked; "" when it can.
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

AdifCommands::AdifCommands(FrmMain& main) : QObject(nullptr), m(main)
{
    connect(m.ui()->mnuExport_to_ADIF, &QAction::triggered, this, [this] { exportAdif(); });
    connect(m.ui()->mnuImport_from_ADIF, &QAction::triggered, this, [this] { importAdif(); });
}

QString AdifCommands::exportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Orvalog");
}

QString AdifCommands::exportPath()
{
    return exportFolder() + QStringLiteral("/adif_export.adif");
}

void AdifCommands::exportAdif()
{
    m.searches().ImpostaDate();
    if (m.RangeStart.isEmpty() || m.RangeStop.isEmpty())
        return;

    const QDate start = QDate::fromString(m.RangeStart, Qt::ISODate);
    const QDate stop = QDate::fromString(m.RangeStop, Qt::ISODate);
    if (!start.isValid() || !stop.isValid()) {
        const QString bad = start.isValid() ? m.RangeStop : m.RangeStart;
        m.prompter().message(QStringLiteral("\"%1\" is not a date").arg(bad), m.title(),
                             Prompter::Icon::Critical);
        return;
    }

    std::optional<WaitCursor> wait(std::in_place);
    const QString path = exportPath();
    auto fail = [&](const QString& why) {
        wait.reset();
        m.prompter().message(QStringLiteral("Cannot write the file %1\n%2").arg(QDir::toNativeSeparators(path), why),
                             m.title(), Prompter::Icon::Critical);
    };
    if (!QDir().mkpath(exportFolder())) {
        fail(QStringLiteral("the folder cannot be created"));
        return;
    }
    // The new content replaces the old file only once it is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
        return;
    }

    const Platform& platform = m.platform();
    AdifHeader header;
    header.title = platform.deployment.title;
    header.version = platform.deployment.version;
    header.buildNote = platform.deployment.buildNote;
    header.projectUrl = platform.deployment.projectUrl;
    header.myCall = m.session().MyCall;
    header.localNow = m.localNow();
    QByteArray out;
    for (const QString& line : AdifWriter::headerLines(header))
        appendLine(out, line);

    const QString myCall = m.session().MyCall;
    const QString myLocator = m.session().MyLocator;
    const QString sql = QStringLiteral("SELECT %1 FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between ? and ? "
                                       "order by COL_time_on desc;")
                            .arg(kExportColumns.join(QStringLiteral(", ")));
    const QVariantList binds{QDateTime(start, QTime(0, 0), Qt::UTC), QDateTime(stop, QTime(23, 59), Qt::UTC)};

    qint64 count = 0;
    bool written = true;
    QVector<int> at;
    QStringList columns;
    const bool ok = m.store().forEach(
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
            ++count;
            if (out.size() >= (1 << 20)) {
                written = file.write(out) == out.size();
                out.clear();
            }
            if (count % kProgressEvery == 0)
                m.prompter().progress(QStringLiteral("%1 record exported").arg(count));
            return written;
        },
        &columns);
    if (count >= kProgressEvery)
        m.prompter().progress(QString());
    if (!ok && written) {
        // The logbook's own message has been shown; the old file stays as it was.
        file.cancelWriting();
        return;
    }
    if (!written || file.write(out) != out.size() || !file.commit()) {
        fail(file.errorString());
        return;
    }

    wait.reset();
    m.pumpEvents();
    if (count == 0) {
        m.prompter().message(QStringLiteral("no record found"), m.title(), Prompter::Icon::Information);
        return;
    }
    m.prompter().message(QStringLiteral("Export nr. ") + TextForms::signedNumber(count) + QStringLiteral(" record "),
                         m.title(), Prompter::Icon::Information);
    if (!platform.launcher->openTextFile(path)) {
        m.prompter().message(QStringLiteral("The file %1 could not be opened in the text editor")
                                 .arg(QDir::toNativeSeparators(path)),
                             m.title(), Prompter::Icon::Warning);
    }
}

void AdifCommands::importAdif()
{
    const QString path = SelectFile(m.prompter(), m.settings(), QStringLiteral("adif"));
    if (path.isEmpty())
        return;

    std::optional<WaitCursor> wait(std::in_place);
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        wait.reset();
        m.prompter().message(QStringLiteral("Cannot read the file %1\n%2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()),
                             m.title(), Prompter::Icon::Critical);
        return;
    }
    file.close();
    const AdifText text = AdifReader::decode(bytes);
    bytes = QByteArray();

    std::unique_ptr<LogbookStore::Batch> batch = m.store().beginBatch();
    if (!batch->ok())
        return; // the logbook's message has been shown

    // The import commits every kCommitEvery stored records itself, so that the count it reports is
    // always the count the logbook holds, even when the engine stops part way.
    constexpr int kCommitEvery = 1000;
    qint64 count = 0;   // committed
    qint64 pending = 0; // stored, not yet committed
    qint64 records = 0;
    QStringList skipped;
    qint64 skippedCount = 0;
    QString stopped; // why the logbook stopped taking records
    AdifReader reader(text.utf8);
    AdifReader::forEachLine(text.text, [&](QStringView line, int number) {
        if (!stopped.isEmpty())
            return;
        const std::optional<AdifRecord> record = reader.scanLine(line, number);
        if (!record)
            return;
        const std::optional<qint64> hertz = AdifReader::frequencyHertz(record->freq, record->band);
        QString why = refusal(*record, hertz);
        if (why.isEmpty() && batch->insertContact(contactValues(*record, *hertz), &why)) {
            if (++pending >= kCommitEvery) {
                if (batch->commit(&why))
                    count += std::exchange(pending, 0);
                else
                    stopped = QStringLiteral("line %1: %2").arg(number).arg(why);
            }
        } else if (!batch->ok()) {
            stopped = QStringLiteral("line %1 %2: %3").arg(record->line).arg(record->call, why);
        } else if (skippedCount++ < kNamedSkips) {
            skipped << QStringLiteral("line %1 %2: %3").arg(record->line).arg(record->call, why);
        }
        if (++records % kProgressEvery == 0)
            m.prompter().progress(QStringLiteral("%1 record imported").arg(count + pending));
    });
    QString commitError;
    if (stopped.isEmpty()) {
        if (batch->commit(&commitError))
            count += pending;
        else
            stopped = commitError;
    }
    batch.reset();
    if (records >= kProgressEvery)
        m.prompter().progress(QString());
    wait.reset();

    if (!stopped.isEmpty()) {
        m.prompter().message(QStringLiteral("The logbook stopped taking the records of %1\n%2")
                                 .arg(QDir::toNativeSeparators(path), stopped),
                             m.title(), Prompter::Icon::Critical);
    }
    m.prompter().message(TextForms::signedNumber(count) + QStringLiteral(" record imported"), m.title(),
                         Prompter::Icon::Information);
    if (skippedCount > 0) {
        QString text = TextForms::signedNumber(skippedCount) + QStringLiteral(" record skipped");
        for (const QString& s : std::as_const(skipped))
            text += QLatin1Char('\n') + s;
        if (skippedCount > skipped.size())
            text += QStringLiteral("\n...");
        m.prompter().message(text, m.title(), Prompter::Icon::Warning);
    }
    m.entry().Pulisci();
    m.entry().Pulisci2();
    m.logList().RichiamaLog();
}
