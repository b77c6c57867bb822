#pragma once
// The contact being entered or edited in the main window, as values: what the form's buttons and
// fields mean beside their texts. The entry model holds it; the rules take and return it.

#include <QString>
#include <QtGlobal>

/// What the entry form is doing: nothing (Idle), entering a new contact (Insert), or editing the
/// stored contact it shows (Update).
enum class EditMode { Idle, Insert, Update };

/// The QSL state of a contact as the logbook stores it: flags ("Y", "N", "Q", "R" or empty) and
/// dates ("YYYY-MM-DD", or "00:00:00" for none).
struct QslState {
    QString sentFlag;
    QString sentDate;
    QString rcvdFlag;
    QString rcvdDate;
    bool operator==(const QslState&) const = default;
};

struct QsoDraft {
    EditMode mode = EditMode::Idle;
    /// COL_PRIMARY_KEY of the stored contact shown (Update), 0 otherwise.
    qint64 recordKey = 0;
    /// The serial number the next new contact of the day gets, and the one of the contact in the
    /// form (0 for a stored contact without one).
    int nextSerial = 0;
    int qsoSerial = 0;
    QslState qsl;
    /// The contest bonus the contact earns (COL_TEN_TEN).
    int bonusPoints = 0;
    /// The frequency in Hz, plain digits, as saved.
    QString freqDigits;

    bool isIdle() const { return mode == EditMode::Idle; }
    bool inserting() const { return mode == EditMode::Insert; }
    bool updating() const { return mode == EditMode::Update; }
};
