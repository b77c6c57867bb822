#include "lookup/CallHistory.h"

#include "contest/ContestPanel.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/WaitCursor.h"
#include "entry/EntryForm.h"
#include "entry/EntryModel.h"
#include "entry/FormWarning.h"
#include "geo/LocatorPanel.h"
#include "geo/MapView.h"
#include "lookup/QrzClient.h"
#include "lookup/WorkedBefore.h"
#include "seams/ComboText.h"
#include "seams/ViewServices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>

CallHistory::CallHistory(const Widgets& widgets, ViewServices& services, const Views& views)
    : QObject(nullptr), m_w(widgets), m_s(services), m_v(views)
{
    m_w.Text3->installEventFilter(this);
    m_w.Label1->installEventFilter(this);
    connect(&m_v.entry.warning(), &FormWarning::dropped, this, [this] { dropCall(); });
    connect(&m_v.entry.warning(), &FormWarning::kept, this, [this] { m_duplicateKept = m_duplicateShown; });
    // What the service finds goes into the contact, which the form shows.
    connect(&m_v.qrz, &QrzClient::stationFound, this, [this](const QrzStation& station) {
        using Field = EntryModel::Field;
        EntryModel& model = m_v.model;
        model.setText(Field::Name, station.name);
        model.setText(Field::Qth, station.qth);
        model.setText(Field::Country, station.country);
        if (!station.province.isEmpty())
            model.setText(Field::Province, station.province);
    });
    connect(&m_v.qrz, &QrzClient::locatorChosen, this,
            [this](const QString& locator) { m_v.model.setText(EntryModel::Field::Locator, locator); });
    connect(&m_v.qrz, &QrzClient::lookupDone, this, [this](bool ended) {
        WaitCursor::restoreAll();
        if (!ended)
            finalStep();
        else if (m_prefixPut && m_v.model.text(EntryModel::Field::Locator) == QLatin1String("JN"))
            m_v.model.setText(EntryModel::Field::Locator, QString()); // the call is to be corrected first
        m_prefixPut = false;
    });
    connect(&m_v.entry, &EntryForm::bandOrContestChanged, this, [this] {
        if (!m_s.draft.isIdle() && !m_v.model.lastLookedUpCall().isEmpty() &&
            m_w.Text3->text() == m_v.model.lastLookedUpCall())
            checkDuplicate();
    });
}

QString CallHistory::lastLookedUpCall() const
{
    return m_v.model.lastLookedUpCall();
}

void CallHistory::setLastLookedUpCall(const QString& call)
{
    m_v.model.setLastLookedUpCall(call);
}

QString CallHistory::BaseCallOf(const QString& call)
{
    return WorkedBefore::baseCallOf(call);
}

QString CallHistory::historyQuery()
{
    return WorkedBefore::exactQuery();
}

namespace {

/// "last QSO " and when, on which band and where an earlier contact was made.
QString lastQsoText(const LogbookRow& row)
{
    QString text = QCoreApplication::translate("CallHistory", "last QSO ") +
                   CallHistory::generalDateTime(row.value(QStringLiteral("COL_time_on")).toDateTime(),
                                                QLocale::system()) +
                   QStringLiteral(" UTC");
    const QString band = row.text(QStringLiteral("COL_band")).trimmed();
    if (!band.isEmpty())
        text += QCoreApplication::translate("CallHistory", " on ") + band;
    const QString locator = row.text(QStringLiteral("COL_GRIDSQUARE")).trimmed();
    if (!locator.isEmpty())
        text += QCoreApplication::translate("CallHistory", " in ") + locator;
    return text;
}

} // namespace

QString CallHistory::generalDateTime(const QDateTime& when, const QLocale& locale)
{
    // Qt's short forms drop the century and, for the time, the seconds; the general form keeps both.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // The pattern matches exactly two y's, so "dd/MM/yy" becomes "dd/MM/yyyy" while a format that
    // already has four is left alone.
    date.replace(shortYear, QStringLiteral("yyyy"));
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (!time.contains(QLatin1String("ss"))) {
        static const QRegularExpression minutes(QStringLiteral("(?<!m)mm(?!m)"));
        time.replace(minutes, QStringLiteral("mm:ss"));
    }
    return locale.toString(when.date(), date) + QLatin1Char(' ') + locale.toString(when.time(), time);
}

bool CallHistory::acceptsCallKey(const QString& keyText)
{
    if (keyText.isEmpty())
        return true; // not a character: arrows, Delete, Home ... edit as usual
    const char16_t c = keyText.at(0).unicode();
    if (c < 0x20)
        return true; // Backspace, Enter, Escape and the other control characters
    // Lower-case letters pass because RecuperaCall upper-cases the whole text later. A blank or a
    // hyphen is refused.
    return c == u'.' || c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
           (c >= u'a' && c <= u'z');
}

bool CallHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_w.Text3) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The Return that looks the call up is not the one that keeps its duplicate.
                if (m_w.Text3->text() == m_v.model.lastLookedUpCall() &&
                    (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
                    m_v.entry.warning().keep();
                lookupIfChanged();
                return true;
            }
            if (!acceptsCallKey(key->text()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field for another control; a window or menu taking the focus is not that.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                lookupIfChanged();
        }
    } else if (watched == m_w.Label1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_v.model.setLastLookedUpCall(QString());
            m_freshLookup = true;
            RecuperaCall();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CallHistory::lookupIfChanged()
{
    // Compared exactly, case included; RecuperaCall compares again after upper-casing.
    if (m_w.Text3->text() != m_v.model.lastLookedUpCall())
        RecuperaCall();
}

void CallHistory::RecuperaCall()
{
    const bool fresh = m_freshLookup;
    m_freshLookup = false;

    using Field = EntryModel::Field;
    EntryModel& model = m_v.model;
    const QString text = model.text(Field::Call).toUpper();
    model.setText(Field::Call, text);
    if (text.isEmpty() || text == m_v.model.lastLookedUpCall())
        return;
    m_baseCall = BaseCallOf(text);
    m_v.model.setLastLookedUpCall(text);
    m_v.qrz.dropLookup(); // an answer still awaited is for the call before
    m_prefixPut = false;

    m_v.entry.Pulisci2();

    if (!fresh) {
        fromHistory(text);
        if (model.text(Field::Locator).size() == 6)
            return;
    } else {
        // A fresh lookup asks the service instead of the log, but a duplicate is still one.
        m_duplicateShown = 0;
        m_duplicateKept = 0;
        checkDuplicate();
    }

    // The service answers later. Meanwhile the caret goes on to the locator as after any lookup, so
    // that what the operator types lands there and not in the call; the step runs again with the
    // answer, unless the service ends the lookup itself (not found, wrong password).
    if (m_v.qrz.serviceOn() && m_v.qrz.onlineLookup()) {
        m_prefixPut = finalStep();
        return;
    }
    WaitCursor::restoreAll();
    finalStep();
}

bool CallHistory::finalStep()
{
    using Field = EntryModel::Field;
    EntryModel& model = m_v.model;
    QLineEdit* call = m_w.Text3;
    QLineEdit* locator = m_w.txtLoc_1;
    bool prefixPut = false;
    if (model.text(Field::Call).startsWith(QLatin1Char('I')) && model.text(Field::Locator).isEmpty()) {
        model.setText(Field::Locator, QStringLiteral("JN"));
        prefixPut = true;
    }
    locator->setCursorPosition(int(locator->text().size()));
    // From the call field (Return, the "Call" label) the caret goes on to the locator; an operator
    // who left the field for another one (Tab, a click) goes on typing there.
    QWidget* focus = call->window()->focusWidget();
    if (focus == nullptr || focus == call || focus == m_w.Label1)
        locator->setFocus();
    return prefixPut;
}

void CallHistory::fromHistory(const QString& call)
{
    using Field = EntryModel::Field;
    EntryModel& model = m_v.model;
    LogbookStore& store = m_s.store;
    // The call as typed gives the locator: a portable station moves, so the locator of another form
    // of its call would be wrong. Its name, QTH, country and province stay the station's own: when
    // the call as typed has none of them, another form of the call gives them.
    const std::optional<LogbookRow> same = WorkedBefore::newestOfCall(store, call);
    std::optional<LogbookRow> details = same;
    if (!same || !WorkedBefore::hasDetails(*same)) {
        if (std::optional<LogbookRow> other = WorkedBefore::newestOfOtherForm(store, m_baseCall, call))
            details = std::move(other);
    }

    if (same) {
        const QString grid = same->text(QStringLiteral("COL_GRIDSQUARE"));
        if (!grid.isEmpty())
            model.setText(Field::Locator, grid);
    }
    if (details) {
        const auto copy = [&details, &model](const char* column, Field field) {
            const QString value = details->text(QLatin1String(column));
            if (!value.isEmpty())
                model.setText(field, value);
        };
        copy("COL_QTH", Field::Qth);
        copy("COL_COUNTRY", Field::Country);
        copy("COL_CNTY", Field::Province);
        copy("COL_NAME", Field::Name);
    }

    // When it was last worked goes into the form's line, never into the contact's comment.
    FormWarning& line = m_v.entry.warning();
    if (same)
        line.setNote(lastQsoText(*same));
    else if (details)
        line.setNote(details->text(QStringLiteral("COL_CALL")) + QStringLiteral(": ") +
                     lastQsoText(*details));
    m_duplicateShown = 0;
    m_duplicateKept = 0;
    checkDuplicate();

    if (same || details) {
        if (model.text(Field::Locator).size() == 6)
            m_v.locator.CalcolaQRB();
        if (m_s.session.InternetMode)
            m_v.map.Display_Map();
    }
}

void CallHistory::dropCall()
{
    // As if the call had never been typed: the station's details, the locator and the defaults of
    // a new contact again, the focus back in the empty call field.
    m_v.model.setLastLookedUpCall(QString());
    m_v.model.setText(EntryModel::Field::Call, QString());
    m_v.entry.Pulisci2();
    m_v.model.setText(EntryModel::Field::Locator, QString());
    m_v.entry.Default();
    m_v.contest.Display_Contest();
    m_w.Text3->setFocus(Qt::OtherFocusReason);
}

void CallHistory::checkDuplicate()
{
    WorkedBefore::NewContact next;
    next.call = m_v.model.lastLookedUpCall();
    next.band = m_v.entry.contactBand();
    next.contest = m_v.entry.contactContest();
    next.day = m_v.entry.contactDay();
    next.ownKey = m_s.draft.updating() ? m_s.draft.recordKey : 0;
    const std::optional<LogbookRow> duplicate = WorkedBefore::findDuplicate(m_s.store, next);
    FormWarning& line = m_v.entry.warning();
    if (!duplicate) {
        m_duplicateShown = 0;
        line.withdrawDuplicate();
        return;
    }
    const qint64 key = duplicate->value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong();
    if (key == m_duplicateKept || (line.duplicatePending() && key == m_duplicateShown))
        return;
    m_duplicateShown = key;
    line.showDuplicate(tr("duplicate ") + next.call + QStringLiteral(", ") + lastQsoText(*duplicate));
}
