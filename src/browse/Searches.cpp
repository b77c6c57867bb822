#include "browse/Searches.h"

#include "app/FrmMain.h"
#include "browse/LogList.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>

namespace {

const QString kSearchTitle = QStringLiteral("Orvalog");

QString wildcards(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// "from 00:00 of the first day to 23:59 of the last", as the logbook's date texts compare.
QVariantList rangeBinds(const QString& start, const QString& stop)
{
    return {start + QStringLiteral(" 00:00"), stop + QStringLiteral(" 23:59")};
}

QDate twoDigitYear(QDate d)
{
    // A year typed with two digits: 00-29 are this century, 30-99 the last one.
    if (d.isValid() && d.year() >= 1900 && d.year() < 1930)
        return d.addYears(100);
    return d;
}

} // namespace

Searches::Searches(FrmMain& main) : QObject(nullptr), m(main)
{
    auto* ui = m.ui();
    connect(ui->mnuSearch_for_CALL, &QAction::triggered, this, &Searches::searchForCall);
    connect(ui->mnuSearch_for_NAME, &QAction::triggered, this, &Searches::searchForName);
    connect(ui->mnuSearch_for_LOCATOR, &QAction::triggered, this, &Searches::searchForLocator);
    connect(ui->mnuSearch_for_DATE, &QAction::triggered, this, &Searches::searchForDate);
    connect(ui->mnuSearch_fo_MODE, &QAction::triggered, this, &Searches::searchForMode);
    connect(ui->mnuSearch_for_MODE_and_DATE, &QAction::triggered, this, &Searches::searchForModeAndDate);
    ui->List1->viewport()->installEventFilter(this);
}

QDate Searches::readDate(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QLocale locale = QLocale::system();
    QStringList formats{QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy.M.d")};
    for (auto kind : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
        QString f = locale.dateFormat(kind);
        formats << f;
        if (!f.contains(QLatin1String("yyyy")))
            formats << f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    // Numeric dates in the order of the system's short form (day first unless it puts the month
    // first), with any of the usual separators.
    const QString shortForm = locale.dateFormat(QLocale::ShortFormat);
    const bool monthFirst = shortForm.indexOf(QLatin1Char('M')) < shortForm.indexOf(QLatin1Char('d'));
    const QString order = monthFirst ? QStringLiteral("M%1d%1") : QStringLiteral("d%1M%1");
    for (const char* sep : {"/", ".", "-"}) {
        formats << order.arg(QLatin1String(sep)) + QStringLiteral("yyyy");
        formats << order.arg(QLatin1String(sep)) + QStringLiteral("yy");
    }
    for (const QString& f : std::as_const(formats)) {
        QDate d = QDate::fromString(text, f);
        if (!d.isValid())
            d = locale.toDate(text, f);
        if (d.isValid())
            return f.contains(QLatin1String("yyyy")) ? d : twoDigitYear(d);
    }
    return {};
}

QString Searches::askDate(const QString& prompt)
{
    QString proposed = TextForms::dateText(m.utcNow().toUTC().date());
    for (;;) {
        const QString answer = m.prompter().input(prompt, kSearchTitle, proposed);
        if (answer.isEmpty())
            return {};
        const QDate d = readDate(answer);
        if (d.isValid())
            return TextForms::dateText(d);
        // Never hand a text that is no date to a date query: say so and ask again.
        m.prompter().message(QStringLiteral("\"%1\" is not a date").arg(answer), m.title(),
                             Prompter::Icon::Critical);
        proposed = answer;
    }
}

void Searches::ImpostaDate()
{
    m.RangeStart = askDate(QStringLiteral("QSO date start"));
    if (m.RangeStart.isEmpty())
        return;
    m.RangeStop = askDate(QStringLiteral("QSO date stop"));
}

QString Searches::askText(const QString& prompt, const QString& key)
{
    const QString answer = m.prompter().input(prompt, kSearchTitle, m.settings().read(key)).toUpper();
    if (!answer.isEmpty())
        m.settings().write(key, answer);
    return answer;
}

void Searches::setContainsQuery(const QString& column, const QString& text)
{
    // The column name comes from the program itself; the searched text is a bound value.
    m.ListQuery =
        QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where %1 like ? order by COL_time_on desc;")
            .arg(column);
    m.ListBinds = {wildcards(text)};
}

void Searches::searchForCall()
{
    const QString call = askText(QStringLiteral("search by CALL"), QStringLiteral("Last_call"));
    if (call.isEmpty()) {
        m.ListQuery = QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;");
        m.ListBinds.clear();
        return;
    }
    setContainsQuery(QStringLiteral("COL_CALL"), call);
}

void Searches::searchForName()
{
    const QString name = askText(QStringLiteral("search by NAME"), QStringLiteral("Last_call_name"));
    if (!name.isEmpty())
        setContainsQuery(QStringLiteral("COL_NAME"), name);
}

void Searches::searchForLocator()
{
    const QString loc = askText(QStringLiteral("search by LOCATOR"), QStringLiteral("Last_call_locator"));
    if (!loc.isEmpty())
        setContainsQuery(QStringLiteral("COL_GRIDSQUARE"), loc);
}

void Searches::searchForMode()
{
    const QString mode = askText(QStringLiteral("search by mode"), QStringLiteral("last_mode_search"));
    if (!mode.isEmpty())
        setContainsQuery(QStringLiteral("COL_mode"), mode);
}

void Searches::searchForDate()
{
    ImpostaDate();
    if (m.RangeStart.isEmpty() || m.RangeStop.isEmpty())
        return;
    m.ListQuery = QStringLiteral(
        "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between ? and ? order by COL_time_on desc;");
    m.ListBinds = rangeBinds(m.RangeStart, m.RangeStop);
}

void Searches::searchForModeAndDate()
{
    ImpostaDate();
    if (m.RangeStart.isEmpty() || m.RangeStop.isEmpty())
        return;
    const QString mode = askText(QStringLiteral("search by mode"), QStringLiteral("last_mode_search"));
    if (mode.isEmpty())
        return;
    m.ListQuery = QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_mode like ? and COL_time_on "
                                 "between ? and ? order by COL_time_on desc;");
    m.ListBinds = QVariantList{wildcards(mode)} + rangeBinds(m.RangeStart, m.RangeStop);
}

bool Searches::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == m.ui()->List1->viewport() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        onDoubleClick();
        // Taken whole: the list's own handling would select the line of the refreshed list now
        // under the mouse, and load that contact.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void Searches::onDoubleClick()
{
    const QList<QListWidgetItem*> selected = m.ui()->List1->selectedItems();
    const QString line = selected.isEmpty() ? QString() : selected.first()->text();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return;

    QString column;
    QVariant bind;
    if (line.size() > 4) {
        // The click before the double click has loaded the picked contact, so this is its call
        // (or, while a new QSO is entered, the call being typed).
        column = QStringLiteral("COL_CALL like ?");
        bind = wildcards(m.ui()->Text3->text());
    }
    if (line.contains(QLatin1Char('-')) && line.size() < 30) {
        column = QStringLiteral("COL_CNTY like ?");
        bind = wildcards(line.left(9));
    }
    if (line.size() == 2) {
        column = QStringLiteral("COL_CNTY = ?");
        bind = line;
    }
    // A short line matching none of the above (a province text of 3 or 4 characters) asks for nothing.
    if (column.isEmpty())
        return;

    if (!m.draft().inserting())
        m.draft().mode = EditMode::Update;
    m.ListQuery = QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where %1 order by COL_time_on desc;")
                      .arg(column);
    m.ListBinds = {bind};
    m.ListMode.clear();
    m.logList().Popola_Lista();
}
