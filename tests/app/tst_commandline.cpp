// The program's command line: what --help and --version answer, before and after Qt took its own
// options, and what an unknown option gets.
#include "app/CommandLine.h"
#include "support/TestMain.h"

#include <QTest>

namespace {
// Both values are handed to early(), strict() and helpText() as arguments, so the expected answers
// can be written out in full, such as "Orvalog 1.2.3" for --version.
const QString kTitle = QStringLiteral("Orvalog");
const QString kVersion = QStringLiteral("1.2.3");
} // namespace

// The command line is judged in two passes, each returning a CommandLineAnswer. The early one
// answers help and version and lets what it does not know run on; the strict one refuses what is
// left over. An option that only the strict pass may refuse therefore has to get through the early
// pass first.
class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty outStart means that nothing may be printed; otherwise it is the beginning of the
    // expected output.
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("run");
        QTest::addColumn<QString>("outStart");
        const QString help = QStringLiteral("Usage: orvalog [options]\n");
        const QString version = QStringLiteral("Orvalog 1.2.3\n");
        QTest::newRow("nothing") << QStringList{QStringLiteral("/usr/bin/orvalog")} << true << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("/usr/bin/orvalog"),
                                                  QStringLiteral("--version")}
                                   << false << version;
        QTest::newRow("-v") << QStringList{QStringLiteral("orvalog"), QStringLiteral("-v")} << false
                            << version;
        // The program is given with its directory here, yet the usage line must read "Usage:
        // orvalog", so only the file name may reach the help.
        QTest::newRow("--help") << QStringList{QStringLiteral("/usr/bin/orvalog"), QStringLiteral("--help")}
                                << false << help;
        QTest::newRow("-h") << QStringList{QStringLiteral("orvalog"), QStringLiteral("-h")} << false << help;
        // Qt's options are still on the line before QApplication exists: they neither hide --version
        // nor stop the run.
        QTest::newRow("Qt option then --version")
            << QStringList{QStringLiteral("orvalog"), QStringLiteral("-platform"),
                           QStringLiteral("offscreen"), QStringLiteral("--version")}
            << false << version;
        QTest::newRow("Qt option alone")
            << QStringList{QStringLiteral("orvalog"), QStringLiteral("-platform"),
                           QStringLiteral("offscreen")}
            << true << QString();
    }

    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, run);
        QFETCH(QString, outStart);
        const CommandLineAnswer a = CommandLine::early(arguments, kTitle, kVersion);
        QCOMPARE(a.run, run);
        QCOMPARE(a.exitCode, 0);
        // Any text starts with an empty string, so a row that expects silence needs its own
        // isEmpty() check. The help runs on past its first line, hence startsWith() and not
        // equality.
        QVERIFY2(outStart.isEmpty() ? a.out.isEmpty() : a.out.startsWith(outStart), qPrintable(a.out));
        QVERIFY(a.err.isEmpty());
    }

    void helpNamesBothOptions()
    {
        const QString help = CommandLine::helpText(QStringLiteral("orvalog"), kTitle);
        QVERIFY(help.contains(QStringLiteral("--help")));
        QVERIFY(help.contains(QStringLiteral("--version")));
        QVERIFY(help.endsWith(QLatin1Char('\n')));
    }

    void strictRefusesWhatQtLeft_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        // The name is given without its dashes and looked for anywhere in the message, so the
        // wording around it is free.
        QTest::newRow("unknown long option")
            << QStringList{QStringLiteral("orvalog"), QStringLiteral("--verbose")}
            << QStringLiteral("verbose");
        QTest::newRow("stray argument")
            << QStringList{QStringLiteral("orvalog"), QStringLiteral("log.adi")} << QStringLiteral("log.adi");
    }

    void strictRefusesWhatQtLeft()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        // The early pass lets it through (it may be Qt's); the strict pass, after Qt, refuses it.
        QVERIFY(CommandLine::early(arguments, kTitle, kVersion).run);
        const CommandLineAnswer a = CommandLine::strict(arguments, kTitle, kVersion);
        QVERIFY(!a.run);
        // A refusal ends with 2, while the early answers leave with 0, so a calling script can
        // tell them apart.
        QCOMPARE(a.exitCode, 2);
        QVERIFY(a.out.isEmpty());
        QVERIFY2(a.err.contains(named), qPrintable(a.err));
        QVERIFY(a.err.contains(QStringLiteral("orvalog --help")));
    }

    void strictRunsOnAPlainStart()
    {
        const CommandLineAnswer a =
            CommandLine::strict(QStringList{QStringLiteral("orvalog")}, kTitle, kVersion);
        // The program name alone is no stray argument: counting it as one would refuse every plain
        // start.
        QVERIFY(a.run);
        QVERIFY(a.out.isEmpty() && a.err.isEmpty());
    }
};
ORVALOG_TEST(TestCommandLine)

#include "tst_commandline.moc"
