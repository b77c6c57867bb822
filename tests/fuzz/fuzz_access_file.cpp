// An Access file as HRD's users may hand one over, damaged or not one at all: it is opened as the
// program opens it, through its reader process, its tables listed and their rows read (a few of each).
// MDB Tools' own faults end the reader and come back as errors; no fault here, whatever the bytes.
#include "core/AccessFile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/orvalog-fuzz-access-%1.mdb").arg(::getpid());
    static const struct Remover {
        ~Remover() { QFile::remove(path); }
    } remover;
    // Short bounds, so that a reader stuck in a damaged file is stopped well within the fuzzer's own
    // time for one input; its complaints on standard error would drown the fuzzer's.
    static const AccessReaderLimits limits{QStringLiteral(ORVALOG_ACCESS_READER), 1000, 512, 1, true};
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString error;
    if (auto file = AccessFile::open(path, &error, limits)) {
        (void)file->formatName();
        for (const QString& table : file->tableNames()) {
            QList<AccessColumn> columns;
            int rows = 0;
            (void)file->readTable(
                table, &columns, [&rows](const QVariantList&) { return ++rows < 50; }, &error);
        }
    }
    return 0;
}
