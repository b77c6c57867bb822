/*
 * Translates between logbook columns and ADIF fields in both directions. Constant tables pair a
 * column with a field name and a data type, and that type picks the conversion: dataOf() turns a
 * stored value into ADIF text, columnText() turns ADIF text into the text for the column. In both
 * an empty result stands for no usable value. byField() finds the table entry for a field name,
 * through a hash built once whose values point into the tables. Modes have a small table of their
 * own, used by adifMode() and storedMode().
 */
#include "adif/AdifFields.h"

#include "core/LogbookValues.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cmath>

namespace {

using T = AdifType;

// In the logbook's column order. Columns the program uses for its own ends have application fields:
// the contest bonus (COL_TEN_TEN, not ADIF's Ten-Ten number), the user-defined columns (the locator's
// square in COL_USER_DEFINED_2), HRD's own columns, and the stored copies of the contact's dates.
constexpr AdifColumn kFurther[] = {
    {"COL_ADDRESS", "ADDRESS", T::Text},
    {"COL_AGE", "AGE", T::Number},
    {"COL_A_INDEX", "A_INDEX", T::Number},
    {"COL_ANT_AZ", "ANT_AZ", T::Number},
    {"COL_ANT_EL", "ANT_EL", T::Number},
    {"COL_ANT_PATH", "ANT_PATH", T::Text},
    {"COL_ARRL_SECT", "ARRL_SECT", T::Text},
    {"COL_BAND_RX", "BAND_RX", T::Text},
    {"COL_BIOGRAPHY", "APP_ORVALOG_BIOGRAPHY", T::Text},
    {"COL_CHECK", "CHECK", T::Text},
    {"COL_CLASS", "CLASS", T::Text},
    {"COL_CONT", "CONT", T::Text},
    {"COL_CONTACTED_OP", "CONTACTED_OP", T::Text},
    {"COL_CQZ", "CQZ", T::Number},
    {"COL_DXCC", "DXCC", T::Text},
    {"COL_EMAIL", "EMAIL", T::Text},
    {"COL_EQ_CALL", "EQ_CALL", T::Text},
    {"COL_EQSL_QSLRDATE", "EQSL_QSLRDATE", T::Date},
    {"COL_EQSL_QSLSDATE", "EQSL_QSLSDATE", T::Date},
    {"COL_EQSL_QSL_RCVD", "EQSL_QSL_RCVD", T::Text},
    {"COL_EQSL_QSL_SENT", "EQSL_QSL_SENT", T::Text},
    {"COL_EQSL_STATUS", "APP_ORVALOG_EQSL_STATUS", T::Text},
    {"COL_FORCE_INIT", "FORCE_INIT", T::Boolean},
    {"COL_FREQ_RX", "FREQ_RX", T::Frequency},
    {"COL_HEADING", "APP_ORVALOG_HEADING", T::Number},
    {"COL_IOTA", "IOTA", T::Text},
    {"COL_ITUZ", "ITUZ", T::Number},
    {"COL_K_INDEX", "K_INDEX", T::Number},
    {"COL_LAT", "LAT", T::Location},
    {"COL_LON", "LON", T::Location},
    {"COL_LOTW_QSLRDATE", "LOTW_QSLRDATE", T::Date},
    {"COL_LOTW_QSLSDATE", "LOTW_QSLSDATE", T::Date},
    {"COL_LOTW_QSL_RCVD", "LOTW_QSL_RCVD", T::Text},
    {"COL_LOTW_QSL_SENT", "LOTW_QSL_SENT", T::Text},
    {"COL_LOTW_STATUS", "APP_ORVALOG_LOTW_STATUS", T::Text},
    {"COL_MAX_BURSTS", "MAX_BURSTS", T::Number},
    {"COL_MS_SHOWER", "MS_SHOWER", T::Text},
    {"COL_MY_CITY", "MY_CITY", T::Text},
    {"COL_MY_CNTY", "MY_CNTY", T::Text},
    {"COL_MY_COUNTRY", "MY_COUNTRY", T::Text},
    {"COL_MY_CQ_ZONE", "MY_CQ_ZONE", T::Number},
    {"COL_MY_IOTA", "MY_IOTA", T::Text},
    {"COL_MY_ITU_ZONE", "MY_ITU_ZONE", T::Number},
    {"COL_MY_LAT", "MY_LAT", T::Location},
    {"COL_MY_LON", "MY_LON", T::Location},
    {"COL_MY_NAME", "MY_NAME", T::Text},
    {"COL_MY_POSTAL_CODE", "MY_POSTAL_CODE", T::Text},
    {"COL_MY_RIG", "MY_RIG", T::Text},
    {"COL_MY_SIG", "MY_SIG", T::Text},
    {"COL_MY_SIG_INFO", "MY_SIG_INFO", T::Text},
    {"COL_MY_STATE", "MY_STATE", T::Text},
    {"COL_MY_STREET", "MY_STREET", T::Text},
    {"COL_NOTES", "NOTES", T::Text},
    {"COL_NR_BURSTS", "NR_BURSTS", T::Number},
    {"COL_NR_PINGS", "NR_PINGS", T::Number},
    {"COL_OPERATOR", "OPERATOR", T::Text},
    {"COL_OWNER_CALLSIGN", "OWNER_CALLSIGN", T::Text},
    {"COL_PFX", "PFX", T::Text},
    {"COL_PRECEDENCE", "PRECEDENCE", T::Text},
    {"COL_PROP_MODE", "PROP_MODE", T::Text},
    {"COL_PUBLIC_KEY", "PUBLIC_KEY", T::Text},
    {"COL_QSLMSG", "QSLMSG", T::Text},
    {"COL_QSLRDATE", "QSLRDATE", T::Date},
    {"COL_QSLSDATE", "QSLSDATE", T::Date},
    {"COL_QSL_RCVD_VIA", "QSL_RCVD_VIA", T::Text},
    {"COL_QSL_SENT_VIA", "QSL_SENT_VIA", T::Text},
    {"COL_QSL_VIA", "QSL_VIA", T::Text},
    {"COL_QSO_COMPLETE", "QSO_COMPLETE", T::Text},
    {"COL_QSO_RANDOM", "QSO_RANDOM", T::Boolean},
    {"COL_RIG", "RIG", T::Text},
    {"COL_RX_PWR", "RX_PWR", T::Number},
    {"COL_SAT_MODE", "SAT_MODE", T::Text},
    {"COL_SAT_NAME", "SAT_NAME", T::Text},
    {"COL_SFI", "SFI", T::Number},
    {"COL_SIG", "SIG", T::Text},
    {"COL_SIG_INFO", "SIG_INFO", T::Text},
    {"COL_SRX_STRING", "SRX_STRING", T::Text},
    {"COL_STATE", "STATE", T::Text},
    {"COL_STATION_CALLSIGN", "STATION_CALLSIGN", T::Text},
    {"COL_STX_STRING", "STX_STRING", T::Text},
    {"COL_SWL", "SWL", T::Boolean},
    {"COL_TEN_TEN", "APP_ORVALOG_BONUS", T::Number},
    {"COL_TX_PWR", "TX_PWR", T::Number},
    {"COL_WEB", "WEB", T::Text},
    {"COL_USER_DEFINED_1", "APP_ORVALOG_USER_DEFINED_1", T::Text},
    {"COL_USER_DEFINED_2", "APP_ORVALOG_USER_DEFINED_2", T::Text},
    {"COL_USER_DEFINED_3", "APP_ORVALOG_USER_DEFINED_3", T::Text},
    {"COL_USER_DEFINED_4", "APP_ORVALOG_USER_DEFINED_4", T::Text},
    {"COL_USER_DEFINED_5", "APP_ORVALOG_USER_DEFINED_5", T::Text},
    {"COL_USER_DEFINED_6", "APP_ORVALOG_USER_DEFINED_6", T::Text},
    {"COL_USER_DEFINED_7", "APP_ORVALOG_USER_DEFINED_7", T::Text},
    {"COL_USER_DEFINED_8", "APP_ORVALOG_USER_DEFINED_8", T::Text},
    {"COL_USER_DEFINED_9", "APP_ORVALOG_USER_DEFINED_9", T::Text},
    {"COL_CREDIT_GRANTED", "CREDIT_GRANTED", T::Text},
    {"COL_CREDIT_SUBMITTED", "CREDIT_SUBMITTED", T::Text},
    {"COL_ADDRESS_INTL", "ADDRESS_INTL", T::Text, true},
    {"COL_AWARD_GRANTED", "AWARD_GRANTED", T::Text},
    {"COL_AWARD_SUMMITED", "AWARD_SUBMITTED", T::Text},
    {"COL_CLUBLOG_QSO_UPLOAD_DATE", "CLUBLOG_QSO_UPLOAD_DATE", T::Date},
    {"COL_CLUBLOG_QSO_UPLOAD_STATUS", "CLUBLOG_QSO_UPLOAD_STATUS", T::Text},
    {"COL_COMMENT_INTL", "COMMENT_INTL", T::Text, true},
    {"COL_COUNTRY_INTL", "COUNTRY_INTL", T::Text, true},
    {"COL_SILENT_KEY", "SILENT_KEY", T::Text},
    {"COL_SKCC", "SKCC", T::Text},
    {"COL_DARC_DOK", "DARC_DOK", T::Text},
    {"COL_FISTS", "FISTS", T::Number},
    {"COL_FISTS_CC", "FISTS_CC", T::Number},
    {"COL_HRDLOG_QSO_UPLOAD_DATE", "HRDLOG_QSO_UPLOAD_DATE", T::Date},
    {"COL_HRDLOG_QSO_UPLOAD_STATUS", "HRDLOG_QSO_UPLOAD_STATUS", T::Text},
    {"COL_MY_ANTENNA", "MY_ANTENNA", T::Text},
    {"COL_MY_ANTENNA_INTL", "MY_ANTENNA_INTL", T::Text, true},
    {"COL_MY_CITY_INTL", "MY_CITY_INTL", T::Text, true},
    {"COL_MY_COUNTRY_INTL", "MY_COUNTRY_INTL", T::Text, true},
    {"COL_MY_DXCC", "MY_DXCC", T::Number},
    {"COL_MY_FISTS", "MY_FISTS", T::Number},
    {"COL_MY_IOTA_ISLAND_ID", "MY_IOTA_ISLAND_ID", T::Text},
    {"COL_MY_NAME_INTL", "MY_NAME_INTL", T::Text, true},
    {"COL_MY_POSTCODE_INTL", "MY_POSTAL_CODE_INTL", T::Text, true},
    {"COL_MY_RIG_INTL", "MY_RIG_INTL", T::Text, true},
    {"COL_MY_SIG_INTL", "MY_SIG_INTL", T::Text, true},
    {"COL_MY_SIG_INFO_INTL", "MY_SIG_INFO_INTL", T::Text, true},
    {"COL_MY_SOTA_REF", "MY_SOTA_REF", T::Text},
    {"COL_MY_STREET_INTL", "MY_STREET_INTL", T::Text, true},
    {"COL_MY_USACA_COUNTIES", "MY_USACA_COUNTIES", T::Text},
    {"COL_MY_VUCC_GRIDS", "MY_VUCC_GRIDS", T::Text},
    {"COL_NAME_INTL", "NAME_INTL", T::Text, true},
    {"COL_NOTES_INTL", "NOTES_INTL", T::Text, true},
    {"COL_QRZCOM_QSO_UPLOAD_DATE", "QRZCOM_QSO_UPLOAD_DATE", T::Date},
    {"COL_QRZCOM_QSO_UPLOAD_STATUS", "QRZCOM_QSO_UPLOAD_STATUS", T::Text},
    {"COL_QSO_DATE", "APP_ORVALOG_QSO_DATE", T::Date},
    {"COL_QSO_DATE_OFF", "APP_ORVALOG_QSO_DATE_OFF", T::Date},
    {"COL_QTH_INTL", "QTH_INTL", T::Text, true},
    {"COL_REGION", "REGION", T::Text},
    {"COL_RIG_INTL", "RIG_INTL", T::Text, true},
    {"COL_SIG_INTL", "SIG_INTL", T::Text, true},
    {"COL_SIG_INFO_INTL", "SIG_INFO_INTL", T::Text, true},
    {"COL_SOTA_REF", "SOTA_REF", T::Text},
    {"COL_UKSMG", "UKSMG", T::Text},
    {"COL_USACA_COUNTIES", "USACA_COUNTIES", T::Text},
};

// Read back into columns that the export writes in its first fields, beside the field read into the
// record itself (CONTEST_ID is the contest, the square is taken from GRIDSQUARE): AdifTransfer
// chooses between them.
constexpr AdifColumn kReadAlso[] = {
    {"COL_USER_DEFINED_0", "COL_USER_DEFINED_0", T::Text},
    {"COL_USER_DEFINED_0", "APP_ORVALOG_USER_DEFINED_0", T::Text},
    {"COL_VUCC_GRIDS", "VUCC_GRIDS", T::Text},
};

// ADIF 3 files these modes of the program's list as submodes of a wider mode.
struct SubmodeOf {
    QLatin1String submode;
    QLatin1String mode;
};
// adifMode() reads this from submode to mode, storedMode() backwards. Each submode is listed once
// but a mode repeats, so the mode alone cannot be turned back: MFSK may stand for FT4 as well as
// JS8.
const SubmodeOf kSubmodes[] = {
    {QLatin1String("FT4"), QLatin1String("MFSK")},  {QLatin1String("Q65"), QLatin1String("MFSK")},
    {QLatin1String("FST4"), QLatin1String("MFSK")}, {QLatin1String("FST4W"), QLatin1String("MFSK")},
    {QLatin1String("JS8"), QLatin1String("MFSK")},  {QLatin1String("PSK31"), QLatin1String("PSK")},
    {QLatin1String("PSK63"), QLatin1String("PSK")}, {QLatin1String("PSK125"), QLatin1String("PSK")},
};

// Keys are in capitals, as the tables write them, so callers must look up capitals. The hash is
// built at the first call, which C++ does once even with several threads calling, and its pointers
// stay valid because the tables are static.
const QHash<QString, const AdifColumn*>& byName()
{
    static const QHash<QString, const AdifColumn*> names = [] {
        QHash<QString, const AdifColumn*> h;
        for (const AdifColumn& c : kFurther) {
            h.insert(QString::fromLatin1(c.field), &c);
            // Such a field is registered under its plain name and its text file name, so that
            // byField() finds the column from either form of file.
            if (c.xmlOnly)
                h.insert(AdifFields::textFileName(c), &c);
        }
        // These names can be looked up but are not in further(), so code walking that list for
        // writing does not meet them.
        for (const AdifColumn& c : kReadAlso)
            h.insert(QString::fromLatin1(c.field), &c);
        return h;
    }();
    return names;
}

// Degrees as ADIF's location: hemisphere, three digits of degrees, minutes with three decimals.
QString locationText(const AdifColumn& c, double degrees)
{
    // Only the column's name tells latitude from longitude: COL_LAT and COL_MY_LAT end in _LAT,
    // the other location columns are longitudes.
    const bool latitude = c.columnName().endsWith(QLatin1String("_LAT"));
    const QChar hemisphere = latitude ? (degrees < 0 ? u'S' : u'N') : (degrees < 0 ? u'W' : u'E');
    // Rounded once, as a whole number, before degrees and minutes are split, so the minutes cannot
    // come out as 60.000: 45.99999999 degrees becomes 2760000 thousandths, which gives 46 degrees
    // and 00.000 minutes.
    const qint64 thousandths = std::llround(std::fabs(degrees) * 60000.0); // of a minute
    const qint64 whole = thousandths / 60000;
    const double minutes = double(thousandths % 60000) / 1000.0;
    // A longitude of -7.5 gives "W007 30.000".
    return QString(hemisphere) + QStringLiteral("%1 %2")
                                     .arg(whole, 3, 10, QLatin1Char('0'))
                                     .arg(minutes, 6, 'f', 3, QLatin1Char('0'));
}

// Reads what locationText() writes, "S012 15.000" as -12.25, and takes small letters and fewer
// digits as well. Text of another shape gives nullopt.
std::optional<double> locationDegrees(QStringView text)
{
    text = text.trimmed();
    if (text.size() < 5)
        return std::nullopt;
    const QChar h = text.front().toUpper();
    if (h != u'N' && h != u'S' && h != u'E' && h != u'W')
        return std::nullopt;
    const qsizetype blank = text.indexOf(u' ');
    // Below 2 means no blank at all (-1) or no digits between the letter and the blank (1).
    if (blank < 2)
        return std::nullopt;
    bool okD = false, okM = false;
    const int degrees = text.sliced(1, blank - 1).toInt(&okD);
    const double minutes = text.sliced(blank + 1).toDouble(&okM);
    if (!okD || !okM || degrees < 0 || degrees > 180 || minutes < 0 || minutes >= 60)
        return std::nullopt;
    const double value = degrees + minutes / 60.0;
    return h == u'S' || h == u'W' ? -value : value;
}

// Reduces a date-time, a date or a stored text to one type. A plain date becomes midnight in UTC,
// which has no clock changes, so that midnight exists on every day.
QDateTime dateTimeOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay(Qt::UTC);
    return LogbookValues::parseStored(v.toString().trimmed());
}

} // namespace

namespace AdifFields {

std::span<const AdifColumn> further()
{
    return kFurther;
}

// Finds the entry for a field name written in capitals or small letters, or nullptr for an unknown
// or empty name.
const AdifColumn* byField(QStringView name)
{
    // A name in ASCII, as every name of a text file is, is looked up in its capitals without a text
    // made for it; any other goes through Unicode's capitals.
    constexpr qsizetype kLongest = 64;
    if (name.size() <= kLongest) {
        char16_t upper[kLongest];
        bool ascii = true;
        for (qsizetype i = 0; i < name.size() && ascii; ++i) {
            const char16_t c = name[i].unicode();
            ascii = c < 0x80;
            upper[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        }
        // fromRawData() does not copy: the key points into the stack buffer and must not outlive
        // this lookup.
        if (ascii)
            return byName().value(QString::fromRawData(reinterpret_cast<const QChar*>(upper), name.size()),
                                  nullptr);
    }
    return byName().value(name.toString().toUpper(), nullptr);
}

const AdifColumn* byField(const QString& name)
{
    return byField(QStringView(name));
}

// Only fields marked xmlOnly change their name in a text file: NAME_INTL gets the application
// prefix, NOTES stays as it is.
QString textFileName(const AdifColumn& column)
{
    if (!column.xmlOnly)
        return QString::fromLatin1(column.field);
    return QLatin1String(kAppPrefix) + QLatin1String(column.field);
}

// Turns a stored value into the field's text by the column's type. Empty text means there is
// nothing to write: the value is null or blank, does not convert or is out of range.
QString dataOf(const AdifColumn& c, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (c.type) {
    case AdifType::Text:
        return value.toString();
    case AdifType::Number: {
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            if (!std::isfinite(d))
                return QString();
            // Whole numbers are written without point or exponent, 14.0 as "14". Below 9e15 a
            // double still holds whole numbers exactly and the cast to qint64 cannot overflow.
            if (d == std::trunc(d) && std::fabs(d) < 9e15)
                return QString::number(qint64(d));
            // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
            return QString::number(d, 'g', 15);
        }
        return value.toString().trimmed();
    }
    case AdifType::Date: {
        if (value.typeId() == QMetaType::QString) {
            // The stored text "yyyy-MM-dd hh:mm:ss": its digits, without a date-time made of them.
            const QString text = value.toString();
            // Only the length and two separators are tested at first; "2021-03-04 18:30:00" gives
            // "20210304" once the digits and the calendar have been checked below. Text that fails
            // those checks goes on to dateTimeOf().
            if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
                const QStringView d(text);
                if (d.first(10) <= u"1899-12-30")
                    return QString();
                QString digits;
                digits.reserve(8);
                digits += d.sliced(0, 4);
                digits += d.sliced(5, 2);
                digits += d.sliced(8, 2);
                bool all = true;
                for (const QChar ch : std::as_const(digits))
                    all = all && ch >= u'0' && ch <= u'9';
                if (all &&
                    QDate::isValid(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.right(2).toInt()))
                    return digits;
            }
        }
        // Other value types and text of another shape are converted in full. Years above 9999 are
        // dropped below, as they would not fit in eight digits.
        const QDateTime t = dateTimeOf(value);
        // Jet's zero day is the column's "no date".
        if (!t.isValid() || t.date() <= QDate(1899, 12, 30) || t.date().year() > 9999)
            return QString();
        return t.date().toString(QStringLiteral("yyyyMMdd"));
    }
    case AdifType::Location: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 180)
            return QString();
        return locationText(c, d);
    }
    case AdifType::Boolean: {
        const QString t = value.toString().trimmed();
        // Blank gives no field at all, which is not the same as N.
        if (t.isEmpty())
            return QString();
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        // Any whole number but 0 counts as Y, so both 1 and -1 do.
        if (ok)
            return n != 0 ? QStringLiteral("Y") : QStringLiteral("N");
        return t.toUpper().startsWith(QLatin1Char('Y')) ? QStringLiteral("Y") : QStringLiteral("N");
    }
    case AdifType::Frequency: {
        bool ok = false;
        const double hz = value.toDouble(&ok);
        if (!ok || !std::isfinite(hz) || std::fabs(hz) >= 9e15)
            return QString();
        const qint64 whole = std::llround(hz);
        // Hertz become megahertz by placing the point in the digits, without a division that could
        // round. Padding to seven keeps a digit before the point: 14074000 gives "14.074000",
        // 136000 is padded to "0136000" and gives "0.136000".
        const QString digits = QString::number(std::abs(whole)).rightJustified(7, QLatin1Char('0'));
        return (whole < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 6) +
               QLatin1Char('.') + digits.right(6);
    }
    }
    return QString();
}

// The way back from dataOf(). Empty text means the data does not fit the column's type; text
// columns take the data unchanged, blanks at its ends included.
QString columnText(const AdifColumn& c, const QString& data)
{
    const QString t = data.trimmed();
    switch (c.type) {
    case AdifType::Text:
        return data;
    case AdifType::Number: {
        bool ok = false;
        // A decimal comma is accepted. The number serves as a check only and the text itself is
        // returned: "12,50" gives "12.50", while "1,234.5" ends up with two points and is refused.
        const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok && std::isfinite(d) ? QString(t).replace(QLatin1Char(','), QLatin1Char('.')) : QString();
    }
    case AdifType::Date: {
        // "20210304" gives "2021-03-04"; a day that does not exist, as in "20210230", gives empty
        // text.
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    case AdifType::Location: {
        const std::optional<double> d = locationDegrees(t);
        return d ? QString::number(*d, 'g', 12) : QString();
    }
    case AdifType::Boolean:
        // Only the letters Y and N are taken; other data gives empty text rather than a 0, which
        // dataOf() would write out as N.
        if (t.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
        return QString();
    case AdifType::Frequency: {
        bool ok = false;
        const double mhz = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // 9e9 MHz is 9e15 Hz, the limit that dataOf() sets too.
        if (!ok || !std::isfinite(mhz) || std::fabs(mhz) > 9e9)
            return QString();
        // Rounding matters because the product may fall just short of the whole hertz, and
        // truncating would then lose one. "14.074" gives "14074000".
        return QString::number(std::llround(mhz * 1e6));
    }
    }
    return QString();
}

// Gives the wider mode for a listed submode, "ft4" to "MFSK"; other modes come back as passed in,
// blanks included. A caller that also needs the submode must keep the stored mode.
QString adifMode(const QString& mode)
{
    const QString m = mode.trimmed();
    for (const SubmodeOf& s : kSubmodes)
        if (m.compare(s.submode, Qt::CaseInsensitive) == 0)
            return s.mode;
    return mode;
}

// The submode replaces the mode only if the table pairs the two: FT4 under MFSK gives "FT4", FT4
// under SSB gives "SSB". Without the second test a contradictory submode would override the mode.
QString storedMode(const QString& mode, const QString& submode)
{
    const QString s = submode.trimmed();
    for (const SubmodeOf& k : kSubmodes)
        if (s.compare(k.submode, Qt::CaseInsensitive) == 0 &&
            mode.trimmed().compare(k.mode, Qt::CaseInsensitive) == 0)
            return s.toUpper();
    return mode;
}

} // namespace AdifFields
