// The callsign service client driven in the real main window against a local server that answers
// like the service: login and session key, lookups, refused credentials, the station data and the
// province guess, the locator of the detail page, the login page in the web view, the menu commands.
#include "FakeQrzServer.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "app/RealSeams.h"
#include "entry/EntryModel.h"
#include "lookup/QrzClient.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>

namespace {

// Holds characters with a meaning of their own in an address: ";" separates the service's
// parameters, "#" starts the fragment and "%" an escape. Sent without percent-encoding, the
// password would arrive cut or changed and the login would fail.
const QString kPassword = QStringLiteral("p&ss;w#rd %2");

// A station with every field filled. The town ends in a province code for the province guess, and
// the two locators name one square in mixed and small letters, while the form is expected to show
// JN44AP.
FakeQrzServer::Station anna()
{
    FakeQrzServer::Station s;
    s.fname = QStringLiteral("Anna");
    s.name = QStringLiteral("Rossi");
    s.addr2 = QStringLiteral("Alba CN");
    s.country = QStringLiteral("Italy");
    s.grid = QStringLiteral("JN44ap");
    s.detailGrid = QStringLiteral("jn44ap");
    return s;
}

/// The main window with the service pointed at a local server and a real HTTP client.
struct QrzFixture {
    // Members are destroyed in reverse order, so the window in f goes first. It holds a bare
    // pointer to http and may still have a request open at the server; both must therefore stay
    // declared before it.
    FakeQrzServer server;
    NetworkHttpGet http;
    std::unique_ptr<MainFixture> f;
    // Counts how often the window asked for the setup dialog, which is not opened in these tests.
    int setupShown = 0;

    explicit QrzFixture(int timeoutMs = 5000, qint64 maxBytes = NetworkHttpGet::kDefaultMaxBytes)
        : http(timeoutMs, {}, maxBytes)
    {
        // Port 0 lets the system pick a free port, so test programs running side by side do not
        // collide. Without the server no test here means anything, hence the end of the whole
        // program.
        if (!server.listen())
            qFatal("the local service does not listen");
        server.password = kPassword;
        server.stations.insert(QStringLiteral("QQ1AB"), anna());
        f = std::make_unique<MainFixture>([this](MainFixture& mf) {
            // Replaces the fixture's fake HTTP client with the real one; time-outs, size limits
            // and unpacking are then those of NetworkHttpGet. The fixture gets the address only,
            // the object stays here.
            mf.fake.platform.http = &http;
            mf.fake.platform.deployment.qrzXmlBase = server.baseAddress();
            mf.fake.platform.deployment.qrzWebBase = server.baseAddress();
            // The name that the messages to the operator carry, as in "invalid password for
            // QRZ.test".
            mf.fake.platform.deployment.qrzName = QStringLiteral("QRZ.test");
            mf.session.QrzUser = QStringLiteral("QQ0ORV");
            mf.session.QrzPassword = kPassword;
        });
        // main() reaches through f, so this can only be set once the fixture has been made.
        main().showSetupAgain = [this] { ++setupShown; };
    }

    FrmMain& main() { return *f->main; }
    Ui::FrmMain* ui() { return f->ui(); }
    FakePrompter& prompter() { return f->fake.prompter; }
    FakeWebView& web() { return *f->fake.webView; }

    /// The callsign typed and the online step run, as the call lookup does, until the service's
    /// answer is in: true when the online step ended the lookup itself.
    bool lookUp(const QString& call)
    {
        // setText() sends no key and leaves no field, so the online step below is the one lookup
        // that runs; the log's history is not asked.
        ui()->Text3->setText(call);
        // The spy must be connected before the step starts, or a lookupDone sent early would be
        // missed and the wait would run out.
        QSignalSpy done(&main().qrz(), &QrzClient::lookupDone);
        // False here means that no lookup was started, so there is no lookupDone to wait for.
        if (!main().qrz().onlineLookup())
            return false;
        // Longer than the longest client time-out used here, 10 seconds, so that a time-out comes
        // back as the lookup's own result and does not end this wait.
        if (!QTest::qWaitFor([&done] { return !done.isEmpty(); }, 30000)) {
            // The QVERIFY macros return without a value and do not fit a function that returns
            // bool. qFail() records the failure, so the test fails even where the caller expects
            // false.
            QTest::qFail("the lookup did not end", __FILE__, __LINE__);
            return false;
        }
        return done.first().first().toBool();
    }

    /// Internet mode and the service on, so that leaving the callsign asks the service.
    void switchServiceOn()
    {
        // Changes the running session only; the settings file is not written, so a test that reads
        // the file does not see these switches.
        main().session().InternetMode = true;
        main().session().QrzEnabled = TriState::On;
    }

    /// Waits until the lookup under way, if any, is over.
    [[nodiscard]] bool lookupOver()
    {
        return QTest::qWaitFor([this] { return !main().qrz().lookupPending(); }, 30000);
    }

    /// A key the service knows, stored as an earlier run left it.
    void storeKnownKey(const QString& key = QStringLiteral("0123456789abcdef0123456789abcdef"))
    {
        // Both halves are needed: the server must know the key and the settings must hold it. With
        // the second alone the first lookup would be refused and a login would follow.
        server.acceptKey(key);
        f->settings->write(QStringLiteral("QRZ_XML_key"), key);
    }

    /// Nothing shown to the operator and nothing in the settings file carries a secret in clear.
    void verifyNoSecretShown()
    {
        QStringList shown = prompter().messageTexts();
        for (const auto& q : prompter().questions)
            shown << q.text << q.title;
        for (const auto& msg : prompter().messages)
            shown << msg.title;
        // Empty when the server has issued no key in this test. contains() is true for an empty
        // text, so the checks below must leave that case out or they would fail on every message.
        const QString key = server.lastIssuedKey();
        for (const QString& text : shown) {
            QVERIFY2(!text.contains(kPassword), qPrintable(text));
            QVERIFY2(key.isEmpty() || !text.contains(key), qPrintable(text));
        }
        // Reads the raw bytes of the file, because settings->read() gives the key back in clear. A
        // failing check leaves this function only and not the test, which is why the tests call it
        // last.
        QFile ini(f->settings->fileName());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray stored = ini.readAll();
        QVERIFY(key.isEmpty() || !stored.contains(key.toLatin1()));
    }
};

} // namespace

// Each test builds its own server and window, so keys, requests and messages start empty. Tests
// that call lookUp() run the online step alone and get its result; those that press Return in the
// callsign field run the whole call lookup and wait with lookupOver().
class TestQrzClient : public QObject {
    Q_OBJECT
private slots:
    void firstLookupLogsInThenReusesTheKey()
    {
        QrzFixture q;
        q.server.stations.insert(QStringLiteral("QQ2CD"), anna());

        // False means that the online step leaves the lookup's final step to its caller. With no
        // key stored the requests come in a fixed order, login, lookup, detail page, and the
        // numbers 0 to 2 below rely on it.
        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false);
        QCOMPARE(q.server.count(QStringLiteral("login")), 1);
        QCOMPARE(q.server.count(QStringLiteral("lookup")), 1);
        QCOMPARE(q.server.count(QStringLiteral("detail")), 1);
        // The password reached the service whole, "&", ";", "#" and "%" included.
        QCOMPARE(q.server.requests[0].params.value(QStringLiteral("password")), kPassword);
        QCOMPARE(q.server.requests[0].params.value(QStringLiteral("username")), QStringLiteral("QQ0ORV"));
        QCOMPARE(q.server.requests[0].params.value(QStringLiteral("agent")), QStringLiteral("q5.0"));
        const QString key = q.server.lastIssuedKey();
        QCOMPARE(key.size(), 32);
        QCOMPARE(q.f->settings->read(QStringLiteral("QRZ_XML_key")), key);
        // The key from the login's answer goes out with the lookup as the parameter "s".
        QCOMPARE(q.server.requests[1].params.value(QStringLiteral("s")), key);
        QCOMPARE(q.server.requests[1].params.value(QStringLiteral("callsign")), QStringLiteral("QQ1AB"));
        QCOMPARE(q.server.requests[2].path, QStringLiteral("/db/(QQ1AB)"));

        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Anna Rossi"));
        QCOMPARE(q.ui()->Text7->text(), QStringLiteral("Alba CN"));
        QCOMPARE(q.ui()->Text11->text(), QStringLiteral("Italy"));
        // The last two letters of "Alba CN" are looked up in the list of provinces, which gives
        // the full entry.
        QCOMPARE(q.ui()->Combo3->currentText(), QStringLiteral("CN - Cuneo"));
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN44AP"));
        QCOMPARE(q.main().qrz().locatorFound(), QStringLiteral("JN44AP"));
        QVERIFY(q.prompter().messages.isEmpty());
        QCOMPARE(q.setupShown, 0);

        // The next lookup uses the stored key: no second login.
        q.server.requests.clear();
        // The service is asked for the base call, QQ2CD, though the form keeps "/P". The request
        // list was emptied before, so number 0 is now the lookup itself.
        QCOMPARE(q.lookUp(QStringLiteral("QQ2CD/P")), false);
        QCOMPARE(q.server.count(QStringLiteral("login")), 0);
        QCOMPARE(q.server.count(QStringLiteral("lookup")), 1);
        QCOMPARE(q.server.requests[0].params.value(QStringLiteral("s")), key);
        QCOMPARE(q.server.requests[0].params.value(QStringLiteral("callsign")), QStringLiteral("QQ2CD"));
        q.verifyNoSecretShown();
    }

    // The whole road: the call typed in a new QSO, the log without a locator for it, the service
    // asked (an empty service switch counts as on), the map drawn on the square found.
    void callLookupAsksTheService()
    {
        QrzFixture q;
        q.main().session().InternetMode = true;
        q.main().session().QrzEnabled = TriState::Unset;
        QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "new QSO"
        // Drops the pages that "new QSO" may have opened, so that the navigation checked at the
        // end comes from the lookup.
        q.f->fake.webView->navigations.clear();
        q.ui()->Text3->setFocus();
        QTest::keyClicks(q.ui()->Text3, QStringLiteral("qq1ab/p"));
        QTest::keyClick(q.ui()->Text3, Qt::Key_Return);
        QVERIFY(q.lookupOver());

        QCOMPARE(q.ui()->Text3->text(), QStringLiteral("QQ1AB/P"));
        QCOMPARE(q.server.count(QStringLiteral("lookup")), 1);
        // Number 1, because no key is stored and the login comes first.
        QCOMPARE(q.server.requests[1].params.value(QStringLiteral("callsign")), QStringLiteral("QQ1AB"));
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Anna Rossi"));
        QCOMPARE(q.ui()->Combo3->currentText(), QStringLiteral("CN - Cuneo"));
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN44AP"));
        QVERIFY(!q.ui()->labDistance->text().isEmpty());
        QVERIFY(!q.web().navigations.isEmpty());
        // The latitude follows from JN44AP: "N" is the 14th letter, 13 * 10 - 90 = 40, and the
        // second digit adds 4, so the centre lies between 44 and 45 degrees. The decimals come
        // from the last letter and are not compared.
        QVERIFY(q.web().navigations.last().contains(QStringLiteral("/maps/api/staticmap?center= 44.")));
        // The map takes the place of the log list.
        QVERIFY(!q.ui()->List1->isVisible());
    }

    void expiredKeyGivesOneLoginAndOneRetry_data()
    {
        QTest::addColumn<QString>("error");
        QTest::newRow("invalid key") << "Invalid session key";
        QTest::newRow("time-out") << "Session Timeout";
    }
    void expiredKeyGivesOneLoginAndOneRetry()
    {
        QFETCH(QString, error);
        QrzFixture q;
        q.storeKnownKey();
        // Must come after storeKnownKey(): it makes the keys known so far unusable, and a key
        // accepted later would be valid again.
        q.server.expireSessions(error);

        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false);
        // The requests run: lookup with the old key, login, lookup with the new key, detail page.
        // Number 2 below is therefore the repeated lookup, and it must carry the new key.
        QCOMPARE(q.server.count(QStringLiteral("lookup")), 2);
        QCOMPARE(q.server.count(QStringLiteral("login")), 1);
        QCOMPARE(q.f->settings->read(QStringLiteral("QRZ_XML_key")), q.server.lastIssuedKey());
        QCOMPARE(q.server.requests[2].params.value(QStringLiteral("s")), q.server.lastIssuedKey());
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Anna Rossi"));
        QVERIFY(q.prompter().messages.isEmpty());
        q.verifyNoSecretShown();
    }

    // A service that refuses every key it hands out: one fresh login, then the lookup stops.
    void refusedFreshKeyStopsTheLookup()
    {
        QrzFixture q;
        q.storeKnownKey();
        q.server.rejectEveryKey = true;
        // A value as if copied from the log; it must still be there at the end, since the service
        // gave no station data.
        q.ui()->Text9->setText(QStringLiteral("Mario"));

        // True: the online step ended the lookup itself. The stored key is refused, one login
        // brings a new key, that one is refused as well, and no second login follows.
        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), true);
        QCOMPARE(q.server.count(QStringLiteral("login")), 1);
        QCOMPARE(q.server.count(QStringLiteral("lookup")), 2);
        QCOMPARE(q.server.count(QStringLiteral("detail")), 0);
        QCOMPARE(q.prompter().messageTexts(), QStringList{QStringLiteral("invalid password for QRZ.test")});
        QCOMPARE(q.setupShown, 1);
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Mario"));
        q.verifyNoSecretShown();
    }

    void wrongCredentials_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The server's default password, which QrzFixture replaces by its own, so it is wrong
        // here.
        QTest::newRow("wrong password") << "QQ0ORV"
                                        << "secret";
        QTest::newRow("wrong user") << "QQ9XX" << kPassword;
        // A missing password does not hold the login back: the request goes out and is refused
        // like the other two, whereas a missing user id keeps the service from being asked at all.
        QTest::newRow("user without password") << "QQ0ORV"
                                               << "";
    }
    void wrongCredentials()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QrzFixture q;
        // The session is changed after the window was built, so the login has to take the account
        // from the session at the moment of the lookup.
        q.main().session().QrzUser = user;
        q.main().session().QrzPassword = password;

        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), true);
        QCOMPARE(q.server.count(QStringLiteral("login")), 1);
        // Without a key from the login there is nothing to look up with, so the service sees one
        // request in all.
        QCOMPARE(q.server.count(QStringLiteral("lookup")), 0);
        QCOMPARE(q.prompter().messages.size(), 1);
        QCOMPARE(q.prompter().messages[0].text, QStringLiteral("invalid password for QRZ.test"));
        QCOMPARE(q.prompter().messages[0].title, q.main().title());
        QCOMPARE(q.prompter().messages[0].icon, Prompter::Icon::Critical);
        QCOMPARE(q.setupShown, 1);
        QCOMPARE(q.f->settings->read(QStringLiteral("QRZ_XML_key")), QString());
        // An empty password is contained in every text, so that row is left out of the check.
        QVERIFY(!q.prompter().messages[0].text.contains(password) || password.isEmpty());
    }

    // Without a window to show again (as in some tests) the refusal is still reported.
    void wrongCredentialsWithoutSetupDialog()
    {
        QrzFixture q;
        // The window has to test the callback before calling it; calling an empty one would end
        // the lookup with an exception or a crash.
        q.main().showSetupAgain = nullptr;
        q.main().session().QrzPassword = QStringLiteral("wrong");
        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), true);
        QCOMPARE(q.prompter().messageTexts(), QStringList{QStringLiteral("invalid password for QRZ.test")});
    }

    void notFoundKeepsTheHistoryValues()
    {
        QrzFixture q;
        q.storeKnownKey();
        QApplication::setActiveWindow(&q.main());
        // hasFocus() is true only in the active window, so the focus check at the end needs this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&q.main()));
        QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "new QSO" enables the callsign field
        q.ui()->Text9->setText(QStringLiteral("Mario"));
        q.ui()->Text7->setText(QStringLiteral("Torino"));
        q.ui()->Text11->setText(QStringLiteral("Italy"));
        q.main().txtLoc(1)->setText(QStringLiteral("JN45"));
        // Puts the focus away from the callsign first, so that its return there can be seen.
        q.main().txtLoc(1)->setFocus();

        // True: a call the service does not know ends the lookup. No detail page is asked for, and
        // the values in the form stay as they were.
        QCOMPARE(q.lookUp(QStringLiteral("QQ9ZZ")), true);
        QCOMPARE(q.server.count(QStringLiteral("detail")), 0);
        // The service's error text stays readable here, though the operator gets no message.
        QCOMPARE(q.main().qrz().tagValue(), QStringLiteral("Not found: QQ9ZZ"));
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Mario"));
        QCOMPARE(q.ui()->Text7->text(), QStringLiteral("Torino"));
        QCOMPARE(q.ui()->Text11->text(), QStringLiteral("Italy"));
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN45"));
        QVERIFY(q.prompter().messages.isEmpty());
        // The focus may move only when the event loop runs again, so this check waits for it. The
        // caret then stands behind the five characters of QQ9ZZ, ready for a correction.
        QTRY_VERIFY(q.ui()->Text3->hasFocus());
        QCOMPARE(q.ui()->Text3->cursorPosition(), 5);
    }

    void stationData_data()
    {
        QTest::addColumn<QString>("fname");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameField");
        // The field gets the first name, a blank and the last name, whatever is empty: "Anna" and
        // "" give "Anna " with the blank at its end, and two empty names give a single blank.
        QTest::newRow("first and last name") << "Anna"
                                             << "Rossi"
                                             << "Anna Rossi";
        QTest::newRow("no last name: trailing blank") << "Anna"
                                                      << ""
                                                      << "Anna ";
        QTest::newRow("no name at all") << ""
                                        << ""
                                        << " ";
        // "&" and "<" cannot stand as they are in XML text, so the answer carries them escaped;
        // the field must show the plain characters again.
        QTest::newRow("escaped characters") << "Pier & Co"
                                            << "D'Angelo <II>"
                                            << "Pier & Co D'Angelo <II>";
    }
    void stationData()
    {
        QFETCH(QString, fname);
        QFETCH(QString, name);
        QFETCH(QString, nameField);
        QrzFixture q;
        auto s = anna();
        s.fname = fname;
        s.name = name;
        q.server.stations.insert(QStringLiteral("QQ1AB"), s);
        // A text that the answer has to replace, even where the answer is nothing but a blank.
        q.ui()->Text9->setText(QStringLiteral("from the log"));
        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false);
        QCOMPARE(q.ui()->Text9->text(), nameField);
    }

    void provinceGuess_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("qth");
        QTest::addColumn<QString>("province");
        QTest::newRow("Alba CN") << "Italy"
                                 << "Alba CN"
                                 << "CN - Cuneo";
        QTest::newRow("Alba (CN)") << "Italy"
                                   << "Alba (CN)"
                                   << "CN - Cuneo";
        // A code of two letters that is not in the list of provinces is kept as it is and not
        // dropped.
        QTest::newRow("unknown code stays") << "Italy"
                                            << "Alba XQ"
                                            << "XQ";
        // A short town name must not lose its ending to the guess: "ma" is no province code here,
        // and the province stays empty.
        QTest::newRow("Roma, 4 characters") << "Italy"
                                            << "Roma"
                                            << "";
        // The guess depends on the country as the service writes it, "Italy"; "Alba CN" under any
        // other spelling gives no province.
        QTest::newRow("country Italia") << "Italia"
                                        << "Alba CN"
                                        << "";
    }
    void provinceGuess()
    {
        QFETCH(QString, country);
        QFETCH(QString, qth);
        QFETCH(QString, province);
        QrzFixture q;
        auto s = anna();
        s.country = country;
        s.addr2 = qth;
        q.server.stations.insert(QStringLiteral("QQ1AB"), s);
        // Emptied first, so that an entry found afterwards can only come from the guess.
        q.ui()->Combo3->setCurrentText(QString());
        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false);
        QCOMPARE(q.ui()->Text7->text(), qth);
        QCOMPARE(q.ui()->Text11->text(), country);
        QCOMPARE(q.ui()->Combo3->currentText(), province);
    }

    void gridSquare_data()
    {
        QTest::addColumn<QString>("detailGrid");
        QTest::addColumn<QString>("before");
        // What the operator answers if asked; rows with "asked" false give no question and leave
        // this value unused.
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("asked");
        QTest::newRow("empty field takes it") << "jn45ab"
                                              << "" << false << "JN45AB" << false;
        // The field holds JN45AA and the page says jn45ab. The question shows the page's value in
        // capitals, and Yes puts JN45AB into the field.
        QTest::newRow("differs, Yes") << "jn45ab"
                                      << "JN45AA" << true << "JN45AB" << true;
        QTest::newRow("differs, No") << "jn45ab"
                                     << "JN45AA" << false << "JN45AA" << true;
        QTest::newRow("same locator") << "JN45AB"
                                      << "JN45AB" << false << "JN45AB" << false;
        // The comparison ignores case, so there is no question, and yet the field ends in
        // capitals.
        QTest::newRow("same locator in small letters") << "JN45AB"
                                                       << "jn45ab" << false << "JN45AB" << false;
        // A text that has not the form of a locator is passed over: no question, and the field
        // stays empty.
        QTest::newRow("not a locator") << "n/a"
                                       << "" << false << "" << false;
    }
    void gridSquare()
    {
        QFETCH(QString, detailGrid);
        QFETCH(QString, before);
        QFETCH(bool, answer);
        QFETCH(QString, after);
        QFETCH(bool, asked);
        QrzFixture q;
        auto s = anna();
        s.detailGrid = detailGrid;
        q.server.stations.insert(QStringLiteral("QQ1AB"), s);
        q.main().txtLoc(1)->setText(before);
        // Queued before the lookup, because the question is put and answered while the lookup
        // runs.
        q.prompter().questionAnswers.enqueue(answer);

        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false);
        QCOMPARE(q.main().txtLoc(1)->text(), after);
        if (asked) {
            QCOMPARE(q.prompter().questions.size(), 1);
            QCOMPARE(q.prompter().questions[0].text,
                     QStringLiteral("from QRZ.test locator is : >> JN45AB << use this ?"));
            QCOMPARE(q.prompter().questions[0].title, QStringLiteral("deleting records"));
        } else {
            QVERIFY(q.prompter().questions.isEmpty());
        }
    }

    // The service's answer is a value the lookup hands over; the contact takes it (and the form
    // shows it from there), and a contact saved afterwards stores it.
    void answerIsHandedOverToTheContact()
    {
        QrzFixture q;
        q.storeKnownKey();
        q.switchServiceOn();
        QApplication::setActiveWindow(&q.main());
        QVERIFY(QTest::qWaitForWindowActive(&q.main()));
        // Both spies are connected before the call is typed, so that no signal of this lookup is
        // missed.
        QSignalSpy found(&q.main().qrz(), &QrzClient::stationFound);
        QSignalSpy chosen(&q.main().qrz(), &QrzClient::locatorChosen);
        QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "new QSO"
        QTest::keyClicks(q.ui()->Text3, QStringLiteral("qq1ab"));
        QTest::keyClick(q.ui()->Text3, Qt::Key_Return);
        QVERIFY(q.lookupOver());

        QCOMPARE(found.size(), 1);
        // The signal carries the station ready for the form: first and last name joined and the
        // province already taken from the list. The locator is not among these checks, as it comes
        // from the detail page with a signal of its own.
        const auto station = found.first().first().value<QrzStation>();
        QCOMPARE(station.name, QStringLiteral("Anna Rossi"));
        QCOMPARE(station.qth, QStringLiteral("Alba CN"));
        QCOMPARE(station.country, QStringLiteral("Italy"));
        QCOMPARE(station.province, QStringLiteral("CN - Cuneo"));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("JN44AP"));

        using Field = EntryModel::Field;
        // The same values are compared in the contact, in the form and, after saving, in the
        // stored row, so a failure shows at which of the three steps a value was lost.
        const EntryModel& contact = q.main().model();
        QCOMPARE(contact.text(Field::Name), QStringLiteral("Anna Rossi"));
        QCOMPARE(contact.text(Field::Qth), QStringLiteral("Alba CN"));
        QCOMPARE(contact.text(Field::Country), QStringLiteral("Italy"));
        QCOMPARE(contact.text(Field::Province), QStringLiteral("CN - Cuneo"));
        QCOMPARE(contact.text(Field::Locator), QStringLiteral("JN44AP"));
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Anna Rossi"));
        QCOMPARE(q.ui()->Combo3->currentText(), QStringLiteral("CN - Cuneo"));
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN44AP"));

        QTest::mousePress(q.ui()->Command1, Qt::LeftButton); // "save data"
        // A refused save would tell its reason in a message; it is printed here, before the row
        // count below fails without one.
        QVERIFY2(q.prompter().messages.isEmpty(), qPrintable(q.prompter().messageTexts().join('|')));
        const LogbookResult rows = q.f->contacts();
        QCOMPARE(rows.size(), 1);
        const LogbookRow& row = rows.first();
        QCOMPARE(row.text(QStringLiteral("COL_NAME")), QStringLiteral("Anna Rossi"));
        QCOMPARE(row.text(QStringLiteral("COL_QTH")), QStringLiteral("Alba CN"));
        QCOMPARE(row.text(QStringLiteral("COL_COUNTRY")), QStringLiteral("Italy"));
        QCOMPARE(row.text(QStringLiteral("COL_CNTY")), QStringLiteral("CN - Cuneo"));
        QCOMPARE(row.text(QStringLiteral("COL_GRIDSQUARE")), QStringLiteral("JN44AP"));
    }

    void loginRequiredOpensTheLoginPage()
    {
        QrzFixture q;
        auto s = anna();
        s.detail = FakeQrzServer::Detail::LoginRequired;
        q.server.stations.insert(QStringLiteral("QQ1AB"), s);
        // Puts the log list in front, so that the check further down shows the web view really
        // coming forward.
        q.main().bringListToFront();
        // The page counts as loading for its first reads, so the form on it cannot be filled at
        // the first try.
        q.web().loadingReads = 3;

        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false);
        QCOMPARE(q.prompter().messages.size(), 1);
        QCOMPARE(q.prompter().messages[0].text, QStringLiteral("Login is required for additional detail."));
        QCOMPARE(q.prompter().messages[0].icon, Prompter::Icon::Information);
        QCOMPARE(q.web().navigations.last(), q.server.baseAddress() + QStringLiteral("/login"));
        // The page is filled once it has loaded; the lookup did not wait for it.
        QTRY_COMPARE(q.web().elementValues.value(QStringLiteral("username")), QStringLiteral("QQ0ORV"));
        QCOMPARE(q.web().elementValues.value(QStringLiteral("password")), kPassword);
        // The web view stands in front of the log list.
        const QObjectList siblings = q.ui()->List1->parentWidget()->children();
        // Qt keeps the children of a widget in stacking order and moves a raised one to the end,
        // so the higher index is the one in front.
        QVERIFY(siblings.indexOf(q.web().widget()) > siblings.indexOf(q.ui()->List1));
        // The XML answer has a <grid> for this station, but the field takes its locator from the
        // detail page, which shows none without a login.
        QCOMPARE(q.main().txtLoc(1)->text(), QString());
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Anna Rossi"));
    }

    // The credentials go only into a page of the service's own site.
    void loginFormFilledOnlyOnTheService_data()
    {
        // The address where the login page ends up after a redirect; empty stands for no redirect.
        QTest::addColumn<QString>("landing");
        QTest::addColumn<bool>("filled");
        QTest::newRow("service page") << "" << true;
        QTest::newRow("redirect to another host") << "http://evil.example/login" << false;
        // The host is the server's own, only the port differs: the comparison must take in the
        // port as well as the host.
        QTest::newRow("redirect to another port") << "http://127.0.0.1:9/login" << false;
    }
    void loginFormFilledOnlyOnTheService()
    {
        QFETCH(QString, landing);
        QFETCH(bool, filled);
        QrzFixture q;
        const QString login = q.server.baseAddress() + QStringLiteral("/login");
        if (!landing.isEmpty())
            q.web().redirects.insert(login, landing);
        q.ui()->mnuQrz_manual_login->trigger();
        // The address asked for, also in the rows where a redirect leads elsewhere; the decision
        // to fill the form has to look at the address reached.
        QCOMPARE(q.web().navigations.last(), login);
        // No page load is set to last here, so the form is filled, or passed over, by the time
        // trigger() returns.
        QCOMPARE(q.web().elementValues.isEmpty(), !filled);
    }

    void manualLoginSkipsMissingFields()
    {
        QrzFixture q;
        // The page has a password field but no "username". The missing one is passed over without
        // a message, and the other is filled all the same.
        q.web().pageElements = QStringList{QStringLiteral("password")};
        q.web().loadingReads = 2;
        q.ui()->mnuQrz_manual_login->trigger();
        QTRY_COMPARE(q.web().elementValues.value(QStringLiteral("password")), kPassword);
        QVERIFY(!q.web().elementValues.contains(QStringLiteral("username")));
        QVERIFY(q.prompter().messages.isEmpty());
    }

    void manualLogout()
    {
        QrzFixture q;
        q.main().bringListToFront();
        q.ui()->mnuQrz_manual_logout->trigger();
        QCOMPARE(q.web().navigations.last(), q.server.baseAddress() + QStringLiteral("/logout"));
        const QObjectList siblings = q.ui()->List1->parentWidget()->children();
        QVERIFY(siblings.indexOf(q.web().widget()) > siblings.indexOf(q.ui()->List1));
    }

    void menuSwitches()
    {
        QrzFixture q;
        QAction* qrz = q.ui()->mnuQrz_enable;
        QAction* internet = q.ui()->mnuInternet_mode;
        // setChecked() sends no triggered(), so it sets the starting state without running the
        // menu command.
        qrz->setChecked(false);
        internet->setChecked(true);

        // trigger() on a checkable action first turns its mark round and then sends triggered(),
        // so the command runs with the new state: off becomes on, and both session and settings
        // follow.
        qrz->trigger();
        QCOMPARE(q.main().session().QrzEnabled, TriState::On);
        QCOMPARE(q.f->settings->read(QStringLiteral("QrzEnabled")), QStringLiteral("1"));
        qrz->trigger();
        QCOMPARE(q.main().session().QrzEnabled, TriState::Off);
        QCOMPARE(q.f->settings->read(QStringLiteral("QrzEnabled")), QStringLiteral("0"));

        // This action started checked, so its first trigger switches the mode off.
        internet->trigger();
        QVERIFY(!q.main().session().InternetMode);
        QCOMPARE(q.f->settings->read(QStringLiteral("InternetMode")), QStringLiteral("0"));
        internet->trigger();
        QVERIFY(q.main().session().InternetMode);
        // The key is spelled with a small "m" here and must still find the value: names in the
        // settings are read without regard to case.
        QCOMPARE(q.f->settings->read(QStringLiteral("Internetmode")), QStringLiteral("1"));
    }

    // A service that cannot be reached is no wrong password: the operator is told so, the setup
    // dialog stays closed, the stored key and the log's values stay, and the contact goes on.
    void unreachableService_data()
    {
        // Selects the kind of failure set up in unreachableService(). The rows with a usable key
        // fail at the lookup, those without one already at the login, and both must end the same
        // way.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("storedKey");
        QTest::newRow("refused, no key") << "refused" << false;
        QTest::newRow("refused, usable key") << "refused" << true;
        QTest::newRow("silent, no key") << "silent" << false;
        QTest::newRow("silent, usable key") << "silent" << true;
        QTest::newRow("answer too large") << "large" << false;
        QTest::newRow("answer in chunks without end") << "endless" << false;
        QTest::newRow("answer in chunks without end, usable key") << "endless" << true;
        // The answer is small on the wire but unpacks to 64 times the 1 MiB limit set for it, so
        // the limit has to count the unpacked bytes.
        QTest::newRow("gzip answer unpacking to 64 MiB") << "bomb" << false;
        QTest::newRow("503, no key") << "503" << false;
        QTest::newRow("503, usable key") << "503" << true;
        QTest::newRow("a page that is not the service's answer") << "page" << false;
    }
    void unreachableService()
    {
        QFETCH(QString, how);
        QFETCH(bool, storedKey);
        constexpr qint64 mib = 1024 * 1024;
        const bool runaway = how == QLatin1String("endless") || how == QLatin1String("bomb");
        // The silent server gets 300 ms, as that row has to wait for the time-out to pass; the
        // others get 10 seconds, so a slow machine does not turn them into time-outs. The size
        // limit is 64 bytes for "large", 1 MiB for the two runaway answers and the default for the
        // rest.
        QrzFixture q(how == QLatin1String("silent") ? 300 : 10000, how == QLatin1String("large") ? 64
                                                                   : runaway
                                                                       ? mib
                                                                       : NetworkHttpGet::kDefaultMaxBytes);
        const QString key = QStringLiteral("0123456789abcdef0123456789abcdef");
        if (storedKey)
            q.storeKnownKey(key);
        // Nothing listens on port 1, so the connection is refused at once.
        if (how == QLatin1String("refused"))
            q.main().platform().deployment.qrzXmlBase = QStringLiteral("http://127.0.0.1:1");
        // The server answers this path as a web page, so a reply arrives in full but is not the
        // XML expected.
        if (how == QLatin1String("page"))
            q.main().platform().deployment.qrzXmlBase = q.server.baseAddress() + QStringLiteral("/db/x");
        q.server.silent = how == QLatin1String("silent");
        if (how == QLatin1String("endless"))
            q.server.hostile = FakeQrzServer::Hostile::EndlessChunks;
        else if (how == QLatin1String("bomb"))
            q.server.hostile = FakeQrzServer::Hostile::GzipBomb;
        else if (how == QLatin1String("503"))
            q.server.hostile = FakeQrzServer::Hostile::Unavailable;
        q.ui()->Text9->setText(QStringLiteral("Mario"));
        q.ui()->Text7->setText(QStringLiteral("Torino"));

        // False, unlike the refused login in wrongCredentials(), which ends the lookup and gives
        // true.
        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false); // the lookup's final step follows
        QCOMPARE(q.prompter().messages.size(), 1);
        const ShownMessage shown = q.prompter().messages.first();
        QVERIFY2(shown.text.startsWith(QStringLiteral("QRZ.test could not be reached: ")),
                 qPrintable(shown.text));
        // A reason must follow the fixed beginning, whichever kind of failure it was.
        QVERIFY(shown.text.size() > QStringLiteral("QRZ.test could not be reached: ").size());
        if (how == QLatin1String("large"))
            QVERIFY2(shown.text.endsWith(QStringLiteral("larger than 64 bytes")), qPrintable(shown.text));
        if (runaway)
            QVERIFY2(shown.text.endsWith(QStringLiteral("larger than 1 MiB")), qPrintable(shown.text));
        if (how == QLatin1String("503"))
            QVERIFY2(shown.text.endsWith(QStringLiteral("the server answered 503 Service Unavailable")),
                     qPrintable(shown.text));
        // Read no further than the limit and what the network holds on the way.
        if (how == QLatin1String("endless"))
            QVERIFY2(q.server.hostileBytesSent() < 32 * mib,
                     qPrintable(QString::number(q.server.hostileBytesSent())));
        // A warning, where refused credentials show the critical icon.
        QCOMPARE(shown.icon, Prompter::Icon::Warning);
        QCOMPARE(q.setupShown, 0);
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Mario"));
        QCOMPARE(q.ui()->Text7->text(), QStringLiteral("Torino"));
        // A failed connection says nothing about the key, so a stored one stays for the next
        // lookup, and without one nothing is written.
        QCOMPARE(q.f->settings->read(QStringLiteral("QRZ_XML_key")), storedKey ? key : QString());
        q.verifyNoSecretShown();
    }

    // The detail page's site failing after the station data came: the data stays, the failure is told.
    void unreachableWebSite()
    {
        QrzFixture q;
        q.storeKnownKey();
        // Only the web address is changed; the XML service still answers, so the station data
        // arrives before the detail page fails.
        q.main().platform().deployment.qrzWebBase = QStringLiteral("http://127.0.0.1:1");
        QCOMPARE(q.lookUp(QStringLiteral("QQ1AB")), false);
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Anna Rossi"));
        QCOMPARE(q.prompter().messages.size(), 1);
        QVERIFY(
            q.prompter().messages.first().text.startsWith(QStringLiteral("QRZ.test could not be reached: ")));
        QCOMPARE(q.setupShown, 0);
    }

    // Without a user id there is no account to log into: leaving the callsign asks nothing of the
    // service (no "invalid password", no setup dialog), and the menu shows the service off.
    void noUserIdNoService()
    {
        // Built by hand, because QrzFixture sets an account before the window is made, and here
        // the window must start without one.
        FakeQrzServer server;
        QVERIFY(server.listen());
        int setupShown = 0;
        MainFixture f([&](MainFixture& mf) {
            mf.fake.platform.deployment.qrzXmlBase = server.baseAddress();
            mf.fake.platform.deployment.qrzWebBase = server.baseAddress();
            mf.fake.platform.deployment.qrzName = QStringLiteral("QRZ.test");
            mf.session.QrzUser.clear();
            mf.session.QrzPassword.clear();
            mf.session.QrzEnabled = TriState::On;
            mf.settings->write(QStringLiteral("QrzEnabled"), QStringLiteral("1"));
        });
        f.main->showSetupAgain = [&] { ++setupShown; };
        Ui::FrmMain* ui = f.ui();
        // The settings say "1", but without an account the mark is off.
        QVERIFY(!ui->mnuQrz_enable->isChecked());
        f.main->session().InternetMode = true;

        QTest::mousePress(ui->Command3, Qt::LeftButton); // new QSO
        // The second call is Italian with no locator in the log, so the "JN" checked below shows
        // that the lookup went on to its end.
        for (const QString& call : {QStringLiteral("QQ1AB"), QStringLiteral("IQ2CD")}) {
            ui->Text3->setText(call);
            QTest::keyClick(ui->Text3, Qt::Key_Return);
        }
        QVERIFY(server.requests.isEmpty());
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(setupShown, 0);
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN")); // the lookup's final step ran
        QCOMPARE(f.main->qrz().onlineLookup(), false);
        QVERIFY(server.requests.isEmpty());

        // Switching the service on asks for the account first and leaves it off.
        ui->mnuQrz_enable->trigger();
        QVERIFY(!ui->mnuQrz_enable->isChecked());
        QCOMPARE(f.fake.prompter.messageTexts(),
                 QStringList{QStringLiteral(
                     "Type your user id and password of QRZ.test in the setup dialog first.")});
        // Still the value written at the start: the refused command leaves the stored switch as it
        // was.
        QCOMPARE(f.settings->read(QStringLiteral("QrzEnabled")), QStringLiteral("1"));
    }

    // The service answers after the operator has left the call: the answer is dropped, nothing of
    // it is written into the form and nothing more is asked for that call.
    void answerForACallNoLongerInTheFormIsDropped_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("form cleared") << "cleared";
        QTest::newRow("call typed on") << "typed on";
        QTest::newRow("call emptied") << "emptied";
    }
    void answerForACallNoLongerInTheFormIsDropped()
    {
        QFETCH(QString, how);
        QrzFixture q;
        q.storeKnownKey();
        q.switchServiceOn();
        QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "new QSO"
        // Set after the key and the switches, so that the next request to reach the server, the
        // lookup, stays without an answer until releaseHeld().
        q.server.holdAnswers = true;
        q.ui()->Text3->setFocus();
        QTest::keyClicks(q.ui()->Text3, QStringLiteral("qq1ab"));
        QTest::keyClick(q.ui()->Text3, Qt::Key_Return);
        QVERIFY(q.main().qrz().lookupPending());
        // Waits until the request has reached the server, so that the form is changed after the
        // question went out and not before.
        QTRY_COMPARE(q.server.heldCount(), 1);

        if (how == QLatin1String("cleared")) {
            // A QSO is being entered, so this press clears the form, and it ends the pending
            // lookup at once, without waiting for the answer.
            QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "clear"
            QVERIFY(!q.main().qrz().lookupPending());
        } else if (how == QLatin1String("typed on")) {
            // The field now holds the old call and one more letter, which is another call than the
            // one asked for.
            QTest::keyClicks(q.ui()->Text3, QStringLiteral("x"));
        } else {
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(q.ui()->Text3, Qt::Key_Backspace);
            QCOMPARE(q.ui()->Text3->text(), QString());
        }
        q.server.releaseHeld();
        QVERIFY(q.lookupOver());

        QCOMPARE(q.server.count(QStringLiteral("lookup")), 1);
        // After a lookup that is still wanted the detail page would be the next request; none goes
        // out for a call that has left the form.
        QCOMPARE(q.server.count(QStringLiteral("detail")), 0);
        QCOMPARE(q.ui()->Text9->text(), QString());
        QCOMPARE(q.ui()->Text7->text(), QString());
        QCOMPARE(q.ui()->Text11->text(), QString());
        QCOMPARE(q.main().txtLoc(1)->text(), QString());
        QCOMPARE(q.main().qrz().locatorFound(), QString());
        QVERIFY(q.prompter().messages.isEmpty());
        QVERIFY(q.prompter().questions.isEmpty());
    }

    // While the service is asked the window takes the operator's keys: nothing runs inside the key
    // that started the lookup, what is typed meanwhile lands in its field, and the answer fills the
    // station's data when it comes.
    void typingGoesOnWhileTheLookupIsPending()
    {
        QrzFixture q;
        q.storeKnownKey();
        q.switchServiceOn();
        QApplication::setActiveWindow(&q.main());
        QVERIFY(QTest::qWaitForWindowActive(&q.main()));
        QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "new QSO"
        q.server.holdAnswers = true;
        q.ui()->Text3->setFocus();
        QTest::keyClicks(q.ui()->Text3, QStringLiteral("qq1ab"));

        bool returned = false;
        bool timerRan = false;
        bool ranInside = false;
        // A timer of 0 ms fires as soon as an event loop runs. If the Return key waited for the
        // service in a loop of its own, the timer would fire while "returned" is still false, and
        // ranInside would become true.
        QTimer::singleShot(0, &q.main(), [&] {
            timerRan = true;
            ranInside = !returned;
        });
        QTest::keyClick(q.ui()->Text3, Qt::Key_Return);
        returned = true;
        QVERIFY(q.main().qrz().lookupPending());
        // Lets the event loop run, so that the timer fires now, after the key event is over.
        QTRY_VERIFY(timerRan);
        QVERIFY(!ranInside);
        QCOMPARE(q.ui()->Text9->text(), QString());
        // The pointer says the window is busy but takes input, not that it waits.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

        // The caret has gone on to the locator, as after any lookup: what is typed lands there.
        QVERIFY(q.main().txtLoc(1)->hasFocus());
        // The keys go to whatever has the focus and not to the locator by name, as the operator's
        // would.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("JN45AA"));
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN45AA"));
        QVERIFY(q.main().qrz().lookupPending());

        q.server.releaseHeld();
        QVERIFY(q.lookupOver());
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Anna Rossi"));
        QCOMPARE(q.ui()->Combo3->currentText(), QStringLiteral("CN - Cuneo"));
        // The operator's locator is his until he agrees to the service's.
        QCOMPARE(q.prompter().questions.size(), 1);
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN45AA"));
        QVERIFY(q.main().txtLoc(1)->hasFocus());
        // The busy pointer has to be taken back when the lookup ends, or it would stay over the
        // whole program.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // An Italian call: while the service is asked the locator already holds "JN" for the operator to
    // go on typing; the service's square replaces that start without a question. A station unknown to
    // the service sends the caret back to the call, the "JN" gone.
    void italianCallWhileTheServiceIsAsked_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<bool>("callFocused");
        QTest::newRow("found") << "IQ1AB"
                               << "JN44AP" << false;
        QTest::newRow("not found") << "IQ9ZZ"
                                   << "" << true;
    }
    void italianCallWhileTheServiceIsAsked()
    {
        QFETCH(QString, call);
        QFETCH(QString, locator);
        QFETCH(bool, callFocused);
        QrzFixture q;
        // Only IQ1AB is known to the server; IQ9ZZ gives its "not found" answer.
        q.server.stations.insert(QStringLiteral("IQ1AB"), anna());
        q.storeKnownKey();
        q.switchServiceOn();
        QApplication::setActiveWindow(&q.main());
        QVERIFY(QTest::qWaitForWindowActive(&q.main()));
        QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "new QSO"
        q.server.holdAnswers = true;
        q.ui()->Text3->setFocus();
        QTest::keyClicks(q.ui()->Text3, call);
        QTest::keyClick(q.ui()->Text3, Qt::Key_Return);
        QVERIFY(q.main().qrz().lookupPending());
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN"));
        QVERIFY(q.main().txtLoc(1)->hasFocus());

        q.server.releaseHeld();
        QVERIFY(q.lookupOver());
        // For IQ9ZZ only the "JN" put in by the program is removed; a locator from the log stays
        // in the same case, as notFoundKeepsTheHistoryValues() shows.
        QCOMPARE(q.main().txtLoc(1)->text(), locator);
        QVERIFY(q.prompter().questions.isEmpty());
        QCOMPARE(q.ui()->Text3->hasFocus(), callFocused);
        QCOMPARE(q.main().txtLoc(1)->hasFocus(), !callFocused);
    }

    // A second call looked up while the service has not yet answered the first: the first is
    // dropped, the second's answer fills the form, and neither runs inside the other.
    void secondLookupWhilePendingDoesNotNest()
    {
        QrzFixture q;
        // Differs from anna() in name, town, province and square, so each value in the form shows
        // whose answer filled it.
        FakeQrzServer::Station bruno;
        bruno.fname = QStringLiteral("Bruno");
        bruno.name = QStringLiteral("Bianchi");
        bruno.addr2 = QStringLiteral("Asti AT");
        bruno.country = QStringLiteral("Italy");
        bruno.detailGrid = QStringLiteral("jn44ew");
        q.server.stations.insert(QStringLiteral("QQ2CD"), bruno);
        q.storeKnownKey();
        q.switchServiceOn();
        QTest::mousePress(q.ui()->Command3, Qt::LeftButton); // "new QSO"
        q.server.holdAnswers = true;
        q.ui()->Text3->setFocus();
        QTest::keyClicks(q.ui()->Text3, QStringLiteral("qq1ab"));
        QTest::keyClick(q.ui()->Text3, Qt::Key_Return);
        QTRY_COMPARE(q.server.heldCount(), 1);

        // Connected after the first lookup began and before it is dropped, so it would catch a
        // lookupDone sent for the dropped call.
        QSignalSpy done(&q.main().qrz(), &QrzClient::lookupDone);
        // The keys replace the selected text; without the selection the field would hold both
        // calls in one.
        q.ui()->Text3->selectAll();
        QTest::keyClicks(q.ui()->Text3, QStringLiteral("qq2cd"));
        QTest::keyClick(q.ui()->Text3, Qt::Key_Return);
        QVERIFY(q.main().qrz().lookupPending());
        // The server still counts the first request, which the client has given up, next to the
        // second.
        QTRY_COMPARE(q.server.heldCount(), 2);
        QVERIFY(done.isEmpty());

        q.server.releaseHeld();
        QVERIFY(q.lookupOver());
        // One signal for two lookups started: the dropped one ends without lookupDone.
        QCOMPARE(done.size(), 1);
        QCOMPARE(q.server.count(QStringLiteral("lookup")), 2);
        // Both calls reached the service, but a detail page is asked for the second alone.
        QCOMPARE(q.server.count(QStringLiteral("detail")), 1);
        QCOMPARE(q.server.requests.last().path, QStringLiteral("/db/(QQ2CD)"));
        QCOMPARE(q.ui()->Text9->text(), QStringLiteral("Bruno Bianchi"));
        QCOMPARE(q.ui()->Combo3->currentText(), QStringLiteral("AT - Asti"));
        QCOMPARE(q.main().txtLoc(1)->text(), QStringLiteral("JN44EW"));
        QVERIFY(q.prompter().questions.isEmpty());
    }

    // The manual login returns at once; the page is filled when it has loaded.
    void manualLoginDoesNotHoldTheWindow()
    {
        QrzFixture q;
        q.web().loadingReads = 5;
        q.ui()->mnuQrz_manual_login->trigger();
        // Checked right after trigger(), before the event loop runs again: a command that waited
        // for the page would have filled it by now.
        QVERIFY(q.web().elementValues.isEmpty());
        QTRY_COMPARE(q.web().elementValues.value(QStringLiteral("username")), QStringLiteral("QQ0ORV"));
        // Needs no wait of its own, since both fields are filled in the same step.
        QCOMPARE(q.web().elementValues.value(QStringLiteral("password")), kPassword);
    }

    // A login page that never completes holds the lookup no longer than the limit, then says so.
    void loginPageThatNeverLoads()
    {
        QrzFixture q;
        // The page counts as loading for as long as the test runs.
        q.web().loadingReads = std::numeric_limits<int>::max();
        // In milliseconds, and set before the command starts its wait. It has to stay well below
        // the 5 seconds for which QTRY_COMPARE keeps trying.
        q.main().qrz().setPageWait(200);
        q.ui()->mnuQrz_manual_login->trigger();
        QTRY_COMPARE(q.prompter().messageTexts(),
                     QStringList{QStringLiteral(
                         "The login page of QRZ.test did not load in time; try its manual login later.")});
        QCOMPARE(q.prompter().messages.first().icon, Prompter::Icon::Warning);
        // Giving up must not write the account into a page that has not finished loading.
        QVERIFY(q.web().elementValues.isEmpty());
    }
};
ORVALOG_TEST(TestQrzClient)

#include "tst_qrz_client.moc"
