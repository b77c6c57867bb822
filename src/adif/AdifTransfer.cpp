#include "adif/AdifTransfer.h"

#include "adif/AdifReader.h"
#include "adif/Cp1252.h"
#include "adif/RecordQueue.h"
#include "core/ColumnPlan.h"
#include "core/LogbookStore.h"
#include "core/LogbookValues.h"
#include "core/TextForms.h"
#include "geo/Locator.h"
#include "seams/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Columns the export reads, in the order of the positions used below; then those of
// AdifFields::further that the logbook has.
const QStringList kExportColumns{
    QStringLiteral("COL_TIME_ON"),       QStringLiteral("COL_TIME_OFF"),
    QStringLiteral("COL_CALL"),          QStringLiteral("COL_MODE"),
    QStringLiteral("COL_FREQ"),          QStringLiteral("COL_BAND"),
    QStringLiteral("COL_RST_SENT"),      QStringLiteral("COL_RST_RCVD"),
    QStringLiteral("COL_STX"),           QStringLiteral("COL_SRX"),
    QStringLiteral("COL_GRIDSQUARE"),    QStringLiteral("COL_COUNTRY"),
    QStringLiteral("COL_CNTY"),          QStringLiteral("COL_QTH"),
    QStringLiteral("COL_NAME"),          QStringLiteral("COL_COMMENT"),
    QStringLiteral("COL_QSL_SENT"),      QStringLiteral("COL_QSL_RCVD"),
    QStringLiteral("COL_DISTANCE"),      QStringLiteral("COL_USER_DEFINED_0"),
    QStringLiteral("COL_MY_GRIDSQUARE"), QStringLiteral("COL_STATION_CALLSIGN"),
    QStringLiteral("COL_SUBMODE"),       QStringLiteral("COL_CONTEST_ID"),
    QStringLiteral("COL_VUCC_GRIDS"),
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

// The value of a date-time column as dateTimeOf(row.value(i)) gives it; the usual stored text
// "yyyy-MM-dd hh:mm:ss" read straight from its bytes.
QDateTime storedTime(const LogbookRawRow& row, int i)
{
    const QByteArrayView t = row.utf8(i);
    if (t.size() == 19 && t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':') {
        bool ok = true;
        const auto digits = [&](int from, int count) {
            int v = 0;
            for (int k = from; k < from + count; ++k) {
                const char c = t[k];
                ok = ok && c >= '0' && c <= '9';
                v = v * 10 + (c - '0');
            }
            return v;
        };
        const QDate d(digits(0, 4), digits(5, 2), digits(8, 2));
        const QTime time(digits(11, 2), digits(14, 2), digits(17, 2));
        if (ok && d.isValid() && time.isValid())
            return QDateTime(d, time, Qt::UTC);
    }
    return dateTimeOf(row.value(i));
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
// Contacts handed at a time from the export's reading side to its writing side.
constexpr std::size_t kContactsAPiece = 256;

// Contacts of the export as the reading side takes them from the logbook: the texts as their bytes,
// one after another, the few other values made already.
struct ExportPiece {
    // The text columns, by their position in kExportColumns, and the contact's field each fills.
    static constexpr int kTexts = 19;
    static constexpr int kTextColumns[kTexts] = {2,  3,  5,  6,  7,  10, 11, 12, 13, 14,
                                                 15, 16, 17, 19, 20, 21, 22, 23, 24};
    struct Text {
        qsizetype at = 0;
        qsizetype size = -1; // -1: NULL
    };
    struct Row {
        QDateTime timeOn, timeOff;
        QVariant freq, stx, srx, distance;
        std::array<Text, kTexts> texts;
        std::size_t furtherFrom = 0, furtherTo = 0;
    };

    // A further column's value, or its stored text.
    struct Further {
        const AdifColumn* column;
        int position; // in the result
        Text text;
        QVariant value;
    };

    QByteArray bytes;
    std::vector<Row> rows;
    std::vector<Further> further;
    std::shared_ptr<const LogbookColumns> columns; // the kinds of the result's columns

    explicit ExportPiece(std::shared_ptr<const LogbookColumns> resultColumns = {})
        : columns(std::move(resultColumns))
    {
        rows.reserve(kContactsAPiece);
        bytes.reserve(kContactsAPiece * 160);
    }

    /// The text of column `i` of `row` as LogbookRow::text gives it, kept as UTF-8.
    Text keep(const LogbookRawRow& row, int i)
    {
        const LogbookRawRow::Kind kind = row.kind(i);
        if (kind == LogbookRawRow::Kind::Null)
            return Text{};
        Text t{bytes.size(), 0};
        if (kind == LogbookRawRow::Kind::Text)
            bytes += row.utf8(i);
        else
            bytes += row.text(i).toUtf8();
        t.size = bytes.size() - t.at;
        return t;
    }
    QString text(const Text& t) const
    {
        if (t.size < 0)
            return QString();
        return QString::fromUtf8(bytes.constData() + t.at, t.size);
    }
    void fill(const Row& r, AdifContact& c) const
    {
        c.timeOn = r.timeOn;
        c.timeOff = r.timeOff;
        c.freq = r.freq;
        c.stx = r.stx;
        c.srx = r.srx;
        c.distance = r.distance;
        QString* const fields[kTexts] = {&c.call,    &c.mode,       &c.band,         &c.rstSent,
                                         &c.rstRcvd, &c.gridsquare, &c.country,      &c.cnty,
                                         &c.qth,     &c.name,       &c.comment,      &c.qslSent,
                                         &c.qslRcvd, &c.contest,    &c.myGridsquare, &c.stationCallsign,
                                         &c.submode, &c.contestId,  &c.vuccGrids};
        for (int t = 0; t < kTexts; ++t)
            *fields[t] = text(r.texts[t]);
        c.further.clear();
        for (std::size_t i = r.furtherFrom; i < r.furtherTo; ++i) {
            const Further& f = further[i];
            if (f.text.size < 0) {
                c.further.append({f.column, f.value});
                continue;
            }
            // As LogbookRow gives a stored text: typed by its column, a date as the text itself.
            const QVariant raw(text(f.text));
            const int kind = f.position < columns->kinds.size() ? columns->kinds[f.position] : -1;
            QVariant value = f.column->type == AdifType::Date ? raw : LogbookValues::typed(kind, raw);
            if (value.isValid() && !value.isNull() &&
                !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                c.further.append({f.column, std::move(value)});
        }
    }
};

QString zeroWhenEmpty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// Half the earth's circumference: no two places on it are farther apart.
constexpr double kFarthestKm = 20038;

// Why a record cannot become a contact, found before the logbook is asked; "" when it can.
QString refusal(const AdifRecord& r, const std::optional<qint64>& hertz)
{
    if (!r.refused.isEmpty())
        return r.refused;
    if (!r.ended)
        return QCoreApplication::translate("AdifTransfer", "no <EOR> before the end of the file");
    if (r.call.trimmed().isEmpty())
        return QCoreApplication::translate("AdifTransfer", "no CALL");
    if (r.timeOnData.isEmpty())
        return QCoreApplication::translate("AdifTransfer", "no TIME_ON");
    if (r.timeOnWithoutDate)
        return QCoreApplication::translate("AdifTransfer", "no QSO_DATE");
    if (!AdifReader::isDateTime(r.timeOn))
        return QCoreApplication::translate("AdifTransfer", "QSO_DATE/TIME_ON not a date and time (\"%1\")")
            .arg(r.timeOn);
    if (!r.timeOff.isEmpty() && !AdifReader::isDateTime(r.timeOff))
        return QCoreApplication::translate("AdifTransfer", "QSO_DATE/TIME_OFF not a date and time (\"%1\")")
            .arg(r.timeOff);
    if (!hertz)
        return QCoreApplication::translate("AdifTransfer", "FREQ not a number (\"%1\")").arg(r.freq);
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
        *mended =
            QCoreApplication::translate(
                "AdifTransfer", "DISTANCE \"%1\" is no distance on the earth, %2 km from the locators taken")
                .arg(text.left(40), computed);
    return computed;
}

// The columns of a new contact: the twenty the import has always written, in their order, then the
// own locator and the square the bonus rule looks up, then every further column the record has a
// field for. Texts are kept as read: every value reaches the logbook bound.
QList<ColumnValue> contactValues(const AdifRecord& r, qint64 hertz, const QString& distance)
{
    QList<ColumnValue> values{
        {QStringLiteral("COL_DISTANCE"), distance},
        {QStringLiteral("COL_USER_DEFINED_0"), r.contest},
        {QStringLiteral("COL_srx"), zeroWhenEmpty(r.srx)},
        {QStringLiteral("COL_CNTY"), r.cnty},
        {QStringLiteral("COL_time_on"), r.timeOn},
        {QStringLiteral("COL_time_off"), r.timeOff},
        {QStringLiteral("COL_stx"), zeroWhenEmpty(r.stx)},
        {QStringLiteral("COL_CALL"), r.call},
        {QStringLiteral("COL_FREQ"), QString::number(hertz)},
        {QStringLiteral("COL_mode"), AdifFields::storedMode(r.mode, r.submode)},
        {QStringLiteral("COL_band"), r.band},
        {QStringLiteral("COL_rst_sent"), r.rstSent},
        {QStringLiteral("COL_rst_rcvd"), r.rstRcvd},
        {QStringLiteral("COL_QTH"), r.qth},
        {QStringLiteral("COL_NAME"), r.name},
        {QStringLiteral("COL_COMMENT"), r.comment},
        {QStringLiteral("COL_COUNTRY"), r.country},
        {QStringLiteral("COL_QSL_SENT"), r.qslSent},
        {QStringLiteral("COL_QSL_RCVD"), r.qslRcvd},
        {QStringLiteral("COL_GRIDSQUARE"), r.gridsquare},
        {QStringLiteral("COL_MY_GRIDSQUARE"), r.myGridsquare},
        {QStringLiteral("COL_USER_DEFINED_2"), r.gridsquare.size() >= 4 ? r.gridsquare.left(4) : QString()},
    };
    // A column named twice takes the later value.
    const auto set = [&values](QLatin1String column, const QString& value) {
        for (ColumnValue& v : values) {
            if (v.first.compare(column, Qt::CaseInsensitive) == 0) {
                v.second = value;
                return;
            }
        }
        values.append({QString(column), value});
    };
    const auto setText = [&](const char* field, const QString& data) {
        if (data.isEmpty())
            return;
        const AdifColumn* column = AdifFields::byField(QString::fromLatin1(field));
        const QString text = AdifFields::columnText(*column, data);
        if (!text.isNull())
            set(column->columnName(), text);
    };
    if (!r.submode.isEmpty())
        set(QLatin1String("COL_SUBMODE"), r.submode);
    setText("STX_STRING", r.stxString);
    setText("SRX_STRING", r.srxString);
    setText("OPERATOR", r.operatorCall);
    setText("STATION_CALLSIGN", r.stationCallsign);
    setText("TX_PWR", r.txPower);

    // The program's own file names its contest in COL_USER_DEFINED_0 and writes CONTEST_ID beside
    // it, the same text when the contact had no contest id of its own; other programs' files name
    // it CONTEST_ID alone.
    const QLatin1String ownContest("COL_USER_DEFINED_0");
    const QLatin1String vucc("COL_VUCC_GRIDS");
    bool ownContestRead = false;
    for (const auto& [column, data] : r.further) {
        if (column->columnName() == ownContest) {
            set(ownContest, data);
            ownContestRead = true;
        }
    }
    if (!r.contest.isEmpty()) {
        bool sameAsOwn = false;
        for (const auto& [column, data] : r.further)
            sameAsOwn = sameAsOwn || (column->columnName() == ownContest && data == r.contest);
        if (!sameAsOwn)
            set(QLatin1String("COL_CONTEST_ID"), r.contest);
        if (!ownContestRead)
            set(ownContest, r.contest);
    }
    for (const auto& [column, data] : r.further) {
        if (column->columnName() == ownContest)
            continue;
        // The square the export writes for a locator is no grid list of the contact's own.
        if (column->columnName() == vucc &&
            data.trimmed().compare(AdifWriter::squareText(r.gridsquare.trimmed()), Qt::CaseInsensitive) == 0)
            continue;
        const QString text = AdifFields::columnText(*column, data);
        if (!text.isNull() && !data.isEmpty())
            set(column->columnName(), text);
    }
    return values;
}

// Contacts of a file read between two widenings of its span told to the logbook's side.
constexpr int kSpanEvery = 2048;

// A call, band or mode as the duplicate question compares them: without the blanks around it and
// without regard to case, in UTF-8, appended to `out`.
void appendCompared(QVarLengthArray<char, 96>& out, QByteArrayView utf8)
{
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
        const QByteArray text = QString::fromUtf8(utf8).trimmed().toUpper().toUtf8();
        out.append(text.constData(), text.size());
        return;
    }
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype from = 0, to = utf8.size();
    while (from < to && blank(utf8[from]))
        ++from;
    while (to > from && blank(utf8[to - 1]))
        --to;
    for (qsizetype i = from; i < to; ++i) {
        const char c = utf8[i];
        out.append(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
}

// What makes two contacts the same for the duplicate question: call, start minute, band and mode,
// without regard to case. Kept as a 64-bit hash so that a large logbook costs little memory.
quint64 keyOf(QByteArrayView call, int year, int month, int day, int hour, int minute, QByteArrayView band,
              QByteArrayView mode)
{
    QVarLengthArray<char, 96> text;
    appendCompared(text, call);
    text.append('\t');
    appendCompared(text, band);
    text.append('\t');
    appendCompared(text, mode);
    const QByteArrayView bytes(text.constData(), text.size());
    const quint64 minuteOf = quint64((((qint64(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute);
    const quint64 words = quint64(qHash(bytes, 0x9E3779B9u)) ^ (quint64(qHash(bytes, 0x85EBCA6Bu)) << 1);
    return words ^ (minuteOf * 0x9E3779B97F4A7C15ull);
}

// The keys of a file's contacts, for the look-up of each of the logbook's contacts in its span:
// an open table of the keys, which are hashes already, where a search in the sorted keys would
// cost a miss of the processor's cache at every step.
class KeyTable {
public:
    explicit KeyTable(const std::vector<quint64>& keys)
    {
        std::size_t size = 16;
        while (size < 2 * keys.size())
            size *= 2;
        m_mask = size - 1;
        m_slots.assign(size, 0);
        for (const quint64 key : keys) {
            if (key == 0) {
                m_zero = true;
                continue;
            }
            std::size_t i = slotOf(key);
            while (m_slots[i] != 0 && m_slots[i] != key)
                i = (i + 1) & m_mask;
            m_slots[i] = key;
        }
    }
    bool contains(quint64 key) const
    {
        if (key == 0)
            return m_zero;
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            if (m_slots[i] == key)
                return true;
            if (m_slots[i] == 0)
                return false;
        }
    }

private:
    std::size_t slotOf(quint64 key) const
    {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & m_mask;
    }

    std::vector<quint64> m_slots; // 0: free (the key 0 is told apart)
    std::size_t m_mask = 0;
    bool m_zero = false;
};

// The contacts of the logbook in the time span of a file's contacts, for the duplicate question,
// read on a thread of their own while the file is read: the file tells the span it has shown so far,
// and the logbook's contacts of each new part of it are read as it grows, only their call, start,
// band and mode, as the engine holds them. Each contact is read once.
class LogbookSpan {
public:
    explicit LogbookSpan(LogbookStore& store) : m_store(store) {}

    /// The file's side: its contacts so far start between `first` and `last` (whole minutes).
    void widen(const QDateTime& first, const QDateTime& last)
    {
        std::lock_guard lock(m_mutex);
        m_first = first;
        m_last = last;
        m_changed.notify_one();
    }
    /// The file's side: the span is whole (none when the file has no contact).
    void finish()
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_changed.notify_one();
    }
    /// The file's side: nothing more is wanted.
    void abandon()
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_changed.notify_one();
    }

    /// On the thread of its own, until the span is whole and read. False when the logbook refused
    /// (its message has been shown). The parts of the span are read by a few readers at once, each
    /// on a connection of its own: reading the contacts is SQLite's work on one core, and the file
    /// is read in a third of the time.
    bool run()
    {
        const int readers =
            int(std::clamp(std::thread::hardware_concurrency(), 2u, unsigned(kReaders + 1)) - 1);
        std::vector<std::thread> threads;
        for (int i = 0; i < readers; ++i)
            threads.emplace_back([this] { readParts(); });
        const bool whole = plan(readers);
        {
            std::lock_guard lock(m_mutex);
            m_planned = true;
            if (!whole) {
                m_stop = true;
                m_stopNow = true;
            }
            m_partsChanged.notify_all();
        }
        for (std::thread& t : threads)
            t.join();
        // The first refusal alone is told, once, as a reading on the logbook's own store tells it.
        return !m_failed || m_store.reportError(m_error);
    }

    /// Once run() has ended: the keys of the logbook's contacts between `first` 00 seconds and `last`
    /// 59 seconds, as a query of that span alone would find them.
    std::vector<quint64> keys(const QDateTime& first, const QDateTime& last)
    {
        // A contact stored in the usual form lies inside its minute, so its minute, which is in its
        // key, says whether it is in the span; one stored otherwise is compared as the engine would.
        const QByteArray from = first.toString(QLatin1String(TextForms::kStoredFormat)).toUtf8();
        const QByteArray to = last.addSecs(59).toString(QLatin1String(TextForms::kStoredFormat)).toUtf8();
        for (const auto& [key, text] : m_unusual)
            if (QByteArrayView(text) >= QByteArrayView(from) && QByteArrayView(text) <= QByteArrayView(to))
                m_keys.push_back(key);
        return std::move(m_keys);
    }

private:
    // Readers of the span's parts at most, besides the file's reading.
    static constexpr unsigned kReaders = 3;
    // A part longer than this is shared among the readers.
    static constexpr qint64 kSharedSecs = 30 * 24 * 3600;

    /// Follows the file's span as it grows, handing each new part of it to the readers; false when
    /// the file's side gave up.
    bool plan(int readers)
    {
        std::optional<QDateTime> lo, hi; // given out: the contacts from lo to the end of hi's minute
        for (;;) {
            QDateTime first, last;
            bool finished = false;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] {
                    return m_abandoned || m_finished || m_failed ||
                           (m_first.isValid() && (!lo || m_first < *lo || m_last > *hi));
                });
                if (m_abandoned || m_failed)
                    return false;
                first = m_first;
                last = m_last;
                finished = m_finished;
            }
            if (first.isValid()) {
                if (!lo) {
                    give(first, last.addSecs(60), readers);
                    lo = first;
                    hi = last;
                } else {
                    if (first < *lo)
                        give(first, *lo, readers);
                    if (last > *hi)
                        give(hi->addSecs(60), last.addSecs(60), readers);
                    lo = std::min(*lo, first);
                    hi = std::max(*hi, last);
                }
            }
            if (finished && (!first.isValid() || (first == *lo && last == *hi)))
                return true;
        }
    }

    /// The contacts from `from` up to, without, `to` for the readers: a long part in a piece for each.
    void give(const QDateTime& from, const QDateTime& to, int readers)
    {
        const qint64 secs = from.secsTo(to);
        const int pieces = secs > kSharedSecs ? readers : 1;
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < pieces; ++i)
            m_parts.emplace_back(from.addSecs(secs * i / pieces),
                                 i + 1 == pieces ? to : from.addSecs(secs * (i + 1) / pieces));
        m_partsChanged.notify_all();
    }

    /// A reader: the parts given, until every part is read or the reading stops.
    void readParts()
    {
        // Silent: the readers' errors are told by run().
        LogbookStore quiet(m_store.session(), m_store.title());
        Found found;
        for (;;) {
            std::pair<QDateTime, QDateTime> part;
            {
                std::unique_lock lock(m_mutex);
                m_partsChanged.wait(lock, [&] { return m_stop || !m_parts.empty() || m_planned; });
                if (m_stop || m_parts.empty())
                    break;
                part = m_parts.front();
                m_parts.pop_front();
            }
            if (!read(quiet, part.first, part.second, found)) {
                std::lock_guard lock(m_mutex);
                if (!m_failed)
                    m_error = quiet.lastError();
                m_failed = true;
                m_stop = true;
                m_stopNow = true;
                m_changed.notify_all();
                m_partsChanged.notify_all();
                break;
            }
        }
        std::lock_guard lock(m_mutex);
        m_keys.insert(m_keys.end(), found.keys.begin(), found.keys.end());
        std::move(found.unusual.begin(), found.unusual.end(), std::back_inserter(m_unusual));
    }

    /// What one reader found.
    struct Found {
        std::vector<quint64> keys;                           // contacts stored in the usual form
        std::vector<std::pair<quint64, QByteArray>> unusual; // the others, with their stored text
    };

    bool stopped() const
    {
        return m_abandoned.load(std::memory_order_relaxed) || m_stopNow.load(std::memory_order_relaxed);
    }

    // The contacts from `from` up to, without, `to`.
    bool read(LogbookStore& store, const QDateTime& from, const QDateTime& to, Found& found)
    {
        const QString sql =
            QStringLiteral("SELECT COL_CALL, COL_TIME_ON, COL_BAND, COL_MODE FROM "
                           "TABLE_HRD_CONTACTS_V01 where COL_time_on >= ? and COL_time_on < ?;");
        const QVariantList binds{from.toString(QLatin1String(TextForms::kStoredFormat)),
                                 to.toString(QLatin1String(TextForms::kStoredFormat))};
        QByteArray call, band, mode; // for values not held as text
        const auto bytes = [](const LogbookRawRow& row, int i, QByteArray& room) {
            if (row.kind(i) == LogbookRawRow::Kind::Text)
                return row.utf8(i);
            room = row.text(i).toUtf8();
            return QByteArrayView(room);
        };
        return store.forEachRaw(sql, binds, [&](const LogbookRawRow& row) {
            if (stopped())
                return false;
            const QByteArrayView t = row.utf8(1);
            int f[6] = {};
            bool usual =
                t.size() == 19 && t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':';
            if (usual) {
                static constexpr int kAt[6] = {0, 5, 8, 11, 14, 17};
                static constexpr int kWidth[6] = {4, 2, 2, 2, 2, 2};
                for (int k = 0; k < 6; ++k) {
                    for (int d = kAt[k]; d < kAt[k] + kWidth[k]; ++d) {
                        usual = usual && t[d] >= '0' && t[d] <= '9';
                        f[k] = f[k] * 10 + (t[d] - '0');
                    }
                }
                usual = usual && QDate::isValid(f[0], f[1], f[2]) && QTime::isValid(f[3], f[4], f[5]);
            }
            if (usual) {
                found.keys.push_back(keyOf(bytes(row, 0, call), f[0], f[1], f[2], f[3], f[4],
                                           bytes(row, 2, band), bytes(row, 3, mode)));
                return true;
            }
            const QDateTime when = row.value(1).toDateTime();
            if (!when.isValid())
                return true;
            const quint64 key =
                keyOf(bytes(row, 0, call), when.date().year(), when.date().month(), when.date().day(),
                      when.time().hour(), when.time().minute(), bytes(row, 2, band), bytes(row, 3, mode));
            found.unusual.emplace_back(key, row.kind(1) == LogbookRawRow::Kind::Text ? t.toByteArray()
                                                                                     : row.text(1).toUtf8());
            return true;
        });
    }

    LogbookStore& m_store;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QDateTime m_first, m_last;
    bool m_finished = false;
    std::atomic<bool> m_abandoned = false;
    // Between the planning and the readers, under m_mutex.
    std::condition_variable m_partsChanged;
    std::deque<std::pair<QDateTime, QDateTime>> m_parts;   // given, not yet taken
    bool m_planned = false;                                // no more parts come
    bool m_stop = false;                                   // the readers end at once
    bool m_failed = false;                                 // the logbook refused a part
    QString m_error;                                       // the words of its first refusal
    std::atomic<bool> m_stopNow = false;                   // m_stop, for a reading under way
    std::vector<quint64> m_keys;                           // contacts stored in the usual form
    std::vector<std::pair<quint64, QByteArray>> m_unusual; // the others, with their stored text
};

// A call, band or mode as keyOf takes it: its UTF-8, in `room` for a text of ASCII alone (the
// usual), which then needs no text made for it.
QByteArrayView utf8Of(const QString& text, QVarLengthArray<char, 64>& room)
{
    room.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            room.resize(utf8.size());
            std::memcpy(room.data(), utf8.constData(), utf8.size());
            break;
        }
        room[i] = char(c);
    }
    return QByteArrayView(room.constData(), room.size());
}

// The start of a record's contact as the duplicate question takes it, and its key.
struct ContactStart {
    quint64 key = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    /// Grows with the start: compares as the start's date-times compare.
    qint64 order() const { return (((qint64(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute; }
    QDateTime dateTime() const { return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC); }
};

// As AdifTransfer::contactKey, with the start's parts; none when the record has no call or start.
std::optional<ContactStart> contactStart(const AdifRecord& r)
{
    if (r.call.trimmed().isEmpty() || !AdifReader::isDateTime(r.timeOn))
        return std::nullopt;
    // "dd/mm/yyyy hh:mm", its digits checked.
    const QString& t = r.timeOn;
    const auto number = [&t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (t[i].unicode() - '0');
        return v;
    };
    ContactStart c;
    c.day = number(0, 2);
    c.month = number(3, 2);
    c.year = number(6, 4);
    c.hour = number(11, 2);
    c.minute = number(14, 2);
    QVarLengthArray<char, 64> call, band, mode;
    c.key = keyOf(utf8Of(r.call, call), c.year, c.month, c.day, c.hour, c.minute, utf8Of(r.band, band),
                  utf8Of(r.mode, mode));
    return c;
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
                                           const QString& myLocator, const QString& path, AdifForm form)
{
    return exportWhere(store, prompter, QStringLiteral("COL_time_on between ? and ?"),
                       {QDateTime(start, QTime(0, 0), Qt::UTC), QDateTime(stop, QTime(23, 59), Qt::UTC)},
                       header, myCall, myLocator, path, form);
}

AdifExportResult AdifTransfer::exportWhere(LogbookStore& store, Prompter& prompter, const QString& where,
                                           const QVariantList& binds, const AdifHeader& header,
                                           const QString& myCall, const QString& myLocator,
                                           const QString& path, AdifForm form)
{
    const bool xml = form == AdifForm::Xml;
    const QString condition = where.isEmpty() ? QStringLiteral("1 = 1") : where;
    AdifExportResult result;
    auto failed = [&](const QString& why) {
        result.status = AdifExportResult::Status::WriteFailed;
        result.error = why;
        return result;
    };
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QCoreApplication::translate("AdifTransfer", "the folder cannot be created"));
    // The new content replaces the old file only once it is complete.
    // Unbuffered: the export writes large pieces of its own, and a write that fails (full disk, a
    // file size limit) then says the system's reason at once instead of at the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());

    QByteArray out;
    out.reserve(kWritePiece + 4096);
    if (xml) {
        out += AdifWriter::xmlHead(header);
    } else {
        for (const QString& line : AdifWriter::headerLines(header))
            appendLine(out, line);
    }

    // The further columns the logbook has (one of an older layout lacks some), named one by one:
    // reading every column of the table would cost the export several times its time.
    QStringList tableColumns;
    if (!store.forEach(
            QStringLiteral("SELECT top 1 * FROM TABLE_HRD_CONTACTS_V01;"), {},
            [](const LogbookRow&) { return false; }, &tableColumns)) {
        file.cancelWriting();
        result.status = AdifExportResult::Status::QueryFailed;
        return result;
    }
    QStringList present;
    for (const AdifColumn& column : AdifFields::further())
        if (tableColumns.contains(column.columnName(), Qt::CaseInsensitive))
            present << QString(column.columnName());
    // Most of them hold nothing in most logbooks: each row's further columns are looked at as the
    // engine holds them, and a value is made only of those that hold one.
    QStringList selected = kExportColumns;
    std::vector<std::pair<const AdifColumn*, int>> further;
    for (const QString& name : std::as_const(present)) {
        for (const AdifColumn& column : AdifFields::further()) {
            if (column.columnName() == name) {
                further.emplace_back(&column, int(selected.size()));
                selected << name;
            }
        }
    }
    const QString sql =
        QStringLiteral("SELECT %1 FROM TABLE_HRD_CONTACTS_V01 where %2 order by COL_time_on desc;")
            .arg(selected.join(QStringLiteral(", ")), condition);

    // The contacts are read on this thread and their text made and written on another: each is about
    // half the work. Between the two go pieces of plain bytes, so that every text is made, and
    // freed, on the writing side. A few pieces at most wait between the two.
    using Pieces = RecordQueue<ExportPiece>;
    Pieces queue;
    bool written = true; // the writing side's, read once it has ended
    QString writeError;
    std::thread writing([&] {
        Pieces::Piece pieces;
        AdifContact c; // every field is set again for each contact; the strings keep their room
        while (written && queue.pop(&pieces)) {
            for (const ExportPiece& piece : pieces) {
                for (const ExportPiece::Row& row : piece.rows) {
                    piece.fill(row, c);
                    if (xml)
                        out += AdifWriter::xmlRecord(c, myCall, myLocator);
                    else
                        appendLine(out, AdifWriter::recordLine(c, myCall, myLocator));
                    if (out.size() >= kWritePiece) {
                        written = writeAll(file, out, &writeError);
                        out.resize(0);
                        if (!written)
                            break;
                    }
                }
            }
        }
        if (!written)
            queue.stop(); // the reading side stops at its next piece
    });

    QVector<int> at;
    QStringList columns;
    std::shared_ptr<const LogbookColumns> kinds;
    Pieces::Piece ready;
    const bool ok = store.forEachRaw(
        sql, binds,
        [&](const LogbookRawRow& row) {
            if (at.isEmpty()) {
                const auto positionOf = [&](QStringView name) {
                    int i = 0;
                    while (i < columns.size() && columns[i].compare(name, Qt::CaseInsensitive) != 0)
                        ++i;
                    return i;
                };
                for (const QString& name : kExportColumns)
                    at.append(positionOf(name));
                kinds = LogbookColumns::make(columns);
            }
            if (ready.empty())
                ready.emplace_back(kinds);
            ExportPiece& piece = ready.front();
            ExportPiece::Row& r = piece.rows.emplace_back();
            r.timeOn = storedTime(row, at[0]);
            r.timeOff = storedTime(row, at[1]);
            r.freq = row.value(at[4]);
            r.stx = row.value(at[8]);
            r.srx = row.value(at[9]);
            r.distance = row.value(at[18]);
            for (int t = 0; t < ExportPiece::kTexts; ++t)
                r.texts[t] = piece.keep(row, at[ExportPiece::kTextColumns[t]]);
            r.furtherFrom = piece.further.size();
            for (const auto& [column, i] : further) {
                const LogbookRawRow::Kind kind = row.kind(i);
                if (kind == LogbookRawRow::Kind::Null)
                    continue;
                if (kind == LogbookRawRow::Kind::Text) {
                    // Its value is made on the writing side, from the text.
                    if (!row.utf8(i).isEmpty())
                        piece.further.push_back({column, i, piece.keep(row, i), QVariant()});
                    continue;
                }
                // A date as its stored text: the field takes its digits, with no date-time between.
                QVariant value = column->type == AdifType::Date ? QVariant(row.text(i)) : row.value(i);
                if (value.isValid() && !value.isNull() &&
                    !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                    piece.further.push_back({column, i, ExportPiece::Text{}, std::move(value)});
            }
            r.furtherTo = piece.further.size();
            ++result.count;
            if (piece.rows.size() >= kContactsAPiece) {
                if (!queue.push(std::exchange(ready, {})))
                    return false; // the file could not be written
            }
            if (result.count % kProgressEvery == 0)
                prompter.progress(
                    QCoreApplication::translate("AdifTransfer", "%1 record exported").arg(result.count));
            return true;
        },
        &columns);
    if (!ready.empty())
        queue.push(std::move(ready));
    queue.finish();
    writing.join();
    if (result.count >= kProgressEvery)
        prompter.progress(QString());
    if (!ok && written) {
        file.cancelWriting();
        result.status = AdifExportResult::Status::QueryFailed;
        return result;
    }
    if (xml && written)
        out += AdifWriter::xmlTail();
    if (!written || !writeAll(file, out, &writeError))
        return failed(writeError);
    if (!file.commit())
        return failed(reasonOf(file, errno));
    return result;
}

AdifPreparedRecord AdifTransfer::prepareRecord(AdifRecord&& record, const QSet<quint64>* duplicateKeys)
{
    AdifPreparedRecord p;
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
    if (duplicateKeys) {
        const std::optional<quint64> key = contactKey(record);
        if (key && duplicateKeys->contains(*key)) {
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
}

std::optional<quint64> AdifTransfer::contactKey(const AdifRecord& r)
{
    const std::optional<ContactStart> start = contactStart(r);
    if (!start)
        return std::nullopt;
    return start->key;
}

namespace {

// The values of prepared records made as the logbook's batch makes them (LogbookStore::Batch), on
// the reading side: a plan of the columns for each set of columns the records name (a file names a
// few).
class StoredForm {
public:
    void make(AdifPreparedRecord& p)
    {
        if (!p.why.isEmpty() || p.duplicate)
            return;
        const ColumnPlan& plan = m_plans.planFor(p.values);
        QString error;
        if (!storedValues(plan, p.values, &p.stored, &error)) {
            // Refused as the batch refuses it: the record is named with the reason.
            p.why = error;
            p.stored.clear();
            return;
        }
        p.columns = plan.names;
    }

private:
    ColumnPlans m_plans;
};

// The import of one file, in its steps: the file is opened and its kind and encoding chosen; the
// contacts it holds that the logbook has already are found and asked about; its records are read on
// a thread of their own and stored on this one in one batch; the batch ends.
class AdifImport {
public:
    AdifImport(LogbookStore& store, const QString& path, const AdifTransfer::ImportHooks& hooks)
        : m_store(store), m_path(path), m_hooks(hooks), m_file(path)
    {
    }

    AdifImportResult run()
    {
        if (!openFile() || !chooseEncoding() || !findDuplicates() || !beginBatch())
            return m_result;
        storeRecords();
        endBatch();
        return m_result;
    }

private:
    using Piece = RecordQueue<AdifPreparedRecord>::Piece;

    /// Pieces the storing side is done with, handed back to the reading side, which made their
    /// records: their memory is given back on the thread that took it, where the allocator has it at
    /// hand, instead of one thread freeing, under a lock, what the other allocates at the same time.
    class SpentPieces {
    public:
        void give(Piece&& piece)
        {
            std::lock_guard lock(m_mutex);
            m_pieces.push_back(std::move(piece));
        }
        /// An empty piece, with the room of a spent one when there is one.
        Piece take()
        {
            std::vector<Piece> pieces;
            {
                std::lock_guard lock(m_mutex);
                pieces.swap(m_pieces);
            }
            Piece room;
            if (!pieces.empty()) {
                room = std::move(pieces.back());
                room.clear();
            }
            return room;
        }

    private:
        std::mutex m_mutex;
        std::vector<Piece> m_pieces;
    };

    bool cancelled() const { return m_hooks.cancelled && m_hooks.cancelled(); }
    void progress(const QString& text) const
    {
        if (m_hooks.progress)
            m_hooks.progress(text);
    }
    bool notAdif(const QString& why)
    {
        m_result.error = why;
        return false;
    }
    bool unreadable() { return notAdif(m_file.errorString()); }
    qint64 readPiece() { return m_file.read(m_piece.data(), m_piece.size()); }

    /// The file is one to read: a regular file, not empty; whether it is ADX.
    bool openFile()
    {
        const QFileInfo info(m_path);
        if (info.exists() && info.isDir())
            return notAdif(QCoreApplication::translate("AdifTransfer", "it is a folder, not a file"));
        if (info.exists() && !info.isFile())
            return notAdif(
                QCoreApplication::translate("AdifTransfer", "it is not a regular file (a device or a pipe)"));
        if (!m_file.open(QIODevice::ReadOnly))
            return unreadable();
        if (m_file.size() == 0)
            return notAdif(QCoreApplication::translate("AdifTransfer", "the file is empty"));
        // The file is read a piece at a time into the same buffer: a file of any size never needs
        // memory of its size.
        m_piece = QByteArray(AdifTransfer::kReadPiece, Qt::Uninitialized);
        m_head = m_file.peek(4096);
        m_xml = looksLikeXml(m_path, m_head);
        return true;
    }

    /// The encoding belongs to the whole file, so a first reading chooses it; a file in the code page
    /// shows itself at its first accented letter. The program's own exports are in the code page
    /// whatever their bytes look like.
    bool chooseEncoding()
    {
        AdifEncodingCheck check;
        const bool ownExport = AdifReader::isOwnExport(m_head, m_store.title());
        if (!m_xml && !ownExport) {
            for (qint64 n; !check.decided() && (n = readPiece()) != 0;) {
                if (n < 0)
                    return unreadable();
                if (cancelled())
                    return cancel();
                check.feed(QByteArrayView(m_piece.constData(), n));
            }
        }
        m_encoding = ownExport ? AdifEncoding::Windows1252 : check.encoding();
        return true;
    }

    bool cancel()
    {
        m_result.cancelled = true;
        m_result.read = true;
        return false;
    }

    /// Every record of the text file from where it stands; false when the file could not be read on.
    bool readText(const AdifReader::RecordHandler& take, const std::function<bool()>& goOn, QString* error,
                  bool keysOnly = false)
    {
        AdifReader reader(m_encoding == AdifEncoding::Utf8);
        if (keysOnly)
            reader.readKeysOnly();
        AdifTextDecoder decoder(m_encoding);
        const AdifTextDecoder::TextHandler text = [&](QStringView t) { reader.feed(t, take); };
        while (goOn()) {
            const qint64 n = readPiece();
            if (n < 0) {
                *error = QCoreApplication::translate("AdifTransfer",
                                                     "line %1: the file could not be read further (%2)")
                             .arg(reader.lineReached())
                             .arg(m_file.errorString());
                return false;
            }
            if (n == 0) {
                reader.finish(take);
                return true;
            }
            decoder.feed(QByteArrayView(m_piece.constData(), n), text);
        }
        return true;
    }

    /// Every record of the file, from its start, on this thread; of a text file only the fields of
    /// the contacts' keys with `keysOnly` (see AdifReader::readKeysOnly).
    bool forEachRecord(const AdifReader::RecordHandler& take, const std::function<bool()>& goOn,
                       bool keysOnly = false)
    {
        if (!m_file.seek(0)) {
            m_readError = m_file.errorString();
            return false;
        }
        if (m_xml) {
            QString error;
            if (!AdifReader::readXml(m_file, take, &error, AdifReader::kLongestValue, goOn)) {
                m_readError = error;
                return false;
            }
            return true;
        }
        return readText(take, goOn, &m_readError, keysOnly);
    }

    /// The contacts of the file already in the logbook, asked about once before anything is stored.
    /// Only a logbook that holds contacts can have them: only then does a first reading find the
    /// time span of the file's contacts, to look up the logbook's contacts of that span.
    bool findDuplicates()
    {
        if (!m_hooks.duplicates) {
            m_result.read = true;
            return true;
        }
        // The highest key, about the contacts the logbook holds (none when it holds none).
        qint64 highest = -1;
        if (!m_store.forEach(QStringLiteral("SELECT max(COL_PRIMARY_KEY) FROM TABLE_HRD_CONTACTS_V01;"), {},
                             [&](const LogbookRow& row) {
                                 const QVariant key = row.value(0);
                                 if (key.isValid() && !key.isNull())
                                     highest = key.toLongLong();
                                 return false;
                             })) {
            m_result.read = true;
            return false; // the logbook's own message has been shown
        }
        const bool any = highest >= 0;
        if (!any) {
            m_result.read = true;
            return true;
        }
        std::optional<ContactStart> earliest, latest;
        std::vector<quint64> keys; // the keys of the file's contacts, in one reading with their span
        m_inFile = 0;
        // The logbook's contacts of the span are read beside the file, as its span grows.
        LogbookSpan span(m_store);
        bool logbookRead = true;
        int widened = kSpanEvery - 1; // the first span goes at once
        std::thread looking([&] { logbookRead = span.run(); });
        // Only the fields of the contacts' keys are read: the records are read again to be stored.
        const bool whole = forEachRecord(
            [&](AdifRecord&& r) {
                if (++m_inFile % AdifTransfer::kProgressEvery == 0)
                    progress(QCoreApplication::translate("AdifTransfer", "%1 record read").arg(m_inFile));
                const std::optional<ContactStart> start = contactStart(r);
                if (!start)
                    return;
                keys.push_back(start->key);
                const qint64 t = start->order();
                const bool earlier = !earliest || t < earliest->order();
                const bool later = !latest || t > latest->order();
                if (earlier)
                    earliest = start;
                if (later)
                    latest = start;
                if ((earlier || later) && ++widened >= kSpanEvery) {
                    widened = 0;
                    span.widen(earliest->dateTime(), latest->dateTime());
                }
            },
            [&] { return !cancelled(); }, true);
        const QDateTime first = earliest ? earliest->dateTime() : QDateTime();
        const QDateTime last = latest ? latest->dateTime() : QDateTime();
        const bool goOn = !cancelled() && (whole || m_xml) && m_inFile > 0;
        if (goOn) {
            if (first.isValid())
                span.widen(first, last);
            span.finish();
        } else {
            span.abandon();
        }
        looking.join();
        if (cancelled())
            return cancel();
        if (!whole && m_inFile == 0)
            return notAdif(QCoreApplication::translate("AdifTransfer", "no ADIF record in the file: %1")
                               .arg(m_readError));
        if (!whole && !m_xml)
            return notAdif(m_readError);
        if (m_inFile == 0)
            return notAdif(QCoreApplication::translate("AdifTransfer", "no ADIF record in the file"));
        m_result.read = true;
        if (!first.isValid())
            return true;
        if (!logbookRead)
            return false; // the logbook's own message has been shown

        std::sort(keys.begin(), keys.end());
        const KeyTable inFile(keys);
        for (const quint64 key : span.keys(first, last))
            if (inFile.contains(key))
                m_duplicateKeys.insert(key);
        // Every record of the file with such a key counts, a contact written twice in it twice.
        qint64 count = 0;
        for (const quint64 key : std::as_const(m_duplicateKeys)) {
            const auto range = std::equal_range(keys.begin(), keys.end(), key);
            count += range.second - range.first;
        }
        std::vector<quint64>().swap(keys);
        // A file small against the logbook leaves its indexes in place, and storing a row into them
        // takes longer than reading it: the reading side then makes the values as stored too.
        m_storedWhileRead = double(m_inFile) < 0.5 * double(highest);
        if (count > 0)
            m_skipDuplicates = m_hooks.duplicates(count);
        if (cancelled())
            return cancel();
        if (m_skipDuplicates)
            m_toSkip = count;
        else
            m_duplicateKeys.clear();
        return true;
    }

    /// The logbook's batch. A file large against the logbook is stored in one transaction, the
    /// indexes built after it.
    bool beginBatch()
    {
        m_batch = m_store.beginBatch();
        if (!m_batch->ok())
            return false;
        m_result.opened = true;
        m_batch->expectRows(m_inFile >= 0 ? m_inFile - m_toSkip
                                          : m_file.size() / AdifTransfer::kBytesPerRecord);
        m_lateRefusals = m_batch->defersRefusals();
        m_sinceCommit.start();
        return true;
    }

    void skip(const QString& label, const QString& why)
    {
        if (m_result.skipped++ < AdifTransfer::kNamedSkips)
            m_result.firstSkips << label + QStringLiteral(": ") + why;
    }

    // Rows a server refused when their group was sent: skipped like the rows refused at once.
    void takeRefusals()
    {
        const QList<LogbookStore::Batch::Refusal> late = m_batch->takeRefusals();
        m_refused += late.size();
        for (const LogbookStore::Batch::Refusal& r : late)
            skip(r.label, r.error);
    }

    /// One record into the batch, a commit when the step's time is up. The record stays where it
    /// is: its memory goes back on the thread that made it (see SpentPieces).
    void store(const AdifPreparedRecord& p)
    {
        if (!m_result.stopped.isEmpty())
            return; // the rest of the piece read before the stop
        ++m_result.records;
        if (p.duplicate) {
            ++m_result.duplicates;
            return;
        }
        QString why = p.why;
        const QString label = m_lateRefusals ? p.label : QString();
        if (why.isEmpty() &&
            (p.columns.isEmpty() ? m_batch->insertContact(p.values, &why, label)
                                 : m_batch->insertStored(p.columns, p.stored, &why, label))) {
            ++m_inserted;
            if (!p.notes.isEmpty() && m_result.mended++ < AdifTransfer::kNamedSkips)
                m_result.firstMended << p.label + QStringLiteral(": ") + p.notes.join(QStringLiteral("; "));
            if (m_sinceCommit.elapsed() >= AdifTransfer::kCommitMs) {
                if (m_batch->commitStep(&why))
                    takeRefusals();
                else
                    m_result.stopped = QStringLiteral("line %1: %2").arg(p.line).arg(why);
                m_sinceCommit.restart();
            }
        } else if (!m_batch->ok()) {
            m_result.stopped = p.label + QStringLiteral(": ") + why;
        } else {
            skip(p.label, why);
        }
        if (m_result.records % AdifTransfer::kProgressEvery == 0)
            progress(QCoreApplication::translate("AdifTransfer", "%1 record imported")
                         .arg(m_inserted - m_refused));
    }

    /// Every record of the file, prepared on the reading side and stored on this one. A text file is
    /// read and its records prepared on a thread of their own: reading and storing are each about half
    /// the work of an import. The pieces between the two are few and bounded, in records and in text.
    bool storeRecords()
    {
        const QSet<quint64>* duplicateKeys = m_skipDuplicates ? &m_duplicateKeys : nullptr;
        const auto goOn = [&] { return m_result.stopped.isEmpty() && !cancelled(); };
        bool whole = true;
        if (m_xml) {
            whole = forEachRecord(
                [&](AdifRecord&& r) { store(AdifTransfer::prepareRecord(std::move(r), duplicateKeys)); },
                goOn);
        } else if (!m_file.seek(0)) {
            m_readError = m_file.errorString();
            whole = false;
        } else {
            RecordQueue<AdifPreparedRecord> queue;
            SpentPieces spent;
            QString error; // written by the reading thread, read after it ended
            std::thread reading([&] { whole = readIntoQueue(queue, spent, duplicateKeys, &error); });
            Piece records;
            while (goOn() && queue.pop(&records)) {
                for (const AdifPreparedRecord& r : records)
                    store(r);
                spent.give(std::move(records));
            }
            queue.stop(); // a reader waiting for room ends
            reading.join();
            if (!whole)
                m_readError = error;
        }
        if (cancelled() && m_result.stopped.isEmpty())
            m_result.cancelled = true;
        if (m_result.records == 0 && !m_result.cancelled) {
            // Nothing was stored: the file is no ADIF file.
            m_result.read = false;
            m_result.error =
                whole ? QCoreApplication::translate("AdifTransfer", "no ADIF record in the file")
                      : QCoreApplication::translate("AdifTransfer", "no ADIF record in the file: %1")
                            .arg(m_readError);
            return false;
        }
        if (!whole && m_result.stopped.isEmpty() && !m_result.cancelled)
            m_result.unread = m_readError;
        return true;
    }

    /// On the reading thread: the file's records, prepared, into the queue a piece at a time.
    bool readIntoQueue(RecordQueue<AdifPreparedRecord>& queue, SpentPieces& spent,
                       const QSet<quint64>* duplicateKeys, QString* error)
    {
        std::optional<StoredForm> form;
        if (m_storedWhileRead)
            form.emplace();
        Piece ready;
        qsizetype characters = 0;
        const AdifReader::RecordHandler collect = [&](AdifRecord&& r) {
            AdifPreparedRecord& p =
                ready.emplace_back(AdifTransfer::prepareRecord(std::move(r), duplicateKeys));
            for (const ColumnValue& v : std::as_const(p.values))
                characters += v.second.typeId() == QMetaType::QString
                                  ? static_cast<const QString*>(v.second.constData())->size()
                                  : v.second.toString().size();
            if (form)
                form->make(p);
            if (ready.size() >= AdifTransfer::kRecordsAPiece ||
                characters >= AdifTransfer::kCharactersAPiece) {
                characters = 0;
                if (queue.push(std::exchange(ready, {}))) {
                    ready = spent.take();
                    ready.reserve(AdifTransfer::kRecordsAPiece);
                }
            }
        };
        const bool whole = readText(
            collect, [&] { return !queue.stopped() && !cancelled(); }, error);
        if (!ready.empty())
            queue.push(std::move(ready));
        queue.finish();
        return whole;
    }

    /// The batch's last commit: with a large file, the indexes are built now, which takes a while.
    void endBatch()
    {
        if (m_result.records >= AdifTransfer::kProgressEvery)
            progress(QCoreApplication::translate("AdifTransfer", "%1 record imported, finishing")
                         .arg(m_inserted - m_refused));
        if (m_result.stopped.isEmpty() || m_batch->ok()) {
            QString error;
            if (m_batch->commit(&error))
                takeRefusals();
            else if (m_result.stopped.isEmpty())
                m_result.stopped = error;
        }
        m_result.stored = m_batch->committedRows() - m_refused;
        m_batch.reset();
        if (m_result.records >= AdifTransfer::kProgressEvery)
            progress(QString());
    }

    LogbookStore& m_store;
    const QString m_path;
    const AdifTransfer::ImportHooks& m_hooks;
    AdifImportResult m_result;
    QFile m_file;
    QByteArray m_piece; // the buffer every reading of the file uses
    QByteArray m_head;  // the first bytes, to tell the file's kind
    bool m_xml = false;
    AdifEncoding m_encoding = AdifEncoding::Utf8;
    QString m_readError;
    // The duplicate question.
    qint64 m_inFile = -1; // records of the file, when a first reading counted them
    QSet<quint64> m_duplicateKeys;
    bool m_skipDuplicates = false;
    qint64 m_toSkip = 0;            // records the import will leave out as duplicates
    bool m_storedWhileRead = false; // the reading side makes the values as stored (see findDuplicates)
    // Storing.
    std::unique_ptr<LogbookStore::Batch> m_batch;
    bool m_lateRefusals = false;
    qint64 m_refused = 0;  // rows a server refused when their group was sent
    qint64 m_inserted = 0; // handed to the logbook, committed or not
    QElapsedTimer m_sinceCommit;
};

} // namespace

AdifImportResult AdifTransfer::importFile(LogbookStore& store, const QString& path, const ImportHooks& hooks)
{
    return AdifImport(store, path, hooks).run();
}

AdifImportResult AdifTransfer::importFile(LogbookStore& store, Prompter& prompter, const QString& path,
                                          const DuplicateQuestion& duplicates)
{
    ImportHooks hooks;
    hooks.progress = [&prompter](const QString& text) { prompter.progress(text); };
    hooks.duplicates = duplicates;
    return importFile(store, path, hooks);
}
