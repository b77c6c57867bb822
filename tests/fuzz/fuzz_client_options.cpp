// The client option file parser (~/.my.cnf): any text in, no fault. Includes are looked for in a
// folder that does not exist, so the input alone decides what is read.
#include "core/ClientOptions.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ClientOptions options;
    options.parse(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)),
                  QStringLiteral("/nonexistent/orvalog-fuzz"));
    return 0;
}
