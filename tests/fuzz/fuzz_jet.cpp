// The translation of the program's Jet statements into each engine's SQL: any text in, no fault.
#include "core/JetSql.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)JetSql::translate(sql, JetSql::Dialect::Sqlite);
    (void)JetSql::translate(sql, JetSql::Dialect::MariaDb);
    return 0;
}
