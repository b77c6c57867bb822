// The Access files' reader process as the program meets it when things go wrong: a reader that
// crashes, is killed, says nothing, writes what is not a frame or is stuck in a damaged file gives a
// message naming the file, within its time bound, and the program goes on. Stand-in readers are small
// scripts; damaged files that stop MDB Tools itself come from the fuzzer.
#include "support/TestMain.h"

#include "core/AccessFixtures.h"

#include "core/AccessFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>

namespace {

/// A stand-in reader: a bash script with `body`, made executable in `dir`.
QString scriptReader(const QTemporaryDir& dir, const QByteArray& body)
{
    const QString path = dir.filePath(QStringLiteral("reader.sh"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write("#!/bin/bash\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// What a sound reader writes for the catalogue of a Jet 4 file with the one table "Log".
const QByteArray kCatalogue = R"(printf 'F\x01\x00\x00\x00\x01T\x03\x00\x00\x00LogE\x00\x00\x00\x00')";

bool processGone(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    // Killed but not yet collected by whoever inherited it.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
}

qint64 pidIn(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

QStringList damagedFiles()
{
    const QDir dir(QStringLiteral(ORVALOG_TEST_DATA "/access/damaged"));
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

} // namespace

class TestAccessReader : public QObject {
    Q_OBJECT
private slots:
    void readerFaultsBecomeMessages_data()
    {
        QTest::addColumn<QByteArray>("reader");
        QTest::addColumn<QString>("expected");
        QTest::newRow("crash") << QByteArray("kill -SEGV $$") << "signal 11";
        QTest::newRow("abort, as on memory exhausted") << QByteArray("kill -ABRT $$") << "signal 6";
        QTest::newRow("killed from outside") << QByteArray("kill -KILL $$") << "signal 9";
        QTest::newRow("over its processor time") << QByteArray("kill -XCPU $$") << "processor time";
        QTest::newRow("exits without a word") << QByteArray("exit 1") << "status 1";
        QTest::newRow("nothing at all") << QByteArray("exit 0") << "before its end";
        QTest::newRow("not frames") << QByteArray("echo 'Segmentation fault, core dumped'") << "a frame of";
        QTest::newRow("cut inside a frame") << QByteArray(R"(printf 'F\x01\x00\x00\x00')") << "cut short";
        QTest::newRow("no end") << QByteArray(R"(printf 'F\x01\x00\x00\x00\x01')") << "before its end";
        QTest::newRow("more after the end") << kCatalogue + " ; printf 'T\\x01\\x00\\x00\\x00L'"
                                            << "after its end";
        QTest::newRow("an unknown format")
            << QByteArray(R"(printf 'F\x01\x00\x00\x00\x07E\x00\x00\x00\x00')") << "a format";
        QTest::newRow("a row among the tables")
            << QByteArray(R"(printf 'F\x01\x00\x00\x00\x01R\x00\x00\x00\x00E\x00\x00\x00\x00')") << "'R'";
        QTest::newRow("missing") << QByteArray() << "is missing";
    }
    void readerFaultsBecomeMessages()
    {
        QFETCH(QByteArray, reader);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        AccessReaderLimits limits;
        limits.program = reader.isEmpty() ? dir.filePath(QStringLiteral("none")) : scriptReader(dir, reader);
        limits.stallMs = 5000;
        QString error;
        QVERIFY(!AccessFile::open(path, &error, limits));
        QVERIFY2(error.startsWith(QStringLiteral("the Access file %1 could not be read: ").arg(path)),
                 qPrintable(error));
        QVERIFY2(error.contains(expected), qPrintable(error));
    }

    // The rows of a table are checked as they come: each value in its place, of its column's kind.
    void badRowsBecomeMessages_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rowsHanded");
        const QByteArray column = R"(C\x05\x00\x00\x00\x05CALL)";
        const QByteArray row = R"(R\x00\x00\x00\x00V\x04\x00\x00\x00QQ1A)";
        const QByteArray end = R"(E\x00\x00\x00\x00)";
        QTest::newRow("sound") << column + row + row + end << QString() << 2;
        QTest::newRow("a value too many")
            << column + row + R"(N\x00\x00\x00\x00)" + end << "outside a row" << 1;
        QTest::newRow("a value short")
            << column + R"(R\x00\x00\x00\x00R\x00\x00\x00\x00)" + end << "a row of 0" << 0;
        QTest::newRow("ends inside a row") << column + R"(R\x00\x00\x00\x00)" + end << "inside a row" << 0;
        QTest::newRow("days for text")
            << column + R"(R\x00\x00\x00\x00D\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00)" + end
            << "a date-time" << 0;
        QTest::newRow("a column of no kind")
            << QByteArray(R"(C\x05\x00\x00\x00\x09CALL)") + end << "a column" << 0;
        QTest::newRow("a frame of 16 MiB") << column + R"(R\x00\x00\x00\x00V\x00\x00\x00\x01)"
                                           << "a frame of" << 0;
        QTest::newRow("its own refusal") << column + R"(X\x1d\x00\x00\x00the columns cannot be read...)"
                                         << "the columns cannot be read" << 0;
    }
    void badRowsBecomeMessages()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, expected);
        QFETCH(int, rowsHanded);
        QTemporaryDir dir;
        const QString path = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        AccessReaderLimits limits;
        limits.program =
            scriptReader(dir, "if [ $# -eq 3 ]; then " + kCatalogue + "; else printf '" + table + "'; fi");
        QString error;
        auto file = AccessFile::open(path, &error, limits);
        QVERIFY2(file, qPrintable(error));
        QCOMPARE(file->tableNames(), QStringList{QStringLiteral("Log")});
        QList<AccessColumn> columns;
        int rows = 0;
        const bool read = file->readTable(
            QStringLiteral("log"), &columns,
            [&](const QVariantList& values) {
                ++rows;
                return values == QVariantList{QStringLiteral("QQ1A")};
            },
            &error);
        QCOMPARE(rows, rowsHanded);
        QCOMPARE(read, expected.isEmpty());
        if (!read) {
            QVERIFY2(error.contains(path), qPrintable(error));
            QVERIFY2(error.contains(expected), qPrintable(error));
        }
    }

    // A reader that stops giving anything, whether listing the tables or reading one, is killed within
    // the bound (and whatever it started with it); nothing of it is left running.
    void stuckReaderIsKilledWithinTheBound_data()
    {
        QTest::addColumn<bool>("inTable");
        QTest::newRow("listing the tables") << false;
        QTest::newRow("reading a table") << true;
    }
    void stuckReaderIsKilledWithinTheBound()
    {
        QFETCH(bool, inTable);
        QTemporaryDir dir;
        const QString path = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        const QString helperFile = dir.filePath(QStringLiteral("helper"));
        const QByteArray stuck =
            "echo $$ > '" + pidFile.toUtf8() + "'; sleep 60 & echo $! > '" + helperFile.toUtf8() + "'; wait";
        AccessReaderLimits limits;
        limits.stallMs = 1500;
        limits.program = scriptReader(
            dir, inTable ? "if [ $# -eq 3 ]; then " + kCatalogue + "; else " + stuck + "; fi" : stuck);
        QString error;
        QElapsedTimer clock;
        clock.start();
        bool failed = false;
        if (auto file = AccessFile::open(path, &error, limits)) {
            QVERIFY(inTable);
            failed = !file->readTable(
                QStringLiteral("Log"), nullptr, [](const QVariantList&) { return true; }, &error);
        } else {
            failed = true;
        }
        QVERIFY(failed);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(error.startsWith(QStringLiteral("the Access file %1 could not be read: ").arg(path)),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("gave nothing for 1.5 s")), qPrintable(error));
        const qint64 reader = pidIn(pidFile);
        const qint64 helper = pidIn(helperFile);
        QVERIFY(reader > 0 && helper > 0);
        QVERIFY(processGone(reader));
        QTRY_VERIFY(processGone(helper));
    }

    // A table read only in part (the caller wanted no more) leaves no reader behind either.
    void readingStoppedByTheCallerEndsTheReader()
    {
        QTemporaryDir dir;
        const QString path = copyAccessFixture(dir, QStringLiteral("nwind-jet3.mdb"));
        QString error;
        auto file = AccessFile::open(path, &error);
        QVERIFY2(file, qPrintable(error));
        int rows = 0;
        QVERIFY(file->readTable(
            QStringLiteral("Orders"), nullptr, [&](const QVariantList&) { return ++rows < 3; }, &error));
        QCOMPARE(rows, 3);
        // Collected: no child of this program is left, running or not.
        QCOMPARE(::waitpid(-1, nullptr, WNOHANG), -1);
        QCOMPARE(errno, ECHILD);
    }

    // Damaged files on which MDB Tools itself crashes, loops or allocates without end: each gives a
    // message naming it, or its rows, within the bound; the program is still here to say so.
    void damagedFilesGiveAMessage_data()
    {
        QTest::addColumn<QString>("source");
        QVERIFY(!damagedFiles().isEmpty());
        for (const QString& path : damagedFiles())
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }
    void damagedFilesGiveAMessage()
    {
        QFETCH(QString, source);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HRD Logbook.mdb"));
        QVERIFY(QFile::copy(source, path));
        AccessReaderLimits limits;
        limits.stallMs = 3000;
        limits.cpuSeconds = 2;
        limits.quiet = true;
        QElapsedTimer clock;
        clock.start();
        QString error;
        QStringList errors;
        if (auto file = AccessFile::open(path, &error, limits)) {
            for (const QString& table : file->tableNames())
                if (!file->readTable(
                        table, nullptr, [](const QVariantList&) { return true; }, &error))
                    errors << error;
        } else {
            errors << error;
        }
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        for (const QString& e : errors)
            QVERIFY2(e.contains(path), qPrintable(e));
        // A loop or an allocation without end is always stopped; a write past a buffer is caught for sure
        // only under the address sanitizer, and may otherwise pass unseen.
        if (!QFileInfo(source).fileName().startsWith(QLatin1String("overflow"))) {
            QVERIFY2(!errors.isEmpty(), "read as a sound file");
            QVERIFY2(errors.first().contains(QStringLiteral("could not be read")),
                     qPrintable(errors.first()));
        }
    }
};
ORVALOG_TEST(TestAccessReader)

#include "tst_accessreader.moc"
