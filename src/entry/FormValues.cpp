#include "entry/FormValues.h"

#include "core/LogbookStore.h"

#include <QHash>

namespace FormValues {

QString withoutPlaceholder(const QString& shown, const QString& placeholder)
{
    return shown.trimmed() == placeholder ? QString() : shown;
}

QTime readTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* form : {"hh:mm", "h:mm", "hh:mm:ss", "hhmm"}) {
        const QTime time = QTime::fromString(t, QLatin1String(form));
        if (time.isValid())
            return time;
    }
    return {};
}

QString columnCaption(const QString& column)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("col_call"), QStringLiteral("callsign")},
        {QStringLiteral("col_time_on"), QStringLiteral("date and time")},
        {QStringLiteral("col_freq"), QStringLiteral("frequency")},
        {QStringLiteral("col_band"), QStringLiteral("band")},
        {QStringLiteral("col_mode"), QStringLiteral("mode")},
        {QStringLiteral("col_rst_sent"), QStringLiteral("report sent")},
        {QStringLiteral("col_rst_rcvd"), QStringLiteral("report received")},
        {QStringLiteral("col_name"), QStringLiteral("name")},
        {QStringLiteral("col_qth"), QStringLiteral("QTH")},
        {QStringLiteral("col_country"), QStringLiteral("country")},
        {QStringLiteral("col_cnty"), QStringLiteral("province")},
        {QStringLiteral("col_comment"), QStringLiteral("comment")},
        {QStringLiteral("col_gridsquare"), QStringLiteral("locator")},
        {QStringLiteral("col_my_gridsquare"), QStringLiteral("own locator")},
        {QStringLiteral("col_user_defined_0"), QStringLiteral("contest")},
        {QStringLiteral("col_user_defined_2"), QStringLiteral("square")},
        {QStringLiteral("col_srx"), QStringLiteral("serial received")},
        {QStringLiteral("col_stx"), QStringLiteral("serial sent")},
        {QStringLiteral("col_distance"), QStringLiteral("distance")},
        {QStringLiteral("col_ten_ten"), QStringLiteral("bonus")},
        {QStringLiteral("col_qsl_sent"), QStringLiteral("QSL sent")},
        {QStringLiteral("col_qslsdate"), QStringLiteral("QSL sent date")},
        {QStringLiteral("col_qsl_rcvd"), QStringLiteral("QSL received")},
        {QStringLiteral("col_qslrdate"), QStringLiteral("QSL received date")},
        {QStringLiteral("col_qsl_sent_via"), QStringLiteral("QSL sent via")},
        {QStringLiteral("col_qsl_rcvd_via"), QStringLiteral("QSL received via")},
    };
    return captions.value(column.toLower(), column);
}

QStringList storedChanges(const LogbookRow& before, const LogbookRow& now, const QStringList& columns)
{
    const auto shown = [](const QString& v) { return v.isEmpty() ? QStringLiteral("(empty)") : v; };
    QStringList lines;
    for (const QString& column : columns) {
        const QString was = before.text(column);
        const QString is = now.text(column);
        if (was != is)
            lines << QStringLiteral("%1: %2 -> %3").arg(columnCaption(column), shown(was), shown(is));
    }
    return lines;
}

} // namespace FormValues
