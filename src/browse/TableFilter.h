#pragma once
// What the filter bar of the log table asks for, and its WHERE clause: every value the operator
// typed is a bound parameter, the column names come from the program's own column table.

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariantList>

struct TableFilter {
    /// The fields of the filter bar, each a condition of its own; the conditions hold together (AND).
    enum class Field {
        Call,
        Locator,
        Band,
        Mode,
        Contest,
        DateFrom,
        DateTo,
        QslSent,
        QslRcvd,
        MinDistance,
        Text
    };

    QString call;     // the start of the call: QQ1 finds QQ1AB and QQ1ABC/P
    QString locator;  // the start of the locator: JN4 finds JN44XK
    QString band;     // the band exactly, "2m"
    QString mode;     // the mode exactly, "SSB"
    QString contest;  // the contest's full name
    QString dateFrom; // first day, as the operator types dates; its contacts from 00:00:00
    QString dateTo;   // last day; its contacts up to 23:59:59
    /// Paper QSL sent: "" any, "Y" sent, "Q" queued, "R" requested, "-" none (no letter, or "N").
    QString qslSent;
    /// Paper QSL received: "" any, "Y" received, "-" not received (no letter, or any other).
    QString qslRcvd;
    QString minDistance; // whole km, at least
    QString text;        // found in the call, name, QTH, country, province, locator, contest or comment

    bool operator==(const TableFilter&) const = default;
    bool isEmpty() const { return *this == TableFilter{}; }

    /// The filter as it is kept among the saved filters, and back.
    QJsonObject toJson() const;
    static TableFilter fromJson(const QJsonObject& o);
};

/// The filter's conditions, compiled.
struct FilterSql {
    /// "" for no condition, else conditions joined by AND, without the word WHERE.
    QString where;
    QVariantList binds;
    /// Why a field cannot be read (not a date, not a number, not a call), by field; nothing is
    /// compiled while any field has a problem.
    QMap<TableFilter::Field, QString> problems;
    bool ok() const { return problems.isEmpty(); }
};

namespace TableFilters {
FilterSql compile(const TableFilter& filter);
/// The bounds of the texts of letters, digits and "/" that start with `prefix`, as both engines
/// compare texts (without regard to case): such a text starts with it when lower <= text < upper.
/// An index on the column then finds them.
void prefixRange(const QString& prefix, QString* lower, QString* upper);
} // namespace TableFilters
