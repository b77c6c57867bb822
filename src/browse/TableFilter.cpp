/*
 * Compiles the texts of the filter bar into a condition with positional bound values, and converts
 * the same texts to and from JSON. compile trims each field, skips an empty one, and adds either
 * its condition or a problem when the text cannot be read. Conditions and binds grow side by side,
 * so a new condition must add its values in the same order as its question marks. A problem in one
 * field withholds the whole result, so callers check ok() before using it.
 */
#include "browse/TableFilter.h"

#include "browse/DateRange.h"
#include "core/TextForms.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString dayStart(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

} // namespace

QJsonObject TableFilter::toJson() const
{
    // The texts are saved as typed and judged only when compile runs. The key names must match
    // those in fromJson; "from" and "to" differ from their members' names.
    return QJsonObject{
        {QStringLiteral("call"), call},       {QStringLiteral("locator"), locator},
        {QStringLiteral("band"), band},       {QStringLiteral("mode"), mode},
        {QStringLiteral("contest"), contest}, {QStringLiteral("from"), dateFrom},
        {QStringLiteral("to"), dateTo},       {QStringLiteral("qslSent"), qslSent},
        {QStringLiteral("qslRcvd"), qslRcvd}, {QStringLiteral("minDistance"), minDistance},
        {QStringLiteral("text"), text},
    };
}

TableFilter TableFilter::fromJson(const QJsonObject& o)
{
    // A key that is absent or does not hold a string reads as an empty text, and so sets no
    // condition.
    TableFilter f;
    f.call = o.value(QStringLiteral("call")).toString();
    f.locator = o.value(QStringLiteral("locator")).toString();
    f.band = o.value(QStringLiteral("band")).toString();
    f.mode = o.value(QStringLiteral("mode")).toString();
    f.contest = o.value(QStringLiteral("contest")).toString();
    f.dateFrom = o.value(QStringLiteral("from")).toString();
    f.dateTo = o.value(QStringLiteral("to")).toString();
    f.qslSent = o.value(QStringLiteral("qslSent")).toString();
    f.qslRcvd = o.value(QStringLiteral("qslRcvd")).toString();
    f.minDistance = o.value(QStringLiteral("minDistance")).toString();
    f.text = o.value(QStringLiteral("text")).toString();
    return f;
}

// For "QQ1" the bounds are "qq1" and "qq1" followed by U+FFFF: "qq1ab" lies between them, "qq2"
// does not.
void TableFilters::prefixRange(const QString& prefix, QString* lower, QString* upper)
{
    // The logbook compares texts without regard to case, and the server by Unicode's weights, under
    // which punctuation comes before letters: the next character in code order is no upper bound
    // there. A character beyond every letter and digit in both orders is (U+FFFF: SQLite compares its
    // UTF-8 bytes, the server gives it the weight of an unassigned character, above all letters).
    *lower = prefix.toLower();
    *upper = *lower + QChar(0xFFFF);
}

FilterSql TableFilters::compile(const TableFilter& f)
{
    using Field = TableFilter::Field;
    FilterSql out;
    QStringList conditions;

    // The shape is tested before prefixRange is called, because its bounds hold for texts of
    // letters, digits and "/". The column appears twice in the condition, with lower bound before
    // upper.
    auto prefix = [&](Field field, const QString& typed, const char* column, const QRegularExpression& shape,
                      const QString& what) {
        const QString p = typed.trimmed();
        if (p.isEmpty())
            return;
        if (!shape.match(p).hasMatch()) {
            out.problems.insert(field, what);
            return;
        }
        QString lower;
        QString upper;
        prefixRange(p, &lower, &upper);
        conditions << QStringLiteral("%1 >= ? AND %1 < ?").arg(QLatin1String(column));
        out.binds << lower << upper;
    };
    static const QRegularExpression callShape(QStringLiteral("^[A-Za-z0-9/]+$"));
    // The nested optional groups accept every beginning of a locator but no gap: J, JN, JN4, JN44,
    // JN44X and JN44XK match, JN4X does not.
    static const QRegularExpression locatorShape(
        QStringLiteral("^[A-Ra-r]([A-Ra-r]([0-9]([0-9]([A-Xa-x]([A-Xa-x])?)?)?)?)?$"));
    prefix(Field::Call, f.call, "COL_CALL", callShape,
           QCoreApplication::translate("TableFilters", "a call has only letters, digits and /"));
    prefix(Field::Locator, f.locator, "COL_GRIDSQUARE", locatorShape,
           QCoreApplication::translate("TableFilters", "not the start of a locator (JN, JN44, JN44XK)"));

    // No shape is asked of these fields: a value the logbook does not hold finds no contact and
    // reports no problem.
    auto equal = [&](const QString& typed, const char* column) {
        const QString v = typed.trimmed();
        if (v.isEmpty())
            return;
        conditions << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        out.binds << v;
    };
    equal(f.band, "COL_BAND");
    equal(f.mode, "COL_MODE");
    equal(f.contest, "COL_USER_DEFINED_0");

    // An empty and an unreadable text both give an invalid date, which sets no condition below;
    // the unreadable one also leaves a problem.
    auto day = [&](Field field, const QString& typed) -> QDate {
        const QString t = typed.trimmed();
        if (t.isEmpty())
            return {};
        const QDate d = TextForms::readDate(t);
        if (!d.isValid())
            out.problems.insert(field,
                                QCoreApplication::translate("TableFilters", "not a date (2020-12-20)"));
        return d;
    };
    const QDate from = day(Field::DateFrom, f.dateFrom);
    const QDate to = day(Field::DateTo, f.dateTo);
    if (from.isValid()) {
        conditions << QStringLiteral("COL_TIME_ON >= ?");
        out.binds << dayStart(from);
    }
    if (to.isValid()) {
        // The whole last day, seconds included (imported contacts have them).
        conditions << QStringLiteral("COL_TIME_ON < ?");
        // With 2020-12-20 as the last day the bound is "2020-12-21 00:00:00", itself excluded, so
        // a contact at 23:59:59 is still found.
        out.binds << dayStart(to.addDays(1));
    }
    // Equal days pass and select that one day.
    if (from.isValid() && to.isValid() && from > to)
        out.problems.insert(Field::DateTo,
                            QCoreApplication::translate("TableFilters", "before the first day"));

    const QString sent = f.qslSent.trimmed().toUpper();
    if (sent == QLatin1String("Y") || sent == QLatin1String("Q") || sent == QLatin1String("R")) {
        conditions << QStringLiteral("COL_QSL_SENT = ?");
        out.binds << sent;
    } else if (sent == QLatin1String("-")) {
        // In SQL a comparison with NULL is not true, so a missing letter needs its own IS NULL,
        // here and for QSL received. The brackets keep the ORs together once the conditions are
        // joined by AND.
        conditions << QStringLiteral("(COL_QSL_SENT IS NULL OR COL_QSL_SENT = '' OR COL_QSL_SENT = 'N')");
    } else if (!sent.isEmpty()) {
        out.problems.insert(Field::QslSent,
                            QCoreApplication::translate("TableFilters", "Y, Q, R or - (none)"));
    }
    const QString rcvd = f.qslRcvd.trimmed().toUpper();
    if (rcvd == QLatin1String("Y")) {
        conditions << QStringLiteral("COL_QSL_RCVD = 'Y'");
    } else if (rcvd == QLatin1String("-")) {
        conditions << QStringLiteral("(COL_QSL_RCVD IS NULL OR COL_QSL_RCVD <> 'Y')");
    } else if (!rcvd.isEmpty()) {
        out.problems.insert(Field::QslRcvd,
                            QCoreApplication::translate("TableFilters", "Y or - (not received)"));
    }

    const QString km = f.minDistance.trimmed();
    if (!km.isEmpty()) {
        bool number = false;
        // toLongLong reads whole numbers, so "12.5" is a problem just as "-3" is. 0 is accepted,
        // yet it still leaves out contacts whose distance is NULL.
        const qlonglong v = km.toLongLong(&number);
        if (!number || v < 0)
            out.problems.insert(Field::MinDistance,
                                QCoreApplication::translate("TableFilters", "not a number of km"));
        else {
            conditions << QStringLiteral("COL_DISTANCE >= ?");
            out.binds << v;
        }
    }

    const QString text = f.text.trimmed();
    if (!text.isEmpty()) {
        static const char* const kTextColumns[] = {"COL_CALL",    "COL_NAME",          "COL_QTH",
                                                   "COL_COUNTRY", "COL_CNTY",          "COL_GRIDSQUARE",
                                                   "COL_COMMENT", "COL_USER_DEFINED_0"};
        // Each column has its own question mark, so the same pattern is bound eight times: "rome"
        // gives "%rome%" for each. One matching column is enough.
        QStringList any;
        for (const char* column : kTextColumns) {
            any << QStringLiteral("%1 like ?").arg(QLatin1String(column));
            out.binds << QStringLiteral("%") + text + QStringLiteral("%");
        }
        conditions << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    if (!out.ok()) {
        // Readable fields may already have added values; they are dropped because where stays
        // empty and has no question marks for them.
        out.binds.clear();
        return out;
    }
    // With no field filled in this is an empty text, which stands for every contact.
    out.where = conditions.join(QStringLiteral(" AND "));
    return out;
}
