// The operator's texts in the desktop's language: English on an English desktop, the program's own
// texts (Italian where they are Italian) on every other, as the tests' C.UTF-8 environment sees them.
#include "support/Fakes.h"
#include "support/HomeInside.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "app/FrmSetup.h"
#include "app/Translation.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void windowAndMessages_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("english");
        QTest::newRow("English, Britain") << QStringLiteral("en_GB") << true;
        QTest::newRow("English, United States") << QStringLiteral("en_US") << true;
        QTest::newRow("Italian") << QStringLiteral("it_IT") << false;
        QTest::newRow("German: no translation of its own") << QStringLiteral("de_DE") << false;
        QTest::newRow("C") << QStringLiteral("C") << false;
    }

    void windowAndMessages()
    {
        QFETCH(QString, locale);
        QFETCH(bool, english);
        const auto translation = installTranslation(QLocale(locale));
        QCOMPARE(translation != nullptr, english);
        {
            MainFixture f;
            // The main buttons are English in the sources: the same words on every desktop.
            QCOMPARE(f.ui()->Command3->text(), QStringLiteral("new QSO"));
            QCOMPARE(f.ui()->Command1->text(), QStringLiteral("log view"));
            QCOMPARE(f.ui()->mnuEsci->text(), english ? QStringLiteral("E&xit") : QStringLiteral("&Esci"));
            QCOMPARE(f.ui()->mnuInformazioni_su->text(),
                     english ? QStringLiteral("&About ") : QStringLiteral("Informa&zioni su "));
            QCOMPARE(f.ui()->Label15->text(), english ? QStringLiteral("Country") : QStringLiteral("Contry"));
            // A contest chosen: its scoring notice.
            f.main->activateWindow();
            QApplication::setActiveWindow(f.main.get());
            QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
            QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
            f.ui()->Combo5->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(f.ui()->Combo5, QStringLiteral("Contest Lario"));
            f.ui()->Text10->setFocus(Qt::TabFocusReason);
            QCOMPARE(f.fake.prompter.notices.size(), 1);
            QCOMPARE(
                f.fake.prompter.notices.first().text,
                english ? QStringLiteral("The score of this contest\r\nis computed at 1 point per km.")
                        : QStringLiteral("Il punteggio di questo contest\r\nverrà calcolato 1 punto al Km."));
        }
        {
            // A first start on a machine without HRD: the setup dialog's notice.
            QTemporaryDir dir;
            HomeInside home(dir.path());
            FakePlatform fake;
            SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")),
                                   dir.filePath(QStringLiteral("settings.key")));
            Session session;
            LogbookStore store(session, fake.platform.deployment.title);
            FrmSetup setup(fake.platform, settings, session, store);
            setup.showSetup();
            QCOMPARE(fake.prompter.messageTexts(),
                     QStringList{
                         english ? QStringLiteral("to use this software properly you must install HRDlog ")
                                 : QStringLiteral("per usare correttamente questo software devi installare "
                                                  "HRDlog ")});
        }
    }

    // The tests run with LC_ALL=C.UTF-8: the desktop's own language leaves the sources' texts.
    void testDesktopKeepsTheSourcesTexts() { QVERIFY(!installTranslation()); }

    // The translation leaves the application with its object: the next window has the sources' texts.
    void endsWithItsObject()
    {
        installTranslation(QLocale(QStringLiteral("en_GB")));
        MainFixture f;
        QCOMPARE(f.ui()->mnuEsci->text(), QStringLiteral("&Esci"));
    }
};

ORVALOG_TEST(TestTranslation)
#include "tst_translation.moc"
