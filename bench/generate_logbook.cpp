// generate_logbook <path> <N>: a new logbook of N generated contacts.
#include "LogbookGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

// Passes a path and a count to generateLogbook and reports the elapsed time. ok stays false unless
// exactly two arguments are given, so a wrong number of them, a non-number or a negative count
// exits with 2; a failed generation exits with 1. A count of 0 is accepted.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const qint64 n = args.size() == 3 ? args[2].toLongLong(&ok) : 0;
    if (!ok || n < 0) {
        std::fprintf(stderr, "usage: generate_logbook <path> <N>\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!generateLogbook(args[1], n, &error)) {
        std::fprintf(stderr, "generate_logbook: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%lld contacts written to %s in %.1f s\n", static_cast<long long>(n), qPrintable(args[1]),
                double(timer.elapsed()) / 1000.0);
    return 0;
}
