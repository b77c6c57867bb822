/*
 * Converts between the texts a form shows or a logbook row holds and what the program works with
 * or tells the operator. The functions share no changing state and can be called in any order.
 * Comparing two rows draws on the column captions, so each difference reads in the operator's
 * language rather than by column name.
 */
#include "entry/FormValues.h"

#include "core/LogbookStore.h"

#include <QCoreApplication>
#include <QHash>

namespace FormValues {

// Only the comparison trims: " band " matches the placeholder "band" and gives an empty text,
// while " 2m " comes back with its spaces. Case counts.
QString withoutPlaceholder(const QString& shown, const QString& placeholder)
{
    return shown.trimmed() == placeholder ? QString() : shown;
}

QTime readTime(const QString& text)
{
    const QString t = text.trimmed();
    // Each form must match the whole text, so "9:05" falls through to "h:mm" and "0930" to "hhmm".
    for (const char* form : {"hh:mm", "h:mm", "hh:mm:ss", "hhmm"}) {
        const QTime time = QTime::fromString(t, QLatin1String(form));
        if (time.isValid())
            return time;
    }
    // An invalid time, distinct from midnight; callers must check isValid().
    return {};
}

QString columnCaption(const QString& column)
{
    // The keys must be lower case to be found. QT_TRANSLATE_NOOP only marks the captions; they are
    // translated at each call, so a later change of language still takes effect.
    static const QHash<QString, const char*> captions{
        {QStringLiteral("col_call"), QT_TRANSLATE_NOOP("FormValues", "callsign")},
        {QStringLiteral("col_time_on"), QT_TRANSLATE_NOOP("FormValues", "date and time")},
        {QStringLiteral("col_freq"), QT_TRANSLATE_NOOP("FormValues", "frequency")},
        {QStringLiteral("col_band"), QT_TRANSLATE_NOOP("FormValues", "band")},
        {QStringLiteral("col_mode"), QT_TRANSLATE_NOOP("FormValues", "mode")},
        {QStringLiteral("col_rst_sent"), QT_TRANSLATE_NOOP("FormValues", "report sent")},
        {QStringLiteral("col_rst_rcvd"), QT_TRANSLATE_NOOP("FormValues", "report received")},
        {QStringLiteral("col_name"), QT_TRANSLATE_NOOP("FormValues", "name")},
        {QStringLiteral("col_qth"), QT_TRANSLATE_NOOP("FormValues", "QTH")},
        {QStringLiteral("col_country"), QT_TRANSLATE_NOOP("FormValues", "country")},
        {QStringLiteral("col_cnty"), QT_TRANSLATE_NOOP("FormValues", "province")},
        {QStringLiteral("col_comment"), QT_TRANSLATE_NOOP("FormValues", "comment")},
        {QStringLiteral("col_gridsquare"), QT_TRANSLATE_NOOP("FormValues", "locator")},
        {QStringLiteral("col_my_gridsquare"), QT_TRANSLATE_NOOP("FormValues", "own locator")},
        {QStringLiteral("col_user_defined_0"), QT_TRANSLATE_NOOP("FormValues", "contest")},
        {QStringLiteral("col_user_defined_2"), QT_TRANSLATE_NOOP("FormValues", "square")},
        {QStringLiteral("col_srx"), QT_TRANSLATE_NOOP("FormValues", "serial received")},
        {QStringLiteral("col_stx"), QT_TRANSLATE_NOOP("FormValues", "serial sent")},
        {QStringLiteral("col_distance"), QT_TRANSLATE_NOOP("FormValues", "distance")},
        {QStringLiteral("col_ten_ten"), QT_TRANSLATE_NOOP("FormValues", "bonus")},
        {QStringLiteral("col_qsl_sent"), QT_TRANSLATE_NOOP("FormValues", "QSL sent")},
        {QStringLiteral("col_qslsdate"), QT_TRANSLATE_NOOP("FormValues", "QSL sent date")},
        {QStringLiteral("col_qsl_rcvd"), QT_TRANSLATE_NOOP("FormValues", "QSL received")},
        {QStringLiteral("col_qslrdate"), QT_TRANSLATE_NOOP("FormValues", "QSL received date")},
        {QStringLiteral("col_qsl_sent_via"), QT_TRANSLATE_NOOP("FormValues", "QSL sent via")},
        {QStringLiteral("col_qsl_rcvd_via"), QT_TRANSLATE_NOOP("FormValues", "QSL received via")},
    };
    const char* caption = captions.value(column.toLower(), nullptr);
    // An unknown column keeps its name as passed, in its original case.
    return caption ? QCoreApplication::translate("FormValues", caption) : column;
}

// Lines follow the order of `columns`; a difference in any other column goes unnoticed. An empty
// list means no difference.
QStringList storedChanges(const LogbookRow& before, const LogbookRow& now, const QStringList& columns)
{
    const auto shown = [](const QString& v) {
        return v.isEmpty() ? QCoreApplication::translate("FormValues", "(empty)") : v;
    };
    QStringList lines;
    for (const QString& column : columns) {
        const QString was = before.text(column);
        const QString is = now.text(column);
        // A null and an empty QString compare equal, so they give no line. A band "2m" since
        // emptied gives "band: 2m -> (empty)". The three-argument arg() substitutes in one pass,
        // leaving a "%1" inside a value untouched.
        if (was != is)
            lines << QStringLiteral("%1: %2 -> %3").arg(columnCaption(column), shown(was), shown(is));
    }
    return lines;
}

} // namespace FormValues
