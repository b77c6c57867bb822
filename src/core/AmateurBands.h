#pragma once
// The amateur bands, for naming the band of a frequency the radio or WSJT-X reports.

#include <QString>
#include <QtGlobal>

/// The amateur band holding a frequency in Hz, named as the band list names bands ("2m", "70cm",
/// "20m"), edges included; "" outside the bands. The edges are ADIF's band limits.
QString BandOfFrequency(qint64 hz);
