#pragma once
// The text of the ADIF export file: eight header lines and one line per contact. Pure: plain values
// in, text out; the logbook and the file stay with AdifCommands.
//
// Every text written has first been reduced to what Windows-1252 can hold (Cp1252::representable), so
// each length in a tag counts characters and bytes alike.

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
    /// One record line, without its line end, ending in " <EOR>".
    static QString recordLine(const AdifContact& contact, const QString& myCall, const QString& myLocator);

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
