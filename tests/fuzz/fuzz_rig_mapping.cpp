// The radio's readings as the entry form takes them: a frequency in Hz, Hamlib's mode, the mode the form
// shows and the last digital one, one per line. Any input in, no fault, and the mapping holds:
// the field text of a frequency saves back as the same Hz, a band named is a band of the table that
// holds the frequency, and a mode given is one the form knows.
#include "core/AmateurBands.h"
#include "entry/FrequencyText.h"
#include "entry/ModeRules.h"
#include "rig/RigRules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QLatin1Char('\n'));
    const auto line = [&lines](int i) { return i < lines.size() ? lines.at(i) : QString(); };

    bool isNumber = false;
    const qint64 hz = line(0).trimmed().toLongLong(&isNumber);
    if (isNumber) {
        const QString field = RigFrequencyText(hz);
        const std::optional<qint64> back = FrequencyHertz(field);
        const QString band = BandOfFrequency(hz);
        // Up to 13 digits of Hz the field text gives the radio's Hz again.
        if (hz >= 0 && hz < 10000000000000 && (!back || *back != hz))
            std::abort();
        if (!band.isEmpty()) {
            const AmateurBand* b = FindAmateurBand(band);
            if (!b || hz < b->lowHz || hz > b->highHz || !AmateurBandNames().contains(band))
                std::abort();
            // What the radio offers in a band the frequency field accepts.
            if (!FrequencyProblem(field).isEmpty())
                std::abort();
        } else if (hz >= 0 && FrequencyProblem(field).isEmpty()) {
            std::abort();
        }
    }

    const QString hamlibMode = line(1);
    const QString shown = line(2);
    const QString lastDigital = line(3);
    const QString mode = FormModeOfHamlib(hamlibMode, shown, lastDigital);
    static const QStringList voice{QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("FM"),
                                   QStringLiteral("AM"), QStringLiteral("RTTY")};
    if (!mode.isEmpty() && !voice.contains(mode) && !IsDigitalMode(mode))
        std::abort();
    // A data mode of the radio keeps the digital mode the operator shows.
    if (hamlibMode.toUpper().startsWith(QLatin1String("PKT")) && IsDigitalMode(shown) && mode != shown)
        std::abort();
    (void)ProposedReport(shown);
    (void)QuickReport(mode);
    (void)FrequencyProblem(line(4));
    return 0;
}
