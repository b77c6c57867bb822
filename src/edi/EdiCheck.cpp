/*
 * Checks the lines of a REG1TEST contest log against the format's rules and returns what it finds
 * as a list, sorted by line. checkBytes() has linesOf() turn a file's bytes into lines and passes
 * them to check(), which runs a Checker made for that one call. The Checker first walks the
 * sections in file order, header(), remarks() and records() handing a line index from one to the
 * next, and stores header values, QSOs and claimed distances on the way. The rules that compare
 * lines with one another (TDate, distances, duplicates) then work on what was stored, so they have
 * to run after that walk. Severities are looked up by rule id in the rules() table, and
 * reportText() writes the findings as tab-separated text.
 */
#include "edi/EdiCheck.h"

#include "adif/Cp1252.h"
#include "geo/Locator.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTime>
#include <cmath>

namespace EdiCheck {

namespace {

using S = Severity;

// The header keywords of the format, in the order it lists them.
const QStringList kKeywords{
    QStringLiteral("TName"), QStringLiteral("TDate"), QStringLiteral("PCall"), QStringLiteral("PWWLo"),
    QStringLiteral("PExch"), QStringLiteral("PAdr1"), QStringLiteral("PAdr2"), QStringLiteral("PSect"),
    QStringLiteral("PBand"), QStringLiteral("PClub"), QStringLiteral("RName"), QStringLiteral("RCall"),
    QStringLiteral("RAdr1"), QStringLiteral("RAdr2"), QStringLiteral("RPoCo"), QStringLiteral("RCity"),
    QStringLiteral("RCoun"), QStringLiteral("RPhon"), QStringLiteral("RHBBS"), QStringLiteral("MOpe1"),
    QStringLiteral("MOpe2"), QStringLiteral("STXEq"), QStringLiteral("SPowe"), QStringLiteral("SRXEq"),
    QStringLiteral("SAnte"), QStringLiteral("SAntH"), QStringLiteral("CQSOs"), QStringLiteral("CQSOP"),
    QStringLiteral("CWWLs"), QStringLiteral("CWWLB"), QStringLiteral("CExcs"), QStringLiteral("CExcB"),
    QStringLiteral("CDXCs"), QStringLiteral("CDXCB"), QStringLiteral("CToSc"), QStringLiteral("CODXC"),
};

// Messages and rule texts count fields from 1, the code from 0: "field 11 (points)" is f.at(10).
constexpr int kFields = 15;
constexpr int kLongestLine = 75;
// How far a claimed distance may be from the one the two locators give before a checker flags it.
constexpr double kDistanceTolerance = 0.10;

// Gives a null date both for a wrong form and for a day that does not exist: "240431" has six
// digits, but QDate refuses 31 April.
QDate dateOf(const QString& yymmdd)
{
    // The form is tested before the conversion because toInt() also takes a sign or a space: "+1"
    // would pass as 1.
    static const QRegularExpression form(QStringLiteral("^\\d{6}$"));
    if (!form.match(yymmdd).hasMatch())
        return {};
    // The format's two-digit years are this century's.
    return QDate(2000 + yymmdd.left(2).toInt(), yymmdd.mid(2, 2).toInt(), yymmdd.mid(4, 2).toInt());
}

// The eight-digit form used in TDate, with the century written out; otherwise as dateOf(), a null
// date standing for any failure.
QDate dateOf8(const QString& yyyymmdd)
{
    static const QRegularExpression form(QStringLiteral("^\\d{8}$"));
    if (!form.match(yyyymmdd).hasMatch())
        return {};
    return QDate(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt());
}

// Looks at the start only, so that a line with a bad number, such as "[QSORecords;x]", is still
// found as the start of the records; records() judges the number itself.
bool isRecordsLine(const QString& line)
{
    return line.startsWith(QLatin1String("[QSORecords;"), Qt::CaseInsensitive);
}

// What follows the semicolon is free text and is not looked at.
bool isEndLine(const QString& line)
{
    return line.startsWith(QLatin1String("[END;"), Qt::CaseInsensitive);
}

// The length a report has in a mode: two digits in phone, three in CW and RTTY; none for mixed modes.
int reportLength(int modeCode)
{
    // The 0 of the default case means "no fixed length", and record() then skips the report check.
    // Mode 1 gives 2, so "59" passes and "599" is reported; mode 0 gives 0 and lets both through.
    switch (modeCode) {
    case 1: // SSB
    case 5: // AM
    case 6: // FM
        return 2;
    case 2: // CW
    case 7: // RTTY
        return 3;
    default:
        return 0;
    }
}

// Holds the state of one check of one file. The stored values and findings only grow, so a second
// run() on the same object would add to the first one's results.
class Checker {
public:
    // Keeps a reference, not a copy: the list has to outlive the Checker. check() keeps to this by
    // running a temporary within one statement.
    explicit Checker(const QStringList& lines) : m_lines(lines) {}

    // The index i is the first line not yet used by a section. A section that is missing reports
    // that and leaves i where the next one can go on, so one mistake does not end the check.
    QVector<Finding> run()
    {
        if (m_lines.isEmpty() || m_lines.first() != QLatin1String("[REG1TEST;1]"))
            add("first-line", m_lines.isEmpty() ? 0 : 1, {},
                QCoreApplication::translate("EdiCheck", "first line"),
                QCoreApplication::translate("EdiCheck", "the file must begin with [REG1TEST;1]"));
        // A pass of its own over the whole list, because the section methods skip the text of the
        // remarks, where such characters must be reported too.
        for (int i = 0; i < m_lines.size(); ++i)
            eightBit(i);
        // A bracketed first line is passed over even when it was reported as wrong: header() stops
        // at any "[" and would otherwise end at once. A first line without a bracket is left for
        // header() to read.
        int i = m_lines.isEmpty() || !m_lines.first().startsWith(QLatin1Char('[')) ? 0 : 1;
        i = header(i);
        i = remarks(i);
        i = records(i);
        if (i >= m_lines.size() || !isEndLine(m_lines.at(i)))
            add("no-end", i < m_lines.size() ? i + 1 : 0, {}, QStringLiteral("[END;...]"),
                QCoreApplication::translate(
                    "EdiCheck", "the file must end with an [END;...] line after the QSO records"));
        // Needs m_header and m_qsos filled by the section methods above.
        headerValues();
        duplicates();
        std::stable_sort(m_found.begin(), m_found.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        return m_found;
    }

private:
    // `line` counts from 1, while the methods here index m_lines from 0, hence the i + 1 at the
    // calls; 0 stands for something that has no line, such as a missing header keyword.
    void add(const char* id, int line, const QString& call, const QString& field, const QString& text)
    {
        // The severity comes from the table alone. An id that is missing there, or misspelt at the
        // call, counts as an error, so a new check needs its row in rules().
        const Rule* rule = findRule(QLatin1String(id));
        Finding f;
        f.rule = QLatin1String(id);
        f.severity = rule ? rule->severity : S::Error;
        f.line = line;
        f.call = call;
        f.field = field;
        f.text = text;
        m_found.append(f);
    }

    void eightBit(int i)
    {
        const QString& line = m_lines.at(i);
        for (const QChar c : line) {
            if (c.unicode() > 0x7F) {
                add("seven-bit", i + 1, callOfLine(line), fieldOfChar(line, c),
                    QCoreApplication::translate("EdiCheck",
                                                "\"%1\" is not 7-bit text: robots read it as garbage")
                        .arg(c));
                // One finding per line is enough: a name with three accented letters is reported
                // once, for the first of them.
                return;
            }
        }
    }

    QString callOfLine(const QString& line) const
    {
        // Header and bracketed lines have no call. In what remains the call is the third field,
        // the same one record() takes as f.value(2).
        if (line.contains(QLatin1Char('=')) || line.startsWith(QLatin1Char('[')))
            return {};
        return line.section(QLatin1Char(';'), 2, 2);
    }

    QString fieldOfChar(const QString& line, QChar c) const
    {
        // Text before a "=" is taken as the header keyword and names the field.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !line.startsWith(QLatin1Char('[')))
            return line.left(eq);
        // Without a keyword the field number is the count of semicolons before the character, plus
        // one: two semicolons before it give field 3. The caller passes the first offending
        // character of the line, so indexOf() lands on that very one.
        const qsizetype at = line.indexOf(c);
        return QCoreApplication::translate("EdiCheck", "field %1")
            .arg(line.left(at).count(QLatin1Char(';')) + 1);
    }

    // From the line after [REG1TEST;1] up to [Remarks] or [QSORecords;N].
    int header(int i)
    {
        QSet<QString> seen;
        for (; i < m_lines.size(); ++i) {
            const QString& line = m_lines.at(i);
            // Any bracketed line ends the header, known or not; the index of that line is returned
            // unread, for remarks() to judge.
            if (line.startsWith(QLatin1Char('[')))
                return i;
            if (line.trimmed().isEmpty()) {
                add("blank-header-line", i + 1, {}, QCoreApplication::translate("EdiCheck", "header"),
                    QCoreApplication::translate("EdiCheck", "a blank line inside the header"));
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Without "=" the whole line serves as the key, so that the finding can quote it.
            // Keywords are compared with their case: "pcall=..." is unknown, its value is not
            // stored, and headerValues() then reports PCall as empty as well.
            const QString key = eq < 0 ? line : line.left(eq);
            if (eq < 0 || !kKeywords.contains(key)) {
                add("unknown-keyword", i + 1, {}, key,
                    QCoreApplication::translate("EdiCheck", "\"%1\" is not a header keyword of the format")
                        .arg(key));
                continue;
            }
            if (seen.contains(key)) {
                add("repeated-keyword", i + 1, {}, key,
                    QCoreApplication::translate("EdiCheck", "%1 is given twice").arg(key));
                // The first value stays in force; the repeated one is reported but does not
                // replace it.
                continue;
            }
            seen.insert(key);
            // Everything after the first "=" is the value, further "=" signs included. The line
            // number is kept so that headerValues() can point back to it.
            m_header.insert(key, {line.mid(eq + 1), i + 1});
        }
        return i;
    }

    int remarks(int i)
    {
        if (i < m_lines.size() &&
            m_lines.at(i).compare(QLatin1String("[Remarks]"), Qt::CaseInsensitive) == 0) {
            ++i;
            // Remarks are free text of any length, blank lines included; only a line starting with
            // "[" ends them.
            while (i < m_lines.size() && !m_lines.at(i).startsWith(QLatin1Char('[')))
                ++i;
            return i;
        }
        add("no-remarks", i < m_lines.size() ? i + 1 : 0, {}, QStringLiteral("[Remarks]"),
            QCoreApplication::translate("EdiCheck", "a [Remarks] line must follow the header"));
        // The index is returned unchanged, since the line found here may well be the
        // [QSORecords;N] line that records() expects next.
        return i;
    }

    int records(int i)
    {
        if (i >= m_lines.size() || !isRecordsLine(m_lines.at(i))) {
            add("records-count", i < m_lines.size() ? i + 1 : 0, {}, QStringLiteral("[QSORecords;N]"),
                QCoreApplication::translate("EdiCheck", "no [QSORecords;N] line before the QSO records"));
            // Read on as records what looks like records.
            while (i < m_lines.size() && !isEndLine(m_lines.at(i)) && !isRecordsLine(m_lines.at(i)))
                ++i;
            if (i >= m_lines.size() || isEndLine(m_lines.at(i)))
                return i;
        }
        // From here line i is a records line, either in its place or found further down after the
        // finding above.
        const QString& count = m_lines.at(i);
        const int countLine = i + 1;
        static const QRegularExpression form(QStringLiteral("^\\[QSORecords;(\\d+)\\]$"),
                                             QRegularExpression::CaseInsensitiveOption);
        // The match is only looked at after the loop, because N can be compared only once the
        // lines are counted, and a malformed count should not keep the records from being checked.
        const QRegularExpressionMatch m = form.match(count);
        ++i;
        int n = 0;
        for (; i < m_lines.size() && !isEndLine(m_lines.at(i)); ++i) {
            // Empty lines are neither checked nor counted towards N.
            if (m_lines.at(i).isEmpty())
                continue;
            // Counted before record() looks at it, so a line with too few fields still counts
            // towards N and does not cause a second finding about the count.
            ++n;
            record(i);
        }
        if (!m.hasMatch())
            add("records-count", countLine, {}, QStringLiteral("[QSORecords;N]"),
                QCoreApplication::translate("EdiCheck", "\"%1\" is not [QSORecords;N] with a number N")
                    .arg(count));
        else if (m.captured(1).toLongLong() != n)
            add("records-count", countLine, {}, QStringLiteral("[QSORecords;N]"),
                QCoreApplication::translate("EdiCheck", "N is %1 but %2 QSO records follow")
                    .arg(m.captured(1))
                    .arg(n));
        return i;
    }

    // What is kept of a QSO line for the rules that need the whole file: the date for TDate, the
    // rest for duplicates().
    struct Qso {
        int line;
        QString call;
        QDate date;
        int points;
        bool markedD;
    };

    void record(int i)
    {
        const QString& line = m_lines.at(i);
        const int n = i + 1;
        const QStringList f = line.split(QLatin1Char(';'));
        // value() gives an empty text when the line has fewer than three fields, where at() would
        // be out of range; the field count is checked only below.
        const QString call = f.value(2);
        if (line.size() > kLongestLine)
            add("line-length", n, call, QCoreApplication::translate("EdiCheck", "QSO line"),
                QCoreApplication::translate("EdiCheck", "%1 characters, more than %2")
                    .arg(line.size())
                    .arg(kLongestLine));
        if (f.size() != kFields) {
            add("field-count", n, call, QCoreApplication::translate("EdiCheck", "QSO line"),
                QCoreApplication::translate("EdiCheck", "%1 fields instead of %2")
                    .arg(f.size())
                    .arg(kFields));
            // Every f.at() below relies on this return. Such a line is not stored either, so it
            // takes no part in the TDate, distance and duplicate rules.
            return; // the fields are not where the format puts them
        }
        const QDate date = dateOf(f.at(0));
        static const QRegularExpression timeForm(QStringLiteral("^\\d{4}$"));
        // Four digits alone are not enough: "2400" and "1260" have the form, but QTime knows no
        // hour 24 and no minute 60. "0000" is valid.
        const bool timeOk = timeForm.match(f.at(1)).hasMatch() &&
                            QTime(f.at(1).left(2).toInt(), f.at(1).mid(2).toInt()).isValid();
        if (!date.isValid())
            add("qso-date", n, call, QCoreApplication::translate("EdiCheck", "field 1 (date)"),
                QCoreApplication::translate("EdiCheck", "\"%1\" is no date YYMMDD").arg(f.at(0)));
        if (!timeOk)
            add("qso-date", n, call, QCoreApplication::translate("EdiCheck", "field 2 (time)"),
                QCoreApplication::translate("EdiCheck", "\"%1\" is no time hhmm").arg(f.at(1)));
        bool modeOk = false;
        const int mode = f.at(3).toInt(&modeOk);
        // The size test refuses what toInt() would accept as a number, such as "05" or "+5".
        if (!modeOk || f.at(3).size() != 1 || mode < 0 || mode > 9)
            add("mode-code", n, call, QCoreApplication::translate("EdiCheck", "field 4 (mode)"),
                QCoreApplication::translate("EdiCheck", "\"%1\" is no mode code 0-9").arg(f.at(3)));
        else if (const int length = reportLength(mode)) {
            for (const int field : {4, 6}) {
                // Only the number of characters is compared, and an empty report is not reported.
                const QString& rst = f.at(field);
                if (!rst.isEmpty() && rst.size() != length)
                    add("rst-length", n, call,
                        QCoreApplication::translate("EdiCheck", "field %1 (%2)")
                            .arg(field + 1)
                            .arg(field == 4 ? QCoreApplication::translate("EdiCheck", "RST sent")
                                            : QCoreApplication::translate("EdiCheck", "RST received")),
                        QCoreApplication::translate("EdiCheck", "\"%1\" in mode %2 wants %3 digits")
                            .arg(rst)
                            .arg(mode)
                            .arg(length));
            }
        }
        // Three digits or more: "001" and "1000" pass, "01" does not. An empty serial is let
        // through below.
        static const QRegularExpression serial(QStringLiteral("^\\d{3,}$"));
        for (const int field : {5, 7}) {
            const QString& nr = f.at(field);
            if (!nr.isEmpty() && !serial.match(nr).hasMatch())
                add("serial-form", n, call,
                    QCoreApplication::translate("EdiCheck", "field %1 (%2)")
                        .arg(field + 1)
                        .arg(field == 5 ? QCoreApplication::translate("EdiCheck", "serial sent")
                                        : QCoreApplication::translate("EdiCheck", "serial received")),
                    QCoreApplication::translate("EdiCheck", "\"%1\" is not written with three digits (001)")
                        .arg(nr));
        }
        const QString& locator = f.at(9);
        const bool locatorOk = locator.size() == 6 && Locator_Valid(locator);
        if (!locatorOk)
            add("qso-locator", n, call, QCoreApplication::translate("EdiCheck", "field 10 (locator)"),
                locator.isEmpty()
                    ? QCoreApplication::translate("EdiCheck", "no locator")
                    : QCoreApplication::translate("EdiCheck", "\"%1\" is not a 6-character locator")
                          .arg(locator));
        bool pointsOk = false;
        const int points = f.at(10).toInt(&pointsOk);
        const bool markedD = f.at(14) == QLatin1String("D");
        // A distance can be compared only when there is a readable locator and number. A QSO
        // marked D is left out because its 0 points are right for a duplicate and would look like
        // a wrong distance.
        if (locatorOk && pointsOk && !markedD)
            m_distances.append({n, call, locator, points});
        // Points that are no number are stored as 0, so duplicates() does not complain about them.
        m_qsos.append({n, call, date, pointsOk ? points : 0, markedD});
    }

    void headerValues()
    {
        const auto value = [this](const QString& key) { return m_header.value(key); };
        const Value tdate = value(QStringLiteral("TDate"));
        const QStringList days = tdate.text.split(QLatin1Char(';'));
        // Exactly two dates are wanted: "20240302;20240303" splits into two parts, "20240302" into
        // one and is refused. A contest of one day gives the same date twice, which passes, as
        // last < first is false.
        const QDate first = days.size() == 2 ? dateOf8(days.at(0)) : QDate();
        const QDate last = days.size() == 2 ? dateOf8(days.at(1)) : QDate();
        if (!first.isValid() || !last.isValid() || last < first) {
            add("tdate", tdate.line, {}, QStringLiteral("TDate"),
                QCoreApplication::translate("EdiCheck", "\"%1\" is not YYYYMMDD;YYYYMMDD").arg(tdate.text));
        } else {
            // QSOs with an invalid date already have a qso-date finding and are passed over; both
            // days of TDate count as inside.
            for (const Qso& q : std::as_const(m_qsos))
                if (q.date.isValid() && (q.date < first || q.date > last))
                    add("tdate", q.line, q.call, QStringLiteral("TDate"),
                        QCoreApplication::translate("EdiCheck", "the QSO's date %1 lies outside TDate %2")
                            .arg(q.date.toString(QStringLiteral("yyyyMMdd")), tdate.text));
        }
        const Value pcall = value(QStringLiteral("PCall"));
        if (pcall.text.trimmed().isEmpty())
            add("pcall", pcall.line, {}, QStringLiteral("PCall"),
                QCoreApplication::translate("EdiCheck", "the own callsign is empty"));
        const Value pwwlo = value(QStringLiteral("PWWLo"));
        const bool ownOk = pwwlo.text.size() == 6 && Locator_Valid(pwwlo.text);
        if (!ownOk)
            add("pwwlo", pwwlo.line, {}, QStringLiteral("PWWLo"),
                QCoreApplication::translate("EdiCheck", "\"%1\" is not a 6-character locator")
                    .arg(pwwlo.text));
        const Value pband = value(QStringLiteral("PBand"));
        // Kept apart from a wrong band because it is a milder case: pband-missing is a warning in
        // the table, pband an error. The name must match the list to the letter, so "144MHz"
        // without the space is reported.
        if (pband.text.isEmpty())
            add("pband-missing", pband.line, {}, QStringLiteral("PBand"),
                QCoreApplication::translate("EdiCheck", "no band given"));
        else if (!bandNames().contains(pband.text))
            add("pband", pband.line, {}, QStringLiteral("PBand"),
                QCoreApplication::translate("EdiCheck", "\"%1\" is not a band of the format's list")
                    .arg(pband.text));
        // Without a valid own locator there is no starting point, and every distance would be
        // wrong through one header mistake.
        if (ownOk)
            distances(pwwlo.text);
    }

    void distances(const QString& own)
    {
        double lat[2];
        double lon[2];
        // Index 0 holds the own position, worked out once; index 1 is overwritten for each QSO,
        // and QRB_Bearing() takes both as a pair.
        Locator_LatLon(own, lat[0], lon[0]);
        for (const Distance& d : std::as_const(m_distances)) {
            Locator_LatLon(d.locator, lat[1], lon[1]);
            // For 500 km the margin is 50 km, so claims of 450 to 550 pass. For 5 km a tenth would
            // be half a kilometre, so the margin of 1 km applies; the two meet at 10 km.
            const double km = QRB_Bearing(lat, lon).distanceKm;
            // A kilometre either way is rounding, however short the path.
            if (std::fabs(d.claimed - km) > std::max(1.0, km * kDistanceTolerance))
                add("distance", d.line, d.call, QStringLiteral("field 11 (points)"),
                    QCoreApplication::translate("EdiCheck", "claimed %1 km, the locators give %2 km")
                        .arg(d.claimed)
                        .arg(std::lround(km)));
        }
    }

    // Every file holds one band: a call a second time is a duplicate, to be marked D with 0 points.
    void duplicates()
    {
        QSet<QString> seen;
        for (const Qso& q : std::as_const(m_qsos)) {
            // Spaces around the call and its case make no difference, but any other difference
            // makes another call. QSOs without a call are skipped, or all of them would be
            // duplicates of each other.
            const QString key = q.call.trimmed().toUpper();
            if (key.isEmpty())
                continue;
            // m_qsos is in file order, so the first line with a call counts as the original and
            // gets no finding here, even when it is marked D. A repeat is reported either for the
            // missing D or, once marked, for points other than 0, not for both.
            const bool again = seen.contains(key);
            seen.insert(key);
            if (again && !q.markedD)
                add("duplicate", q.line, q.call,
                    QCoreApplication::translate("EdiCheck", "field 15 (duplicate)"),
                    QCoreApplication::translate("EdiCheck",
                                                "worked before in this file: mark it D with 0 points"));
            else if (again && q.points != 0)
                add("duplicate", q.line, q.call, QCoreApplication::translate("EdiCheck", "field 11 (points)"),
                    QCoreApplication::translate("EdiCheck", "a duplicate scores 0, not %1").arg(q.points));
        }
    }

    struct Value {
        QString text;
        int line = 0;
    };
    struct Distance {
        int line;
        QString call;
        QString locator;
        int claimed;
    };

    // A reference to the caller's list.
    const QStringList& m_lines;
    // Filled by header() with the first value of each known keyword.
    QHash<QString, Value> m_header;
    QVector<Qso> m_qsos;
    // Only the QSOs whose claim can be compared, so it may be shorter than m_qsos.
    QVector<Distance> m_distances;
    QVector<Finding> m_found;
};

} // namespace

// The one place that sets a rule's severity. The ids are the link to the add() calls above and
// must match them to the letter.
const QVector<Rule>& rules()
{
    static const QVector<Rule> table{
        {"first-line", S::Error, "[REG1TEST;1] is the first line"},
        {"unknown-keyword", S::Error, "the header holds the format's keywords only"},
        {"repeated-keyword", S::Error, "no header keyword twice"},
        {"blank-header-line", S::Error, "no blank line inside the header"},
        {"no-remarks", S::Error, "a [Remarks] line follows the header"},
        {"records-count", S::Error, "[QSORecords;N] with N the number of QSO records that follow"},
        {"no-end", S::Error, "an [END;...] line closes the file"},
        {"field-count", S::Error, "every QSO line has exactly 15 fields"},
        {"line-length", S::Error, "every QSO line is at most 75 characters"},
        {"tdate", S::Error, "TDate is YYYYMMDD;YYYYMMDD and covers every QSO's date"},
        {"pcall", S::Error, "PCall is not empty"},
        {"pwwlo", S::Error, "PWWLo is a 6-character locator"},
        {"pband", S::Error, "PBand is a band of the format's list"},
        {"pband-missing", S::Warning, "PBand names the band"},
        {"qso-date", S::Error, "QSO dates and times exist (no 31 April, no hour 24)"},
        {"mode-code", S::Error, "the mode code is a digit 0-9"},
        {"qso-locator", S::Warning,
         "every QSO locator has 6 characters (4 invalidate the QSO in some contests)"},
        {"rst-length", S::Warning, "reports have 2 digits in phone, 3 in CW"},
        {"distance", S::Warning, "the claimed distance is within 10 % of the one the locators give"},
        {"seven-bit", S::Warning, "only 7-bit characters"},
        {"serial-form", S::Warning, "serial numbers have three digits with leading zeros (001)"},
        {"duplicate", S::Warning, "a duplicate is marked D in field 15 and scores 0"},
    };
    return table;
}

// The pointer leads into the static table, so it stays valid after the call and must not be
// deleted. An unknown id gives nullptr, which the caller has to test for.
const Rule* findRule(const QString& id)
{
    for (const Rule& r : rules())
        if (id == QLatin1String(r.id))
            return &r;
    return nullptr;
}

// The names are compared as whole texts with PBand, decimal comma included: "1,3 GHz" is on the
// list, "1.3 GHz" is not.
const QStringList& bandNames()
{
    static const QStringList names{
        QStringLiteral("50 MHz"),  QStringLiteral("70 MHz"),  QStringLiteral("144 MHz"),
        QStringLiteral("432 MHz"), QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz"),
        QStringLiteral("3,4 GHz"), QStringLiteral("5,7 GHz"), QStringLiteral("10 GHz"),
        QStringLiteral("24 GHz"),  QStringLiteral("47 GHz"),  QStringLiteral("76 GHz"),
        QStringLiteral("122 GHz"), QStringLiteral("134 GHz"), QStringLiteral("241 GHz"),
    };
    return names;
}

QVector<Finding> check(const QStringList& lines)
{
    return Checker(lines).run();
}

QStringList linesOf(const QByteArray& bytes)
{
    // UTF-8 is tried first because it can fail: an accented letter stored as a single Cp1252 byte
    // before a plain letter is not valid UTF-8, and the whole file is then read as Cp1252. The
    // other order would not show the mistake so clearly.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = Cp1252::decode(bytes);
    // A byte order mark left in front would keep the first line from equalling [REG1TEST;1].
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Splitting at the line feed and then dropping one carriage return handles both kinds of line
    // end, even mixed in one file. An empty file splits into one empty text, which is removed
    // below, so check() gets an empty list.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The line end of the last line makes no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QVector<Finding> checkBytes(const QByteArray& bytes)
{
    return check(linesOf(bytes));
}

int errors(const QVector<Finding>& findings)
{
    // Errors are counted by severity, so the result follows the table in rules().
    return int(std::count_if(findings.begin(), findings.end(),
                             [](const Finding& f) { return f.severity == S::Error; }));
}

int warnings(const QVector<Finding>& findings)
{
    // Relies on there being two severities: whatever is not an error is counted as a warning.
    return int(findings.size()) - errors(findings);
}

QString severityText(Severity severity)
{
    return severity == S::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString reportText(const QVector<Finding>& findings)
{
    // The file column appears as soon as one finding names a file. It is decided once for the
    // whole report, so that the heading and all rows have the same number of columns. Checker
    // leaves the name empty, so a report on its bare findings has no such column.
    const bool files =
        std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return !f.file.isEmpty(); });
    QString out = (files ? QStringLiteral("file\t") : QString()) +
                  QStringLiteral("line\tseverity\tcall\tfield\tto fix\n");
    for (const Finding& f : findings) {
        if (files)
            out += f.file + QLatin1Char('\t');
        out += QString::number(f.line) + QLatin1Char('\t') + severityText(f.severity) + QLatin1Char('\t') +
               f.call + QLatin1Char('\t') + f.field + QLatin1Char('\t') + f.text + QLatin1Char('\n');
    }
    return out;
}

} // namespace EdiCheck
