// The dates and times typed into the entry form, read in the locales operators use: any text in, no
// fault; a day read is read again from its "YYYY-MM-DD" form.
#include "core/TextForms.h"
#include "entry/FormValues.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Italian, QLocale::Italy),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale& locale : locales) {
        const QDate day = TextForms::readDate(text, locale);
        if (day.isValid() && TextForms::readDate(day.toString(QStringLiteral("yyyy-MM-dd")), locale) != day)
            std::abort();
    }
    (void)FormValues::readTime(text);
    return 0;
}
