/*
 * Decides from the arguments whether the run goes on, and prepares the text and exit code if it
 * does not. early() and strict() each parse afresh and share answerAsked() for help and version;
 * early() ignores parse errors, while strict() turns a problem into exit code 2. Nothing is
 * printed here, the answer only carries the text.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {

struct Parsed {
    bool ok = false;
    bool help = false;
    bool version = false;
    QString error;
    QStringList positional;
};

Parsed parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    Parsed p;
    // parse() reports a failure through its result, where process() would print and end the
    // program itself. The options are read even after a failure, so "--help --bogus" still counts
    // as a call for help.
    p.ok = parser.parse(arguments);
    p.help = parser.isSet(help);
    p.version = parser.isSet(version);
    p.error = parser.errorText();
    p.positional = parser.positionalArguments();
    return p;
}

QString programName(const QStringList& arguments)
{
    // Cuts the path off: "/usr/bin/orvalog" gives "orvalog". An empty list or an empty file name
    // falls back to the fixed name.
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return name.isEmpty() ? QStringLiteral("orvalog") : name;
}

CommandLineAnswer answerAsked(const Parsed& p, const QStringList& arguments, const QString& title,
                              const QString& version)
{
    CommandLineAnswer a;
    // Help wins when both are given. With neither, the default answer lets the run go on.
    if (p.help) {
        a.run = false;
        a.out = CommandLine::helpText(programName(arguments), title);
    } else if (p.version) {
        a.run = false;
        a.out = title + QLatin1Char(' ') + version + QLatin1Char('\n');
    }
    return a;
}

} // namespace

CommandLineAnswer CommandLine::early(const QStringList& arguments, const QString& title,
                                     const QString& version)
{
    return answerAsked(parse(arguments), arguments, title, version);
}

CommandLineAnswer CommandLine::strict(const QStringList& arguments, const QString& title,
                                      const QString& version)
{
    const Parsed p = parse(arguments);
    CommandLineAnswer a = answerAsked(p, arguments, title, version);
    // Tested before any problem, so help or version with a stray argument still ends with exit
    // code 0.
    if (!a.run)
        return a;
    QString problem;
    // A parse error comes before a stray argument, and only the first stray one is named.
    if (!p.ok)
        problem = p.error;
    else if (!p.positional.isEmpty())
        problem = QStringLiteral("Unexpected argument '%1'.").arg(p.positional.first());
    if (!problem.isEmpty()) {
        a.run = false;
        a.exitCode = 2;
        a.err = programName(arguments) + QStringLiteral(": ") + problem + QLatin1Char('\n') +
                QStringLiteral("Try '%1 --help' for more information.\n").arg(programName(arguments));
    }
    return a;
}

QString CommandLine::helpText(const QString& program, const QString& title)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the program name
    // stays as it is.
    return QStringLiteral(
               "Usage: %1 [options]\n"
               "%2 is a logbook for amateur-radio operators: VHF/UHF contacts, Italian contests,\n"
               "ADIF, EDI and spreadsheet exports. It starts with its setup dialog.\n"
               "\n"
               "Options:\n"
               "  -h, --help     Show this help and end.\n"
               "  -v, --version  Show the version and end.\n"
               "\n"
               "Qt's own options (for example -platform offscreen or -style fusion) are accepted too.\n"
               "See the manual page orvalog(1) for the files the program reads and writes.\n")
        .arg(program, title);
}
