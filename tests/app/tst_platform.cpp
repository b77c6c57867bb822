// The real seams: which processes the program's end signals, the blocking HTTP GET, the prompts,
// the web view and the tones.
#include "support/TestMain.h"

#include "app/ProcProcessEnder.h"
#include "app/QtPrompter.h"
#include "app/RealSeams.h"
#include "app/WebViews.h"
#include "audio/AudioBeeper.h"
#include "config.h"
#include "seams/ProgramModules.h"
#include "webengine/WebEngineView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace {
/// A folder laid out like /proc: <pid>/status with its Uid line and <pid>/exe linking to a file.
struct FakeProc {
    QTemporaryDir dir;
    QString root() const { return dir.filePath(QStringLiteral("proc")); }
    QString file(const QString& name, const QByteArray& content = "ELF")
    {
        const QString p = dir.filePath(QStringLiteral("bin/") + name);
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return p;
    }
    void process(int pid, uint uid, const QString& exe)
    {
        const QString d = root() + QStringLiteral("/%1").arg(pid);
        QDir().mkpath(d);
        QFile status(d + QStringLiteral("/status"));
        if (status.open(QIODevice::WriteOnly))
            status.write(
                QStringLiteral("Name:\torvalog\nUmask:\t0022\nUid:\t%1\t%1\t%1\t%1\n").arg(uid).toUtf8());
        if (!exe.isEmpty())
            QFile::link(exe, d + QStringLiteral("/exe"));
    }
};
} // namespace

class TestProcessEnder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only other processes of the same user running the very same executable file are chosen.
    void selectsOnlyCopiesOfTheSameExecutable()
    {
        FakeProc proc;
        const QString orvalog = proc.file(QStringLiteral("orvalog"));
        const QString other = proc.file(QStringLiteral("orvalog-helper"));
        const QString copy = proc.file(QStringLiteral("tst_orvalog")); // same bytes, another file
        const QString link = proc.dir.filePath(QStringLiteral("bin/orvalog-link"));
        QVERIFY(QFile::link(orvalog, link));
        proc.process(100, 1000, orvalog);   // a copy: chosen
        proc.process(101, 1001, orvalog);   // another user's copy
        proc.process(102, 1000, other);     // merely named like the program
        proc.process(103, 1000, copy);      // a test runner
        proc.process(104, 1000, orvalog);   // this process itself
        proc.process(105, 1000, QString()); // a kernel thread: no executable
        proc.process(106, 1000, link);      // started through a link to the program: chosen
        proc.process(107, 1000, proc.dir.filePath(QStringLiteral("bin/gone"))); // exe not readable
        QDir().mkpath(proc.root() + QStringLiteral("/sys"));
        QVERIFY(QFile::link(proc.root() + QStringLiteral("/104"), proc.root() + QStringLiteral("/self")));

        QList<pid_t> chosen = selectOtherCopies(proc.root(), 104, 1000, orvalog);
        std::sort(chosen.begin(), chosen.end());
        QCOMPARE(chosen, (QList<pid_t>{100, 106}));
    }

    void noSelfExecutableChoosesNothing()
    {
        FakeProc proc;
        proc.process(100, 1000, proc.file(QStringLiteral("orvalog")));
        QVERIFY(
            selectOtherCopies(proc.root(), 1, 1000, proc.dir.filePath(QStringLiteral("missing"))).isEmpty());
    }

    // On the real /proc: never this process, never a process of another program.
    void realProcNeverChoosesSelfOrStrangers()
    {
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        const QList<pid_t> chosen = selectOtherCopies(QStringLiteral("/proc"), ::getpid(), ::getuid(),
                                                      QStringLiteral("/proc/self/exe"));
        QVERIFY(!chosen.contains(::getpid()));
        QVERIFY(!chosen.contains(pid_t(sleeper.processId())));
        sleeper.kill();
        sleeper.waitForFinished();
    }

    // Copies are held by a pidfd: the signal reaches the process that was checked, and a process
    // that has ended is never signalled again, whatever process has since been given its id.
    void copiesAreSignalledThroughTheirHandle()
    {
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        const pid_t pid = pid_t(sleeper.processId());
        const QString sleepExe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        std::vector<ProcessHandle> held = holdOtherCopies(::getpid(), ::getuid(), sleepExe);
        auto mine =
            std::find_if(held.begin(), held.end(), [pid](const ProcessHandle& h) { return h.pid() == pid; });
        QVERIFY(mine != held.end());
        QVERIFY(mine->signal(SIGTERM));
        QVERIFY(sleeper.waitForFinished(30000));
        QCOMPARE(sleeper.exitStatus(), QProcess::CrashExit); // ended by the signal
        // Ended and reaped: its id may now belong to anybody, the handle reaches nobody.
        QVERIFY(!mine->signal(SIGTERM));
        QVERIFY(!mine->signal(0));
    }
};
ORVALOG_TEST(TestProcessEnder)

namespace {

/// The answer of one GET, taken on the event loop as the window takes it.
HttpGet::Answer fetch(HttpGet& http, const QUrl& address)
{
    QObject context;
    std::optional<HttpGet::Answer> got;
    http.get(address, &context, [&got](const HttpGet::Answer& answer) { got = answer; });
    if (!QTest::qWaitFor([&got] { return got.has_value(); }, 30000))
        return {{}, QStringLiteral("the test got no answer")};
    return *got;
}

} // namespace

class TestHttpGet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answer()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray request;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &request] {
                request += s->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                if (request.startsWith("GET /old"))
                    s->write(
                        "HTTP/1.1 302 Found\r\nLocation: /xml/current/?s=1\r\nContent-Length: 0\r\n\r\n");
                else
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 12\r\n"
                             "Connection: close\r\n\r\n<Key>k</Key>");
                request.clear();
            });
        });
        NetworkHttpGet http(5000, QStringLiteral("Orvalog/9.8.7"));
        const QUrl base(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        QCOMPARE(fetch(http, base.resolved(QUrl(QStringLiteral("/xml/current/?s=1")))).body,
                 QByteArray("<Key>k</Key>"));
        // Redirects are followed.
        const HttpGet::Answer moved = fetch(http, base.resolved(QUrl(QStringLiteral("/old"))));
        QCOMPARE(moved.body, QByteArray("<Key>k</Key>"));
        QCOMPARE(moved.failure, QString());
    }

    // A runaway answer is cut off at the limit and reported, whether its length is announced or not.
    void answerOverTheLimit_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("length announced") << true;
        QTest::newRow("length unknown") << false;
    }
    void answerOverTheLimit()
    {
        QFETCH(bool, announced);
        const QByteArray body(5 * 1024 * 1024, 'x');
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &body, announced] {
                if (!s->readAll().contains("\r\n\r\n"))
                    return;
                QByteArray head("HTTP/1.1 200 OK\r\nConnection: close\r\n");
                if (announced)
                    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
                s->write(head + "\r\n");
                s->write(body);
                s->disconnectFromHost();
            });
        });
        NetworkHttpGet http(5000);
        const HttpGet::Answer answer =
            fetch(http, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())));
        QCOMPARE(answer.body, QByteArray());
        QCOMPARE(answer.failure, QStringLiteral("the answer is larger than 4 MiB"));
    }

    void agentName()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QByteArray request;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &request] {
                request += s->readAll();
                if (request.contains("\r\n\r\n"))
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            });
        });
        NetworkHttpGet http(5000, QStringLiteral("Orvalog/9.8.7"));
        QCOMPARE(fetch(http, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()))).body,
                 QByteArray("ok"));
        QVERIFY(request.contains("User-Agent: Orvalog/9.8.7\r\n"));
        QVERIFY(request.contains("Cache-Control: no-cache") || request.contains("Pragma: no-cache"));
    }

    void silentServerGivesEmptyAfterTheTimeOut()
    {
        QTcpServer server; // accepts, reads, never answers
        QVERIFY(server.listen(QHostAddress::LocalHost));
        NetworkHttpGet http(200);
        const HttpGet::Answer answer =
            fetch(http, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())));
        QCOMPARE(answer.body, QByteArray());
        QCOMPARE(answer.failure, QStringLiteral("no answer within 0.2 s"));
    }

    void unreachableServerGivesEmpty()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        server.close();
        NetworkHttpGet http(2000);
        const HttpGet::Answer answer = fetch(http, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        QCOMPARE(answer.body, QByteArray());
        QVERIFY(!answer.failure.isEmpty()); // the network's own words: connection refused
    }

    // get() returns before the answer: the window's events go on meanwhile, nothing runs inside it.
    void answerComesLater()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s] {
                if (s->readAll().contains("\r\n\r\n"))
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            });
        });
        NetworkHttpGet http(5000);
        QObject context;
        QByteArray body;
        int answers = 0;
        bool timerRan = false;
        QTimer::singleShot(0, this, [&timerRan] { timerRan = true; });
        http.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())), &context,
                 [&](const HttpGet::Answer& answer) {
                     body = answer.body;
                     ++answers;
                 });
        QCOMPARE(answers, 0);
        QVERIFY(!timerRan);
        QTRY_COMPARE(answers, 1);
        QCOMPARE(body, QByteArray("ok"));
    }

    // The caller gone, its request is abandoned: no answer reaches it, even once the time-out is past.
    void contextGoneAbandonsTheRequest()
    {
        QTcpServer server; // accepts, reads, never answers
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QUrl address(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
        NetworkHttpGet http(200);
        int answers = 0;
        {
            QObject context;
            http.get(address, &context, [&answers](const HttpGet::Answer&) { ++answers; });
        }
        // A second request to the same server, asked later, times out after the first would have.
        QCOMPARE(fetch(http, address).failure, QStringLiteral("no answer within 0.2 s"));
        QCOMPARE(answers, 0);
    }
};
ORVALOG_TEST(TestHttpGet)

class TestQtPrompter : public QObject {
    Q_OBJECT
private:
    /// Presses `key` in the modal dialog once it is shown.
    void pressInModal(Qt::Key key)
    {
        QTimer::singleShot(0, this, [this, key] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                pressInModal(key);
                return;
            }
            QTest::keyClick(modal, key);
        });
    }

private Q_SLOTS:
    void questionDefaultsToNo()
    {
        QtPrompter prompter;
        pressInModal(Qt::Key_Return);
        QVERIFY(!prompter.question(QStringLiteral("Delete?"), QStringLiteral("Orvalog")));
    }

    // A notice neither waits nor takes the keyboard: the window keeps the focus and what is typed
    // next reaches its field; the notice's OK closes it.
    void noticeLeavesTheKeysToTheWindow()
    {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        next->setFocus();

        QtPrompter prompter;
        prompter.notice(QStringLiteral("Il punteggio"), QStringLiteral("Orvalog"),
                        Prompter::Icon::Information);
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(box->text(), QStringLiteral("Il punteggio"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Orvalog"));
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), next);
        QTest::keyClicks(nullptr, QStringLiteral("65AB")); // to whatever has the focus
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(next->text(), QStringLiteral("65AB"));
        QVERIFY(box->isVisible());
        QCOMPARE(first->text(), QString());

        // A newer notice replaces it; OK closes it.
        QPointer<QMessageBox> old = box;
        prompter.notice(QStringLiteral("again"), QStringLiteral("Orvalog"), Prompter::Icon::Information);
        QTRY_VERIFY(!old);
        box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!window.findChild<QMessageBox*>());
    }

    // Work on another thread: the dialog is shown without a loop of its own (the call returns, the
    // event loop goes on), modal to the program so the operator's input waits; its Cancel tells the
    // work, its text follows the progress, and it goes at the end.
    void workShowsProgressAndCancels()
    {
        QWidget window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QtPrompter prompter;
        int cancels = 0;
        prompter.beginWork(QStringLiteral("Importing /tmp/a.adi"), QStringLiteral("Orvalog"),
                           [&] { ++cancels; });
        auto* dialog = window.findChild<QProgressDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Importing /tmp/a.adi"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Orvalog"));
        bool ticked = false;
        QTimer::singleShot(0, &window, [&] { ticked = true; });
        QTRY_VERIFY(ticked);
        prompter.workProgress(QStringLiteral("5000 record imported"));
        QCOMPARE(dialog->labelText(), QStringLiteral("5000 record imported"));
        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel);
        cancel->click();
        QCOMPARE(cancels, 1);
        QVERIFY(dialog->labelText().endsWith(QStringLiteral("stopping...")));
        QPointer<QProgressDialog> gone = dialog;
        prompter.endWork();
        QTRY_VERIFY(!gone);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void inputCancelGivesEmpty()
    {
        QtPrompter prompter;
        pressInModal(Qt::Key_Escape);
        QCOMPARE(prompter.input(QStringLiteral("Call"), QStringLiteral("Orvalog"), QStringLiteral("IQ0AB")),
                 QString());
        pressInModal(Qt::Key_Return);
        QCOMPARE(prompter.input(QStringLiteral("Call"), QStringLiteral("Orvalog"), QStringLiteral("IQ0AB")),
                 QStringLiteral("IQ0AB"));
    }
};
ORVALOG_TEST(TestQtPrompter)

class TestWebEngineView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptKeepsValuesAsLiterals()
    {
        const QString script =
            firstElementValueScript(QStringLiteral("user\"name"), QStringLiteral("a'b\"c</script>\\\n"));
        QVERIFY(script.contains(QStringLiteral("[\"user\\\"name\",\"a'b\\\"c</script>\\\\\\n\"]")));
        QVERIFY(!script.contains(QStringLiteral("a'b\"c")));
    }

    void blankPageCompletesAndFieldsAreFilled()
    {
        QWidget area;
        area.resize(400, 300);
        WebEngineView view(&area);
        QCOMPARE(view.widget()->objectName(), QStringLiteral("WebBrowser1"));
        view.applyDisplaySettings();
        area.show();
        view.navigate(QStringLiteral("about:blank"));
        QVERIFY(view.readyState() < 4);
        QTRY_COMPARE_WITH_TIMEOUT(view.readyState(), 4, 30000);
        QCOMPARE(view.currentUrl(), QUrl(QStringLiteral("about:blank")));

        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("login.html"));
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><script>alert('hello');</script><form><input name=\"username\">"
                "<input name=\"password\" type=\"password\"></form></body></html>");
        f.close();
        view.navigate(QUrl::fromLocalFile(page).toString());
        QTRY_COMPARE_WITH_TIMEOUT(view.readyState(), 4, 30000);
        const QString tricky = QStringLiteral("x\"');document.title='owned';//");
        // Returns at once; the scripts run in their order, before the one that reads the page back.
        view.setFirstElementValue(QStringLiteral("username"), tricky);
        view.setFirstElementValue(QStringLiteral("nothing"), QStringLiteral("v"));
        auto* engine = static_cast<QWebEngineView*>(view.widget());
        QString value;
        bool done = false;
        engine->page()->runJavaScript(
            QStringLiteral("document.getElementsByName('username')[0].value + '|' + document.title"),
            [&](const QVariant& v) {
                value = v.toString();
                done = true;
            });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(value, tricky + QStringLiteral("|"));
    }

    // The program's own way to the view: the web-engine module, found beside the program and loaded
    // on demand, makes a working engine view (not the blank stand-in).
    void moduleMakesTheEngineView()
    {
        QVERIFY2(QFile::exists(webEngineModulePath()), qPrintable(webEngineModulePath()));
        QWidget area;
        const std::unique_ptr<WebView> view = makeWebView(&area);
        QVERIFY(view);
        QVERIFY(qobject_cast<QWebEngineView*>(view->widget()));
        QCOMPARE(view->widget()->objectName(), QStringLiteral("WebBrowser1"));
        QCOMPARE(view->widget()->parentWidget(), &area);
        view->navigate(QStringLiteral("about:blank"));
        QTRY_COMPARE_WITH_TIMEOUT(view->readyState(), 4, 30000);
        QCOMPARE(view->currentUrl(), QUrl(QStringLiteral("about:blank")));
    }

    // As in the program, whose start makes no OpenGL context: the engine, loaded with the first view,
    // starts on the share context made then (Qt 6.4's engine dies at its start without one where the
    // display has OpenGL) and completes a page. A program of its own, which never linked the engine.
    void engineLoadedWithTheFirstViewStarts()
    {
        QProcess p;
        p.start(QStringLiteral(ORVALOG_LATE_WEB_VIEW), QStringList());
        QVERIFY2(p.waitForFinished(90000), "orvalog_late_web_view did not end");
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, err.constData());
        QVERIFY2(p.exitCode() == 0, err.constData());
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("ready"));
    }

    // A page that cannot be reached still completes (with its error page), so no wait hangs.
    void unreachablePageCompletes()
    {
        QWidget area;
        WebEngineView view(&area);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        server.close();
        view.navigate(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        QTRY_COMPARE_WITH_TIMEOUT(view.readyState(), 4, 30000);
    }
};
ORVALOG_TEST(TestWebEngineView)

class TestBeeper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sineSamples()
    {
        QAudioFormat format;
        format.setSampleRate(8000);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        const QByteArray s = AudioBeeper::sine(format, 750, 120);
        QCOMPARE(s.size(), 8000 * 120 / 1000 * 2 * 2);
        const auto* v = reinterpret_cast<const qint16*>(s.constData());
        QCOMPARE(v[0], qint16(0));
        qint16 peak = 0;
        for (int i = 0; i < s.size() / 2; i += 2) {
            QCOMPARE(v[i], v[i + 1]); // the same in both channels
            peak = std::max(peak, qint16(std::abs(v[i])));
        }
        QVERIFY(peak > 15000 && peak <= 16384);
    }

    // Without an audio device (as here) a tone is silent and harmless, straight from Qt Multimedia and
    // through the audio module the program loads at its first tone.
    void beepWithoutDevice()
    {
        QVERIFY2(QFile::exists(programModulePath(QStringLiteral(ORVALOG_AUDIO_MODULE))),
                 qPrintable(programModulePath(QStringLiteral(ORVALOG_AUDIO_MODULE))));
        AudioBeeper direct;
        AudioModuleBeeper throughModule;
        for (Beeper* beeper : {static_cast<Beeper*>(&direct), static_cast<Beeper*>(&throughModule)}) {
            beeper->beep(750, 20);
            beeper->beep(1750, 20);
            beeper->beep(0, 20);
        }
    }
};
ORVALOG_TEST(TestBeeper)

#include "tst_platform.moc"
