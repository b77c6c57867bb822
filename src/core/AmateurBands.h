#pragma once
// The amateur bands: one table for the band box, the radio's and WSJT-X's frequencies and the check of
// a typed frequency.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

struct AmateurBand {
    const char* name; // as the band box and the logbook name it ("2m", "70cm", "3cm")
    qint64 lowHz;     // both edges belong to the band
    qint64 highHz;
};

/// Every band, in the order the band box lists them: the VHF and higher bands from 6 m up first, as a
/// VHF/UHF log uses them most, then the short waves from 160 m down to 10 m, then the rest. The edges
/// are ADIF's band limits.
std::span<const AmateurBand> AmateurBands();

/// The band names in the band box's order.
QStringList AmateurBandNames();

/// The amateur band holding a frequency in Hz, named as the band list names bands ("2m", "70cm",
/// "20m"), edges included; "" outside the bands.
QString BandOfFrequency(qint64 hz);

/// The band of that name (the case of the letters aside), or nullptr.
const AmateurBand* FindAmateurBand(const QString& name);
