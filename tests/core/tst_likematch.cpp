// The "like" of the searches ignores the case of every letter, not only of the ASCII ones, on a
// file logbook as on a server.
#include "support/Fakes.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The store is declared last and so destroyed first, while the session, the prompter and the
// folder it was set up with still exist.
struct LikeFixture {
    QTemporaryDir dir;
    FakePrompter prompter;
    Session session;
    std::unique_ptr<LogbookStore> store;

    LikeFixture()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        // A QVERIFY here would only leave the constructor and let the test run on without a store,
        // so a failed setup ends the program instead.
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        showLogbookReports(*store, prompter, QStringLiteral("Orvalog"));
        int minute = 0;
        const auto add = [&](const char* call, const QVariant& name) {
            // Each contact is one minute later than the one before, from 10:00 to 10:06, so "order
            // by COL_TIME_ON" returns them in the order they are added below.
            const QString on = QStringLiteral("2020-12-20 10:%1").arg(minute++, 2, 10, QLatin1Char('0'));
            if (!store->insertContact({{QStringLiteral("COL_CALL"), QString::fromUtf8(call)},
                                       {QStringLiteral("COL_TIME_ON"), on},
                                       {QStringLiteral("COL_NAME"), name}}))
                qFatal("insert refused: %s", qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
        };
        // The first two names differ in the case of ò as well as of the ASCII letters; "Nicola"
        // differs from them in the last letter itself, so ignoring accents altogether would show
        // up as an extra call.
        add("QQ1NI", QString::fromUtf8("Nicolò"));
        add("QQ2NI", QString::fromUtf8("NICOLÒ ROSSI"));
        add("QQ3NA", QString::fromUtf8("Nicola"));
        add("QQ4IV", QString::fromUtf8("ИВАН"));
        add("QQ5AE", QString::fromUtf8("Ærøskøbing"));
        add("QQ6PC", QString::fromUtf8("100% QRP"));
        // A like on NULL is never true, so this call must be missing from every search by name,
        // even one with wild cards on both sides.
        add("QQ7NU", QVariant()); // no name at all
    }

    QStringList calls(const QString& sql, const QVariantList& binds)
    {
        QStringList out;
        for (const LogbookRow& row : store->query(sql, binds))
            out << row.text(QStringLiteral("COL_CALL"));
        return out;
    }
};

} // namespace

class TestLikeMatch : public QObject {
    Q_OBJECT
private slots:
    void likeIgnoresCaseOfEveryLetter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("calls");
        // The order by is needed because the lists of calls are compared in order.
        const QString byName =
            QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME like ? order by COL_TIME_ON");
        QTest::newRow("accented lower finds both cases")
            << byName << "%nicolò%" << QStringList{"QQ1NI", "QQ2NI"};
        QTest::newRow("accented upper finds both cases")
            << byName << "%NICOLÒ%" << QStringList{"QQ1NI", "QQ2NI"};
        QTest::newRow("Cyrillic") << byName << "%иван%" << QStringList{"QQ4IV"};
        QTest::newRow("Danish letters inside") << byName << "%ærøSKØ%" << QStringList{"QQ5AE"};
        // ò takes two bytes in UTF-8 and "a" takes one, yet each is one letter for the underscore.
        // "NICOLÒ ROSSI" is left out because no % allows for the rest of it.
        QTest::newRow("_ is one letter, however many bytes")
            << byName << "nicol_" << QStringList{"QQ1NI", "QQ3NA"};
        QTest::newRow("_ never two letters") << byName << "ærøsk_bing" << QStringList{"QQ5AE"};
        QTest::newRow("prefix") << byName << "nic%" << QStringList{"QQ1NI", "QQ2NI", "QQ3NA"};
        QTest::newRow("whole text, no wild card") << byName << "nicolò" << QStringList{"QQ1NI"};
        // The pieces must come in this order: "Nicolò" has no s after its ò, while the surname in
        // "NICOLÒ ROSSI" supplies one.
        QTest::newRow("several wild cards") << byName << "%n%c%ò%s%" << QStringList{"QQ2NI"};
        QTest::newRow("nothing") << byName << "%nicolas%" << QStringList{};
        // The character after ! is taken literally, so the pattern asks for "0% q" somewhere in
        // the name, and "100% QRP" has it.
        QTest::newRow("escaped wild card")
            << QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME like ? escape '!'")
            << "%0!% q%" << QStringList{"QQ6PC"};
        QTest::newRow("call column, lower case")
            << QStringLiteral(
                   "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL like ? order by COL_TIME_ON")
            << "%q1n%" << QStringList{"QQ1NI"};
    }
    void likeIgnoresCaseOfEveryLetter()
    {
        QFETCH(QString, sql);
        QFETCH(QString, pattern);
        QFETCH(QStringList, calls);
        LikeFixture f;
        QCOMPARE(f.calls(sql, {pattern}), calls);
        // An empty list is a right answer for one row, so the messages are checked too: a refused
        // statement must not pass for a search that found nothing.
        QVERIFY2(f.prompter.messages.isEmpty(), qPrintable(f.prompter.messageTexts().join(QLatin1Char('|'))));
    }

    void everyRowOfALongLogIsTried()
    {
        // The same pattern on many rows: read once, matched against each row's own text.
        LikeFixture f;
        {
            const auto batch = f.store->beginBatch();
            QVERIFY(batch->ok());
            // Every fifth name is "Jürgen", from i = 0 to i = 495, which makes 100 of the 500.
            // "Jorgen" on the other rows must not match, and no name of the fixture does.
            for (int i = 0; i < 500; ++i) {
                QString error;
                QVERIFY2(batch->insertContact(
                             {{QStringLiteral("COL_CALL"), QStringLiteral("QQ%1ZZ").arg(i)},
                              {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-11-20 10:00")},
                              {QStringLiteral("COL_NAME"),
                               i % 5 == 0 ? QString::fromUtf8("Jürgen") : QStringLiteral("Jorgen")}},
                             &error),
                         qPrintable(error));
            }
            QVERIFY(batch->commit());
        }
        const LogbookResult r = f.store->query(
            QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 where COL_NAME like ?"),
            {QString::fromUtf8("%JÜRGEN%")});
        QCOMPARE(r.first().value(0).toLongLong(), 100LL);
    }
};
ORVALOG_TEST(TestLikeMatch)

#include "tst_likematch.moc"
