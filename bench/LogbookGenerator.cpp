/*
 * Builds a SQLite log from a seed. makeStations turns the seed into a table of unique stations,
 * and both entry points read it by index: generatedCalls to name two calls, generateLogbook to
 * draw the station of each contact. The contacts use a second random stream, so their number does
 * not affect the stations. Time only moves forward through the log, and the serial numbers and the
 * contest list follow its date. An error while filling stops the inserts, and the file is then
 * deleted.
 */
#include "LogbookGenerator.h"

#include "contest/ContestCatalogue.h"
#include "contest/ProvinceTable.h"
#include "core/LogbookStore.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <random>
#include <vector>

namespace {

constexpr int kStations = 20000; // distinct stations in the log
// These are the first 2,000 entries of the station table, not a separate list.
constexpr int kRegulars = 2000;  // the stations worked again and again

struct Station {
    QString call;
    QString name;
    QString qth;
    QString country;
    QString cnty; // empty: NULL
    QString grid;
};

// Runs parallel to kBandHz, so an entry added to one needs its match at the same index in the
// other. The first four are the bands from 50 MHz up, which generateLogbook favours by index.
const char* const kBands[] = {"6m",  "2m",  "70cm", "23cm", "160m", "80m", "60m",
                              "40m", "30m", "20m",  "17m",  "15m",  "12m", "10m"};
const qint64 kBandHz[] = {50150000, 144300000, 432200000, 1296200000, 1840000,  3700000,  5360000,
                          7100000,  10120000,  14200000,  18100000,   21200000, 24900000, 28500000};
// SSB must stay first: generateLogbook takes index 0 for six contacts in ten and draws from the
// whole list for the others.
const char* const kModes[] = {"SSB", "FM", "CW", "RTTY", "FSK441", "ISCAT", "JT65", "PSK31", "PSK63"};
const char* const kNames[] = {"Mario",   "Luigi", "Giovanni", "Francesco", "Paolo",  "Anna",   "Roberto",
                              "Stefano", "Marco", "Andrea",   "Giuseppe",  "Hans",   "Pierre", "Jan",
                              "Peter",   "Miro",  "O'Brien",  "Sean",      "Carlos", "Ivan"};
const char* const kForeign[][3] = {
    {"DL", "Germany", "JO"},        {"F", "France", "JN"},    {"OE", "Austria", "JN"},
    {"HB9", "Switzerland", "JN"},   {"S5", "Slovenia", "JN"}, {"9A", "Croatia", "JN"},
    {"OK", "Czech Republic", "JO"}, {"SP", "Poland", "JO"},   {"YU", "Serbia", "KN"},
    {"G", "England", "IO"},         {"EA", "Spain", "IN"},    {"QQ", "Testland", "KM"}};
const char* const kItalianPrefixes[] = {"I", "IK", "IZ", "IW", "IU", "IN3"};

// Each letter is `first` plus a draw below `span`, so 'A' with 24 gives A to X, the range of a
// locator's last pair.
QString letters(std::mt19937& rng, int n, char first = 'A', int span = 26)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QLatin1Char(char(first + int(rng() % unsigned(span))));
    return s;
}

// Both ends are included: 5 and 7 give 5, 6 or 7.
QString digit(std::mt19937& rng, int lo = 0, int hi = 9)
{
    return QString::number(lo + int(rng() % unsigned(hi - lo + 1)));
}

std::vector<Station> makeStations(unsigned seed)
{
    std::mt19937 rng(seed);
    const QStringList provinces = ProvinceTable();
    std::vector<Station> out;
    out.reserve(kStations);
    QSet<QString> used;
    // Runs until the table is full rather than a fixed number of times, because a repeated call is
    // dropped.
    while (int(out.size()) < kStations) {
        Station s;
        const bool italian = rng() % 100 < 70;
        if (italian) {
            s.call = QLatin1String(kItalianPrefixes[rng() % std::size(kItalianPrefixes)]) + digit(rng) +
                     letters(rng, 2 + int(rng() % 2));
            s.country = QStringLiteral("Italy");
            // Italian squares: JN33..JN72 and JM56..JM78.
            if (rng() % 5 == 0)
                s.grid = QStringLiteral("JM") + digit(rng, 5, 7) + digit(rng, 6, 8);
            else
                s.grid = QStringLiteral("JN") + digit(rng, 3, 7) + digit(rng, 2, 6);
            // The province box writes "CN - Cuneo"; HRD and the import write the bare code.
            if (rng() % 10 < 8) {
                // Eight Italians in ten get a province and a quarter of those keep the bare code:
                // about 60% full text, 20% code, 20% NULL.
                const QString p = provinces.at(int(rng() % unsigned(provinces.size())));
                s.cnty = rng() % 4 == 0 ? p.left(2) : p;
            }
            // Position 5 skips the code and the dash, so "CN - Cuneo" gives Cuneo. A bare code is
            // shorter than that and gives an empty town.
            s.qth = s.cnty.isEmpty() ? QStringLiteral("Roma") : s.cnty.mid(5);
        } else {
            const auto& f = kForeign[rng() % std::size(kForeign)];
            s.call = QLatin1String(f[0]) + digit(rng) + letters(rng, 3);
            s.country = QLatin1String(f[1]);
            s.grid = QLatin1String(f[2]) + digit(rng) + digit(rng);
            s.qth = QStringLiteral("City ") + letters(rng, 3);
        }
        // Added before the duplicate check, so a call and its portable form count as two stations.
        if (rng() % 10 == 0)
            s.call += QStringLiteral("/P");
        s.grid += letters(rng, 2, 'A', 24);
        if (rng() % 20 == 0)
            s.grid = s.grid.left(4); // a square only, as some old entries have
        s.name = QLatin1String(kNames[rng() % std::size(kNames)]);
        if (used.contains(s.call))
            continue;
        used.insert(s.call);
        out.push_back(s);
    }
    return out;
}

} // namespace

// Takes index 7 among the regulars and index 7 among the rest. The seed must be the logbook's own,
// or the calls may not be in it. Each call builds the whole station table, so keep it out of timed
// loops.
GeneratedLogbook generatedCalls(unsigned seed)
{
    const auto stations = makeStations(seed);
    return {stations[7].call, stations[kRegulars + 7].call};
}

bool generateLogbook(const QString& path, qint64 count, QString* error, unsigned seed)
{
    if (!LogbookStore::createLogbook(path, error))
        return false;
    const auto stations = makeStations(seed);
    // A different seed keeps the contact draws from repeating the sequence that made the stations.
    std::mt19937 rng(seed + 1);
    const QString name = QStringLiteral("orvalog-generator");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = db.lastError().text();
            ok = false;
        } else {
            QSqlQuery q(db);
            // Saves the waits for the disk, at the price of protection against a power cut. SQLite
            // does not change this setting inside a transaction, so it comes before BEGIN.
            q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            q.exec(QStringLiteral("BEGIN"));
            ok = q.prepare(QStringLiteral(
                "INSERT INTO TABLE_HRD_CONTACTS_V01 (COL_CALL, COL_TIME_ON, COL_TIME_OFF, COL_FREQ, "
                "COL_BAND, "
                "COL_MODE, COL_RST_SENT, COL_RST_RCVD, COL_STX, COL_SRX, COL_NAME, COL_QTH, COL_COUNTRY, "
                "COL_CNTY, "
                "COL_GRIDSQUARE, COL_MY_GRIDSQUARE, COL_DISTANCE, COL_COMMENT, COL_USER_DEFINED_0, "
                "COL_USER_DEFINED_2, COL_TEN_TEN, COL_QSL_SENT, COL_QSLSDATE, COL_QSL_SENT_VIA, "
                "COL_QSL_RCVD, "
                "COL_QSLRDATE, COL_QSL_RCVD_VIA, COL_QSO_COMPLETE, COL_EQSL_QSL_RCVD, COL_EQSL_QSL_SENT) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
            if (!ok)
                *error = q.lastError().text();
            // UTC has no clock changes, so stored times neither jump nor repeat.
            QDateTime t(QDate(2005, 1, 1), QTime(8, 0), Qt::UTC);
            QDate contestMonth;
            QStringList contests;
            int serial = 0;
            QDate serialDay;
            const QVariant null;
            for (qint64 i = 0; ok && i < count; ++i) {
                t = t.addSecs(60 + qint64(rng() % 1140)); // about ten minutes apart: 19 years a million
                // A regular can come from either half: 1/2 × 1/2,000 + 1/2 × 1/20,000 is 275 in a
                // million, against 25 for another station.
                const Station& s = rng() % 2 == 0 ? stations[rng() % kRegulars] : stations[rng() % kStations];
                const int band = rng() % 10 < 7 ? int(rng() % 4) : int(rng() % std::size(kBands));
                // serialDay starts as a null date, so the first contact also gets 1. HRD contacts
                // use up a number although they store NULL, which leaves gaps in the stored
                // serials.
                if (t.date() != serialDay) {
                    serialDay = t.date();
                    serial = 0;
                }
                ++serial;
                // The catalogue is asked once a month, not once a contact. Its empty entries are
                // removed so that a contest contact always has a name.
                if (t.date().month() != contestMonth.month() || t.date().year() != contestMonth.year()) {
                    contestMonth = t.date();
                    contests = ContestCatalogue(contestMonth);
                    contests.removeAll(QString());
                }
                // The empty check also keeps the modulo that picks a contest from dividing by
                // zero.
                const bool inContest = rng() % 5 == 0 && !contests.isEmpty();
                const bool hrdMade = rng() % 10 == 0; // entered in HRD: no contest fields, NULL QSL data
                const QString time = t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                // About a third each: Y, Q and blank. Only Y gets a real date, 30 days after the
                // contact.
                const QString qslSent =
                    rng() % 3 == 0 ? QStringLiteral("Y") : (rng() % 2 ? QStringLiteral("Q") : QString());
                const QString qslDate = qslSent == QLatin1String("Y")
                                            ? t.addDays(30).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))
                                            : QStringLiteral("1899-12-30 00:00:00");
                // The order must match the column list of the INSERT, since binding is by
                // position. A braced list is evaluated from left to right, so moving an entry that
                // draws a number also changes the data made from a seed.
                const QVariantList values = {
                    s.call,
                    time,
                    time,
                    kBandHz[band] + qint64(rng() % 100) * 1000,
                    QLatin1String(kBands[band]),
                    QLatin1String(kModes[rng() % 10 < 6 ? 0 : rng() % std::size(kModes)]),
                    QStringLiteral("59"),
                    QStringLiteral("5") + digit(rng, 5, 9),
                    hrdMade ? null : QVariant(serial),
                    hrdMade ? null : QVariant(int(rng() % 300)),
                    s.name,
                    s.qth,
                    s.country,
                    s.cnty.isEmpty() ? null : QVariant(s.cnty),
                    s.grid,
                    QStringLiteral("JN44XK"),
                    double(5 + rng() % 900),
                    rng() % 20 == 0 ? QVariant(QStringLiteral("tnx QSO")) : null,
                    hrdMade ? null
                            : QVariant(inContest ? contests.at(int(rng() % unsigned(contests.size())))
                                                 : QString()),
                    hrdMade ? null : QVariant(s.grid.left(4)),
                    hrdMade ? null : QVariant(inContest && rng() % 10 == 0 ? 250 : 0),
                    hrdMade ? null : QVariant(qslSent),
                    hrdMade ? null : QVariant(qslDate),
                    hrdMade ? null : QVariant(QStringLiteral("B")),
                    hrdMade ? null : QVariant(rng() % 4 == 0 ? QStringLiteral("Y") : QStringLiteral("N")),
                    hrdMade ? null : QVariant(QStringLiteral("1899-12-30 00:00:00")),
                    hrdMade ? null : QVariant(QStringLiteral("B")),
                    hrdMade ? null : QVariant(QStringLiteral("Y")),
                    hrdMade ? QVariant(QStringLiteral("Y")) : null,
                    hrdMade ? QVariant(QStringLiteral("Y")) : null,
                };
                for (int c = 0; c < values.size(); ++c)
                    q.bindValue(c, values[c]);
                if (!q.exec()) {
                    *error = q.lastError().text();
                    ok = false;
                }
            }
            // Resets the insert, so that it is no longer active when the same query object runs
            // COMMIT.
            q.finish();
            if (ok && !q.exec(QStringLiteral("COMMIT"))) {
                *error = q.lastError().text();
                ok = false;
            }
            // Gathers the statistics SQLite's planner uses to choose indexes, so it needs the rows
            // in place.
            if (ok)
                q.exec(QStringLiteral("ANALYZE"));
        }
        db.close();
    }
    // Qt wants no database or query object left on a connection when it is removed; the block
    // above has ended the life of both.
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        QFile::remove(path);
    return ok;
}
