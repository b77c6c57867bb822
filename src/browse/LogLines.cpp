/*
 * Turns logbook rows into the lines of the log list, and turns a picked line back into a record
 * key or a new search. A query result goes through fromResult, which writes a text for each row
 * and stores the kind and key beside it, so contactOf never has to parse the shown text. Province
 * lines are the exception: doubleClickSearch reads the text itself to choose the condition.
 * Nothing here keeps state or runs a statement.
 */
#include "browse/LogLines.h"

#include "core/LogbookStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace {

// Cuts the time to minutes whichever way the engine delivers it: a date-time value is formatted
// directly, while a text such as "2020-12-20 14:05:33" is parsed first and becomes "2020-12-20
// 14:05".
QString timeOnText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    // A text the engine could not read as a date-time is shown as it is stored.
    const QString text = v.toString();
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : text;
}

// These names both build the SELECT list and read the row, so a column added to the line must also
// be added to contactColumns.
const QString kKeyColumn = QStringLiteral("COL_PRIMARY_KEY");
const QString kBand = QStringLiteral("COL_band");
const QString kMode = QStringLiteral("COL_mode");
const QString kTimeOn = QStringLiteral("COL_time_on");
const QString kCall = QStringLiteral("COL_CALL");
const QString kName = QStringLiteral("COL_NAME");
const QString kQth = QStringLiteral("COL_QTH");

QString wildcards(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

namespace LogLines {

qint64 keyOf(const LogbookRow& row)
{
    const QVariant v = row.value(kKeyColumn);
    if (!v.isValid() || v.isNull())
        return 0;
    // A text such as "1234.0" fails the integer conversion and reaches 1234 through the double; a
    // text that is no number ends as 0, like NULL.
    bool isInt = false;
    const qlonglong n = v.toLongLong(&isInt);
    // A key an engine hands over as a real number is shown, and meant, rounded to a whole one.
    return isInt ? n : qint64(std::llround(v.toDouble()));
}

QString contactLine(const LogbookRow& row)
{
    const QString sep = QStringLiteral(" - ");
    // NULL is tested here because keyOf would turn it into 0 and the line would end in "| 0".
    const QString key = row.isNull(kKeyColumn) ? QString() : QString::number(keyOf(row));
    return row.text(kBand) + sep + row.text(kMode) + sep + timeOnText(row.value(kTimeOn)) + sep +
           row.text(kCall) + sep + row.text(kName) + sep + row.text(kQth) + QStringLiteral(" | ") + key;
}

QString contactColumns()
{
    return QStringList{kKeyColumn, kBand, kMode, kTimeOn, kCall, kName, kQth}.join(QStringLiteral(", "));
}

QString contactsStatement(const QString& condition)
{
    // A search may find thousands of contacts: only what their lines show is read, not the other
    // columns of each (HRD's table has 169).
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    // Both arguments are filled in by one arg call, so a "%1" inside the condition is not replaced
    // in turn. The condition comes without "where", and its "?" marks stay for the caller to bind.
    return QStringLiteral("SELECT %1 FROM TABLE_HRD_CONTACTS_V01%2 order by COL_time_on desc;")
        .arg(contactColumns(), where);
}

QString provinceLine(const LogbookRow& row)
{
    return row.text(QStringLiteral("COL_CNTY"));
}

QString countLine(ListMode mode, int count)
{
    const QString what = mode == ListMode::Provinces
                             ? QCoreApplication::translate("LogLines", " italian provinces")
                             : QCoreApplication::translate("LogLines", " QSO");
    return QCoreApplication::translate("LogLines", "### end of query, nr. ") + QString::number(count) + what;
}

QList<LogLine> fromResult(const LogbookResult& result, ListMode mode)
{
    QList<LogLine> lines;
    if (result.isEmpty())
        return lines;
    // Two more than the rows, for the separator and the count: 24 contacts make 26 lines, and row
    // n of the result is line n of the list.
    lines.reserve(result.size() + 2);
    for (const LogbookRow& row : result) {
        if (mode == ListMode::Provinces)
            lines.append({provinceLine(row), LogLineKind::Province, 0});
        else
            lines.append({contactLine(row), LogLineKind::Contact, keyOf(row)});
    }
    lines.append({QString(), LogLineKind::Separator, 0});
    lines.append({countLine(mode, result.size()), LogLineKind::Count, 0});
    return lines;
}

std::optional<qint64> contactOf(const LogLine& line)
{
    if (line.kind != LogLineKind::Contact)
        return std::nullopt;
    // A contact without a key gives 0 here, which is still a value and differs from the nullopt of
    // the other kinds.
    return line.key;
}

std::optional<LineSearch> doubleClickSearch(const LogLine& line, const QString& callInForm)
{
    const LineSearch byCall{QStringLiteral("COL_CALL like ?"), wildcards(callInForm), callInForm};
    switch (line.kind) {
    case LogLineKind::Contact:
        return byCall;
    case LogLineKind::Province: {
        // A province line shows the stored province text itself: the text is the value searched.
        const QString& province = line.text;
        if (province.size() == 2)
            return LineSearch{QStringLiteral("COL_CNTY = ?"), province, std::nullopt};
        // Tested before the plain length check, which "CN - Cuneo" would also pass. Its first 9
        // characters give "%CN - Cune%".
        if (province.contains(QLatin1Char('-')) && province.size() < 30)
            return LineSearch{QStringLiteral("COL_CNTY like ?"), wildcards(province.left(9)), std::nullopt};
        if (province.size() > 4)
            return byCall;
        return std::nullopt;
    }
    case LogLineKind::Separator:
    case LogLineKind::Count:
        break;
    }
    return std::nullopt;
}

} // namespace LogLines
