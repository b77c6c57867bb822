#pragma once
// The columns of a new contact, as every way of logging one writes them: the entry form's save and
// the contacts that WSJT-X announces. One place, so both rows follow the same rules.

#include "core/LogbookStore.h"

#include <QString>

/// The values of a new contact, all texts as the logbook takes them.
struct NewContactRow {
    QString bonusPoints = QStringLiteral("0"); // COL_TEN_TEN
    QString qslSentDate;                       // "00:00:00" when none
    QString qslRcvdDate;
    QString qslSentFlag;
    QString qslRcvdFlag;
    QString myLocator;
    QString distance = QStringLiteral("0"); // whole km, plain digits
    QString locator;                        // the other station's, trimmed
    QString contest;
    QString srx;
    QString province;
    QString timeOn;  // "YYYY-MM-DD hh:mm"
    QString timeOff; // the same form; the start time for a contact saved from the form
    QString stx;     // plain digits
    QString call;
    QString freqDigits; // Hz
    QString mode;
    QString band;
    QString rstSent;
    QString rstRcvd;
    QString qth;
    QString name;
    QString comment;
    QString country;
};

/// The INSERT's columns in the order the program has always written them; the square is the first
/// four characters of the locator.
QList<ColumnValue> newContactValues(const NewContactRow& row);
