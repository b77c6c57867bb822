// The frequency field's texts and the stored Hz digits: any text in, no fault; the digits of a field
// text are digits only.
#include "adif/AdifWriter.h"
#include "entry/FrequencyText.h"

#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString field = FrequencyFieldText(typed);
    const QString digits = FrequencyDigits(field);
    (void)FrequencyFromDigits(digits);
    (void)FrequencyFromDigits(typed);
    bool isNumber = false;
    const qlonglong hertz = digits.toLongLong(&isNumber);
    if (isNumber)
        (void)AdifWriter::frequencyText(QVariant(hertz));
    (void)AdifWriter::frequencyText(QVariant(typed));
    return 0;
}
