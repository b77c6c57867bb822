// orvalog_contact_writer LOGBOOK PREFIX COUNT
// Inserts COUNT contacts called PREFIX1 .. PREFIXn into LOGBOOK, one store, one insert per contact, as
// the entry form does. Whatever the store reports goes to stderr and makes the exit code non-zero. Two
// of these at once show how the logbook takes writers that do not wait for each other.
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool countOk = false;
    const int count = args.size() == 4 ? args.at(3).toInt(&countOk) : 0;
    if (!countOk || count < 0 || args.at(2).isEmpty()) {
        std::fprintf(stderr, "usage: orvalog_contact_writer LOGBOOK PREFIX COUNT\n");
        return 2;
    }
    Session session;
    session.LogbookPath = args.at(1);
    const QString prefix = args.at(2);
    LogbookStore store(session, QStringLiteral("Orvalog"));
    bool anyReported = false;
    store.setReporter([&](LogbookStore::Report, const QString& text) {
        anyReported = true;
        std::fprintf(stderr, "Orvalog: %s\n", qPrintable(text));
    });
    const QDateTime start(QDate(2021, 3, 6), QTime(14, 0), Qt::UTC);
    for (int i = 1; i <= count; ++i) {
        const QString on = start.addSecs(60LL * i).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        const bool ok = store.insertContact({
            {QStringLiteral("COL_CALL"), prefix + QString::number(i)},
            {QStringLiteral("COL_TIME_ON"), on},
            {QStringLiteral("COL_TIME_OFF"), on},
            {QStringLiteral("COL_BAND"), QStringLiteral("2m")},
            {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")},
            {QStringLiteral("COL_MODE"), QStringLiteral("SSB")},
            {QStringLiteral("COL_STX"), QString::number(i)},
            {QStringLiteral("COL_COMMENT"), prefix},
        });
        if (!ok || anyReported) {
            std::fprintf(stderr, "contact %d of %d (%s) not written\n", i, count, qPrintable(prefix));
            return 1;
        }
    }
    return 0;
}
