/*
 * Builds the log list's query from what the operator types or double-clicks. Each menu search asks
 * for its values, then replaces the list's statement, bound values and mode in one assignment;
 * filling the list is left to others. A double click derives the search from the selected line and
 * refreshes the list itself. Leaving a prompt empty or cancelling it keeps the earlier query,
 * except in the call search, which then goes back to all contacts.
 */
#include "browse/Searches.h"

#include "browse/LogList.h"
#include "core/LogbookStore.h"
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "seams/ViewServices.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>

namespace {

const QString kSearchTitle = QStringLiteral("Orvalog");

// Makes a LIKE pattern that matches the text anywhere: "ROSS" becomes "%ROSS%". A % or _ typed by
// the operator keeps its LIKE meaning.
QString wildcards(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

Searches::Searches(const Widgets& widgets, ViewServices& services, LogList& list)
    : QObject(nullptr), m_w(widgets), m_s(services), m_list(list)
{
    const Widgets* ui = &m_w;
    connect(ui->mnuSearch_for_CALL, &QAction::triggered, this, &Searches::searchForCall);
    connect(ui->mnuSearch_for_NAME, &QAction::triggered, this, &Searches::searchForName);
    connect(ui->mnuSearch_for_LOCATOR, &QAction::triggered, this, &Searches::searchForLocator);
    connect(ui->mnuSearch_for_DATE, &QAction::triggered, this, &Searches::searchForDate);
    connect(ui->mnuSearch_fo_MODE, &QAction::triggered, this, &Searches::searchForMode);
    connect(ui->mnuSearch_for_MODE_and_DATE, &QAction::triggered, this, &Searches::searchForModeAndDate);
    // Double clicks on a list view arrive at its viewport, so the filter sits there and not on the
    // view.
    ui->List1->viewport()->installEventFilter(this);
}

// Asks until the answer is a date or the prompt is cancelled, so a caller gets either a valid date
// or nothing. The first proposal is today's date in UTC.
std::optional<QDate> Searches::askDate(const QString& prompt)
{
    QString proposed = TextForms::dateText(m_s.utcNow().toUTC().date());
    for (;;) {
        const QString answer = m_s.prompter().input(prompt, kSearchTitle, proposed);
        const DateAnswer read = DateRanges::readAnswer(answer);
        switch (read.kind) {
        case DateAnswer::Kind::Cancelled:
            return std::nullopt;
        case DateAnswer::Kind::Date:
            return read.date;
        case DateAnswer::Kind::NotADate:
            // Leaves the switch only; the loop goes on to the message and the next prompt.
            break;
        }
        // Never hand a text that is no date to a date query: say so and ask again.
        m_s.prompter().message(QStringLiteral("\"%1\" is not a date").arg(answer), m_s.title(),
                               Prompter::Icon::Critical);
        // The refused text is offered again, so the operator can correct it instead of retyping
        // it.
        proposed = answer;
    }
}

// Both dates are needed for a range. The kept range is dropped first, so cancelling either prompt
// leaves none behind rather than the one of an earlier search.
std::optional<DateRange> Searches::ImpostaDate()
{
    m_range.reset();
    const std::optional<QDate> first = askDate(tr("QSO date start"));
    if (!first)
        return std::nullopt;
    const std::optional<QDate> last = askDate(tr("QSO date stop"));
    if (!last)
        return std::nullopt;
    m_range = DateRange{*first, *last};
    return m_range;
}

// Proposes the last text searched under this key and returns the answer in upper case. Only a
// non-empty answer is remembered, so cancelling doesn't wipe the proposal for next time.
QString Searches::askText(const QString& prompt, const Setting::Text& key)
{
    const QString answer = m_s.prompter().input(prompt, kSearchTitle, m_s.settings.get(key)).toUpper();
    if (!answer.isEmpty())
        m_s.settings.set(key, answer);
    return answer;
}

void Searches::setContainsQuery(const QString& column, const QString& text)
{
    // The column name comes from the program itself; the searched text is a bound value.
    m_list.query() = {LogLines::contactsStatement(column + QStringLiteral(" like ?")),
                      {wildcards(text)},
                      ListMode::Contacts};
}

LogbookCondition Searches::callContains(const QString& call)
{
    // A logbook without its call index gets it at the first search: once, and long on a large log.
    bool told = false;
    // The callback runs only while the store reports progress; told records that, so the progress
    // text is cleared afterwards only if one was shown.
    const LogbookCondition condition = m_s.store.callContains(call, [&](qint64 done, qint64 total) {
        told = true;
        // Whole percent, multiplied before dividing: 250 of 1000 gives 25. A total of 0 shows 100
        // instead of dividing by zero.
        m_s.prompter().progress(
            tr("indexing the calls of the logbook: %1 %").arg(total > 0 ? done * 100 / total : 100));
    });
    if (told)
        m_s.prompter().progress(QString());
    return condition;
}

void Searches::searchForCall()
{
    const QString call = askText(tr("search by CALL"), Setting::LastCallSearch);
    // An empty answer means no condition here, unlike in the other searches: the query becomes the
    // whole log.
    if (call.isEmpty()) {
        m_list.query() = {LogLines::contactsStatement(), {}, ListMode::Contacts};
        return;
    }
    const LogbookCondition byCall = callContains(call);
    m_list.query() = {LogLines::contactsStatement(byCall.sql), byCall.binds, ListMode::Contacts};
}

void Searches::searchForName()
{
    const QString name = askText(tr("search by NAME"), Setting::LastNameSearch);
    if (!name.isEmpty())
        setContainsQuery(QStringLiteral("COL_NAME"), name);
}

void Searches::searchForLocator()
{
    const QString loc = askText(tr("search by LOCATOR"), Setting::LastLocatorSearch);
    if (!loc.isEmpty())
        setContainsQuery(QStringLiteral("COL_GRIDSQUARE"), loc);
}

void Searches::searchForMode()
{
    const QString mode = askText(tr("search by mode"), Setting::LastModeSearch);
    if (!mode.isEmpty())
        setContainsQuery(QStringLiteral("COL_mode"), mode);
}

void Searches::searchForDate()
{
    const std::optional<DateRange> range = ImpostaDate();
    if (!range)
        return;
    // The two values from searchBinds fill the two placeholders in order, start then stop; BETWEEN
    // includes both ends.
    m_list.query() = {LogLines::contactsStatement(QStringLiteral("COL_time_on between ? and ?")),
                      DateRanges::searchBinds(*range), ListMode::Contacts};
}

// The dates are asked before the mode, and the query is replaced only once all three answers are
// there.
void Searches::searchForModeAndDate()
{
    const std::optional<DateRange> range = ImpostaDate();
    if (!range)
        return;
    const QString mode = askText(tr("search by mode"), Setting::LastModeSearch);
    if (mode.isEmpty())
        return;
    // The bound values must follow the order of the placeholders: the mode pattern first, then the
    // start and the stop of the range.
    m_list.query() = {
        LogLines::contactsStatement(QStringLiteral("COL_mode like ? and COL_time_on between ? and ?")),
        QVariantList{wildcards(mode)} + DateRanges::searchBinds(*range), ListMode::Contacts};
}

bool Searches::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_w.List1->viewport() &&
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
    const std::optional<LogLine> line = m_list.selectedLine();
    if (!line)
        return;
    // The line and the text now in Text3 together decide the search; a line that offers none
    // leaves list and draft as they are.
    const std::optional<LineSearch> search = LogLines::doubleClickSearch(*line, m_w.Text3->text());
    if (!search)
        return;

    // A new QSO being entered keeps its mode, so a double click in the list can't turn it into an
    // update.
    if (!m_s.draft.inserting())
        m_s.draft.mode = EditMode::Update;
    // A call search goes through the store, which supplies its own condition and values; any other
    // search brings a condition with exactly one value.
    if (search->callContains) {
        const LogbookCondition byCall = callContains(*search->callContains);
        m_list.query() = {LogLines::contactsStatement(byCall.sql), byCall.binds, ListMode::Contacts};
    } else {
        m_list.query() = {LogLines::contactsStatement(search->condition), {search->bind}, ListMode::Contacts};
    }
    m_list.Popola_Lista();
}
