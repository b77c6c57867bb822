#include "entry/EntryModel.h"

#include "contest/ContestScore.h"
#include "core/LogbookStore.h"
#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "entry/ContactRow.h"
#include "entry/FormValues.h"
#include "entry/FrequencyText.h"
#include "entry/ModeRules.h"
#include "entry/SerialNumbers.h"

#include <QLocale>

#include <utility>

namespace {

const QString kNoDate = QStringLiteral("00:00:00");
const QString kContactByKey =
    QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;");

using Field = EntryModel::Field;

Field fieldOf(SaveRules::Missing missing)
{
    switch (missing) {
    case SaveRules::Missing::Nothing:
    case SaveRules::Missing::Call:
        break;
    case SaveRules::Missing::Band:
        return Field::Band;
    case SaveRules::Missing::Frequency:
        return Field::Frequency;
    case SaveRules::Missing::Mode:
        return Field::Mode;
    case SaveRules::Missing::ReceivedSerial:
        return Field::ReceivedSerial;
    }
    return Field::Call;
}

EntryModel::SaveResult refused(const QString& message, Field field)
{
    EntryModel::SaveResult r;
    r.kind = EntryModel::SaveResult::Kind::Refused;
    r.message = message;
    r.field = field;
    return r;
}

EntryModel::SaveResult result(EntryModel::SaveResult::Kind kind, const QString& message = {})
{
    EntryModel::SaveResult r;
    r.kind = kind;
    r.message = message;
    return r;
}

} // namespace

EntryModel::EntryModel(LogbookStore& store, SettingsStore& settings, Session& session, QObject* parent)
    : QObject(parent), m_store(store), m_settings(settings), m_session(session)
{
}

void EntryModel::setText(Field field, const QString& text)
{
    QString& held = m_text[std::size_t(field)];
    if (held == text)
        return;
    held = text;
    Q_EMIT textChanged(field, text);
}

void EntryModel::setQslReceived(bool received)
{
    if (m_qslReceived == received)
        return;
    m_qslReceived = received;
    Q_EMIT qslReceivedChanged(received);
}

void EntryModel::setEqsl(bool received, bool sent)
{
    if (m_eqslReceived == received && m_eqslSent == sent)
        return;
    m_eqslReceived = received;
    m_eqslSent = sent;
    Q_EMIT eqslChanged();
}

void EntryModel::setBanner(const QString& text)
{
    if (m_banner == text)
        return;
    m_banner = text;
    Q_EMIT bannerChanged(text);
}

void EntryModel::setShownSerial(const QString& text)
{
    if (m_shownSerial == text)
        return;
    m_shownSerial = text;
    Q_EMIT shownSerialChanged(text);
}

QString EntryModel::band() const
{
    return FormValues::withoutPlaceholder(text(Field::Band), FormValues::kBandPlaceholder);
}

QString EntryModel::mode() const
{
    return FormValues::withoutPlaceholder(text(Field::Mode), FormValues::kModePlaceholder);
}

QDate EntryModel::contactDay(const QDate& clockDay) const
{
    const QDate typed = TextForms::readDate(text(Field::Date));
    return typed.isValid() ? typed : clockDay;
}

void EntryModel::setState(State state)
{
    m_logViewOffered = false;
    m_draft.mode = state == State::New    ? EditMode::Insert
                   : state == State::Edit ? EditMode::Update
                                          : EditMode::Idle;
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void EntryModel::offerLogView()
{
    if (m_logViewOffered)
        return;
    m_logViewOffered = true;
    Q_EMIT stateChanged(m_state);
}

QString EntryModel::leftCaption() const
{
    return leftStartsContact() ? tr("new QSO") : tr("clear");
}

QString EntryModel::rightCaption() const
{
    return rightSaves() ? tr("save data") : tr("log view");
}

int EntryModel::proposeSerial()
{
    // In a contest the serial is the contest's own, from the logbook; without one it runs per day.
    // The serial rule reads the remembered day and serial as they are stored: a day in any form the
    // date field takes, a serial as its leading number ("12x" goes on from 12).
    m_draft.nextSerial =
        SerialNumbers::next(m_store, text(Field::Contest), TextForms::readDate(text(Field::Date)),
                            m_settings.get(Setting::Text{Setting::LastDay.key}),
                            m_settings.get(Setting::Text{Setting::LastDaySerial.key}));
    setShownSerial(serialCaption());
    Q_EMIT serialChanged(m_draft.nextSerial);
    return m_draft.nextSerial;
}

void EntryModel::renumber(int serial)
{
    m_draft.qsoSerial = serial;
    setShownSerial(tr("stx nr.") + TextForms::signedNumber(double(serial)));
    if (m_draft.inserting()) {
        m_draft.nextSerial = serial;
        Q_EMIT serialChanged(serial);
    }
}

QString EntryModel::serialCaption() const
{
    return tr("stx nr.") + TextForms::signedNumber(double(m_draft.nextSerial));
}

void EntryModel::forgetShown()
{
    m_shown = LogbookRow();
    m_restored = false;
}

void EntryModel::newQso(const QDateTime& stamp, bool keepDate, bool keepTime)
{
    setState(State::New);
    forgetShown();
    setText(Field::Locator, QString());
    m_draft.qsl = QslState{QString(), kNoDate, m_draft.qsl.rcvdFlag, kNoDate};
    // The contact is made now: the clock's UTC date and time, unless the operator typed them while
    // the form was idle (logging from paper).
    if (!keepDate)
        setText(Field::Date, TextForms::dateText(stamp));
    if (!keepTime)
        setText(Field::Time, TextForms::timeText(stamp));
    fillDefaults();
    m_draft.qsoSerial = m_draft.nextSerial;
}

void EntryModel::fillDefaults()
{
    setText(Field::OwnLocator, m_session.MyLocator);
    setText(Field::Band, m_settings.get(Setting::LastBand));
    setText(Field::Frequency, m_settings.get(Setting::LastFrequency));
    setText(Field::Mode, m_settings.get(Setting::LastMode));
    const QString report = ProposedReport(mode());
    setText(Field::ReportSent, report);
    setText(Field::ReportRcvd, report);
    setText(Field::Contest, m_settings.get(Setting::ContestName));
    proposeSerial();
}

void EntryModel::reset(const QDateTime& now, bool keepEdit)
{
    setText(Field::Date, TextForms::dateText(now));
    setText(Field::Time, TextForms::timeText(now));
    m_lastLookedUpCall.clear();
    m_serviceLocator.clear();
    forgetShown();
    setText(Field::Call, QString());
    setText(Field::Frequency, QStringLiteral("000.000"));
    for (Field f : {Field::ReportSent, Field::ReportRcvd, Field::Country})
        setText(f, QString());
    setText(Field::ReceivedSerial, QStringLiteral("0"));
    setText(Field::Mode, FormValues::kModePlaceholder);
    setText(Field::Band, FormValues::kBandPlaceholder);
    setText(Field::Locator, QString());
    setEqsl(false, false);
    setQslReceived(false);
    if (keepEdit && m_state == State::Edit) {
        m_logViewOffered = false;
        m_draft.mode = EditMode::Idle;
    } else {
        setState(State::Idle);
    }
}

void EntryModel::clearOtherStation()
{
    for (Field f : {Field::Name, Field::Qth, Field::Country, Field::Province, Field::Comment, Field::QslBox})
        setText(f, QString());
    setEqsl(false, false);
    setQslReceived(false);
    m_distance = 0;
}

void EntryModel::clear(const QDateTime& now, bool keepEdit)
{
    reset(now, keepEdit);
    setText(Field::Contest, QString());
    clearOtherStation();
}

bool EntryModel::load(qint64 key)
{
    const LogbookResult r = m_store.query(kContactByKey, {key});
    // A contact deleted by another program since the list was filled: the form stays in Edit with
    // its reset values.
    load(key, r.ok() && !r.isEmpty() ? r.first() : LogbookRow());
    return r.ok() && !r.isEmpty();
}

void EntryModel::load(qint64 key, const LogbookRow& row)
{
    setState(State::Edit);
    m_draft.recordKey = key;
    // A contact shown before must leave nothing behind, even when this one is gone.
    m_draft.qsoSerial = 0;
    m_draft.qsl = QslState{};
    forgetShown();
    if (row.columnCount() == 0)
        return;
    m_shown = row;
    const auto take = [&row](const char* column) { return row.text(QLatin1String(column)); };
    // A column goes into its field only when it holds something; otherwise the field keeps the
    // value of the reset.
    const auto put = [this, &take](const char* column, Field field) {
        const QString v = take(column);
        if (!v.isEmpty())
            setText(field, v);
    };
    const QDateTime timeOn = row.value(QStringLiteral("COL_time_on")).toDateTime();
    if (timeOn.isValid()) {
        setText(Field::Date, TextForms::dateText(timeOn));
        setText(Field::Time, TextForms::timeText(timeOn));
    }
    put("COL_CALL", Field::Call);
    const QString shownFrequency = FrequencyFromDigits(take("COL_FREQ").section(QLatin1Char('.'), 0, 0));
    if (!shownFrequency.isEmpty())
        setText(Field::Frequency, shownFrequency);
    put("COL_mode", Field::Mode);
    put("COL_band", Field::Band);
    put("COL_rst_sent", Field::ReportSent);
    put("COL_rst_rcvd", Field::ReportRcvd);
    put("COL_QTH", Field::Qth);
    put("COL_COUNTRY", Field::Country);
    put("COL_CNTY", Field::Province);
    put("COL_GRIDSQUARE", Field::Locator);
    put("COL_NAME", Field::Name);
    put("COL_COMMENT", Field::Comment);
    const QString sent = take("COL_QSL_SENT");
    if (sent == QLatin1String("Q")) {
        setText(Field::QslBox, QStringLiteral("Queued"));
    } else if (sent == QLatin1String("Y")) {
        const QDateTime sentOn = row.value(QStringLiteral("COL_QSLSDATE")).toDateTime();
        setText(Field::QslBox, TextForms::isNoDate(sentOn)
                                   ? QStringLiteral("Sended")
                                   : QLocale::system().toString(sentOn.date(), QLocale::ShortFormat));
    }
    setQslReceived(take("COL_QSL_RCVD") == QLatin1String("Y"));
    setEqsl(take("COL_EQSL_QSL_RCVD") == QLatin1String("Y"), take("COL_EQSL_QSL_SENT") == QLatin1String("Y"));
    // What saving the contact unchanged writes back. The dates are kept in the logbook's own form
    // rather than as shown, so they read back the same whatever the desktop's date format.
    m_draft.qsl.rcvdDate = storedDateText(row, QStringLiteral("COL_QSLRDATE"));
    m_draft.qsl.sentDate = storedDateText(row, QStringLiteral("COL_QSLSDATE"));
    m_draft.qsl.sentFlag = sent;
    m_draft.qsl.rcvdFlag = take("COL_QSL_RCVD");
    put("COL_USER_DEFINED_0", Field::Contest);
    // A contact without a serial shows (and is saved back with) 0, not the serial last shown.
    m_draft.qsoSerial = int(TextForms::leadingNumber(take("COL_stx")));
    put("COL_srx", Field::ReceivedSerial);
    m_draft.bonusPoints = int(TextForms::leadingNumber(take("COL_TEN_TEN")));
}

QString EntryModel::storedDateText(const LogbookRow& row, const QString& column)
{
    if (row.text(column).isEmpty())
        return {};
    const QDateTime t = row.value(column).toDateTime();
    if (TextForms::isNoDate(t) || TextForms::isNoDate(row.text(column)))
        return kNoDate;
    return TextForms::dateText(t.date());
}

SaveRules::Missing EntryModel::missingBeforeSave() const
{
    SaveRules::SaveFields fields;
    fields.call = text(Field::Call);
    fields.band = band();
    fields.mode = mode();
    fields.frequency = text(Field::Frequency);
    fields.contest = text(Field::Contest);
    fields.receivedSerial = text(Field::ReceivedSerial);
    return SaveRules::missingBeforeSave(fields);
}

std::optional<LogbookRow> EntryModel::storedRow(bool* gone)
{
    *gone = false;
    const LogbookResult r = m_store.query(kContactByKey, {m_draft.recordKey});
    if (!r.ok())
        return std::nullopt; // the engine's message has been shown
    if (r.isEmpty()) {
        *gone = true;
        return std::nullopt;
    }
    return r.first();
}

void EntryModel::acceptStoredChanges()
{
    m_conflictAnswered = true;
}

EntryModel::SaveResult EntryModel::goneResult()
{
    // Nothing is written; the form keeps its contents and becomes a new contact the operator can
    // store as such, with its own date, time and serial, moving no serial counter.
    setState(State::New);
    m_restored = true;
    m_shown = LogbookRow();
    return result(SaveResult::Kind::Gone,
                  tr("The contact with %1 is no longer in the logbook (deleted meanwhile): "
                     "nothing was saved.\nThe form keeps it: save data stores it as a "
                     "new contact.")
                      .arg(text(Field::Call)));
}

EntryModel::SaveResult EntryModel::save(const SaveContext& c)
{
    // A Conflict answered holds for the save that follows the answer only.
    const bool answered = std::exchange(m_conflictAnswered, false);
    m_bonusEarned = false;
    if (m_draft.isIdle())
        return refused(QString(), Field::Call);
    const SaveRules::Missing missing = missingBeforeSave();
    if (missing != SaveRules::Missing::Nothing)
        return refused(SaveRules::missingMessage(missing), fieldOf(missing));
    if (!c.locatorConfirmed && SaveRules::locatorNeedsConfirming(m_distance, text(Field::Locator))) {
        SaveResult r = result(SaveResult::Kind::LocatorDoubt, tr("locator is correct ?"));
        r.field = Field::Locator;
        return r;
    }

    const bool inserting = m_draft.inserting();
    // The date and time are read before anything is written: an unreadable one stops the save
    // with the form as it is. A live new contact is stamped with the clock's time when it is
    // saved, as long as the time field holds the time the program put there; a time the operator
    // typed (logging from paper), an edited contact's and a restored contact's are read.
    const bool stampNow = inserting && !c.timeTyped && !m_restored;
    // Past midnight UTC the clock's time belongs to the clock's day, not to the day the form was
    // started on.
    if (stampNow && !c.dateTyped)
        setText(Field::Date, TextForms::dateText(c.utcNow));
    const QDate day = TextForms::readDate(text(Field::Date));
    if (!day.isValid())
        return refused(
            tr("The date \"%1\" is not a date (YYYY-MM-DD): nothing saved.").arg(text(Field::Date)),
            Field::Date);
    if (!stampNow && !FormValues::readTime(text(Field::Time)).isValid())
        return refused(tr("The time \"%1\" is not a time (hh:mm): nothing saved.").arg(text(Field::Time)),
                       Field::Time);

    if (m_draft.updating()) {
        // Another position (or window) may have saved the same contact since it was shown here,
        // and may save it again while the question about it is open: an answer holds only for the
        // changes it was shown, so the row is read again after it.
        bool gone = false;
        const std::optional<LogbookRow> now = storedRow(&gone);
        if (gone)
            return goneResult();
        if (!now)
            return result(SaveResult::Kind::EngineRefused);
        const LogbookRow& seen = answered ? m_seen : m_shown;
        if (seen.columnCount() != 0) {
            const QStringList changes = FormValues::storedChanges(seen, *now, SaveRules::updatedColumns());
            if (!changes.isEmpty()) {
                m_seen = *now;
                const QString since =
                    answered ? tr("again while the question was open") : tr("since it was shown here");
                SaveResult r = result(SaveResult::Kind::Conflict,
                                      tr("The contact with %1 was changed in the logbook %2:\n\n%3\n\n"
                                         "Overwrite it with the contact in the form ?")
                                          .arg(text(Field::Call), since, changes.join(QLatin1Char('\n'))));
                r.changes = changes;
                return r;
            }
        }
    }

    if (stampNow)
        setText(Field::Time, TextForms::timeText(c.utcNow));
    const QTime time = FormValues::readTime(text(Field::Time));
    setText(Field::Time, time.toString(QStringLiteral("hh:mm")));
    const QString dateTime = day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                             time.toString(QStringLiteral("hh:mm"));

    m_draft.qsl = SaveRules::qslOnSave(m_draft.qsl, text(Field::QslBox), m_qslReceived, c.localToday);
    setText(Field::Frequency, FrequencyFieldText(text(Field::Frequency)));
    m_draft.freqDigits = FrequencyDigits(text(Field::Frequency));
    // The bonus of a square is earned once. The contact being edited may be the one that earned
    // it: it keeps it, so it is left out of the search.
    const std::optional<int> bonus = ContestScore::bonusEarned(
        m_store, text(Field::Contest), text(Field::Locator), m_draft.updating() ? m_draft.recordKey : 0);
    m_draft.bonusPoints = bonus.value_or(0);
    m_bonusEarned = bonus.has_value();

    NewContactRow row;
    row.bonusPoints = QString::number(m_draft.bonusPoints);
    row.qslSentDate = m_draft.qsl.sentDate;
    row.qslRcvdDate = m_draft.qsl.rcvdDate;
    row.qslSentFlag = m_draft.qsl.sentFlag;
    row.qslRcvdFlag = m_draft.qsl.rcvdFlag;
    row.myLocator = m_session.MyLocator;
    row.distance = QString::number(m_distance, 'f', 0);
    row.locator = text(Field::Locator);
    row.contest = text(Field::Contest);
    row.srx = text(Field::ReceivedSerial);
    row.province = text(Field::Province);
    row.timeOn = dateTime;
    row.timeOff = dateTime;
    row.stx = QString::number(m_draft.qsoSerial);
    row.call = text(Field::Call);
    row.freqDigits = m_draft.freqDigits;
    row.mode = mode();
    row.band = band();
    row.rstSent = text(Field::ReportSent);
    row.rstRcvd = text(Field::ReportRcvd);
    row.qth = text(Field::Qth);
    row.name = text(Field::Name);
    row.comment = text(Field::Comment);
    row.country = text(Field::Country);

    if (!inserting) {
        if (!m_store.updateContact(SaveRules::updatedContactValues(row), m_draft.recordKey))
            return result(SaveResult::Kind::EngineRefused);
        // An UPDATE that found no row wrote nothing: the contact went between the check above and
        // the write. An engine error has been shown; the contact is not taken for gone on its account.
        bool gone = false;
        storedRow(&gone);
        if (gone)
            return goneResult();
        return result(SaveResult::Kind::Saved);
    }

    if (!m_store.insertContact(newContactValues(row)))
        return result(SaveResult::Kind::EngineRefused);
    if (m_restored)
        return result(SaveResult::Kind::Saved);
    // Remembered only once the row is in the logbook, so a refused row does not move the serial
    // number on. The day is remembered as a date, so any form the field was typed in continues it.
    QString unwritten;
    const auto remembered = [this, &unwritten](bool written) {
        if (!written && unwritten.isEmpty())
            unwritten = m_settings.error();
    };
    remembered(m_settings.set(Setting::LastDay, day));
    remembered(m_settings.set(Setting::LastDaySerial, m_draft.qsoSerial));
    remembered(m_settings.set(Setting::LastBand, band()));
    remembered(m_settings.set(Setting::LastFrequency, text(Field::Frequency)));
    remembered(m_settings.set(Setting::LastMode, mode()));
    m_draft.nextSerial = m_draft.qsoSerial + 1;
    Q_EMIT serialChanged(m_draft.nextSerial);
    if (unwritten.isEmpty())
        return result(SaveResult::Kind::Saved);
    // The contact is stored: only what the next one starts from is not remembered. Serials come
    // from the logbook, so they go on; band, frequency and mode fall back to what the file holds.
    return result(SaveResult::Kind::Saved,
                  QStringLiteral("The contact with %1 is saved, but the settings could not be written:\n%2\n"
                                 "Serial numbers go on from the logbook; the last band, frequency and mode "
                                 "will not be remembered until the settings can be written again.")
                      .arg(text(Field::Call), unwritten));
}
