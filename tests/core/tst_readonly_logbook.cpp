// A logbook this user may only read: a read-only file, or a file in a read-only folder. Searches and
// exports read it; a save says that it is read-only; nothing is left beside it.
#include "support/Fakes.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
bool chmodPath(const QString& path, mode_t mode)
{
    // The QByteArray from encodeName is a temporary that lives until the end of this full
    // expression, so the pointer from constData() is valid for the chmod call only.
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
} // namespace

class TestReadOnlyLogbook : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each data row, and a skip here keeps that row's body from
    // running.
    void init()
    {
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the superuser: run this test as an ordinary user");
    }

    void readOnlyLogbookIsReadAndRefusesSaves_data()
    {
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("read-only file") << false;
        // This row adds to the first: the file is made 0444 in both, and here its folder becomes
        // 0555 as well.
        QTest::newRow("read-only folder") << true;
    }
    void readOnlyLogbookIsReadAndRefusesSaves()
    {
        QFETCH(bool, folderReadOnly);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("logs"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/logbook.sqlite");
        QString error;
        QVERIFY2(LogbookStore::createLogbook(path, &error), qPrintable(error));
        FakePrompter prompter;
        Session session;
        session.LogbookPath = path;
        LogbookStore store(session, QStringLiteral("Orvalog"));
        // This is the prompter's only link to the store, so it comes before the first store call;
        // the message checks below depend on it.
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
        QVERIFY(store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("IK1ABC")}}));
        // Taken after a successful save, so whatever files a normal save leaves in the folder are
        // part of the baseline.
        const QStringList before = QDir(folder).entryList(QDir::Files);

        QVERIFY(chmodPath(path, 0444));
        // 0555 keeps the read and search bits, so the file can still be opened and listed, but no
        // new file, such as an SQLite journal, can be created beside it.
        if (folderReadOnly)
            QVERIFY(chmodPath(folder, 0555));
        const LogbookResult r =
            store.query(QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01 where COL_CALL like ?"),
                        {QStringLiteral("IK1%")});
        QVERIFY2(r.ok() && prompter.messages.isEmpty(),
                 qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().text(0), QStringLiteral("IK1ABC"));

        QVERIFY(!store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("IK2XYZ")}}));
        // The list was empty after the query, so a size of 1 means the refused save reported
        // exactly once.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.messages.first().text.contains(QStringLiteral("read-only")) &&
                     prompter.messages.first().text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(prompter.messages.first().text));
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);

        // Made writable again, the logbook takes saves: nothing read-only was left beside it.
        QVERIFY(chmodPath(folder, 0755));
        QVERIFY(chmodPath(path, 0644));
        prompter.clear();
        QVERIFY2(store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("IK2XYZ")}}),
                 qPrintable(prompter.messageTexts().join(QLatin1Char('|'))));
        const LogbookResult all = store.query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(all.ok());
        // IK1ABC plus the second IK2XYZ make 2; had the refused save been stored too, the count
        // would be 3.
        QCOMPARE(all.first().value(0).toLongLong(), 2LL);
    }
};
ORVALOG_TEST(TestReadOnlyLogbook)

#include "tst_readonly_logbook.moc"
