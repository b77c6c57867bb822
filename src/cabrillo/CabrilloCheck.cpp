/*
 * Checks a contest log line by line and collects a finding for each breach, ordered by line
 * number. check() judges the first and last lines, then walks the lines once: the tag, its value
 * where a list exists, and for QSO lines the columns, frequency, mode and date. A QSO line with a
 * wrong column count or an unreadable date is left at that point, as the later tests need those
 * columns. The time rule carries the first and the previous readable time from line to line. Rule
 * ids tie the findings to the table in rules(), which gives their severity.
 */
#include "cabrillo/CabrilloCheck.h"

#include "geo/Locator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

namespace CabrilloCheck {

namespace {

using S = EdiCheck::Severity;

// A contest lasts two days at most: a QSO further from the first is of another contest.
constexpr qint64 kLongestContestSecs = 48 * 3600;

// Compared as written, so a lower-case "cw" is reported; the designators below are compared in
// upper case instead.
const QStringList kModes{QStringLiteral("CW"), QStringLiteral("PH"), QStringLiteral("FM"),
                         QStringLiteral("RY"), QStringLiteral("DG")};

// Kept in upper case, because check() upper-cases the column before the look-up. The G designators
// that CabrilloWriter puts out must all be here, or its own logs would be reported.
const QStringList kDesignators{QStringLiteral("50"),   QStringLiteral("70"),   QStringLiteral("144"),
                               QStringLiteral("222"),  QStringLiteral("432"),  QStringLiteral("902"),
                               QStringLiteral("1.2G"), QStringLiteral("2.3G"), QStringLiteral("3.4G"),
                               QStringLiteral("5.7G"), QStringLiteral("10G"),  QStringLiteral("24G"),
                               QStringLiteral("47G"),  QStringLiteral("75G"),  QStringLiteral("123G"),
                               QStringLiteral("134G"), QStringLiteral("241G"), QStringLiteral("LIGHT")};

EdiCheck::Finding finding(const char* id, int line, const QString& call, const QString& field,
                          const QString& text)
{
    EdiCheck::Finding f;
    f.rule = QLatin1String(id);
    for (const EdiCheck::Rule& r : rules())
        if (f.rule == QLatin1String(r.id))
            f.severity = r.severity;
    f.line = line;
    f.call = call;
    f.field = field;
    f.text = text;
    return f;
}

// The station worked on a line whose columns are not where the format puts them: the first column
// after the own call that looks like a call (letters and digits, no locator, no report or number).
QString callOfBroken(const QStringList& c)
{
    // The two lookaheads demand at least one letter and one digit, the rest at least three
    // letters, digits or slashes: "AB1CDE/P" passes, "599" has no letter and "MI" no digit.
    static const QRegularExpression callForm(QStringLiteral("^(?=.*[A-Z])(?=.*\\d)[A-Z0-9/]{3,}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Columns 0 to 4 are frequency, mode, date, time and own call, so the search starts at 5; a
    // shorter line never enters the loop and gives an empty call. A locator such as JN45AB has
    // letters and digits too, hence the extra test on six characters.
    for (qsizetype i = 5; i < c.size(); ++i)
        if (callForm.match(c.at(i)).hasMatch() && !(c.at(i).size() == 6 && Locator_Valid(c.at(i))) &&
            c.at(i).compare(c.at(4), Qt::CaseInsensitive) != 0)
            return c.at(i);
    return {};
}

} // namespace

// The ids are the keys finding() searches for, so an id renamed here must be renamed in check() as
// well. The table is built on the first call and lives until the program ends, which makes the
// returned reference lasting.
const QVector<EdiCheck::Rule>& rules()
{
    static const QVector<EdiCheck::Rule> table{
        {"start-of-log", S::Error, "START-OF-LOG: 3.0 is the first line"},
        {"end-of-log", S::Error, "END-OF-LOG: is the last line"},
        {"unknown-tag", S::Error, "every line is a tag of the format"},
        {"category-value", S::Error, "every CATEGORY tag takes a value of its list"},
        {"callsign", S::Error, "CALLSIGN is not empty"},
        {"qso-columns", S::Error, "every QSO line has every column of the exchange, none empty"},
        {"qso-frequency", S::Error, "the frequency is in kHz below 50 MHz, the band designator above"},
        {"qso-mode", S::Error, "the mode is CW, PH, FM, RY or DG"},
        {"qso-date", S::Error, "QSO dates and times exist (yyyy-mm-dd hhmm)"},
        {"qso-time", S::Warning, "QSO lines in time order, inside the contest's two days"},
    };
    return table;
}

// Names without their colon, compared exactly by check(). X-QSO is listed so that such a line is
// no unknown tag, but its columns are not examined.
const QStringList& tags()
{
    static const QStringList t{
        QStringLiteral("START-OF-LOG"),
        QStringLiteral("END-OF-LOG"),
        QStringLiteral("CALLSIGN"),
        QStringLiteral("CONTEST"),
        QStringLiteral("CATEGORY-ASSISTED"),
        QStringLiteral("CATEGORY-BAND"),
        QStringLiteral("CATEGORY-MODE"),
        QStringLiteral("CATEGORY-OPERATOR"),
        QStringLiteral("CATEGORY-POWER"),
        QStringLiteral("CATEGORY-STATION"),
        QStringLiteral("CATEGORY-TIME"),
        QStringLiteral("CATEGORY-TRANSMITTER"),
        QStringLiteral("CATEGORY-OVERLAY"),
        QStringLiteral("CERTIFICATE"),
        QStringLiteral("CLAIMED-SCORE"),
        QStringLiteral("CLUB"),
        QStringLiteral("CREATED-BY"),
        QStringLiteral("EMAIL"),
        QStringLiteral("GRID-LOCATOR"),
        QStringLiteral("LOCATION"),
        QStringLiteral("NAME"),
        QStringLiteral("ADDRESS"),
        QStringLiteral("ADDRESS-CITY"),
        QStringLiteral("ADDRESS-STATE-PROVINCE"),
        QStringLiteral("ADDRESS-POSTALCODE"),
        QStringLiteral("ADDRESS-COUNTRY"),
        QStringLiteral("OPERATORS"),
        QStringLiteral("OFFTIME"),
        QStringLiteral("SOAPBOX"),
        QStringLiteral("QSO"),
        QStringLiteral("X-QSO"),
    };
    return t;
}

// A tag without an entry gives an empty list, which check() reads as "any value will do":
// CATEGORY-OVERLAY is in tags() but not here, so its value passes. Values are in upper case, as
// check() upper-cases what it compares.
QStringList categoryValues(const QString& tag)
{
    static const QHash<QString, QStringList> values{
        {QStringLiteral("CATEGORY-ASSISTED"), {QStringLiteral("ASSISTED"), QStringLiteral("NON-ASSISTED")}},
        {QStringLiteral("CATEGORY-BAND"),
         {QStringLiteral("ALL"),   QStringLiteral("160M"),       QStringLiteral("80M"),
          QStringLiteral("40M"),   QStringLiteral("20M"),        QStringLiteral("15M"),
          QStringLiteral("10M"),   QStringLiteral("6M"),         QStringLiteral("4M"),
          QStringLiteral("2M"),    QStringLiteral("222"),        QStringLiteral("432"),
          QStringLiteral("902"),   QStringLiteral("1.2G"),       QStringLiteral("2.3G"),
          QStringLiteral("3.4G"),  QStringLiteral("5.7G"),       QStringLiteral("10G"),
          QStringLiteral("24G"),   QStringLiteral("47G"),        QStringLiteral("75G"),
          QStringLiteral("123G"),  QStringLiteral("134G"),       QStringLiteral("241G"),
          QStringLiteral("LIGHT"), QStringLiteral("VHF-3-BAND"), QStringLiteral("VHF-FM-ONLY")}},
        {QStringLiteral("CATEGORY-MODE"),
         {QStringLiteral("CW"), QStringLiteral("DIGI"), QStringLiteral("FM"), QStringLiteral("RTTY"),
          QStringLiteral("SSB"), QStringLiteral("MIXED")}},
        {QStringLiteral("CATEGORY-OPERATOR"),
         {QStringLiteral("SINGLE-OP"), QStringLiteral("MULTI-OP"), QStringLiteral("CHECKLOG")}},
        {QStringLiteral("CATEGORY-POWER"),
         {QStringLiteral("HIGH"), QStringLiteral("LOW"), QStringLiteral("QRP")}},
        {QStringLiteral("CATEGORY-STATION"),
         {QStringLiteral("DISTRIBUTED"), QStringLiteral("FIXED"), QStringLiteral("MOBILE"),
          QStringLiteral("PORTABLE"), QStringLiteral("ROVER"), QStringLiteral("ROVER-LIMITED"),
          QStringLiteral("ROVER-UNLIMITED"), QStringLiteral("EXPEDITION"), QStringLiteral("HQ"),
          QStringLiteral("SCHOOL"), QStringLiteral("EXPLORER")}},
        {QStringLiteral("CATEGORY-TIME"),
         {QStringLiteral("6-HOURS"), QStringLiteral("8-HOURS"), QStringLiteral("12-HOURS"),
          QStringLiteral("24-HOURS")}},
        {QStringLiteral("CATEGORY-TRANSMITTER"),
         {QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("LIMITED"),
          QStringLiteral("UNLIMITED"), QStringLiteral("SWL")}},
    };
    return values.value(tag);
}

QVector<EdiCheck::Finding> check(const QStringList& lines, const CabrilloExchange& exchange)
{
    QVector<EdiCheck::Finding> found;
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String("START-OF-LOG: 3.0"))
        found << finding(
            "start-of-log", lines.isEmpty() ? 0 : 1, {}, QStringLiteral("START-OF-LOG"),
            QCoreApplication::translate("CabrilloCheck", "the log must begin with START-OF-LOG: 3.0"));
    // The size of the list is also the 1-based number of its last line. A blank line after the end
    // tag counts as the last line and is reported here.
    if (lines.isEmpty() || lines.last().trimmed() != QLatin1String("END-OF-LOG:"))
        found << finding("end-of-log", int(lines.size()), {}, QStringLiteral("END-OF-LOG"),
                         QCoreApplication::translate("CabrilloCheck", "the log must end with END-OF-LOG:"));
    // The tag must start in the first column and be in upper case. It ends at the first colon,
    // since its character class holds none; later colons belong to the value.
    static const QRegularExpression tagForm(QStringLiteral("^([A-Z0-9-]+):(.*)$"));
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    // With RST and serial this gives 6 + 2 * 2 = 10 columns, with a locator on each side 6 + 2 * 3
    // = 12.
    const int columns = 6 + 2 * exchange.columns(); // freq mo date time, two calls, the exchanges
    bool callsign = false;
    // Both stay invalid until a QSO line with a readable date comes, which is how the time rule
    // knows that there is nothing to compare with yet.
    QDateTime first;
    QDateTime previous;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int n = i + 1;
        // Blank lines are passed over but still counted, so the numbers stay those of the file.
        if (line.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = tagForm.match(line);
        const QString tag = m.captured(1);
        if (!m.hasMatch() || !tags().contains(tag)) {
            // A line without a tag is quoted by its first 20 characters only, to keep the message
            // short.
            found << finding("unknown-tag", n, {}, m.hasMatch() ? tag : line.left(20),
                             QCoreApplication::translate("CabrilloCheck", "\"%1\" is not a tag of the format")
                                 .arg(m.hasMatch() ? tag : line.left(20)));
            continue;
        }
        const QString value = m.captured(2).trimmed();
        if (tag.startsWith(QLatin1String("CATEGORY-"))) {
            const QStringList allowed = categoryValues(tag);
            if (!allowed.isEmpty() && !allowed.contains(value.toUpper()))
                found << finding("category-value", n, {}, tag,
                                 QCoreApplication::translate("CabrilloCheck", "\"%1\" is none of %2")
                                     .arg(value, allowed.join(QStringLiteral(", "))));
        }
        if (tag == QLatin1String("CALLSIGN")) {
            // Set for an empty value too: the empty tag is reported at its own line, and not a
            // second time as missing after the loop.
            callsign = true;
            if (value.isEmpty())
                found << finding("callsign", n, {}, tag,
                                 QCoreApplication::translate("CabrilloCheck", "the own callsign is empty"));
        }
        // The tests below split the value into QSO columns, which no other tag has.
        if (tag != QLatin1String("QSO"))
            continue;
        // Runs of blanks are padding and make no columns. An empty column therefore vanishes, and
        // shows only as a count below the expected one.
        const QStringList c = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString call = c.size() == columns ? c.value(4 + exchange.columns()) : callOfBroken(c);
        if (c.size() != columns) {
            found << finding(
                "qso-columns", n, call, QCoreApplication::translate("CabrilloCheck", "QSO line"),
                QCoreApplication::translate("CabrilloCheck",
                                            "%1 columns instead of %2: a column of the exchange is empty")
                    .arg(c.size())
                    .arg(columns));
            continue;
        }
        const QString& freq = c.at(0);
        // Digits only, so a sign or a decimal point fails. A number too long for 64 bits converts
        // to 0 and fails as well. "14025" passes and "50000" does not; short designators such as
        // "144" already pass here as numbers, so the list decides for those like "1.2G" or
        // "LIGHT".
        const bool kHz = digits.match(freq).hasMatch() && freq.toLongLong() > 0 && freq.toLongLong() < 50000;
        if (!kHz && !kDesignators.contains(freq.toUpper()))
            found << finding("qso-frequency", n, call,
                             QCoreApplication::translate("CabrilloCheck", "frequency"),
                             QCoreApplication::translate(
                                 "CabrilloCheck", "\"%1\" is no frequency in kHz nor a band designator")
                                 .arg(freq));
        if (!kModes.contains(c.at(1)))
            found << finding(
                "qso-mode", n, call, QCoreApplication::translate("CabrilloCheck", "mode"),
                QCoreApplication::translate("CabrilloCheck", "\"%1\" is none of CW, PH, FM, RY, DG")
                    .arg(c.at(1)));
        // A day that does not exist, such as 30 February, gives an invalid QDateTime. The length
        // test below holds the time to four characters, whatever the parser would accept.
        const QDateTime on =
            QDateTime::fromString(c.at(2) + QLatin1Char(' ') + c.at(3), QStringLiteral("yyyy-MM-dd hhmm"));
        if (!on.isValid() || c.at(3).size() != 4) {
            found << finding(
                "qso-date", n, call, QCoreApplication::translate("CabrilloCheck", "date and time"),
                QCoreApplication::translate("CabrilloCheck", "\"%1 %2\" is no date yyyy-mm-dd and time hhmm")
                    .arg(c.at(2), c.at(3)));
            // An undated line leaves first and previous as they were, so the next QSO is compared
            // with the last readable one.
            continue;
        }
        if (!first.isValid())
            first = on;
        // Equal times are in order. A line gets one time finding at most: being out of order is
        // tested first, the distance from the first QSO only otherwise. Exactly 48 hours still
        // passes.
        if (previous.isValid() && on < previous)
            found << finding(
                "qso-time", n, call, QCoreApplication::translate("CabrilloCheck", "time"),
                QCoreApplication::translate("CabrilloCheck", "earlier than the QSO line before it"));
        else if (first.secsTo(on) > kLongestContestSecs)
            found << finding(
                "qso-time", n, call, QCoreApplication::translate("CabrilloCheck", "time"),
                QCoreApplication::translate("CabrilloCheck", "more than two days after the first QSO"));
        // Moves on even after a line out of order, so one misplaced early QSO is reported once: in
        // 1000, 0900, 1010 only 0900 is flagged.
        previous = on;
    }
    if (!callsign)
        found << finding("callsign", 0, {}, QStringLiteral("CALLSIGN"),
                         QCoreApplication::translate("CabrilloCheck", "no CALLSIGN tag"));
    std::stable_sort(found.begin(), found.end(),
                     [](const EdiCheck::Finding& a, const EdiCheck::Finding& b) { return a.line < b.line; });
    return found;
}

// The splitting into lines is left to EdiCheck, and the line numbers of the findings follow from
// it.
QVector<EdiCheck::Finding> checkBytes(const QByteArray& bytes, const CabrilloExchange& exchange)
{
    return check(EdiCheck::linesOf(bytes), exchange);
}

} // namespace CabrilloCheck
