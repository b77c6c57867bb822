// Reading Access files: the two fixture databases stand for the formats and value types of an HRD
// logbook (Jet 4 dates, memo and text; Jet 3 with Currency, NULLs and non-ASCII text).
#include "support/TestMain.h"

#include "core/AccessFixtures.h"

#include "core/AccessFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The tests go through opening a file, listing its tables and reading one row by row through a
// callback. They work on copies or on files they make in a temporary folder, so the fixtures
// themselves are not touched. Failures come back as an empty result or false, with a message that
// must name the file or table concerned.
class TestAccessFile : public QObject {
    Q_OBJECT
private slots:
    void jet4DatesMemoAndText()
    {
        // Declared before the opened file, so it is destroyed after it: the file is let go before
        // its folder is removed.
        QTemporaryDir dir;
        const QString path = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        const QByteArray before = fileDigest(path);
        QString error;
        auto file = AccessFile::open(path, &error);
        QVERIFY2(file, qPrintable(error));
        QVERIFY(!file->isJet3());
        QCOMPARE(file->tableNames(), QStringList{QStringLiteral("DateTest")});

        QList<AccessColumn> columns;
        QList<QVariantList> rows;
        // The table is listed as DateTest but asked for as datetest, so names are matched without
        // regard to case.
        QVERIFY(file->readTable(
            QStringLiteral("datetest"), &columns,
            [&](const QVariantList& row) {
                rows << row;
                // True asks for the next row; false would end the reading.
                return true;
            },
            &error));
        QCOMPARE(columns.size(), 6);
        QCOMPARE(columns[0].kind, AccessColumn::Kind::Integer);
        QCOMPARE(columns[1].kind, AccessColumn::Kind::DateTime);
        QCOMPARE(columns[4].kind, AccessColumn::Kind::Text);
        // Guards the indexing below, which goes up to row 5.
        QVERIFY(rows.size() >= 6);
        // The expected value is in UTC. A date read as local time would be another instant on a
        // machine in another time zone, and the comparison would fail there.
        QCOMPARE(rows[0][1].toDateTime(), QDateTime(QDate(2021, 12, 2), QTime(0, 0), Qt::UTC));
        // Years outside the C library's range come through whole, not as a day 0 of 1900.
        QCOMPARE(rows[1][1].toDateTime().date(), QDate(9999, 1, 1));
        // Access counts days from 30 December 1899, so this date is stored as a negative number,
        // -728.
        QCOMPARE(rows[2][1].toDateTime().date(), QDate(1898, 1, 1));
        QCOMPARE(rows[3][1].toDateTime().date(), QDate(632, 1, 1));
        QCOMPARE(rows[5][4].toString(), QStringLiteral("New line\r\nin field"));

        // The file is released first, so that the digest would also show anything written on
        // closing.
        file.reset();
        QCOMPARE(fileDigest(path), before);
    }

    void jet3CurrencyNullsAndNonAscii()
    {
        QTemporaryDir dir;
        const QString path = copyAccessFixture(dir, QStringLiteral("nwind-jet3.mdb"));
        QString error;
        auto file = AccessFile::open(path, &error);
        QVERIFY2(file, qPrintable(error));
        QVERIFY(file->isJet3());
        QVERIFY(file->hasTable(QStringLiteral("Umsätze")));

        QList<AccessColumn> columns;
        int count = 0;
        // The callback must return a bool, so QVERIFY, which returns nothing on failure, cannot be
        // used inside it. The findings are collected in these variables and checked after the
        // reading.
        bool sawNullRegion = false;
        bool sawBolivar = false;
        double firstFreight = 0;
        QVERIFY(file->readTable(
            QStringLiteral("Orders"), &columns,
            [&](const QVariantList& row) {
                // Takes the freight from the first row only, while the same counter goes on to
                // give the number of rows.
                if (count++ == 0)
                    firstFreight = row[7].toDouble();
                // A NULL arrives as an invalid QVariant, not as an empty string. Once seen, the
                // flag stays set through the later rows.
                sawNullRegion |= !row[11].isValid();
                sawBolivar |= row[9].toString().contains(QStringLiteral("Bolívar"));
                return true;
            },
            &error));
        QCOMPARE(count, 830);
        QCOMPARE(columns[7].name, QStringLiteral("Freight"));
        QCOMPARE(columns[7].kind, AccessColumn::Kind::Money);
        QCOMPARE(firstFreight, 12.75);
        QVERIFY(sawNullRegion);
        QVERIFY(sawBolivar);
    }

    void notAnAccessFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // 24 bytes repeated 200 times make 4800, more than one page of 4096, so the refusal cannot
        // rest on the file being too short for a page.
        QTest::newRow("text") << QByteArray("<ADIF_VER:4>1.00 <EOH>\r\n").repeated(200);
        QTest::newRow("zeros") << QByteArray(8192, '\0');
    }
    void notAnAccessFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // The name has the right extension, so only the content can give the file away.
        const QString path = dir.filePath(QStringLiteral("log.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closed so that the bytes are on disk before the file is opened for reading.
        f.close();
        QString error;
        QVERIFY(!AccessFile::open(path, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    // A damaged Access file that MDB Tools would read past its end or through a missing page (and
    // crash): refused by name before it is handed over.
    void damagedAccessFileIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short inside a page") << "cut";
        QTest::newRow("table of tables overwritten") << "catalog";
        QTest::newRow("signature changed") << "signature";
    }
    void damagedAccessFileIsRefused()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString path = copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The cut leaves 13 pages of 4096 bytes and 2026 bytes of the next. The other two keep the
        // length: 4096 bytes are replaced by as many from offset 8192, the third page, and 15
        // characters by 15, with Jet turned into Jot.
        if (damage == QLatin1String("cut"))
            bytes.truncate(55274);
        else if (damage == QLatin1String("catalog"))
            bytes.replace(2 * 4096, 4096, QByteArray(4096, '\x5a'));
        else
            bytes.replace(4, 15, "Standard Jot DB");
        QVERIFY(f.resize(0));
        // Reading left the position at the old end; writing from there would put a gap before the
        // data.
        f.seek(0);
        f.write(bytes);
        f.close();
        QString error;
        QVERIFY(!AccessFile::open(path, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    void missingTableAndMissingFile()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!AccessFile::open(dir.filePath(QStringLiteral("none.mdb")), &error));
        QVERIFY(error.contains(QStringLiteral("none.mdb")));

        auto file = AccessFile::open(copyAccessFixture(dir, QStringLiteral("datetest-jet4.mdb")), &error);
        QVERIFY(file);
        // The caller may pass no column list. The message must now name the table, although the
        // variable still held the one about the missing file.
        QVERIFY(!file->readTable(
            QStringLiteral("TABLE_HRD_CONTACTS_V01"), nullptr, [](const QVariantList&) { return true; },
            &error));
        QVERIFY(error.contains(QStringLiteral("TABLE_HRD_CONTACTS_V01")));
    }
};
ORVALOG_TEST(TestAccessFile)

#include "tst_accessfile.moc"
