#pragma once
// The contact in the entry form as a model without widgets: its fields as texts, what the form is
// doing (Idle, New, Edit), the serials, what the lookups found, and the operations of the two
// buttons (a new contact, dropping it, loading a stored one, saving) with results that say what
// happened. The form's widgets bind to it; the rules and the logbook are reached from here.

#include "core/LogbookRows.h"
#include "entry/QsoDraft.h"
#include "entry/SaveRules.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class LogbookStore;
class SettingsStore;
struct Session;

class EntryModel : public QObject {
    Q_OBJECT
public:
    /// The texts of the contact, one per field of the form.
    enum class Field {
        Date,           // "YYYY-MM-DD", UTC
        Time,           // "hh:mm", UTC
        Call,           // the other station's callsign
        Frequency,      // as typed ("144.300", "144.300.000")
        Band,           // may hold the idle form's "band" word
        Mode,           // may hold the idle form's "mode" word
        ReportSent,     // RST sent
        ReportRcvd,     // RST received
        Locator,        // the other station's
        OwnLocator,     // the own station's
        Name,           // the other operator's
        Qth,            // the other station's place
        Country,        // its country
        Province,       // an Italian province ("code - name") or a typed text
        Comment,        // the remark
        QslBox,         // "Queued", "Sent", empty, or a text shown for a sent QSL
        Contest,        // the contest's name, empty for none
        ReceivedSerial, // srx, digits
    };
    static constexpr int kFieldCount = int(Field::ReceivedSerial) + 1;

    /// What the form is doing; the two buttons' captions follow it.
    enum class State {
        Idle, // "new QSO" / "log view"
        New,  // "clear" / "save data": a new contact is being entered
        Edit, // "clear" / "save data": a stored contact is shown for editing
    };

    EntryModel(LogbookStore& store, SettingsStore& settings, Session& session, QObject* parent = nullptr);

    // The contact's texts.
    QString text(Field field) const { return m_text[std::size_t(field)]; }
    void setText(Field field, const QString& text);
    bool qslReceived() const { return m_qslReceived; }
    void setQslReceived(bool received);
    /// The eQSL states of a stored contact, shown and never saved from the form.
    bool eqslReceived() const { return m_eqslReceived; }
    bool eqslSent() const { return m_eqslSent; }
    void setEqsl(bool received, bool sent);
    /// The band and mode without the idle form's placeholder words.
    QString band() const;
    QString mode() const;

    /// The contact as the duplicate rule sees it: its UTC day (the date field's, or `clockDay`
    /// while that holds no date), its band and its contest.
    QDate contactDay(const QDate& clockDay) const;
    QString contactBand() const { return band().trimmed(); }
    QString contactContest() const { return text(Field::Contest).trimmed(); }

    /// The banner over the form (the display locator, a bonus earned).
    QString banner() const { return m_banner; }
    void setBanner(const QString& text);
    /// The serial shown beside the contest ("stx nr." and a number).
    QString shownSerial() const { return m_shownSerial; }
    void setShownSerial(const QString& text);

    // What the form is doing.
    State state() const { return m_state; }
    /// Another state for the buttons. The edit mode follows (Idle, Insert, Update).
    void setState(State state);
    /// The right button offers the log view even while a contact is in the form: the list shows
    /// something else (the provinces worked), and the button brings the contacts back.
    void offerLogView();
    /// What a press on the left button does: start a contact (true) or drop it (false).
    bool leftStartsContact() const { return m_state == State::Idle; }
    /// What a press on the right button does: save (true) or show the newest contacts (false).
    bool rightSaves() const { return m_state != State::Idle && !m_logViewOffered; }
    QString leftCaption() const;
    QString rightCaption() const;

    // The values beside the texts.
    QsoDraft& draft() { return m_draft; }
    const QsoDraft& draft() const { return m_draft; }
    /// The distance the locators give, in km; 0 when none was computed.
    double distance() const { return m_distance; }
    void setDistance(double km) { m_distance = km; }
    /// The contest bonus the last save found for the contact's square (0 when none), and whether
    /// the square earned one (an IAC 2018 contest, its bonus not taken yet).
    int bonus() const { return m_draft.bonusPoints; }
    bool bonusEarned() const { return m_bonusEarned; }
    /// What the lookups found: the call last looked up (empty forces a new lookup) and the locator
    /// the callsign service offered.
    QString lastLookedUpCall() const { return m_lastLookedUpCall; }
    void setLastLookedUpCall(const QString& call) { m_lastLookedUpCall = call; }
    QString serviceLocator() const { return m_serviceLocator; }
    void setServiceLocator(const QString& locator) { m_serviceLocator = locator; }

    // Serials.
    /// The serial a new contact in the contest gets on the date field's day, from the logbook and
    /// the remembered daily counter; becomes the next serial.
    int proposeSerial();
    /// The operator renumbered: the contact in the form gets `serial`, and a new contact's day
    /// goes on from it.
    void renumber(int serial);
    /// "stx nr." and the next serial, as proposeSerial() shows it.
    QString serialCaption() const;

    // The operations.
    /// "new QSO": the defaults of a new contact (reports, band, frequency, mode and contest from
    /// the settings), its serial of the day, the QSL state of a new contact; the form New.
    /// `stamp`: the clock's time it is made at; a date or time the operator typed while idle
    /// (`keepDate`, `keepTime`) stays.
    void newQso(const QDateTime& stamp, bool keepDate, bool keepTime);
    /// The defaults of a new contact alone (the own locator, band, frequency, mode, reports,
    /// contest) and its serial: a new contact started afresh.
    void fillDefaults();
    /// Back to Idle with the other station's details gone: the date and time from `now`, the call,
    /// reports, locator, serial received and the other station's texts emptied, band and mode
    /// showing their placeholders. `keepEdit`: a stored contact picked in the list stays in the
    /// buttons (the list's line is still the one shown).
    void clear(const QDateTime& now, bool keepEdit = false);
    /// The two halves of clear() (the contest aside): the contact itself back to Idle's texts...
    void reset(const QDateTime& now, bool keepEdit = false);
    /// ...and the other station's details gone (name, QTH, country, province, comment, QSL, distance).
    void clearOtherStation();
    /// A stored contact read from the logbook for editing: its texts and QSL state, its serial;
    /// remembered for the check against changes made meanwhile. False when it is not there (the
    /// form is then Edit with the reset values, as the list showed it).
    bool load(qint64 key);
    void load(qint64 key, const LogbookRow& row);
    /// A stored QSL date as the contact keeps it for writing back: "YYYY-MM-DD", "00:00:00" for
    /// the logbook's "no date", "" for NULL.
    static QString storedDateText(const LogbookRow& row, const QString& column);

    /// What came of a save.
    struct SaveResult {
        enum class Kind {
            Saved,         // written; `message` says what could not be remembered, if anything
            Refused,       // nothing written; `message` says why, `field` where to type
            LocatorDoubt,  // the locator is to be confirmed first ("locator is correct ?")
            Conflict,      // the stored contact changed since it was shown: `changes`, `message`
            Gone,          // the stored contact is no longer there: the form holds a new contact
            EngineRefused, // the logbook refused the row; its message has been shown
        };
        Kind kind = Kind::Refused;
        QString message;
        Field field = Field::Call;
        QStringList changes;
        bool saved() const { return kind == Kind::Saved; }
    };
    /// What a save takes from the moment it is made.
    struct SaveContext {
        QDateTime utcNow;
        QDate localToday;
        /// The operator typed the time (or the date) since the program stamped it: a new contact
        /// keeps it instead of the clock's.
        bool timeTyped = false;
        bool dateTyped = false;
        /// The operator answered Yes to the locator question.
        bool locatorConfirmed = false;
    };
    /// The checks before anything is asked: call, band, frequency, mode, the received serial.
    SaveRules::Missing missingBeforeSave() const;
    /// Writes the contact: an INSERT for a new one, an UPDATE of the shown one. Stops at the first
    /// thing to ask or refuse, with the form as it was (the texts it normalised aside).
    SaveResult save(const SaveContext& context);
    /// The operator chose to overwrite the changes a Conflict showed: the next save compares with
    /// the row as it is now, and names a newer change as made "again while the question was open".
    void acceptStoredChanges();

    /// The form holds a contact that was gone from the logbook, to be stored afresh as it was.
    bool restored() const { return m_restored; }
    /// The stored contact as shown for editing, to notice a change made meanwhile.
    void rememberShown(const LogbookRow& row) { m_shown = row; }
    /// Nothing shown is remembered, and no restored contact is held.
    void forgetShown();

Q_SIGNALS:
    void textChanged(EntryModel::Field field, const QString& text);
    void qslReceivedChanged(bool received);
    void eqslChanged();
    void bannerChanged(const QString& text);
    void shownSerialChanged(const QString& text);
    void stateChanged(EntryModel::State state);
    /// The next serial changed (shown as serialCaption()).
    void serialChanged(int next);

private:
    /// The row as stored now; an empty result when gone, nothing when the engine refused.
    std::optional<LogbookRow> storedRow(bool* gone);
    /// The contact being edited is no longer in the logbook.
    SaveResult goneResult();
    LogbookStore& m_store;
    SettingsStore& m_settings;
    Session& m_session;
    std::array<QString, kFieldCount> m_text;
    bool m_qslReceived = false;
    bool m_eqslReceived = false;
    bool m_eqslSent = false;
    QString m_banner;
    QString m_shownSerial;
    State m_state = State::Idle;
    bool m_logViewOffered = false;
    QsoDraft m_draft;
    double m_distance = 0;
    QString m_lastLookedUpCall;
    QString m_serviceLocator;
    LogbookRow m_shown; // no columns when no stored contact is shown
    LogbookRow m_seen;  // the stored contact as the operator last saw it (a Conflict answered)
    bool m_conflictAnswered = false;
    bool m_bonusEarned = false;
    bool m_restored = false;
};

Q_DECLARE_METATYPE(EntryModel::Field)
Q_DECLARE_METATYPE(EntryModel::State)
