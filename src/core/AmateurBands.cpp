/*
 * Keeps one constant table of band names with their edges in Hz and answers lookups by scanning it
 * from the front. No two ranges overlap, so the order decides how the bands are listed, not which
 * one a frequency gets. The table does not change at run time, so the spans and pointers handed
 * out stay valid.
 */
#include "core/AmateurBands.h"

#include <array>

namespace {

constexpr qint64 kMHz = 1000000;
constexpr qint64 kGHz = 1000 * kMHz;

// The size is written out: a band added here needs the 33 raised with it, or the code does not
// compile.
constexpr std::array<AmateurBand, 33> kBands{{
    {"6m", 50 * kMHz, 54 * kMHz},
    {"4m", 70 * kMHz, 71 * kMHz},
    {"2m", 144 * kMHz, 148 * kMHz},
    {"70cm", 420 * kMHz, 450 * kMHz},
    {"23cm", 1240 * kMHz, 1300 * kMHz},
    {"13cm", 2300 * kMHz, 2450 * kMHz},
    {"9cm", 3300 * kMHz, 3500 * kMHz},
    {"6cm", 5650 * kMHz, 5925 * kMHz},
    {"3cm", 10 * kGHz, 10500 * kMHz},
    {"1.25cm", 24 * kGHz, 24250 * kMHz},
    {"6mm", 47 * kGHz, 47200 * kMHz},
    {"4mm", 75500 * kMHz, 81 * kGHz},
    {"2.5mm", 119980 * kMHz, 123 * kGHz},
    {"2mm", 134 * kGHz, 149 * kGHz},
    {"1mm", 241 * kGHz, 250 * kGHz},
    {"submm", 300 * kGHz, 7500 * kGHz},
    {"160m", 1800000, 2000000},
    {"80m", 3500000, 4000000},
    {"60m", 5060000, 5450000},
    {"40m", 7000000, 7300000},
    {"30m", 10100000, 10150000},
    {"20m", 14000000, 14350000},
    {"17m", 18068000, 18168000},
    {"15m", 21000000, 21450000},
    {"12m", 24890000, 24990000},
    {"10m", 28000000, 29700000},
    {"2190m", 135700, 137800},
    {"630m", 472000, 479000},
    {"560m", 501000, 504000},
    {"8m", 40 * kMHz, 45 * kMHz},
    {"5m", 54000001, 69900000},
    {"1.25m", 222 * kMHz, 225 * kMHz},
    {"33cm", 902 * kMHz, 928 * kMHz},
}};

} // namespace

std::span<const AmateurBand> AmateurBands()
{
    return kBands;
}

QStringList AmateurBandNames()
{
    QStringList names;
    names.reserve(qsizetype(kBands.size()));
    for (const AmateurBand& b : kBands)
        names << QString::fromLatin1(b.name);
    return names;
}

// 54000000 still gives "6m", and 54000001, where 5m begins, gives "5m".
QString BandOfFrequency(qint64 hz)
{
    for (const AmateurBand& b : kBands)
        if (hz >= b.lowHz && hz <= b.highHz)
            return QString::fromLatin1(b.name);
    return QString();
}

const AmateurBand* FindAmateurBand(const QString& name)
{
    // Blanks around the name are dropped, so " 2M " finds the 2m band.
    const QString wanted = name.trimmed();
    for (const AmateurBand& b : kBands)
        if (wanted.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}
