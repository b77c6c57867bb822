/*
 * Turns text typed in the log table into values for the store, and changes, counts or deletes
 * contacts. valuesFor checks the text by the rules of its column, and both editCell and bulkSet
 * pass through it before they write. An EditTarget is broken into SQL conditions with bound
 * values, which count, bulkSet and deleteContacts wrap in their own statements. bulkSet and
 * undoLastBulkEdit share the journal table: the first fills it with keys and old values before
 * updating, the second writes them back and empties it.
 */
#include "browse/TableEdits.h"
#include "core/TextForms.h"

#include "browse/DateRange.h"
#include "core/HrdColumns.h"
#include "core/LogbookStore.h"
#include "core/LogbookValues.h"
#include "entry/FormValues.h"
#include "entry/FrequencyText.h"
#include "seams/Platform.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Keys bound to one statement: well under every engine's limit of values in a statement.
constexpr int kKeysPerStatement = 500;

QString table()
{
    return QLatin1String(kContactsTable);
}

QString journal()
{
    return QLatin1String(kJournalTable);
}

/// The journal's column that holds an old value of a column of `kind`.
QString oldColumn(ColumnKind kind)
{
    // bulkSet fills the journal column chosen here and undoLastBulkEdit reads it back through the
    // same choice, so a changed mapping would miss the values of a journal already filled.
    switch (kind) {
    case ColumnKind::Integer:
        return QStringLiteral("OLD_INT");
    case ColumnKind::Real:
        return QStringLiteral("OLD_REAL");
    case ColumnKind::DateTime:
        return QStringLiteral("OLD_TIME");
    case ColumnKind::Text:
        break;
    }
    return QStringLiteral("OLD_TEXT");
}

/// A date typed for a QSL date: "YYYY-MM-DD", or the logbook's "no date" for an empty text.
std::optional<QString> qslDate(const QString& typed, QString* problem)
{
    const QString t = typed.trimmed();
    // The logbook's own mark for "no date" is accepted as typed, beside the empty text, and is not
    // tried as a date.
    if (t.isEmpty() || t == QLatin1String("00:00:00"))
        return QStringLiteral("00:00:00");
    const QDate d = TextForms::readDate(t);
    if (!d.isValid()) {
        *problem = QStringLiteral("\"%1\" is not a date (2020-12-20)").arg(t);
        return std::nullopt;
    }
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QList<QPair<QString, QVariantList>> EditTarget::parts() const
{
    // A set filter wins over the keys and makes a single part. An empty where means no condition,
    // written as 1 = 1 because the callers put the text straight after WHERE. The filter must have
    // compiled with ok(): one with problems has an empty where too, and would take in every
    // contact.
    if (filter)
        return {{filter->where.isEmpty() ? QStringLiteral("1 = 1") : filter->where, filter->binds}};
    QList<QPair<QString, QVariantList>> out;
    // 1201 keys give parts of 500, 500 and 201, the qMin stopping the last one at the end of the
    // list. An empty list gives no part at all, so count answers 0 and deleteContacts has no
    // statement to run.
    for (qsizetype i = 0; i < keys.size(); i += kKeysPerStatement) {
        QStringList marks;
        QVariantList binds;
        for (qsizetype k = i; k < qMin(keys.size(), i + kKeysPerStatement); ++k) {
            marks << QStringLiteral("?");
            binds << qlonglong(keys[k]);
        }
        out.append({QStringLiteral("COL_PRIMARY_KEY IN (%1)").arg(marks.join(QLatin1Char(','))), binds});
    }
    return out;
}

// Works on the trimmed text in three steps: the switch applies the column's own rule, the typed
// column is put first in the list, and toStored then tries every value. problem is written without
// a test, so it must point to a string.
std::optional<QList<ColumnValue>> TableEdits::valuesFor(TableColumn column, const QString& typed,
                                                        QString* problem)
{
    const TableColumnInfo& c = TableColumns::info(column);
    if (!c.editable || !c.hrdName) {
        *problem = QCoreApplication::translate("TableEdits", "%1 cannot be changed here").arg(c.title());
        return std::nullopt;
    }
    const QString name = c.column();
    QString v = typed.trimmed();
    QList<ColumnValue> out;
    switch (column) {
    case TableColumn::TimeOn:
        // storedDateText serves as a test only; v goes on as typed, and toStored below receives
        // that text.
        if (LogbookValues::storedDateText(v).isEmpty()) {
            *problem =
                QCoreApplication::translate("TableEdits", "\"%1\" is not a date and time (2020-12-20 14:05)")
                    .arg(v);
            return std::nullopt;
        }
        break;
    case TableColumn::Call:
        v = v.toUpper();
        if (v.isEmpty()) {
            *problem = QCoreApplication::translate("TableEdits", "a contact needs a call");
            return std::nullopt;
        }
        break;
    case TableColumn::Locator:
        // "jn44xk" becomes the locator JN44XK with the square JN44. An emptied locator empties the
        // square as well, so the two stay in step.
        v = v.toUpper();
        // Saving a contact keeps the square beside the locator: the bonus check reads it.
        out << ColumnValue{QStringLiteral("COL_USER_DEFINED_2"), v.left(4)};
        break;
    case TableColumn::Freq: {
        if (v.isEmpty())
            break;
        // The result is kept in hertz: 144.300 MHz is written as "144300000". An empty text has
        // already left the switch and stays empty.
        const std::optional<qint64> hz = FrequencyHertz(v);
        if (!hz) {
            *problem = QCoreApplication::translate("TableEdits", "\"%1\" is not a frequency in MHz (144.300)")
                           .arg(v);
            return std::nullopt;
        }
        v = QString::number(*hz);
        break;
    }
    case TableColumn::Stx:
    case TableColumn::Srx: {
        // An empty serial passes this test. For other text toLongLong clears the flag when it is
        // not a whole number or does not fit in 64 bits; the number itself is dropped, since v
        // stays a text.
        bool number = v.isEmpty();
        if (!v.isEmpty())
            v.toLongLong(&number);
        if (!number) {
            *problem = QCoreApplication::translate("TableEdits", "\"%1\" is not a serial number").arg(v);
            return std::nullopt;
        }
        break;
    }
    case TableColumn::Name:
    case TableColumn::Qth:
    case TableColumn::Country:
    case TableColumn::Comment:
        // As saving a contact does: an apostrophe stays as typed ("L'Aquila"), every value is bound.
        break;
    case TableColumn::QslSent:
        // Upper case comes before the comparison, so a typed "q" is accepted and written as "Q".
        v = v.toUpper();
        if (!v.isEmpty() && v != QLatin1String("Y") && v != QLatin1String("Q") && v != QLatin1String("R") &&
            v != QLatin1String("N")) {
            *problem = QCoreApplication::translate("TableEdits", "QSL sent is Y, Q, R, N or empty");
            return std::nullopt;
        }
        break;
    case TableColumn::QslRcvd:
        v = v.toUpper();
        if (!v.isEmpty() && v != QLatin1String("Y") && v != QLatin1String("N")) {
            *problem = QCoreApplication::translate("TableEdits", "QSL rcvd is Y, N or empty");
            return std::nullopt;
        }
        break;
    case TableColumn::QslSentDate:
    case TableColumn::QslRcvdDate: {
        const std::optional<QString> d = qslDate(v, problem);
        if (!d)
            return std::nullopt;
        v = *d;
        break;
    }
    // The remaining editable columns have no rule of their own here and depend on the toStored
    // check below.
    default:
        break;
    }
    // The typed column goes in front of a companion value such as the square; bulkSet counts on
    // finding it first.
    out.prepend(ColumnValue{name, v});
    // The column's own check, as every write of the store makes it.
    for (const ColumnValue& cv : std::as_const(out)) {
        // The converted value is thrown away: the loop proves that each value can be stored, while
        // the caller receives the texts.
        const HrdColumn* col = HrdColumns::find(cv.first);
        QVariant stored;
        if (!col || !LogbookValues::toStored(col->kind, col->qname(), cv.second, &stored, problem))
            return std::nullopt;
    }
    return out;
}

// The order is check, read again, compare, ask, write. Each early return comes before
// updateContact, so a refused value, a vanished contact or a "no" from the operator leaves the
// logbook as it was.
bool TableEdits::editCell(LogbookStore& store, Prompter& prompter, const QString& title,
                          const LogbookRow& shown, TableColumn column, const QString& typed)
{
    QString problem;
    const std::optional<QList<ColumnValue>> values = valuesFor(column, typed, &problem);
    if (!values) {
        prompter.message(problem, title, Prompter::Icon::Critical);
        return false;
    }
    // Key and call come from the row on screen, because the stored row may be gone and the message
    // below still has to name the contact.
    const qint64 key = shown.value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong();
    const QString call = shown.text(QStringLiteral("COL_CALL"));
    const LogbookResult now =
        store.query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;"), {key});
    if (!now.ok())
        return false; // the engine's words have been shown
    if (now.isEmpty()) {
        prompter.message(QCoreApplication::translate(
                             "TableEdits",
                             "The contact with %1 is no longer in the logbook (deleted meanwhile): "
                             "nothing was saved.")
                             .arg(call),
                         title, Prompter::Icon::Critical);
        return false;
    }
    // The comparison covers the columns the table selects, so a change in another column raises no
    // question. The key is left out because it is what found the row.
    QStringList columns = TableColumns::selectedColumns();
    columns.removeAll(QStringLiteral("COL_PRIMARY_KEY"));
    const QStringList changes = FormValues::storedChanges(shown, now.first(), columns);
    if (!changes.isEmpty() &&
        !prompter.question(
            QCoreApplication::translate(
                "TableEdits",
                "The contact with %1 was changed in the logbook since it was shown here:\n\n%2\n\n"
                "Write %3 \"%4\" all the same ?")
                .arg(call, changes.join(QLatin1Char('\n')), TableColumns::info(column).title(),
                     typed.trimmed()),
            title))
        return false;
    return store.updateContact(*values, key);
}

std::optional<qint64> TableEdits::count(LogbookStore& store, const EditTarget& target)
{
    // The parts are added up, and one failed part makes the whole count unknown, not too low.
    qint64 n = 0;
    for (const auto& [where, binds] : target.parts()) {
        const LogbookResult r =
            store.query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table(), where), binds);
        if (!r.ok() || r.isEmpty())
            return std::nullopt;
        n += r.first().value(0).toLongLong();
    }
    return n;
}

bool TableEdits::bulkSet(LogbookStore& store, TableColumn column, const QString& typed,
                         const EditTarget& target, QString* problem)
{
    const std::optional<QList<ColumnValue>> values = valuesFor(column, typed, problem);
    if (!values)
        return false;
    // Locator stops here, since valuesFor returns its square as a second value and the journal is
    // written for one column.
    if (values->size() != 1) {
        *problem =
            QCoreApplication::translate("TableEdits", "%1 is changed one contact at a time, in its cell")
                .arg(TableColumns::info(column).title());
        return false;
    }
    // valuesFor has already found this column in HrdColumns, so col is not null. The conversion is
    // repeated because the UPDATE binds the stored form, which valuesFor does not return.
    const HrdColumn* col = HrdColumns::find(values->first().first);
    QVariant stored;
    if (!LogbookValues::toStored(col->kind, col->qname(), values->first().second, &stored, problem))
        return false;
    QList<LogbookStatement> statements;
    // The journal keeps the last bulk edit alone: the one before it can no longer be undone.
    statements << LogbookStatement{QStringLiteral("DELETE FROM %1").arg(journal()), {}};
    for (const auto& [where, binds] : target.parts()) {
        // The column name is bound first, since its question mark stands in the SELECT list ahead
        // of those in the condition. For the keys 7 and 9 the values are the column name, 7, 9.
        QVariantList b{col->qname()};
        b << binds;
        statements << LogbookStatement{
            QStringLiteral(
                "INSERT INTO %1 (EDIT_ID, CONTACT_KEY, COLUMN_NAME, %2) SELECT 1, COL_PRIMARY_KEY, ?, %3 "
                "FROM %4 WHERE %5")
                .arg(journal(), oldColumn(col->kind), col->qname(), table(), where),
            b};
    }
    // This must follow every INSERT, for the old values have to be read before they are
    // overwritten. Taking the contacts from the journal also keeps the set fixed: with a filter on
    // QSL sent "Q" and a new value "Y", the changed contacts no longer match the filter, but their
    // keys are in the journal.
    statements << LogbookStatement{
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE COL_PRIMARY_KEY IN (SELECT CONTACT_KEY FROM %3)")
            .arg(table(), col->qname(), journal()),
        {stored}};
    if (!store.executeAll(statements)) {
        *problem = store.lastError();
        return false;
    }
    return true;
}

std::optional<QPair<QString, qint64>> TableEdits::lastBulkEdit(LogbookStore& store)
{
    const LogbookResult r = store.query(
        QStringLiteral("SELECT COLUMN_NAME, count(*) AS N FROM %1 GROUP BY COLUMN_NAME").arg(journal()));
    // A bulk edit journals a single column name, so its rows group into one. An empty journal
    // gives no row, also after an edit that matched no contact, and there is nothing to undo.
    if (!r.ok() || r.size() != 1)
        return std::nullopt;
    return QPair<QString, qint64>{r.first().text(0), r.first().value(1).toLongLong()};
}

bool TableEdits::undoLastBulkEdit(LogbookStore& store, QString* problem)
{
    const std::optional<QPair<QString, qint64>> last = lastBulkEdit(store);
    // The journal holds just the column's name; the lookup gives back its kind, which tells where
    // the old values were put.
    const HrdColumn* col = last ? HrdColumns::find(last->first) : nullptr;
    if (!col) {
        *problem = QCoreApplication::translate("TableEdits", "there is no bulk edit to undo");
        return false;
    }
    // The inner SELECT fetches each contact's own old value, NULL included. Without the outer
    // WHERE, contacts outside the journal would find no row there and be set to NULL. The journal
    // is emptied second because the UPDATE reads it, and once empty it cannot be undone again.
    const QList<LogbookStatement> statements{
        {QStringLiteral("UPDATE %1 SET %2 = (SELECT %3 FROM %4 WHERE %4.CONTACT_KEY = %1.COL_PRIMARY_KEY) "
                        "WHERE COL_PRIMARY_KEY IN (SELECT CONTACT_KEY FROM %4)")
             .arg(table(), col->qname(), oldColumn(col->kind), journal()),
         {}},
        {QStringLiteral("DELETE FROM %1").arg(journal()), {}},
    };
    if (!store.executeAll(statements)) {
        *problem = store.lastError();
        return false;
    }
    return true;
}

bool TableEdits::deleteContacts(LogbookStore& store, const EditTarget& target)
{
    // All parts go to executeAll together, so a long key list split over several statements is
    // deleted as a whole or not at all. No journal is written here, so undoLastBulkEdit cannot
    // bring these contacts back.
    QList<LogbookStatement> statements;
    for (const auto& [where, binds] : target.parts())
        statements << LogbookStatement{QStringLiteral("DELETE FROM %1 WHERE %2").arg(table(), where), binds};
    return store.executeAll(statements);
}
