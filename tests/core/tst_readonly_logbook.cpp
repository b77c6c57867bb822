// A logbook this user may only read: a read-only file, or a file in a read-only folder. Searches and
// exports read it; a save says that it is read-only; nothing is left beside it.
#include "support/Fakes.h"
#include "support/TestMain.h"

#include "app/LogbookReports.h"
#include "core/LogbookStore.h"
#include "core/Session.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {
bool chmodPath(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The logbook read as another account would: in a child process that, started by the superuser,
// runs as "nobody", so that file permissions bind it. `work` gives the text handed back.
class Reader {
public:
    explicit Reader(std::function<QByteArray()> work)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            QByteArray result;
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                     ::setresuid(65534, 65534, 65534) != 0))
                result = "cannot become another user";
            else
                result = work();
            qsizetype written = 0;
            while (written < result.size()) {
                const ssize_t n =
                    ::write(fds[1], result.constData() + written, size_t(result.size() - written));
                if (n <= 0)
                    break;
                written += n;
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        m_fd = fds[0];
    }
    bool started() const { return m_pid > 0; }
    bool finished()
    {
        return m_pid <= 0 || (::waitpid(m_pid, &m_status, WNOHANG) == m_pid && (m_pid = 0, true));
    }
    QByteArray result()
    {
        QByteArray all;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            all.append(buffer, n);
        if (m_pid > 0)
            ::waitpid(m_pid, &m_status, 0);
        m_pid = 0;
        return all;
    }
    ~Reader()
    {
        if (m_fd >= 0) {
            result();
            ::close(m_fd);
        }
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_status = 0;
};

// The number of contacts the store reads, or the message it gave.
QByteArray countOf(const QString& path)
{
    FakePrompter prompter;
    Session session;
    session.LogbookPath = path;
    LogbookStore store(session, QStringLiteral("Orvalog"));
    showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
    const LogbookResult r = store.query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
    if (!r.ok() || r.size() != 1)
        return "error: " + prompter.messageTexts().join(QLatin1Char('|')).toUtf8();
    return QByteArray::number(r.first().value(0).toLongLong());
}

/// The logbook's owner, keeping it open (so its write-ahead log stays) and adding contacts.
struct Owner {
    sqlite3* db = nullptr;
    explicit Owner(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    ~Owner() { sqlite3_close(db); }
    /// One transaction of `n` contacts.
    bool add(int n, const char* call = "IK1ABC")
    {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO TABLE_HRD_CONTACTS_V01 (COL_CALL, COL_COMMENT) VALUES (?, ?)", -1,
                           &s, nullptr);
        // A long comment makes many pages, so that checkpoints move them into the file meanwhile.
        const QByteArray comment(900, 'x');
        bool ok = s != nullptr;
        for (int i = 0; ok && i < n; ++i) {
            sqlite3_bind_text(s, 1, call, -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, comment.constData(), int(comment.size()), SQLITE_STATIC);
            ok = sqlite3_step(s) == SQLITE_DONE && sqlite3_reset(s) == SQLITE_OK;
        }
        sqlite3_finalize(s);
        return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
};

// Every folder above `path` may be passed through by other accounts (the reader runs as one).
bool reachableByOthers(const QString& path)
{
    for (QDir d(path); !d.isRoot(); d.cdUp()) {
        struct stat st {};
        if (::stat(QFile::encodeName(d.absolutePath()).constData(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
            return false;
    }
    return true;
}
} // namespace

class TestReadOnlyLogbook : public QObject {
    Q_OBJECT
private slots:
    void readOnlyLogbookIsReadAndRefusesSaves_data()
    {
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void readOnlyLogbookIsReadAndRefusesSaves()
    {
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the superuser: run this test as an ordinary user");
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
        showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
        QVERIFY(store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("IK1ABC")}}));
        const QStringList before = QDir(folder).entryList(QDir::Files);

        QVERIFY(chmodPath(path, 0444));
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
        QCOMPARE(all.first().value(0).toLongLong(), 2LL);
    }

    // Another account that may only read the logbook, while its owner keeps adding contacts: every
    // committed contact is seen (those still in the write-ahead log too), and no read fails.
    void readerSeesEveryCommittedContact()
    {
        QTemporaryDir dir;
        const QString path = sharedLogbook(dir);
        if (path.isEmpty())
            QSKIP("the test folder cannot be reached by another account, or no logbook is made in it");
        Owner owner(path);
        QVERIFY(owner.add(3));
        protectFromReader(dir.path(), path);
        const auto restore = qScopeGuard([&] { chmodPath(dir.path(), 0755); });
        int committed = 3;
        for (int round = 0; round < 4; ++round) {
            Reader reader([&] { return countOf(path); });
            QVERIFY(reader.started());
            QCOMPARE(reader.result(), QByteArray::number(committed));
            QVERIFY(owner.add(round + 1));
            committed += round + 1;
        }
        QVERIFY(QFile::exists(path + QStringLiteral("-wal")));

        // Reads while the owner writes: each sees whole transactions of 10, never a damaged file.
        Reader reader([&] {
            qlonglong last = -1;
            for (int i = 0; i < 40; ++i) {
                const QByteArray n = countOf(path);
                bool ok = false;
                const qlonglong count = n.toLongLong(&ok);
                if (!ok)
                    return n;
                if ((count - committed) % 10 != 0 || count < last)
                    return "inconsistent count " + n;
                last = count;
            }
            return QByteArray("ok");
        });
        QVERIFY(reader.started());
        sqlite3_exec(owner.db, "PRAGMA wal_autocheckpoint=20", nullptr, nullptr, nullptr);
        int transactions = 0;
        while (!reader.finished() && transactions < 100000) {
            QVERIFY(owner.add(10));
            ++transactions;
        }
        QCOMPARE(reader.result(), QByteArray("ok"));
        QVERIFY(transactions > 0);
    }

    // A logbook made before the call index, searched by an account that may only read it: the calls
    // are read one by one, and no index is made in it.
    void callSearchOfReadOnlyLogbookWithoutIndexReadsEveryCall()
    {
        QTemporaryDir dir;
        const QString path = sharedLogbook(dir);
        if (path.isEmpty())
            QSKIP("the test folder cannot be reached by another account, or no logbook is made in it");
        Owner owner(path);
        QCOMPARE(
            sqlite3_exec(owner.db,
                         "DROP TABLE ORVALOG_CALL_INDEX; DROP TRIGGER ORVALOG_CALL_INDEX_INSERT; "
                         "DROP TRIGGER ORVALOG_CALL_INDEX_DELETE; DROP TRIGGER ORVALOG_CALL_INDEX_UPDATE",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        QVERIFY(owner.add(2, "QQ1AB/P"));
        QVERIFY(owner.add(1, "DL1AA"));
        protectFromReader(dir.path(), path);
        const auto restore = qScopeGuard([&] { chmodPath(dir.path(), 0755); });
        Reader reader([&] {
            FakePrompter prompter;
            Session session;
            session.LogbookPath = path;
            LogbookStore store(session, QStringLiteral("Orvalog"));
            showLogbookReports(store, prompter, QStringLiteral("Orvalog"));
            int told = 0;
            const LogbookCondition c =
                store.callContains(QStringLiteral("Q1AB"), [&](qint64, qint64) { ++told; });
            const LogbookResult r = store.query(
                QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01 where ") + c.sql, c.binds);
            return (c.sql + QStringLiteral(" | %1 found, %2 told").arg(r.size()).arg(told) +
                    prompter.messageTexts().join(QLatin1Char('|')))
                .toUtf8();
        });
        QVERIFY(reader.started());
        QCOMPARE(reader.result(), QByteArray("COL_CALL like ? | 2 found, 0 told"));
        sqlite3_stmt* s = nullptr;
        QCOMPARE(sqlite3_prepare_v2(owner.db, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'ORVALOG%'",
                                    -1, &s, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(s, 0), 0);
        sqlite3_finalize(s);
    }

    // When the reader can neither share the write-ahead files nor make them, and the owner may still
    // write, the logbook is refused by name rather than read half-changed.
    void readThatCannotBeConsistentIsRefused()
    {
        QTemporaryDir dir;
        const QString path = sharedLogbook(dir);
        if (path.isEmpty())
            QSKIP("the test folder cannot be reached by another account, or no logbook is made in it");
        protectFromReader(dir.path(), path, false);
        const auto restore = qScopeGuard([&] { chmodPath(dir.path(), 0755); });
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        Reader reader([&] { return countOf(path); });
        QVERIFY(reader.started());
        const QString said = QString::fromUtf8(reader.result());
        QVERIFY2(said.startsWith(QStringLiteral("error: ")) &&
                     said.contains(QStringLiteral("cannot be read consistently")) &&
                     said.contains(QDir::toNativeSeparators(path)),
                 qPrintable(said));
    }

private:
    // A new logbook in `dir` that the owner may write and others may read; "" (test skipped) when
    // this machine cannot show it.
    QString sharedLogbook(QTemporaryDir& dir)
    {
        if (!chmodPath(dir.path(), 0755) || !reachableByOthers(dir.path()))
            return {};
        const QString path = dir.filePath(QStringLiteral("logbook.sqlite"));
        QString error;
        if (!LogbookStore::createLogbook(path, &error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        chmodPath(path, 0644);
        return path;
    }
    // For an ordinary account, running the reader as itself: the file and folder made read-only to
    // it (the owner's open connection writes on). The superuser's reader runs as another account.
    // `fileToo` false: the owner may still write the file, only the folder is closed.
    static void protectFromReader(const QString& folder, const QString& path, bool fileToo = true)
    {
        if (::geteuid() == 0)
            return;
        if (fileToo)
            chmodPath(path, 0444);
        chmodPath(folder, 0555);
    }
};
ORVALOG_TEST(TestReadOnlyLogbook)

#include "tst_readonly_logbook.moc"
