#pragma once
// What a contact's mode means for the form: which modes are digital, and the report proposed for each.

#include <QString>

/// The digital modes the mode box and the radio's data modes carry (FT8, FT4, MSK144, Q65, JT65,
/// FSK441, ISCAT, PSK31, ...), the case of the letters aside.
bool IsDigitalMode(const QString& mode);

/// The report a new contact proposes in that mode: "599" in CW and RTTY (readability, strength and
/// tone), "59" in phone (SSB, FM, AM) and in a mode the form does not know, "" in the digital modes,
/// whose report is the signal-to-noise figure the other station sent.
QString ProposedReport(const QString& mode);

/// The report a double click puts in a report field: the proposed one, or the usual dB form "-10" in
/// the digital modes.
QString QuickReport(const QString& mode);
