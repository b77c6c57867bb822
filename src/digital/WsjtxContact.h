#pragma once
// A contact announced by WSJT-X, in the program's terms, and the logbook row it becomes. Pure: the
// listener's owner (DigitalLogging) adds the contest, the bonus and the logbook.

#include "core/LogbookStore.h"
#include "digital/WsjtxMessage.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct WsjtxContact {
    QString call;      // upper case
    QDateTime timeOn;  // UTC
    QDateTime timeOff; // UTC
    quint64 frequencyHz = 0;
    QString band;    // "2m", "70cm", ... from the frequency; "" outside the amateur bands
    QString mode;    // as the mode list carries it: "FT8", "FT4", "MSK144", "Q65", "JT65", ...
    QString submode; // "FT4" and "Q65", the submodes ADIF gives them; "" otherwise
    QString rstSent;
    QString rstRcvd;
    QString locator; // the other station's, upper case
    QString name;
    QString comment;
    QString qth;
    QString country;
    QString myLocator; // as the sender knew it; may be empty
    QString exchangeSent;
    QString exchangeReceived;
    QString operatorCall;
    QString myCall;
    QString txPower;
};

namespace WsjtxContacts {

/// The contact of a "QSO Logged" message; nullopt without a callsign.
std::optional<WsjtxContact> fromQsoLogged(const Wsjtx::QsoLogged& message);

/// The contact of a "Logged ADIF" message's one record; nullopt when it holds no record with a
/// callsign and a readable start time.
std::optional<WsjtxContact> fromLoggedAdif(const QString& adif);

/// The contact's row as the entry form's save writes one, plus what WSJT-X tells beyond the form:
/// the end time, the submode, the exchanges, the bearing, the operator, the station and the power.
/// `ownLocator`: the session's; `contest` and `bonus` as the contest rules give them.
QList<ColumnValue> rowValues(const WsjtxContact& contact, const QString& ownLocator, const QString& contest,
                             const QString& bonus);

/// The contest a contact goes into: the one in the contest box while a new contact is being typed
/// there (`typing`), when the contest's name gives no band or gives the contact's own; else none.
QString contestFor(const QString& contestBox, bool typing, const QString& band);

/// The start time as the logbook keeps it, "YYYY-MM-DD hh:mm".
QString minuteText(const QDateTime& utc);

} // namespace WsjtxContacts
