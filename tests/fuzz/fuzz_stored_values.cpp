// The conversions of values into and out of the logbook's columns: any text into every kind of
// column, every date form, every bind; no fault, and a value taken is read back without one.
#include "core/HrdColumns.h"
#include "core/LogbookValues.h"

#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (ColumnKind kind : {ColumnKind::Integer, ColumnKind::Real, ColumnKind::DateTime, ColumnKind::Text}) {
        QVariant stored;
        QString error;
        if (LogbookValues::toStored(kind, QStringLiteral("COL_FUZZ"), QVariant(text), &stored, &error)) {
            (void)LogbookValues::typed(int(kind), stored);
            (void)LogbookValues::text(stored);
        }
        (void)LogbookValues::typed(int(kind), QVariant(text));
    }
    (void)LogbookValues::storedDateText(text);
    (void)LogbookValues::storedDateFromJetLiteral(text);
    (void)LogbookValues::toBind(QVariant(text));
    (void)LogbookValues::parseStored(text);
    (void)LogbookValues::text(QVariant(text));
    return 0;
}
