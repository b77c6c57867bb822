// The setup dialog: loading from the data source, the station profile and the settings; the checks
// at OK; the first run on a machine without HRD; being shown again over the main window.
#include "support/Fakes.h"
#include "support/HomeInside.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "app/FrmMain.h"
#include "app/FrmSetup.h"
#include "app/SetupInputs.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "seams/SelectFile.h"
#include "ui_FrmMain.h"
#include "ui_FrmSetup.h"

#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Compared as a whole string in firstRunWithoutHrd, so the space at the end counts: a notice
// without it would not match.
const QString kFirstRunText =
    QStringLiteral("per usare correttamente questo software devi installare HRDlog ");

// The folder is created first because some callers write into one that does not exist yet, such as
// HRD/ for the station profile. Truncate makes a second call for the same path replace the text.
// The file is closed when f leaves scope, so the content is on disk before the dialog or a reader
// opens it.
void writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY returns from the function it stands in. A failed open is recorded as a failure of
    // the running test and ends writeFile, but the calling test function goes on to its next line.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Runs statements on an SQLite file with the sqlite3 program the tests install.
bool runSqlite(const QString& file, const char* sql)
{
    // The file and the SQL are passed as separate arguments without a shell, so quotes and
    // semicolons in the statements need no escaping. The result is true only when the program
    // finished within 60 seconds, did not crash and returned 0; a program that cannot be started
    // also gives false.
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, QString::fromUtf8(sql)});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

/// A setup dialog over a temporary home folder (for ~/.odbc.ini), settings and session.
struct SetupFixture {
    // The order of the members matters. dir comes first because home is built from its path, and
    // since members are destroyed in reverse order the temporary folder is removed after
    // everything declared below it is gone.
    QTemporaryDir dir;
    HomeInside home{dir.path()};
    FakePlatform fake;
    // Held by pointer so that a test can put another store in its place, for example one whose
    // file cannot be written. That has to happen before open(), which hands the store of that
    // moment to the dialog.
    std::unique_ptr<SettingsStore> settings;
    Session session;
    std::unique_ptr<LogbookStore> store;
    std::unique_ptr<FrmSetup> setup;
    // Counts the calls of the dialog's endProgram. It belongs to the fixture and not to the
    // dialog, so it goes on counting when open() is called a second time.
    int programEnds = 0;

    SetupFixture()
    {
        // Both files lie in the temporary folder and do not exist yet, so each fixture starts with
        // nothing stored. A test that needs stored values writes them before open().
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")),
                                                   dir.filePath(QStringLiteral("settings.key")));
        store = std::make_unique<LogbookStore>(session, fake.platform.deployment.title);
    }
    // The dialog goes first, while all members are still alive. Left to the member order,
    // programEnds and logbook, which are declared after setup, would end before it, although the
    // endProgram callback counts in programEnds.
    ~SetupFixture() { setup.reset(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    void dataSource(const QString& dbq)
    {
        // The file goes to the folder that home was given, under the name readHrdDataSourcePath
        // looks for. It must be written before open(), because the dialog takes the path from it
        // while loading. The file that dbq names need not exist for that.
        writeFile(path(QStringLiteral(".odbc.ini")),
                  QStringLiteral("[ODBC Data Sources]\nHRD My Logbook - Access = Microsoft Access Driver\n\n"
                                 "[HRD My Logbook - Access]\nDriver = MDBTools\nDBQ = %1\n")
                      .arg(dbq));
    }
    /// A logbook that exists, so OK opens it without creating one (a file, or a database on the
    /// MariaDB test server). The same one at every call.
    QString existingLogbook()
    {
        // The path is kept in the logbook member, so the file or database is created at the first
        // call and later calls return the same path. Tests rely on this when they store the path,
        // type it into the dialog and compare it afterwards.
        if (logbook.isEmpty()) {
            const QString p = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
            QString error;
            // QVERIFY cannot be used here, because it expands to a plain return and this function
            // returns a string. Without a logbook the tests that call this have nothing to work
            // on, so the whole run is stopped.
            if (!LogbookStore::createLogbook(p, &error))
                qFatal("cannot create the test logbook: %s", qPrintable(error));
            logbook = p;
        }
        return logbook;
    }
    QString logbook;
    FrmSetup& open()
    {
        // A second call builds a new dialog and then destroys the earlier one, so a reference
        // returned before is no longer valid. The session and the settings are kept; a test that
        // plays a new start of the program has to empty the session itself.
        setup = std::make_unique<FrmSetup>(fake.platform, *settings, session, *store);
        // Set before showSetup() so that closing the dialog is counted from the first moment, and
        // the test program keeps running after the dialog is closed.
        setup->endProgram = [this] { ++programEnds; };
        setup->showSetup();
        return *setup;
    }
    Ui::FrmSetup* ui() const { return setup->ui(); }
    void fill(const QString& call, const QString& locator, const QString& logbookPath, const QString& user,
              const QString& password)
    {
        // The texts are set directly, without moving the focus, so leaving a field plays no part
        // here. Check1 is not touched and keeps the state it was loaded with. The name is Mario in
        // every case, because no test varies it through this helper.
        ui()->Text3->setText(call);
        ui()->Text5->setText(locator);
        ui()->Text4->setText(logbookPath);
        ui()->Text1->setText(user);
        ui()->Text2->setText(password);
        ui()->Text6->setText(QStringLiteral("Mario"));
    }
    void clickOk() { QTest::mouseClick(ui()->Command1, Qt::LeftButton); }
};
} // namespace

// Needed for the TriState column in storedSwitches, since addColumn and QFETCH work through Qt's
// meta type system. The macro specialises a Qt template and therefore has to stand at global
// scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(TriState)

class TestSetupLoading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout()
    {
        SetupFixture f;
        // A stored path keeps the first-run notice away. Many tests below begin like this, so that
        // the messages they count come from the step they are about.
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        QCOMPARE(s.windowTitle(), QStringLiteral("Orvalog - setup"));
        QCOMPARE(s.size(), QSize(296, 284));
        // An equal minimum and maximum size means that the operator cannot resize the dialog.
        QCOMPARE(s.minimumSize(), s.maximumSize());
        QVERIFY(!(s.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(s.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!s.isModal());
        QCOMPARE(f.ui()->Frame1->title(), f.fake.platform.deployment.qrzName);
        QCOMPARE(f.ui()->Frame2->title(), QStringLiteral("global setup"));
        QCOMPARE(f.ui()->Label1->text(), QStringLiteral("userid"));
        QCOMPARE(f.ui()->Label2->text(), QStringLiteral("password"));
        QCOMPARE(f.ui()->Label6->text(), QStringLiteral("Internet mode"));
        QCOMPARE(f.ui()->Label3->text(), QStringLiteral("my call"));
        QCOMPARE(f.ui()->Label7->text(), QStringLiteral("my name"));
        QCOMPARE(f.ui()->Label5->text(), QStringLiteral("my locator"));
        QCOMPARE(f.ui()->Label4->text(), QStringLiteral("HRDLOG"));
        QVERIFY(f.ui()->Label4->font().bold());
        QCOMPARE(f.ui()->Command1->text(), QStringLiteral("ok"));
        QCOMPARE(f.ui()->Text2->echoMode(), QLineEdit::Password);
        QVERIFY(f.ui()->Check1->parentWidget() == f.ui()->Frame1);
        // Every caption fits its label.
        for (QLabel* label : s.findChildren<QLabel*>())
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
    }

    // HRD installed: the path from its data source, the station from its profile beside the logbook.
    void firstStartWithHrd()
    {
        SetupFixture f;
        // The path ends with a slash because it is also the expected InitialDir: the folder is
        // kept with its separator. The .mdb file itself is not created, as loading needs its path
        // and the profile beside it.
        const QString hrd = f.path(QStringLiteral("HRD/"));
        f.dataSource(hrd + QStringLiteral("HRD Logbook.mdb"));
        writeFile(hrd + QStringLiteral("ClientMyStationProfile_000.xml"),
                  QStringLiteral(
                      "<?xml version=\"1.0\"?>\n<Profile>\n"
                      "  <Station Callsign=\"iq0xy\" Locator=\"jn61fw\" Name=\"Paolo\"/>\n</Profile>\n"));
        f.open();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(f.ui()->Text4->text(), hrd + QStringLiteral("HRD Logbook.mdb"));
        // The profile holds iq0xy and jn61fw in lower case. Call and locator are shown in upper
        // case, while the name stays as it was written.
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("IQ0XY"));
        QCOMPARE(f.ui()->Text5->text(), QStringLiteral("JN61FW"));
        QCOMPARE(f.ui()->Text6->text(), QStringLiteral("Paolo"));
        // No account stored: the user id is left for the operator (a callsign there without its
        // password would make "ok" refuse the dialog).
        QCOMPARE(f.ui()->Text1->text(), QString());
        QVERIFY(f.ui()->Check1->isChecked());
        QCOMPARE(f.settings->read(QStringLiteral("InitialDir")), hrd);
        QVERIFY(f.session.InternetMode);
        // No map key is stored here, so the session takes the default of the deployment, which is
        // DEFAULTKEY in the fake platform.
        QCOMPARE(f.session.MapKey, QStringLiteral("DEFAULTKEY"));
    }

    void dataSourceWinsOverStoredPath()
    {
        SetupFixture f;
        f.dataSource(QStringLiteral("/srv/hrd/HRD Logbook.mdb"));
        // Both sources name a logbook, and the stored one really exists while the other does not.
        // The data source still wins, and a path to a file that is not there gives no message
        // while loading.
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        f.open();
        QCOMPARE(f.ui()->Text4->text(), QStringLiteral("/srv/hrd/HRD Logbook.mdb"));
        QCOMPARE(f.settings->read(QStringLiteral("InitialDir")), QStringLiteral("/srv/hrd/"));
        QVERIFY(f.fake.prompter.messages.isEmpty());
    }

    // The stored station data is used only where the profile gives nothing; an empty Name in the
    // profile is "nothing" too.
    void storedValuesFillWhatTheProfileLeaves()
    {
        if (TestLogbook::onServer())
            QSKIP("about the station profile file in the logbook's folder; a server logbook has no folder");
        SetupFixture f;
        const QString logbook = f.existingLogbook();
        f.settings->write(QStringLiteral("db_HRLOG"), logbook);
        // Stored in lower case on purpose: stored values are raised to upper case when shown, just
        // as those of the profile are, so qq0orv appears as QQ0ORV.
        f.settings->write(QStringLiteral("MY_CALL"), QStringLiteral("qq0orv"));
        f.settings->write(QStringLiteral("MY_GRIDSQUARE"), QStringLiteral("jn44xk"));
        f.settings->write(QStringLiteral("MY_NAME"), QStringLiteral("Mario"));
        f.settings->write(QStringLiteral("QRZ_userid"), QStringLiteral("someone"));
        f.settings->write(QStringLiteral("QRZ_password"), QStringLiteral("secret"));
        f.settings->write(QStringLiteral("InternetMode"), QStringLiteral("0"));
        f.settings->write(QStringLiteral("QrzEnabled"), QStringLiteral("1"));
        f.settings->write(QStringLiteral("key"), QStringLiteral("MYKEY"));
        // The profile has no Callsign and no Locator, and its Name is present but empty. All three
        // fields must therefore come from the settings; taking the empty Name as an answer would
        // leave Text6 blank instead of Mario.
        writeFile(folderOf(logbook) + QStringLiteral("ClientMyStationProfile_000.xml"),
                  QStringLiteral("<Station Name=\"\" />\n"));
        f.open();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ0ORV"));
        QCOMPARE(f.ui()->Text5->text(), QStringLiteral("JN44XK"));
        QCOMPARE(f.ui()->Text6->text(), QStringLiteral("Mario"));
        QCOMPARE(f.ui()->Text1->text(), QStringLiteral("someone"));
        QCOMPARE(f.ui()->Text2->text(), QStringLiteral("secret"));
        QVERIFY(!f.ui()->Check1->isChecked());
        QCOMPARE(f.session.QrzEnabled, TriState::On);
        QCOMPARE(f.session.MapKey, QStringLiteral("MYKEY"));
    }

    // No HRD and no earlier setup: one notice, and the program's own logbook is proposed.
    void firstRunWithoutHrd()
    {
        // Nothing is prepared: the home folder has no .odbc.ini and the settings have no db_HRLOG.
        // These two conditions together bring up the notice.
        SetupFixture f;
        FrmSetup& s = f.open();
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{kFirstRunText});
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Information);
        QCOMPARE(f.fake.prompter.messages.first().title, QStringLiteral("Orvalog"));
        QCOMPARE(f.ui()->Text4->text(), defaultLogbookPath());
        QVERIFY(defaultLogbookPath().endsWith(QStringLiteral("/Orvalog/logbook.sqlite")));
        QVERIFY(f.ui()->Check1->isChecked());
        // Loading again in the same run finds the path in the session: no second notice.
        s.showSetup();
        QCOMPARE(f.fake.prompter.messages.size(), 1);
    }

    void storedPathNeedsNoNotice()
    {
        SetupFixture f;
        // This path names no real file. It is enough that one is stored: loading neither opens the
        // logbook nor complains that it is not there, and InitialDir becomes the part up to the
        // last slash, /home/op/log/.
        f.settings->write(QStringLiteral("db_HRLOG"), QStringLiteral("/home/op/log/mine.sqlite"));
        f.open();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(f.ui()->Text4->text(), QStringLiteral("/home/op/log/mine.sqlite"));
        QCOMPARE(f.settings->read(QStringLiteral("InitialDir")), QStringLiteral("/home/op/log/"));
    }

    void upperCaseOnLeavingCallAndLocator()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        f.open();
        f.ui()->Text3->setText(QStringLiteral("iq0ab/p"));
        f.ui()->Text5->setText(QStringLiteral("jn44xk"));
        f.ui()->Text6->setText(QStringLiteral("mario"));
        // The event is sent straight to each field, so the test does not depend on the window
        // system giving the dialog the focus. Text6 is included as the counter-example: the name
        // must stay mario, because upper case applies to call and locator.
        for (QLineEdit* edit : {f.ui()->Text3, f.ui()->Text5, f.ui()->Text6}) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("IQ0AB/P"));
        QCOMPARE(f.ui()->Text5->text(), QStringLiteral("JN44XK"));
        QCOMPARE(f.ui()->Text6->text(), QStringLiteral("mario"));
    }

    // The stored switch texts as the dialog and the run take them: never set is on, a damaged text
    // leaves the box unchecked; "ok" stores the box as "1" or "0".
    void storedSwitches_data()
    {
        // The columns are the two stored texts, what the dialog and the session make of them, and
        // what OK writes back for InternetMode. A null string in the first two means that the key
        // is not written at all, which differs from storing an empty text.
        QTest::addColumn<QString>("internetStored");
        QTest::addColumn<QString>("qrzStored");
        QTest::addColumn<bool>("internet");
        QTest::addColumn<TriState>("qrz");
        QTest::addColumn<QString>("internetWritten");
        // The two switches treat a key that was never set differently. The internet box has two
        // states and comes up checked, whereas QrzEnabled has a third state, Unset, and keeps it.
        QTest::newRow("never set") << QString() << QString() << true << TriState::Unset << "1";
        QTest::newRow("on") << "1"
                            << "1" << true << TriState::On << "1";
        QTest::newRow("off") << "0"
                             << "0" << false << TriState::Off << "0";
        // The text x is neither 1 nor 0. The box is then unchecked, and because OK writes the
        // state of the box, x is replaced by 0. For QrzEnabled the same text counts as Unset.
        QTest::newRow("damaged") << "x"
                                 << "x" << false << TriState::Unset << "0";
    }

    void storedSwitches()
    {
        QFETCH(QString, internetStored);
        QFETCH(QString, qrzStored);
        QFETCH(bool, internet);
        QFETCH(TriState, qrz);
        QFETCH(QString, internetWritten);
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        // isNull and not isEmpty decides here: for the row "never set" the key has to stay absent.
        // Both keys are written before open(), since loading is what reads them.
        if (!internetStored.isNull())
            f.settings->write(QStringLiteral("InternetMode"), internetStored);
        if (!qrzStored.isNull())
            f.settings->write(QStringLiteral("QrzEnabled"), qrzStored);
        f.open();
        QCOMPARE(f.ui()->Check1->isChecked(), internet);
        QCOMPARE(f.session.InternetMode, internet);
        QCOMPARE(f.session.QrzEnabled, qrz);
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), f.existingLogbook(), {}, {});
        f.clickOk();
        QVERIFY(f.setup->mainWindow());
        QCOMPARE(f.settings->read(QStringLiteral("InternetMode")), internetWritten);
        // OK leaves QrzEnabled as it found it: a stored x is still x afterwards, although the
        // session took it as Unset. For the row without a stored value, a null and an empty string
        // compare as equal.
        QCOMPARE(f.settings->read(QStringLiteral("QrzEnabled")), qrzStored.isNull() ? QString() : qrzStored);
    }

    // Enter on the default "ok" straight from the call field still stores the call in upper case.
    void enterFromTheCallField()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        f.fill(QStringLiteral("qq0orv"), QStringLiteral("JN44XK"), f.existingLogbook(), {}, {});
        // A widget gets the keyboard focus only in an active window, and the change may arrive
        // later through the event loop. That is why the test waits with QTRY_VERIFY before it
        // presses Return.
        QApplication::setActiveWindow(&s);
        f.ui()->Text3->setFocus();
        QTRY_VERIFY(f.ui()->Text3->hasFocus());
        // The key goes to the call field, which still has the focus when the dialog acts on its
        // default button. The upper case must therefore not depend on the operator leaving the
        // field first; the session and the stored value are both compared for that.
        QTest::keyClick(f.ui()->Text3, Qt::Key_Return);
        QVERIFY(s.mainWindow());
        QCOMPARE(f.session.MyCall, QStringLiteral("QQ0ORV"));
        QCOMPARE(f.settings->read(QStringLiteral("MY_CALL")), QStringLiteral("QQ0ORV"));
    }

    void clickInPathOpensTheChooser()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), QStringLiteral("/data/old.sqlite"));
        f.open();
        // One answer is queued for two clicks. The first click takes it, and the second finds the
        // queue empty, which the fake treats as Cancel.
        f.fake.prompter.fileAnswers.enqueue(QStringLiteral("/data/logs/new.sqlite"));
        QTest::mouseClick(f.ui()->Text4, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.fileDialogs.size(), 1);
        const auto dialog = f.fake.prompter.fileDialogs.first();
        QCOMPARE(dialog.title, QStringLiteral("Seleziona un file"));
        // Index 0 is the first entry of selectFileFilters(), the one for logbooks. The folder
        // offered, /data/, comes from the InitialDir that loading derived from /data/old.sqlite.
        QCOMPARE(dialog.selected, 0);
        QCOMPARE(dialog.initialDir, QStringLiteral("/data/"));
        QCOMPARE(f.ui()->Text4->text(), QStringLiteral("/data/logs/new.sqlite"));
        QCOMPARE(f.settings->read(QStringLiteral("InitialDir")), QStringLiteral("/data/logs/"));
        // Cancel leaves the path.
        QTest::mouseClick(f.ui()->Text4, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.fileDialogs.size(), 2);
        QCOMPARE(f.ui()->Text4->text(), QStringLiteral("/data/logs/new.sqlite"));
    }
};
ORVALOG_TEST(TestSetupLoading)

class TestSetupOk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checks_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<bool>("emptyPath");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("right");
        // The rows show the rule for OK. The call and the path must not be empty, the locator must
        // have exactly six characters, whatever they are (1A2B3C passes, 4 or 7 characters do
        // not), and user id and password must be both filled or both empty.
        const QString call = QStringLiteral("QQ0ORV");
        const QString loc = QStringLiteral("JN44XK");
        QTest::newRow("all filled") << call << loc << false << "QQ0ORV"
                                    << "pw" << true;
        QTest::newRow("both credentials empty") << call << loc << false << ""
                                                << "" << true;
        QTest::newRow("any six characters") << call << "1A2B3C" << false << ""
                                            << "" << true;
        QTest::newRow("locator of 4") << call << "JN44" << false << ""
                                      << "" << false;
        QTest::newRow("locator of 7") << call << "JN44XKA" << false << ""
                                      << "" << false;
        QTest::newRow("empty locator") << call << "" << false << ""
                                       << "" << false;
        QTest::newRow("user id without password") << call << loc << false << "QQ0ORV"
                                                  << "" << false;
        QTest::newRow("password without user id") << call << loc << false << ""
                                                  << "pw" << false;
        // The path is a flag and not a text because the path of the logbook is known only when the
        // fixture exists, and that is created in checks() for each row.
        QTest::newRow("empty path") << call << loc << true << ""
                                    << "" << false;
        QTest::newRow("empty call") << "" << loc << false << ""
                                    << "" << false;
    }
    void checks()
    {
        QFETCH(QString, call);
        QFETCH(QString, locator);
        QFETCH(bool, emptyPath);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, right);
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        // Each refused row breaks a single rule and keeps the other entries valid, so a refusal
        // can be put down to that one entry.
        f.fill(call, locator, emptyPath ? QString() : f.existingLogbook(), user, password);
        f.clickOk();
        if (right) {
            QVERIFY(f.fake.prompter.messages.isEmpty());
            // An accepted OK makes the main window, shows it and hides the dialog, and the session
            // holds the entries exactly as typed. A refused one gives a single warning, makes no
            // main window and leaves the dialog open for another try.
            QVERIFY(s.mainWindow());
            QVERIFY(s.mainWindow()->isVisible());
            QVERIFY(!s.isVisible());
            QCOMPARE(f.session.MyCall, call);
            QCOMPARE(f.session.MyLocator, locator);
            QCOMPARE(f.session.QrzUser, user);
            QCOMPARE(f.session.QrzPassword, password);
        } else {
            QCOMPARE(f.fake.prompter.messageTexts(),
                     QStringList{QStringLiteral("Wrong parameter, try again")});
            QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Warning);
            QCOMPARE(f.fake.prompter.messages.first().title, QStringLiteral("Orvalog"));
            QVERIFY(!s.mainWindow());
            QVERIFY(s.isVisible());
        }
    }

    // A refused OK has already stored every entry: the next start shows them again.
    void refusedValuesStayStored()
    {
        SetupFixture f;
        const QString logbook = f.existingLogbook();
        f.settings->write(QStringLiteral("db_HRLOG"), logbook);
        f.open();
        // Refused for two reasons: the locator has four characters, and there is a user id without
        // a password. The values are complete enough to see that each of them was stored all the
        // same.
        f.fill(QStringLiteral("IQ0AB"), QStringLiteral("JN44"), logbook, QStringLiteral("iq0ab"), QString());
        f.ui()->Check1->setChecked(false);
        f.clickOk();
        QVERIFY(!f.setup->mainWindow());
        QCOMPARE(f.settings->read(QStringLiteral("MY_CALL")), QStringLiteral("IQ0AB"));
        QCOMPARE(f.settings->read(QStringLiteral("MY_GRIDSQUARE")), QStringLiteral("JN44"));
        QCOMPARE(f.settings->read(QStringLiteral("MY_NAME")), QStringLiteral("Mario"));
        QCOMPARE(f.settings->read(QStringLiteral("QRZ_userid")), QStringLiteral("iq0ab"));
        QCOMPARE(f.settings->read(QStringLiteral("db_HRLOG")), logbook);
        QCOMPARE(f.settings->read(QStringLiteral("InternetMode")), QStringLiteral("0"));
        // The map key read empty at loading is stored as the deployment default.
        QCOMPARE(f.settings->read(QStringLiteral("key")), QStringLiteral("DEFAULTKEY"));

        // The next start.
        f.session = Session{};
        // The session was emptied just before, so the values shown by this new dialog can only
        // come from the settings written at the refused OK.
        f.open();
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("IQ0AB"));
        QCOMPARE(f.ui()->Text5->text(), QStringLiteral("JN44"));
        QCOMPARE(f.ui()->Text1->text(), QStringLiteral("iq0ab"));
        QCOMPARE(f.ui()->Text4->text(), logbook);
        QVERIFY(!f.ui()->Check1->isChecked());
    }

    // The first run on a machine without HRD: OK on the proposed path makes the logbook and logs on it.
    void newLogbookIsCreated()
    {
        SetupFixture f;
        FrmSetup& s = f.open();
        const QString proposed = f.ui()->Text4->text();
        // The file must not be there beforehand; otherwise its existence after OK would prove
        // nothing.
        QVERIFY(!QFile::exists(proposed));
        // Removes the first-run notice that open() has just caused, so that the single message
        // counted below is the one about the new logbook.
        f.fake.prompter.clear();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), proposed, QString(), QString());
        f.clickOk();
        QVERIFY(QFile::exists(proposed));
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Information);
        QVERIFY(f.fake.prompter.messages.first().text.contains(proposed));
        QVERIFY(s.mainWindow());
        // Asked through the fixture's store, the one given to the dialog. An answer of 0 shows
        // that the store is open on the new logbook and that the contact table exists and is
        // empty.
        const LogbookResult r = f.store->query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(r.ok());
        QCOMPARE(r.first().text(0), QStringLiteral("0"));
    }

    void logbookThatCannotBeCreated()
    {
        SetupFixture f;
        // An ordinary file takes the place of a folder, so no file can be created below it. Unlike
        // a folder without write permission, this also fails when the tests run with administrator
        // rights.
        const QString blocker = f.path(QStringLiteral("file"));
        writeFile(blocker, QStringLiteral("x"));
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), blocker + QStringLiteral("/log.sqlite"),
               {}, {});
        f.clickOk();
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY(!s.mainWindow());
        QVERIFY(s.isVisible());
    }

    // OK takes a file only when it is a logbook, and says plainly what it is otherwise; the dialog
    // stays open and no main window is made.
    void fileThatIsNoLogbook_data()
    {
        // kind selects how fileThatIsNoLogbook prepares the target. The last branch there handles
        // every other word, which for these rows is the folder.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said"); // part of the message
        QTest::newRow("text file") << "text"
                                   << "not a database file";
        QTest::newRow("another program's database") << "other"
                                                    << "no table TABLE_HRD_CONTACTS_V01";
        QTest::newRow("logbook cut short") << "truncated"
                                           << "damaged";
        QTest::newRow("folder") << "folder"
                                << "is a folder";
    }
    void fileThatIsNoLogbook()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        const QString target = f.path(QStringLiteral("chosen.sqlite"));
        if (kind == QLatin1String("text")) {
            writeFile(target, QStringLiteral("QSO log\nIK1ABC 144.300 59 59\n"));
        } else if (kind == QLatin1String("other")) {
            QVERIFY(LogbookStore::createLogbook(target, nullptr));
            // Starting from a real logbook and dropping its table leaves a valid database with a
            // foreign table in it. The refusal must then come from the absent contact table and
            // not from the file format.
            QVERIFY(runSqlite(target, "DROP TABLE TABLE_HRD_CONTACTS_V01; CREATE TABLE notes (x TEXT);"));
        } else if (kind == QLatin1String("truncated")) {
            QVERIFY(LogbookStore::createLogbook(target, nullptr));
            // The journal mode DELETE keeps the rows in the main file and not in a separate log
            // beside it. Each randomblob of 20000 bytes becomes 40000 hex characters, so the two
            // rows need about 80000 bytes, well above the 12288 asked for below.
            QVERIFY(runSqlite(target,
                              "PRAGMA journal_mode=DELETE; "
                              "INSERT INTO TABLE_HRD_CONTACTS_V01 (COL_CALL, COL_COMMENT) VALUES "
                              "('IK1ABC', hex(randomblob(20000))), ('IK1ABD', hex(randomblob(20000)));"));
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.size() > 3 * 4096);
            // Cut to 8192 bytes, the file keeps its beginning and so is still recognised as a
            // database, but most of the content it refers to is gone. That separates this case
            // from the text file.
            QVERIFY(file.resize(2 * 4096));
        } else {
            QVERIFY(QDir().mkpath(target));
        }
        FrmSetup& s = f.open();
        f.fake.prompter.clear();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), target, {}, {});
        f.clickOk();
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        const auto& shown = f.fake.prompter.messages.first();
        QCOMPARE(shown.icon, Prompter::Icon::Critical);
        // The message has to give the reason and also the path. It must not claim that the file
        // does not exist, because in all four cases something is there under that name.
        QVERIFY2(shown.text.contains(said) && shown.text.contains(target), qPrintable(shown.text));
        QVERIFY(!shown.text.contains(QStringLiteral("does not exist")));
        QVERIFY(!s.mainWindow());
        QVERIFY(s.isVisible());
    }

    // An empty file is an empty database: it gets the table, as a new logbook does.
    void emptyFileBecomesLogbook()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        const QString target = f.path(QStringLiteral("empty.sqlite"));
        // An empty string gives a file of zero bytes, which SQLite accepts as a database without
        // tables. This is where the case differs from another program's database, which is
        // refused.
        writeFile(target, QString());
        FrmSetup& s = f.open();
        f.fake.prompter.clear();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), target, {}, {});
        f.clickOk();
        QCOMPARE(f.fake.prompter.messageTexts(),
                 QStringList{QStringLiteral("A new, empty logbook has been created in ") + target});
        QVERIFY(s.mainWindow());
        const LogbookResult r = f.store->query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"));
        QVERIFY(r.ok());
        QCOMPARE(r.first().text(0), QStringLiteral("0"));
    }

    // A settings write that fails keeps the dialog open with the reason and the file.
    void settingsThatCannotBeSavedAreSaid()
    {
        SetupFixture f;
        const QString blocker = f.path(QStringLiteral("not-a-folder"));
        writeFile(blocker, QStringLiteral("x"));
        const QString logbook = f.existingLogbook();
        // Replaced before open(), so the dialog works with this store. Its file would lie below an
        // ordinary file and cannot be written, while the key file is at a usable path; the message
        // must therefore name the settings path.
        f.settings = std::make_unique<SettingsStore>(blocker + QStringLiteral("/settings.ini"),
                                                     f.path(QStringLiteral("settings.key")));
        FrmSetup& s = f.open();
        // The new store has nothing stored, so opening the dialog showed the first-run notice. It
        // is removed here so that the count below covers OK alone.
        f.fake.prompter.clear();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), logbook, {}, {});
        f.clickOk();
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY2(f.fake.prompter.messages.first().text.contains(blocker),
                 qPrintable(f.fake.prompter.messages.first().text));
        QVERIFY(!s.mainWindow());
        QVERIFY(s.isVisible());
    }

    // A key file an editor changed (a line end added) is named when the dialog opens and at OK; it
    // is never replaced, so the password stored with it comes back once the file is mended.
    void keyFileThatCannotBeUsedIsNamedAndKept()
    {
        SetupFixture f;
        const QString logbook = f.existingLogbook();
        const QString keyFile = f.path(QStringLiteral("settings.key"));
        // Storing a password is what puts the key file to use, and its encrypted value is what the
        // last step of the test reads back.
        QVERIFY(f.settings->write(QStringLiteral("QRZ_password"), QStringLiteral("stored-pw")));
        QFile key(keyFile);
        QVERIFY(key.open(QIODevice::ReadWrite | QIODevice::Append));
        key.write("\n");
        key.close();
        QVERIFY(key.open(QIODevice::ReadOnly));
        // These bytes, the key with the added line end, are kept for two purposes: to show after
        // OK that the file was not touched, and to rebuild the proper key at the end.
        const QByteArray damaged = key.readAll();
        key.close();
        // A new store has to read the key file from disk, as the next start of the program would.
        // The earlier one was created before the file was changed.
        f.settings = std::make_unique<SettingsStore>(f.path(QStringLiteral("settings.ini")), keyFile);

        FrmSetup& s = f.open();
        // Said once, beside the usual notice of a machine without HRD.
        const QStringList said = f.fake.prompter.messageTexts().filter(keyFile);
        // open() also shows the first-run notice, because no logbook path is stored. Filtering by
        // the path of the key file leaves the message about the key, which must appear exactly
        // once.
        QVERIFY2(said.size() == 1, qPrintable(f.fake.prompter.messageTexts().join(QLatin1Char('|'))));
        QCOMPARE(f.ui()->Text2->text(), QString());
        f.fake.prompter.clear();
        // Every entry here would pass the checks of OK, including the pair of user id and
        // password. What stops the dialog is therefore the key file, which is needed to store the
        // new password.
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), logbook, QStringLiteral("QQ0ORV"),
               QStringLiteral("new-pw"));
        f.clickOk();
        QVERIFY2(f.fake.prompter.messages.size() == 1,
                 qPrintable(f.fake.prompter.messageTexts().join(QLatin1Char('|'))));
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY2(f.fake.prompter.messages.first().text.contains(keyFile),
                 qPrintable(f.fake.prompter.messages.first().text));
        QVERIFY(!s.mainWindow());
        QVERIFY(s.isVisible());
        QVERIFY(key.open(QIODevice::ReadOnly));
        QCOMPARE(key.readAll(), damaged);
        key.close();

        // Mended by hand, the stored password is there again.
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first 32 bytes are the key itself and the line end is the 33rd, so this restores the
        // file to what it was before the change.
        key.write(damaged.left(32));
        key.close();
        // Another new store, so the value comes from disk. It must be stored-pw and not new-pw:
        // the refused OK neither replaced the key nor wrote over the old password.
        QCOMPARE(SettingsStore(f.path(QStringLiteral("settings.ini")), keyFile)
                     .read(QStringLiteral("QRZ_password")),
                 QStringLiteral("stored-pw"));
    }

    // An Access logbook is only read here; OK offers to move its contacts into an Orvalog logbook.
    void accessLogbookWithoutHrdTable()
    {
        SetupFixture f;
        const QString mdb = f.path(QStringLiteral("HRD Logbook.mdb"));
        QVERIFY(QFile::copy(
            QDir::cleanPath(QStringLiteral(ORVALOG_TEST_DATA "/../../core/data/access/datetest-jet4.mdb")),
            mdb));
        // QFile::copy takes over the permissions of the source, which may be write-protected. With
        // the copy writable, the refused insert further down comes from the program's own rule and
        // not from the file system.
        QFile::setPermissions(mdb, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = [&] {
            QFile file(mdb);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        f.fake.prompter.clear();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), mdb, {}, {});

        // Yes: the file holds no HRD table, so nothing is copied and the dialog stays.
        f.fake.prompter.questionAnswers.enqueue(true);
        f.clickOk();
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        // The question names the file that the contacts would go to: the same folder and base name
        // as the Access file, with .sqlite in place of .mdb.
        QVERIFY(
            f.fake.prompter.questions.first().text.contains(f.path(QStringLiteral("HRD Logbook.sqlite"))));
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY(f.fake.prompter.messages.first().text.contains(QStringLiteral("TABLE_HRD_CONTACTS_V01")));
        // The attempt must leave no file behind. A leftover under this name would be taken as an
        // earlier copy at the next OK, the case accessLogbookWithItsCopyBesideIt covers.
        QVERIFY(!QFile::exists(f.path(QStringLiteral("HRD Logbook.sqlite"))));
        QVERIFY(!s.mainWindow());

        // No: the Access logbook is kept, read-only, and the main window opens on it.
        f.fake.prompter.clear();
        f.fake.prompter.questionAnswers.enqueue(false);
        f.clickOk();
        QVERIFY(s.mainWindow());
        QCOMPARE(f.session.LogbookPath, mdb);
        // The main window is open, yet writing is refused: the insert returns false and tells the
        // operator that the logbook is read-only. The comparison of the bytes below confirms that
        // opening, reading and the refused insert left the file as it was.
        QVERIFY(!f.store->insertContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")}}));
        QVERIFY(f.fake.prompter.messageTexts().last().contains(QStringLiteral("read-only")));

        QFile file(mdb);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // A damaged Access logbook on which MDB Tools itself runs out of memory: the copy is refused with a
    // message naming the file, nothing is written beside it, and the dialog goes on to copy a sound one.
    void damagedAccessLogbookGivesAMessage()
    {
        SetupFixture f;
        const QString damaged = f.path(QStringLiteral("HRD Logbook.mdb"));
        QVERIFY(
            QFile::copy(QDir::cleanPath(QStringLiteral(
                            ORVALOG_TEST_DATA "/../../core/data/access/damaged/allocation-without-end.mdb")),
                        damaged));
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        f.fake.prompter.clear();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), damaged, {}, {});
        f.fake.prompter.questionAnswers.enqueue(true);
        f.clickOk();
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages.first().icon, Prompter::Icon::Critical);
        const QString text = f.fake.prompter.messages.first().text;
        // The message must carry the full path of the file, so that the operator knows which one
        // could not be read.
        QVERIFY2(text.contains(QStringLiteral("the Access file %1 could not be read").arg(damaged)),
                 qPrintable(text));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("HRD Logbook.sqlite"))));
        // Neither the finished logbook nor a .partial file may remain after a copy that failed.
        QVERIFY(!QFile::exists(f.path(QStringLiteral("HRD Logbook.sqlite.partial"))));
        QVERIFY(!s.mainWindow());

        const QString sound = f.path(QStringLiteral("Other.mdb"));
        QVERIFY(QFile::copy(
            QDir::cleanPath(QStringLiteral(ORVALOG_TEST_DATA "/../../core/data/access/nwind-jet3.mdb")),
            sound));
        f.fake.prompter.clear();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), sound, {}, {});
        // The answer is No, so the second file is opened as it is and its own path becomes the
        // logbook of the session. The point is that the same dialog still works after the failure
        // before it.
        f.fake.prompter.questionAnswers.enqueue(false);
        f.clickOk();
        QVERIFY(s.mainWindow());
        QCOMPARE(f.session.LogbookPath, sound);
    }

    // A copy made earlier is offered instead of copying again.
    void accessLogbookWithItsCopyBesideIt()
    {
        SetupFixture f;
        const QString mdb = f.path(QStringLiteral("HRD Logbook.mdb"));
        QVERIFY(QFile::copy(
            QDir::cleanPath(QStringLiteral(ORVALOG_TEST_DATA "/../../core/data/access/datetest-jet4.mdb")),
            mdb));
        QString error;
        const QString copy = f.path(QStringLiteral("HRD Logbook.sqlite"));
        // An empty logbook is placed under the name a copy would get: HRD Logbook.mdb leads to HRD
        // Logbook.sqlite in the same folder.
        QVERIFY(LogbookStore::createLogbook(copy, &error));
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), mdb, {}, {});
        f.fake.prompter.questionAnswers.enqueue(true);
        f.clickOk();
        // This Access file has no HRD table, and copying it fails in accessLogbookWithoutHrdTable.
        // A main window after Yes therefore shows that the existing file was used and no copy was
        // attempted.
        QVERIFY(s.mainWindow());
        QCOMPARE(f.session.LogbookPath, copy);
        // The path of the copy replaces the Access path in the session, the settings and the
        // field, so the settings now lead to the copy and no longer to the Access file.
        QCOMPARE(f.settings->read(QStringLiteral("db_HRLOG")), copy);
        QCOMPARE(f.ui()->Text4->text(), copy);
    }

    // Shown again over the running main window: OK only brings the window forward.
    // The callsign service refused nobody yet: an operator without an account is shown the dialog
    // again (from the service) and its ok takes the entries as they are.
    void shownAgainWithoutAnAccountAcceptsOk()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), f.existingLogbook(), {}, {});
        f.clickOk();
        FrmMain* main = s.mainWindow();
        QVERIFY(main);
        // showSetupAgain is a callback held by the main window that brings back the same dialog,
        // loaded anew from the stored values.
        main->showSetupAgain();
        // The user id must stay empty here. Proposing the callsign without a password would make
        // an incomplete pair, and OK would refuse it.
        QCOMPARE(f.ui()->Text1->text(), QString());
        QCOMPARE(f.ui()->Text2->text(), QString());
        f.clickOk();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QVERIFY(!s.isVisible());

        // With a password stored, the own callsign is still proposed as the user id.
        f.settings->write(QStringLiteral("QRZ_password"), QStringLiteral("pw"));
        main->showSetupAgain();
        // Now the proposal completes the pair: QQ0ORV with the stored pw passes the check, whereas
        // the callsign with an empty password would not.
        QCOMPARE(f.ui()->Text1->text(), QStringLiteral("QQ0ORV"));
        f.clickOk();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(main->ui()->mnuQrz_enable->isChecked(), false); // the service was never switched on
    }

    void shownAgainOverTheMainWindow()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        f.fill(QStringLiteral("QQ0ORV"), QStringLiteral("JN44XK"), f.existingLogbook(), {}, {});
        f.clickOk();
        FrmMain* main = s.mainWindow();
        QVERIFY(main);
        // The callback can be empty, and calling an empty std::function throws. It is verified
        // first so that the test fails with a clear line instead.
        QVERIFY(main->showSetupAgain);
        main->showSetupAgain();
        QVERIFY(s.isVisible());
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ0ORV"));
        f.ui()->Text1->setText(QStringLiteral("QQ0ORV"));
        f.ui()->Text2->setText(QStringLiteral("better"));
        f.clickOk();
        // The same pointer as before: OK reuses the running main window and does not build a
        // second one. The new password must reach the session, which the running program uses, as
        // well as the settings.
        QCOMPARE(s.mainWindow(), main);
        QVERIFY(!s.isVisible());
        QCOMPARE(f.session.QrzPassword, QStringLiteral("better"));
        QCOMPARE(f.settings->read(QStringLiteral("QRZ_password")), QStringLiteral("better"));

        // Closed without OK while the main window runs: the program goes on.
        main->showSetupAgain();
        s.close();
        // With a main window, closing the dialog only hides it. In closingAtStartEndsTheProgram
        // the same close() counts as the end of the program, because there is no main window to
        // return to.
        QCOMPARE(f.programEnds, 0);
        QVERIFY(main->isVisible());
    }

    void closingAtStartEndsTheProgram()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"), f.existingLogbook());
        FrmSetup& s = f.open();
        s.close();
        QCOMPARE(f.programEnds, 1);
        QVERIFY(!s.mainWindow());
        // Escape is a way of closing too.
        f.open();
        // The key goes to the dialog through setup because s refers to the first one, which open()
        // has just replaced and destroyed.
        QTest::keyClick(f.setup.get(), Qt::Key_Escape);
        // One end from the first dialog and one from the second, since the counter belongs to the
        // fixture and is not reset by open().
        QCOMPARE(f.programEnds, 1 + 1);
    }
};
ORVALOG_TEST(TestSetupOk)

class TestStationProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("call"); // "-" for not found
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("name");
        // The lines are searched for the key texts and not parsed as XML, so most rows are no
        // proper documents. Call and locator come out in upper case, the name unchanged.
        QTest::newRow("one line")
            << QStringList{"<S Callsign=\"iq0ab\" Locator=\"jn44xk\" Name=\"Mario Rossi\"/>"} << "IQ0AB"
            << "JN44XK"
            << "Mario Rossi";
        // An empty value between quotes counts as found: hasName is true and the name is empty,
        // which is why the expected text is empty and not "-". It is left to the caller to treat
        // such a name as nothing.
        QTest::newRow("empty name") << QStringList{"Name=\"\" Callsign=\"X1\""} << "X1"
                                    << "-"
                                    << "";
        QTest::newRow("short name") << QStringList{"Name=\"Al\""} << "-"
                                    << "-"
                                    << "Al";
        QTest::newRow("later line wins") << QStringList{"Callsign=\"AA1\"", "x", "Callsign=\"bb2\""} << "BB2"
                                         << "-"
                                         << "-";
        // Within one line the first occurrence counts, but between lines the later one replaces
        // the earlier, as the row before shows.
        QTest::newRow("first occurrence on a line") << QStringList{"Callsign=\"A1\" Callsign=\"B2\""} << "A1"
                                                    << "-"
                                                    << "-";
        QTest::newRow("no keys") << QStringList{"<Profile>", "</Profile>"} << "-"
                                 << "-"
                                 << "-";
        // Without a closing quote the key counts as not found, and the rest of the line is not
        // taken as the value.
        QTest::newRow("value never closed") << QStringList{"Name=\"Mario"} << "-"
                                            << "-"
                                            << "-";
        QTest::newRow("key at the end of a line") << QStringList{"Locator="} << "-"
                                                  << "-"
                                                  << "-";
        // The character after the equals sign is skipped whatever it is, here a single quote; the
        // value then runs up to the next double quote, which gives jn44xk.
        QTest::newRow("any character opens") << QStringList{"Locator='jn44xk\""} << "-"
                                             << "JN44XK"
                                             << "-";
    }
    void parse()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, call);
        QFETCH(QString, locator);
        QFETCH(QString, name);
        const StationProfile p = parseStationProfile(lines);
        // The flag decides and not the text, so that "not found" and "found but empty" give
        // different results. Comparing the texts alone would confuse the two.
        QCOMPARE(p.hasCall ? p.call : QStringLiteral("-"), call);
        QCOMPARE(p.hasLocator ? p.locator : QStringLiteral("-"), locator);
        QCOMPARE(p.hasName ? p.name : QStringLiteral("-"), name);
    }

    void readsAtMostAThousandLines()
    {
        QTemporaryDir dir;
        QString text;
        for (int i = 1; i < 1000; ++i)
            text += QStringLiteral("<Line n=\"%1\"/>\n").arg(i);
        writeFile(dir.filePath(QStringLiteral("p1000.xml")), text + QStringLiteral("Callsign=\"AA1\"\n"));
        writeFile(dir.filePath(QStringLiteral("p1001.xml")),
                  text + QStringLiteral("Name=\"x\"\nCallsign=\"AA1\"\n"));
        QCOMPARE(readStationProfile(dir.filePath(QStringLiteral("p1000.xml"))).call, QStringLiteral("AA1"));
        const StationProfile beyond = readStationProfile(dir.filePath(QStringLiteral("p1001.xml")));
        QVERIFY(beyond.hasName);
        QVERIFY(!beyond.hasCall);
    }

    void missingFileGivesNothing()
    {
        QTemporaryDir dir;
        const StationProfile p = readStationProfile(dir.filePath(QStringLiteral("none.xml")));
        QVERIFY(!p.hasCall && !p.hasLocator && !p.hasName);
    }

    void folderOfPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("unix") << "/home/op/HRD/log.mdb"
                              << "/home/op/HRD/";
        // The folder is everything up to and including the last separator, and a backslash counts
        // as one on every platform, since a path may come from a Windows setup. Without any
        // separator the folder is empty.
        QTest::newRow("windows") << "C:\\HRD\\My Logbook.mdb"
                                 << "C:\\HRD\\";
        QTest::newRow("bare name") << "log.mdb"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void folderOfPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(folderOf(path), folder);
    }

    void odbcIni()
    {
        QTemporaryDir dir;
        // The file holds several variations at once: another section with its own DBQ that must be
        // passed over, comments with ; and #, section and key in lower case, and spaces around the
        // value. The spaces at the ends are cut off, the one inside "HRD Logbook.mdb" stays.
        writeFile(
            dir.filePath(QStringLiteral(".odbc.ini")),
            QStringLiteral("; user data sources\n[Other]\nDBQ=/wrong.mdb\n"
                           "[hrd my logbook - access]\n# a comment\ndbq = /home/op/HRD Logbook.mdb \n"));
        QCOMPARE(readHrdDataSourcePath(dir.path()), QStringLiteral("/home/op/HRD Logbook.mdb"));
        // A folder without the file gives an empty path and no error, which is the normal case on
        // a machine without HRD.
        QCOMPARE(readHrdDataSourcePath(dir.filePath(QStringLiteral("nowhere"))), QString());
    }
};
ORVALOG_TEST(TestStationProfile)

class TestSelectFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preselection_data()
    {
        // selected is an index into selectFileFilters(): 0 for logbooks, 1 for ADIF, 2 for EDI.
        // Adding or moving a filter there therefore means changing these numbers as well.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("selected");
        QTest::newRow("logbook") << "" << 0;
        QTest::newRow("adif") << "adif" << 1;
        QTest::newRow("ADIF") << "ADIF" << 1;
        QTest::newRow("adi") << "adi" << 1;
        QTest::newRow("ADI") << "ADI" << 1;
        QTest::newRow("EDI") << "EDI" << 2;
    }
    void preselection()
    {
        QFETCH(QString, kind);
        QFETCH(int, selected);
        QTemporaryDir dir;
        FakePrompter prompter;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")), dir.filePath(QStringLiteral("s.key")));
        settings.write(QStringLiteral("InitialDir"), QStringLiteral("/data/"));
        // The spaces around the answer are deliberate. The returned path must be trimmed, and the
        // new InitialDir must be taken from the trimmed path, so it is /data/in/ without leading
        // spaces.
        prompter.fileAnswers.enqueue(QStringLiteral("  /data/in/file.adi  "));
        QCOMPARE(SelectFile(prompter, settings, kind), QStringLiteral("/data/in/file.adi"));
        const auto d = prompter.fileDialogs.first();
        QCOMPARE(d.selected, selected);
        QCOMPARE(d.initialDir, QStringLiteral("/data/"));
        QCOMPARE(d.title, QStringLiteral("Seleziona un file"));
        QCOMPARE(settings.read(QStringLiteral("InitialDir")), QStringLiteral("/data/in/"));
    }

    void filtersInOrder()
    {
        const QStringList f = selectFileFilters();
        QCOMPARE(f.size(), 3);
        QVERIFY(f[0].startsWith(QStringLiteral("File Access ( *.mdb ) (")));
        // The caption of the first filter mentions *.mdb alone, but its pattern has to cover
        // *.sqlite too, or the program's own logbooks could not be picked.
        QVERIFY(f[0].contains(QStringLiteral("*.mdb")) && f[0].contains(QStringLiteral("*.sqlite")));
        QCOMPARE(f[1], QStringLiteral("File ADIF ( *.adi / *.adif ) (*.ad*)"));
        QCOMPARE(f[2], QStringLiteral("File EDI ( *.edi ) (*.edi)"));
    }

    void cancelStoresNothing()
    {
        QTemporaryDir dir;
        FakePrompter prompter;
        SettingsStore settings(dir.filePath(QStringLiteral("s.ini")), dir.filePath(QStringLiteral("s.key")));
        // No answer is queued, so the fake dialog acts as cancelled. The empty result tells the
        // caller that nothing was chosen, and InitialDir stays unset, so a cancelled dialog does
        // not change where the next one starts.
        QCOMPARE(SelectFile(prompter, settings, QStringLiteral("adif")), QString());
        QCOMPARE(prompter.fileDialogs.first().initialDir, QString());
        QCOMPARE(settings.read(QStringLiteral("InitialDir")), QString());
    }
};
ORVALOG_TEST(TestSelectFile)

// Renders the dialog to build-<you>/tests/screenshots/FrmSetup.png for a person to look at.
class TestSetupRender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renderSetup()
    {
        SetupFixture f;
        f.settings->write(QStringLiteral("db_HRLOG"),
                          QStringLiteral("/home/operator/.local/share/Orvalog/logbook.sqlite"));
        f.settings->write(QStringLiteral("MY_CALL"), QStringLiteral("IQ4AB"));
        f.settings->write(QStringLiteral("MY_GRIDSQUARE"), QStringLiteral("JN54AB"));
        f.settings->write(QStringLiteral("MY_NAME"), QStringLiteral("Giuseppe"));
        f.settings->write(QStringLiteral("QRZ_password"), QStringLiteral("secret"));
        FrmSetup& s = f.open();
        // Built from the folder of the test program and not from the working directory, so the
        // picture lands in the same place however the test is started.
        QDir dir(QCoreApplication::applicationDirPath());
        dir.mkpath(QStringLiteral("screenshots"));
        const QString path = dir.filePath(QStringLiteral("screenshots/FrmSetup.png"));
        // grab() draws the dialog into an image without needing a screen capture. The picture is
        // not compared with anything; the test fails only when it cannot be saved, and the path is
        // printed for whoever wants to look at it.
        QVERIFY2(s.grab().save(path), qPrintable(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
};
ORVALOG_TEST(TestSetupRender)

#include "tst_setup.moc"
