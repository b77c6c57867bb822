/*
 * Holds the decisions around a save as functions of plain values, with no widget or database
 * access. The checks name what is missing or doubtful, qslOnSave() works out the QSL flags and
 * dates, and nextSerial() picks a number from the settings and the logbook. For an UPDATE,
 * updatedColumns() fixes the columns and their order, and updatedContactValues() fills them.
 */
#include "entry/SaveRules.h"

#include "core/TextForms.h"
#include "entry/FormValues.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace SaveRules {

namespace {

// Stands for "no date" in the QSL date columns; an empty date is turned into it on save.
const QString kNoDate = QStringLiteral("00:00:00");

QString withoutLeadingBlanks(const QString& text)
{
    // Only the space character is skipped; a text of nothing but spaces becomes empty.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

} // namespace

// The order of the tests decides which field is named when several are empty. Band and mode count
// as empty when they hold only blanks. A received serial that reads as 0 counts as missing in a
// contest.
Missing missingBeforeSave(const SaveFields& f)
{
    if (f.call.isEmpty())
        return Missing::Call;
    if (f.band.trimmed().isEmpty())
        return Missing::Band;
    if (f.frequency.isEmpty())
        return Missing::Frequency;
    if (f.mode.trimmed().isEmpty())
        return Missing::Mode;
    // IAC contests are scored without the received serial number.
    if (!f.contest.isEmpty() && !f.contest.contains(QStringLiteral("IAC")) &&
        TextForms::leadingNumber(f.receivedSerial) == 0)
        return Missing::ReceivedSerial;
    return Missing::Nothing;
}

QString missingMessage(Missing missing)
{
    switch (missing) {
    case Missing::Nothing:
        break;
    case Missing::Call:
        return QCoreApplication::translate("SaveRules",
                                           "Verify Call, band, Freq and mode: the call is empty");
    case Missing::Band:
        return QCoreApplication::translate("SaveRules",
                                           "Verify Call, band, Freq and mode: the band is empty");
    case Missing::Frequency:
        return QCoreApplication::translate("SaveRules",
                                           "Verify Call, band, Freq and mode: the frequency is empty");
    case Missing::Mode:
        return QCoreApplication::translate("SaveRules",
                                           "Verify Call, band, Freq and mode: the mode is empty");
    case Missing::ReceivedSerial:
        return QCoreApplication::translate("SaveRules", "srx ?");
    }
    return {};
}

bool locatorNeedsConfirming(double distance, const QString& locator)
{
    // A four-character locator such as "JN63" is questioned even when a distance was computed from
    // it.
    return distance == 0 || locator.size() != 6;
}

QslState qslOnSave(const QslState& loaded, const QString& qslBox, bool received, const QDate& localToday)
{
    QslState s = loaded;
    const QString today = localToday.toString(QStringLiteral("yyyy-MM-dd"));
    if (qslBox == QLatin1String("Sent")) {
        s.sentFlag = QStringLiteral("Y");
        s.sentDate = today;
    } else if (qslBox == QLatin1String("Queued")) {
        s.sentFlag = QStringLiteral("Q");
        // A queued card has not gone out, so a sent date loaded with the contact is dropped.
        s.sentDate = kNoDate;
    } else if (qslBox.isEmpty() && s.sentFlag.isEmpty()) {
        s.sentDate = kNoDate;
    }
    // Any other text ("Sended", a date) and an empty box over another loaded flag ("R") write
    // back what was loaded.

    if (received) {
        s.rcvdFlag = QStringLiteral("Y");
        // A date already stored survives later saves: "2024-01-05" stays, while an empty one or
        // "00:00:00" becomes today.
        if (s.rcvdDate.isEmpty() || s.rcvdDate == kNoDate)
            s.rcvdDate = today;
    } else {
        s.rcvdFlag = QStringLiteral("N");
        // Clearing the tick loses the received date, so ticking it again later stamps that later
        // day.
        s.rcvdDate = kNoDate;
    }
    if (s.sentDate.isEmpty())
        s.sentDate = kNoDate;
    return s;
}

int nextSerial(const SerialBasis& b)
{
    // A negative highest serial counts as none, so the first number is 1.
    const int fromLogbook = std::max(b.highestStored, 0) + 1;
    if (!b.contest.isEmpty())
        return fromLogbook;
    const QDate remembered = TextForms::readDate(b.lastDay);
    const double last = TextForms::leadingNumber(b.lastSerial);
    // Two invalid dates compare equal, hence the isValid() test. The bound of 1e9 keeps the
    // conversion to int and the added 1 from overflowing; a value outside the range starts again
    // at 1.
    const int fromSettings =
        remembered.isValid() && remembered == b.day && last >= 0 && last < 1e9 ? int(last) + 1 : 1;
    // With 12 remembered for the same day and 14 stored, this gives max(13, 15) = 15. On another
    // day with nothing stored it gives 1.
    return std::max(fromSettings, fromLogbook);
}

// Each name here needs an entry under the same spelling, case included, in updatedContactValues().
const QStringList& updatedColumns()
{
    static const QStringList columns{
        QStringLiteral("COL_TEN_TEN"),
        QStringLiteral("COL_USER_DEFINED_2"),
        QStringLiteral("COL_QSL_RCVD_VIA"),
        QStringLiteral("COL_QSL_SENT_VIA"),
        QStringLiteral("COL_QSLSDATE"),
        QStringLiteral("COL_QSLRDATE"),
        QStringLiteral("COL_DISTANCE"),
        QStringLiteral("COL_MY_GRIDSQUARE"),
        QStringLiteral("COL_USER_DEFINED_0"),
        QStringLiteral("COL_srx"),
        QStringLiteral("COL_CNTY"),
        QStringLiteral("COL_stx"),
        QStringLiteral("COL_time_on"),
        QStringLiteral("COL_CALL"),
        QStringLiteral("COL_FREQ"),
        QStringLiteral("COL_mode"),
        QStringLiteral("COL_band"),
        QStringLiteral("COL_rst_sent"),
        QStringLiteral("COL_rst_rcvd"),
        QStringLiteral("COL_NAME"),
        QStringLiteral("COL_QTH"),
        QStringLiteral("COL_COMMENT"),
        QStringLiteral("COL_COUNTRY"),
        QStringLiteral("COL_QSL_SENT"),
        QStringLiteral("COL_QSL_RCVD"),
        QStringLiteral("COL_GRIDSQUARE"),
    };
    return columns;
}

QList<ColumnValue> updatedContactValues(const NewContactRow& r)
{
    // The hash has no order of its own, so the list is built by walking updatedColumns(). A column
    // without an entry would get an invalid QVariant instead of an error. COL_USER_DEFINED_2 takes
    // the first four characters of the trimmed locator, "JN63" from "JN63aa", while COL_GRIDSQUARE
    // takes the text unchanged.
    const QHash<QString, QVariant> byColumn{
        {QStringLiteral("COL_TEN_TEN"), r.bonusPoints},
        {QStringLiteral("COL_USER_DEFINED_2"), r.locator.trimmed().left(4)},
        {QStringLiteral("COL_QSL_RCVD_VIA"), QStringLiteral("B")},
        {QStringLiteral("COL_QSL_SENT_VIA"), QStringLiteral("B")},
        {QStringLiteral("COL_QSLSDATE"), r.qslSentDate},
        {QStringLiteral("COL_QSLRDATE"), r.qslRcvdDate},
        {QStringLiteral("COL_DISTANCE"), r.distance},
        {QStringLiteral("COL_MY_GRIDSQUARE"), withoutLeadingBlanks(r.myLocator)},
        {QStringLiteral("COL_USER_DEFINED_0"), r.contest},
        {QStringLiteral("COL_srx"), r.srx},
        {QStringLiteral("COL_CNTY"), r.province},
        {QStringLiteral("COL_stx"), r.stx},
        {QStringLiteral("COL_time_on"), r.timeOn},
        {QStringLiteral("COL_CALL"), r.call},
        {QStringLiteral("COL_FREQ"), r.freqDigits},
        {QStringLiteral("COL_mode"), r.mode},
        {QStringLiteral("COL_band"), r.band.trimmed()},
        {QStringLiteral("COL_rst_sent"), r.rstSent},
        {QStringLiteral("COL_rst_rcvd"), r.rstRcvd},
        {QStringLiteral("COL_NAME"), r.name},
        {QStringLiteral("COL_QTH"), r.qth},
        {QStringLiteral("COL_COMMENT"), r.comment},
        {QStringLiteral("COL_COUNTRY"), r.country},
        {QStringLiteral("COL_QSL_SENT"), r.qslSentFlag},
        {QStringLiteral("COL_QSL_RCVD"), r.qslRcvdFlag},
        {QStringLiteral("COL_GRIDSQUARE"), r.locator},
    };
    QList<ColumnValue> values;
    values.reserve(updatedColumns().size());
    for (const QString& column : updatedColumns())
        values << ColumnValue{column, byColumn.value(column)};
    return values;
}

} // namespace SaveRules
