// The setup dialog with a logbook on a server: the address typed into the logbook field, checked
// before anything is stored, the table made in a database that lacks it, a server that cannot be
// reached keeping the dialog open.
#include "support/Fakes.h"
#include "support/HomeInside.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/FrmMain.h"
#include "app/FrmSetup.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "ui_FrmSetup.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

struct ServerSetupFixture {
    QTemporaryDir dir;
    HomeInside home{dir.path()};
    FakePlatform fake;
    SettingsStore settings{dir.filePath(QStringLiteral("settings.ini")),
                           dir.filePath(QStringLiteral("settings.key"))};
    Session session;
    LogbookStore store{session, fake.platform.deployment.title};
    std::unique_ptr<FrmSetup> setup;

    ServerSetupFixture()
    {
        settings.write(QStringLiteral("db_HRLOG"), QStringLiteral("/home/op/logbook.sqlite"));
        setup = std::make_unique<FrmSetup>(fake.platform, settings, session, store);
        setup->endProgram = [] {};
        setup->showSetup();
        fake.prompter.clear();
    }
    Ui::FrmSetup* ui() const { return setup->ui(); }
    void okWith(const QString& logbook)
    {
        ui()->Text3->setText(QStringLiteral("QQ0ORV"));
        ui()->Text5->setText(QStringLiteral("JN44XK"));
        ui()->Text6->setText(QStringLiteral("Mario"));
        ui()->Text1->clear();
        ui()->Text2->clear();
        ui()->Text4->setText(logbook);
        QTest::mouseClick(ui()->Command1, Qt::LeftButton);
    }
    bool mainWindowOpen() const { return setup->isHidden(); }
};

} // namespace

class TestSetupServerLogbook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressRefusedBeforeAnythingIsStored_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("why");
        QTest::newRow("password in it") << "mysql://op:s3cr3t@shack/hrd"
                                        << "~/.my.cnf";
        QTest::newRow("no database") << "mysql://shack/"
                                     << "no database";
        QTest::newRow("odd database name") << "mysql://shack/hrd;drop"
                                           << "letters, digits";
    }
    void addressRefusedBeforeAnythingIsStored()
    {
        QFETCH(QString, address);
        QFETCH(QString, why);
        ServerSetupFixture f;
        f.okWith(address);
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        const ShownMessage& m = f.fake.prompter.messages.first();
        QCOMPARE(m.icon, Prompter::Icon::Critical);
        QVERIFY2(m.text.contains(why), qPrintable(m.text));
        QVERIFY(!m.text.contains(QStringLiteral("s3cr3t")));
        // Nothing reached the settings: the earlier logbook is still the stored one.
        QCOMPARE(f.settings.read(QStringLiteral("db_HRLOG")), QStringLiteral("/home/op/logbook.sqlite"));
        QVERIFY(!f.mainWindowOpen());
    }

    void serverThatCannotBeReachedKeepsTheDialog()
    {
        ServerSetupFixture f;
        // Nothing listens on port 1 of the loopback: the login is refused at once.
        f.okWith(QStringLiteral("mysql://127.0.0.1:1/hrd"));
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        const ShownMessage& m = f.fake.prompter.messages.first();
        QCOMPARE(m.icon, Prompter::Icon::Critical);
        QVERIFY2(m.text.contains(QStringLiteral("mysql://127.0.0.1:1/hrd")) &&
                     m.text.contains(QStringLiteral("Can't connect")),
                 qPrintable(m.text));
        QVERIFY(!f.mainWindowOpen());
        // The address is kept, as every refused entry is, to be corrected at the next start.
        QCOMPARE(f.settings.read(QStringLiteral("db_HRLOG")), QStringLiteral("mysql://127.0.0.1:1/hrd"));
    }

    void chooserOnlyForFiles()
    {
        ServerSetupFixture f;
        f.ui()->Text4->setText(QStringLiteral("mysql://shack/hrd"));
        QTest::mouseClick(f.ui()->Text4, Qt::LeftButton);
        QVERIFY(f.fake.prompter.fileDialogs.isEmpty());
        f.ui()->Text4->setText(QStringLiteral("/home/op/logbook.sqlite"));
        QTest::mouseClick(f.ui()->Text4, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.fileDialogs.size(), 1);
    }

    void newDatabaseGetsTheTableThenIsUsedAsItIs()
    {
        if (!TestLogbook::onServer())
            QSKIP("needs the MariaDB test server");
        const QString address = TestLogbook::path(QTemporaryDir(), QString());
        {
            ServerSetupFixture f;
            f.okWith(address);
            QCOMPARE(f.fake.prompter.messageTexts(),
                     QStringList{QStringLiteral("A new, empty logbook has been created in ") + address});
            QVERIFY(f.mainWindowOpen());
            QCOMPARE(f.session.LogbookPath, address);
            QVERIFY(f.store.insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AA")}}));
        }
        ServerSetupFixture again;
        again.okWith(address);
        QVERIFY2(again.fake.prompter.messages.isEmpty(),
                 qPrintable(again.fake.prompter.messageTexts().join('|')));
        QVERIFY(again.mainWindowOpen());
        const LogbookResult r =
            again.store.query(QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().text(QStringLiteral("COL_CALL")), QStringLiteral("QQ1AA"));
    }
};

ORVALOG_TEST(TestSetupServerLogbook)
#include "tst_setup_server.moc"
