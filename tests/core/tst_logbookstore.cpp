#include "support/Fakes.h"
#include "support/TestMain.h"

#include "core/HrdColumns.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A logbook in a fresh folder, a store on it and the prompter that records what it shows.
struct StoreFixture {
    QTemporaryDir dir;
    FakePrompter prompter;
    Session session;
    std::unique_ptr<LogbookStore> store;

    explicit StoreFixture(bool create = true)
    {
        session.LogbookPath = dir.filePath(QStringLiteral("logbook.sqlite"));
        if (create) {
            QString error;
            if (!LogbookStore::createLogbook(session.LogbookPath, &error))
                qFatal("cannot create the logbook: %s", qPrintable(error));
        }
        store = std::make_unique<LogbookStore>(session, prompter, QStringLiteral("Orvalog"));
    }
    void add(const QList<ColumnValue>& values)
    {
        if (!store->insertContact(values))
            qFatal("insert refused: %s", qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
    }
    QStringList calls(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        const LogbookResult r = store->query(sql, binds);
        for (const LogbookRow& row : r)
            out << row.text(QStringLiteral("COL_CALL"));
        return out;
    }
};

ColumnValue cv(const char* column, const QVariant& value)
{
    return {QString::fromLatin1(column), value};
}

} // namespace

class TestLogbookStore : public QObject {
    Q_OBJECT
private slots:
    void newLogbookHasHrdColumnsInOrder()
    {
        StoreFixture f;
        const LogbookResult r = f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(r.ok());
        QVERIFY(r.isEmpty());
        QCOMPARE(r.columnCount(), 164);
        QStringList expected;
        for (const HrdColumn& c : HrdColumns::all())
            expected << c.qname();
        QCOMPARE(r.columnNames(), expected);
        QCOMPARE(r.columnNames().first(), QStringLiteral("COL_PRIMARY_KEY"));
        QCOMPARE(r.columnNames().at(11), QStringLiteral("COL_CALL"));
        QCOMPARE(r.columnNames().last(), QStringLiteral("COL_VUCC_GRIDS"));
    }

    void createLogbookNeverOverwrites()
    {
        StoreFixture f;
        f.add({cv("COL_CALL", "QQ1AA")});
        QString error;
        QVERIFY(!LogbookStore::createLogbook(f.session.LogbookPath, &error));
        QVERIFY(error.contains(QStringLiteral("already exists")));
        QCOMPARE(f.calls(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01")), QStringList{"QQ1AA"});
    }

    void insertAndReadBack()
    {
        StoreFixture f;
        f.add({cv("COL_CALL", "IK1ABC/P"), cv("COL_TIME_ON", "2020-12-20 14:05"), cv("COL_FREQ", "144300000"),
               cv("COL_DISTANCE", "123"), cv("col_stx", "7"), cv("COL_QSLSDATE", "00:00:00"),
               cv("COL_NAME", "O'Brien")});
        const LogbookResult r = f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(r.ok());
        QCOMPARE(r.size(), 1);
        const LogbookRow& row = r.first();
        QCOMPARE(row.text(QStringLiteral("col_call")), QStringLiteral("IK1ABC/P"));
        QCOMPARE(row.text(QStringLiteral("COL_time_on")), QStringLiteral("2020-12-20 14:05:00"));
        QCOMPARE(row.value(QStringLiteral("COL_TIME_ON")).toDateTime(),
                 QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        QCOMPARE(row.value(QStringLiteral("COL_TIME_ON")).toDateTime().timeSpec(), Qt::UTC);
        QCOMPARE(row.value(QStringLiteral("COL_FREQ")).toLongLong(), 144300000LL);
        QCOMPARE(row.text(QStringLiteral("COL_FREQ")), QStringLiteral("144300000"));
        QCOMPARE(row.value(QStringLiteral("COL_DISTANCE")).metaType().id(), int(QMetaType::Double));
        QCOMPARE(row.text(QStringLiteral("COL_DISTANCE")), QStringLiteral("123"));
        QCOMPARE(row.text(QStringLiteral("COL_STX")), QStringLiteral("7"));
        QCOMPARE(row.text(QStringLiteral("COL_QSLSDATE")), QStringLiteral("1899-12-30 00:00:00"));
        QCOMPARE(row.text(QStringLiteral("COL_NAME")), QStringLiteral("O'Brien"));
        QVERIFY(row.value(0).toLongLong() > 0);
        QVERIFY(f.prompter.messages.isEmpty());
    }
};
ORVALOG_TEST(TestLogbookStore)

#include "tst_logbookstore.moc"
