#pragma once
// The text of the ADIF export file: eight header lines and one line per contact; and the same
// contacts in ADIF's XML form (ADX). Pure: plain values in, text out; the logbook and the file stay
// with AdifTransfer.
//
// Every text of the text file has first been reduced to what Windows-1252 can hold
// (Cp1252::representable), so each length in a tag counts characters and bytes alike. The XML file is
// UTF-8 and carries every text as it is.

#include "adif/AdifFields.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

/// One contact as the export reads it from the logbook. An invalid QVariant / QDateTime stands for a
/// column holding no value (NULL).
struct AdifContact {
    QDateTime timeOn;
    QDateTime timeOff;
    QString call;
    QString mode;
    QVariant freq; // hertz
    QString band;
    QString rstSent;
    QString rstRcvd;
    QVariant stx;
    QVariant srx;
    QString gridsquare;
    QString country;
    QString cnty;
    QString qth;
    QString name;
    QString comment;
    QString qslSent;
    QString qslRcvd;
    QVariant distance; // km
    QString contest;   // COL_USER_DEFINED_0
    // Where and by whom the contact was made; empty ones are written with the station's own.
    QString myGridsquare;    // COL_MY_GRIDSQUARE
    QString stationCallsign; // COL_STATION_CALLSIGN (MY_CALL; STATION_CALLSIGN is among `further`)
    QString submode;         // COL_SUBMODE
    QString contestId;       // COL_CONTEST_ID; CONTEST_ID carries the contest when it is empty
    QString vuccGrids;       // COL_VUCC_GRIDS; VUCC_GRIDS carries the locator's square when empty
    /// The stored values of the further columns (AdifFields::further), those the logbook has.
    QList<std::pair<const AdifColumn*, QVariant>> further;
};

/// One field as the export writes it.
struct AdifField {
    enum class In { Both, TextOnly, XmlOnly };
    QString name; // as spelled in the text file
    QString data;
    In in = In::Both;
};

/// What the header says about the program and the moment of the export.
struct AdifHeader {
    QString title;      // the program's title
    QString version;    // "major.minor.revision"
    QString projectUrl; // written in brackets after the version; nothing when empty
    QString myCall;
    QDateTime localNow; // the local clock at the moment of export
};

class AdifWriter {
public:
    /// The eight header lines, without line ends (the last one is empty).
    static QStringList headerLines(const AdifHeader& header);
    /// One record line, without its line end, ending in " <EOR>". `myCall` and `myLocator` stand in
    /// for a contact that has no station callsign or own locator stored.
    static QString recordLine(const AdifContact& contact, const QString& myCall, const QString& myLocator);
    /// The fields of one contact, in the order written: the export's first twenty-four fields always,
    /// then those of the further columns that hold a value.
    static QList<AdifField> recordFields(const AdifContact& contact, const QString& myCall,
                                         const QString& myLocator);

    /// The XML file's text before the first record: its declaration, the header and "<RECORDS>".
    static QByteArray xmlHead(const AdifHeader& header);
    /// One record of the XML file, in UTF-8 (an application field as ADX's <APP> element).
    static QByteArray xmlRecord(const AdifContact& contact, const QString& myCall, const QString& myLocator);
    /// The XML file's end after the last record.
    static QByteArray xmlTail();

    /// Hertz as megahertz with six decimals (144300000 -> "144.300000", 137000 -> "0.137000"); zero
    /// gives "0", NULL gives "".
    static QString frequencyText(const QVariant& hertz);
    /// The four-character square of a locator of six or four characters, else "".
    static QString squareText(const QString& locator);
    /// The whole kilometres of a distance, rounded down; NULL or a text that is no number gives "".
    static QString distanceText(const QVariant& km);
    /// A number column as plain decimal text, a text column as it is, NULL as "".
    static QString plainText(const QVariant& value);
};
