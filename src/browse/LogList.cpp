#include "browse/LogList.h"

#include "app/FrmMain.h"
#include "core/LogbookStore.h"
#include "core/WaitCursor.h"
#include "ui_FrmMain.h"

#include <QDateTime>
#include <QListWidget>

namespace {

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

QString keyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    bool isInt = false;
    const qlonglong n = v.toLongLong(&isInt);
    if (isInt)
        return QString::number(n);
    return QString::number(v.toDouble(), 'f', 0);
}

} // namespace

LogList::LogList(FrmMain& main) : QObject(nullptr), m(main) {}

QString LogList::newestQuery()
{
    return QStringLiteral("SELECT top 24 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;");
}

QString LogList::contactLine(const LogbookRow& row)
{
    const QString sep = QStringLiteral(" - ");
    return row.text(QStringLiteral("COL_band")) + sep + row.text(QStringLiteral("COL_mode")) + sep +
           timeOnText(row.value(QStringLiteral("COL_time_on"))) + sep + row.text(QStringLiteral("COL_CALL")) +
           sep + row.text(QStringLiteral("COL_NAME")) + sep + row.text(QStringLiteral("COL_QTH")) +
           QStringLiteral(" | ") + keyText(row.value(QStringLiteral("COL_PRIMARY_KEY")));
}

QString LogList::provinceLine(const LogbookRow& row)
{
    return row.text(QStringLiteral("COL_CNTY"));
}

QString LogList::countLine(const QString& mode, int count)
{
    const QString what =
        mode == QLatin1String("CNTY") ? QStringLiteral(" italian provinces") : QStringLiteral(" QSO");
    return QStringLiteral("### end of query, nr. ") + QString::number(count) + what;
}

void LogList::Popola_Lista()
{
    WaitCursor hourglass;
    QListWidget* list = m.ui()->List1;
    list->clear();
    list->setVisible(true);

    const bool provinces = m.ListMode == QLatin1String("CNTY");
    const QString mode = m.ListMode;
    const LogbookResult result = m.store().query(m.ListQuery, m.ListBinds);
    m.ListBinds.clear();
    if (!result.ok()) {
        // The engine's message has been shown; the list stays empty.
        m.ListMode.clear();
        return;
    }
    if (result.isEmpty()) {
        m.store().ExitQuery();
        m.ListMode.clear();
        return;
    }
    QStringList lines;
    lines.reserve(result.size() + 2);
    for (const LogbookRow& row : result)
        lines << (provinces ? provinceLine(row) : contactLine(row));
    lines << QString() << countLine(mode, result.size());
    list->addItems(lines);
    m.ListMode.clear();
}

void LogList::RichiamaLog()
{
    m.ListQuery = newestQuery();
    Popola_Lista();
}
