#pragma once
// What saving the contact in the form means, apart from the widgets: the checks before it, the QSL
// state written, the serial number of the day, and the columns of the UPDATE.

#include "entry/ContactRow.h"
#include "entry/QsoDraft.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace SaveRules {

/// What stops a save before anything is asked or read: the first empty field of call, band,
/// frequency and mode ("Verify Call, band, Freq and mode"), then the received serial.
enum class Missing {
    Nothing,
    Call,
    Band,
    Frequency,
    Mode,
    ReceivedSerial, // a contest other than IAC without the received number: "srx ?"
};

/// The fields the first check looks at, as the form shows them (placeholders already removed).
struct SaveFields {
    QString call;
    QString band;
    QString mode;
    QString frequency;
    QString contest;
    QString receivedSerial;
};
Missing missingBeforeSave(const SaveFields& fields);
/// The message that says what is missing, naming the field ("" for Missing::Nothing).
QString missingMessage(Missing missing);

/// A contact without a computed distance, or whose locator is not six characters, is saved only
/// when the operator confirms the locator.
bool locatorNeedsConfirming(double distance, const QString& locator);

/// The QSL state written on save, from the state loaded with the contact (or a new contact's),
/// the "QSL" box's text and the "received" tick. A box saying "Sent" or "Queued" sets the sent
/// flag; any other text (an old "Sended", a date) keeps what was loaded. The received date is
/// today's the first time the tick is saved, and kept afterwards.
QslState qslOnSave(const QslState& loaded, const QString& qslBox, bool received, const QDate& localToday);

/// What the serial number of the next contact follows.
struct SerialBasis {
    QString contest; // the contest box: empty for none
    QDate day;       // the contact's day (the date field read as a date)
    /// The daily counter as remembered in the settings: the day of the last contact saved (in any
    /// of the date field's forms) and its serial.
    QString lastDay;
    QString lastSerial;
    /// The highest sent serial stored in the logbook: of the contest in `day`'s year, or, without
    /// a contest, of `day`'s contacts (0 for none).
    int highestStored = 0;
};
/// The serial number of the next contact. In a contest it is the contest's own: one more than the
/// highest stored for it, whatever the day and whatever another contest reached. Without one it
/// runs per day: it continues the remembered counter while the contact's day is the remembered day
/// (compared as dates), and never falls below one more than the day's highest stored serial, so a
/// counter the settings could not keep is taken up from the logbook.
int nextSerial(const SerialBasis& basis);

/// The columns an UPDATE of the contact in the form writes, in the order written.
const QStringList& updatedColumns();
/// The UPDATE's values, in updatedColumns()' order. An edit keeps the locator as typed and the
/// own locator without its leading blanks, as it has always stored them.
QList<ColumnValue> updatedContactValues(const NewContactRow& row);

} // namespace SaveRules
