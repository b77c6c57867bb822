// The pieces of the server engine that need no server: the logbook address and the client option
// file. (The Jet statements in MariaDB's dialect: tst_jetsql.cpp.)
#include "support/TestMain.h"

#include "core/ClientOptions.h"
#include "core/ServerAddress.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeFile(const QString& path, const QByteArray& text,
               QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    QVERIFY(f.setPermissions(perms));
}
} // namespace

class TestServerAddress : public QObject {
    Q_OBJECT
private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("why"); // part of the message when refused
        QTest::newRow("host and database") << "mysql://shack/hrd" << true << "shack" << 0 << "hrd"
                                           << "";
        QTest::newRow("port") << "mysql://10.0.0.5:3307/Log_2024" << true << "10.0.0.5" << 3307 << "Log_2024"
                              << "";
        QTest::newRow("blanks around, scheme in capitals")
            << "  MYSQL://db.example.org/hrd  " << true << "db.example.org" << 0 << "hrd"
            << "";
        QTest::newRow("IPv6") << "mysql://[::1]:3306/hrd" << true << "::1" << 3306 << "hrd"
                              << "";
        QTest::newRow("password in the address") << "mysql://op:secret@shack/hrd" << false << "" << 0 << ""
                                                 << "~/.my.cnf";
        QTest::newRow("user alone in the address") << "mysql://op@shack/hrd" << false << "" << 0 << ""
                                                   << "~/.my.cnf";
        QTest::newRow("no database") << "mysql://shack/" << false << "" << 0 << ""
                                     << "no database";
        QTest::newRow("no server") << "mysql:///hrd" << false << "" << 0 << ""
                                   << "no server";
        QTest::newRow("name that would end the identifier")
            << "mysql://shack/hrd`; DROP DATABASE mysql; --" << false << "" << 0 << ""
            << "letters, digits";
        QTest::newRow("folder-like name") << "mysql://shack/a/b" << false << "" << 0 << ""
                                          << "letters, digits";
        QTest::newRow("options after the name") << "mysql://shack/hrd?ssl=0" << false << "" << 0 << ""
                                                << "after";
        QTest::newRow("port out of range") << "mysql://shack:70000/hrd" << false << "" << 0 << ""
                                           << "";
    }
    void addresses()
    {
        QFETCH(QString, path);
        QFETCH(bool, ok);
        QVERIFY(ServerAddress::isServer(path));
        ServerAddress a;
        QString error;
        QCOMPARE(ServerAddress::parse(path, &a, &error), ok);
        if (ok) {
            QFETCH(QString, host);
            QFETCH(int, port);
            QFETCH(QString, database);
            QCOMPARE(a.host, host);
            QCOMPARE(a.port, port);
            QCOMPARE(a.database, database);
        } else {
            QFETCH(QString, why);
            QVERIFY2(error.contains(why) && error.contains(QStringLiteral("mysql://host[:port]/database")),
                     qPrintable(error));
            // The message never repeats a password the operator typed into the address.
            QVERIFY(!error.contains(QStringLiteral("secret")) || !path.contains(QStringLiteral("secret")));
        }
    }

    // Whatever else is wrong with an address, a refusal never repeats the password typed into it.
    void refusalNeverShowsPassword_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password");
        QTest::newRow("port out of range") << "mysql://op:Tr0ub4dor@shack:70000/hrd"
                                           << "Tr0ub4dor";
        QTest::newRow("port not a number") << "mysql://op:Tr0ub4dor@shack:x1/hrd"
                                           << "Tr0ub4dor";
        QTest::newRow("# in the password") << "mysql://op:Tr0u#b4dor@shack/hrd"
                                           << "Tr0u#b4dor";
        QTest::newRow("@ in the password") << "mysql://op:Tr0u@b4dor@shack/hrd"
                                           << "Tr0u@b4dor";
        QTest::newRow("blank in the password") << "mysql://op:Tr0u b4dor@shack/hrd"
                                               << "Tr0u b4dor";
        QTest::newRow("/ in the password") << "mysql://op:Tr0u/b4dor@shack/hrd"
                                           << "Tr0u/b4dor";
        QTest::newRow("password and a bad name") << "mysql://op:Tr0ub4dor@shack/a-b"
                                                 << "Tr0ub4dor";
        QTest::newRow("password, no server") << "mysql://op:Tr0ub4dor@/hrd"
                                             << "Tr0ub4dor";
    }
    void refusalNeverShowsPassword()
    {
        QFETCH(QString, path);
        QFETCH(QString, password);
        ServerAddress a;
        QString error;
        QVERIFY(!ServerAddress::parse(path, &a, &error));
        QVERIFY2(!error.isEmpty(), "a refusal says why");
        // Nor any part of it: the text around a '#', '@', '/' or blank of the password.
        for (const QString& part : password.split(QRegularExpression(QStringLiteral("[#@/ ]"))))
            QVERIFY2(!error.contains(part), qPrintable(error));
    }

    void portOutOfRangeIsNamed()
    {
        ServerAddress a;
        QString error;
        QVERIFY(!ServerAddress::parse(QStringLiteral("mysql://shack:70000/hrd"), &a, &error));
        QVERIFY2(error.contains(QStringLiteral("1 to 65535")) &&
                     error.contains(QStringLiteral("mysql://shack:70000/hrd")),
                 qPrintable(error));
    }

    void filePathsAreNotAddresses()
    {
        for (const char* p : {"/home/op/logbook.sqlite", "C:\\HRD\\HRD Logbook.mdb", "mysql.sqlite", ""})
            QVERIFY2(!ServerAddress::isServer(QString::fromUtf8(p)), p);
    }
};

class TestClientOptions : public QObject {
    Q_OBJECT
private slots:
    void optionFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("port");
        QTest::newRow("client group") << QByteArray("[client]\nuser=op\npassword=s3cret\nport=3307\n") << "op"
                                      << "s3cret" << 3307;
        QTest::newRow("own group after client wins")
            << QByteArray("[client]\nuser=root\npassword=a\n\n[orvalog]\nuser = logger\npassword = b\n")
            << "logger"
            << "b" << 0;
        QTest::newRow("file order decides, as for every client")
            << QByteArray("[orvalog]\nuser=logger\n[client]\nuser=root\n") << "root"
            << "" << 0;
        QTest::newRow("other programs' groups ignored")
            << QByteArray(
                   "[mysqld]\nuser=mysql\nport=1\n[mysqldump]\npassword=x\n[client-mariadb]\nuser=op\n")
            << "op"
            << "" << 0;
        QTest::newRow("quoted, with a comment sign and escapes")
            << QByteArray("[client]\npassword=\"p#ss\\\"w;rd\\s\"  # the shack's\nuser='o p'\n") << "o p"
            << "p#ss\"w;rd " << 0;
        QTest::newRow("comment ends an unquoted value")
            << QByteArray("[client]\npassword=abc # not part of it\n; a comment line\n# another\n") << ""
            << "abc" << 0;
        QTest::newRow("underscores, loose- prefix, switches")
            << QByteArray("[CLIENT]\nloose_user=op\nskip-ssl\nloose-port=3310\n") << "op"
            << "" << 3310;
        QTest::newRow("CR LF lines") << QByteArray("[client]\r\nuser=op\r\npassword=pw\r\n") << "op"
                                     << "pw" << 0;
        QTest::newRow("nothing for us") << QByteArray("[mysqld]\nuser=mysql\n") << ""
                                        << "" << 0;
    }
    void optionFile()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir home;
        writeFile(home.filePath(QStringLiteral(".my.cnf")), text);
        const ClientOptions o = ClientOptions::read(home.path());
        QTEST(o.user, "user");
        QTEST(o.password, "password");
        QTEST(o.port, "port");
        QVERIFY(o.notes.isEmpty());
    }

    void includesAreFollowed()
    {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("conf.d")));
        writeFile(home.filePath(QStringLiteral(".my.cnf")),
                  "[client]\nuser=first\n!include " + home.filePath(QStringLiteral("extra.cnf")).toUtf8() +
                      "\n!includedir conf.d\n");
        writeFile(home.filePath(QStringLiteral("extra.cnf")), "[client]\npassword=from-extra\n");
        writeFile(home.filePath(QStringLiteral("conf.d/10-user.cnf")), "[orvalog]\nuser=second\n");
        writeFile(home.filePath(QStringLiteral("conf.d/20-user.txt")), "[orvalog]\nuser=not-a-cnf\n");
        // A file including itself is read a bounded number of times.
        writeFile(home.filePath(QStringLiteral("conf.d/30-loop.cnf")), "!include 30-loop.cnf\n");
        const ClientOptions o = ClientOptions::read(home.path());
        QCOMPARE(o.user, QStringLiteral("second"));
        QCOMPARE(o.password, QStringLiteral("from-extra"));
    }

    // Folders whose files include their own folder: every file is read once, not once per path
    // that reaches it (which grows as the number of files to the include depth).
    void includedFoldersReadEachFileOnce()
    {
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("conf.d")));
        writeFile(home.filePath(QStringLiteral(".my.cnf")), "!includedir conf.d\n!include .my.cnf\n");
        constexpr int kFiles = 8;
        for (int i = 0; i < kFiles; ++i)
            writeFile(home.filePath(QStringLiteral("conf.d/%1.cnf").arg(i)),
                      "[client]\nport=" + QByteArray::number(3300 + i) +
                          "\n!includedir .\n!includedir ../conf.d\n");
        const ClientOptions o = ClientOptions::read(home.path());
        QCOMPARE(o.files.size(), kFiles + 1);
        QCOMPARE(QSet<QString>(o.files.cbegin(), o.files.cend()).size(), kFiles + 1);
        // The last file in name order gave the last value.
        QCOMPARE(o.port, 3300 + kFiles - 1);
    }

    void notAnOptionFileIsSkipped()
    {
        QTemporaryDir home;
        writeFile(home.filePath(QStringLiteral(".my.cnf")), "[client]\nuser=op\n!include /dev/zero\n");
        const ClientOptions o = ClientOptions::read(home.path());
        QCOMPARE(o.user, QStringLiteral("op"));
        QCOMPARE(o.notes.size(), 1);
        QVERIFY2(o.notes.first().contains(QStringLiteral("/dev/zero")), qPrintable(o.notes.first()));
    }

    void fileAnybodyMayWriteIsIgnored()
    {
        QTemporaryDir home;
        writeFile(home.filePath(QStringLiteral(".my.cnf")), "[client]\nuser=op\npassword=pw\n",
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                      QFileDevice::WriteOther);
        const ClientOptions o = ClientOptions::read(home.path());
        QVERIFY(o.user.isEmpty());
        QVERIFY(o.password.isEmpty());
        QCOMPARE(o.notes.size(), 1);
        QVERIFY(o.notes.first().contains(QStringLiteral("anybody may write")));
        QVERIFY(!o.notes.first().contains(QStringLiteral("pw")));
    }

    void noFileNoOptions()
    {
        QTemporaryDir home;
        const ClientOptions o = ClientOptions::read(home.path());
        QVERIFY(o.user.isEmpty() && o.password.isEmpty() && o.port == 0 && o.notes.isEmpty());
    }
};

ORVALOG_TEST(TestServerAddress)
ORVALOG_TEST(TestClientOptions)
#include "tst_server_engine.moc"
