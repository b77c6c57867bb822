// Runs the local stand-in for the callsign service (XML login and lookup, detail pages, login page)
// and for the static map, on 127.0.0.1, until it is stopped with Ctrl+C.
#include "FakeQrzServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Fills the server's settings and its three stations from the options and fixed data, and only
// then listens, so the first request already meets the complete set. An unknown hostile kind or a
// port that cannot be used ends the program with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("fake-qrz-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A local callsign service and static map for trying Orvalog offline."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (default 8080)."),
                                        QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption userOption(QStringLiteral("user"),
                                        QStringLiteral("User id the login accepts (default QQ0ORV)."),
                                        QStringLiteral("user"), QStringLiteral("QQ0ORV"));
    const QCommandLineOption passwordOption(QStringLiteral("password"),
                                            QStringLiteral("Password the login accepts (default test)."),
                                            QStringLiteral("password"), QStringLiteral("test"));
    const QCommandLineOption hostileOption(
        QStringLiteral("hostile"),
        QStringLiteral("Answer every request as a service gone wrong: endless (chunks without end), "
                       "gzip-bomb (a small gzip answer unpacking to 64 MiB) or 503."),
        QStringLiteral("kind"));
    const QCommandLineOption delayOption(
        QStringLiteral("delay"), QStringLiteral("Answer every request this many ms late (default 0)."),
        QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOptions({portOption, userOption, passwordOption, hostileOption, delayOption});
    // Ends the program by itself for --help or an unknown option, so the code below sees only
    // options declared above.
    parser.process(app);

    FakeQrzServer server;
    server.user = parser.value(userOption);
    server.password = parser.value(passwordOption);
    // Text that is not a number gives 0, that is, no delay.
    server.answerDelayMs = parser.value(delayOption).toInt();
    // Without the option the server keeps its own default. An unknown kind stops the program
    // rather than letting it run as an ordinary service.
    if (parser.isSet(hostileOption)) {
        const QString kind = parser.value(hostileOption);
        if (kind == QLatin1String("endless"))
            server.hostile = FakeQrzServer::Hostile::EndlessChunks;
        else if (kind == QLatin1String("gzip-bomb"))
            server.hostile = FakeQrzServer::Hostile::GzipBomb;
        else if (kind == QLatin1String("503"))
            server.hostile = FakeQrzServer::Hostile::Unavailable;
        else {
            QTextStream(stderr) << "unknown --hostile kind: " << kind << Qt::endl;
            return 1;
        }
    }

    // One variable serves all three stations, so a field not set again keeps its value from the
    // station before: the country stays Italy throughout.
    FakeQrzServer::Station s;
    s.fname = QStringLiteral("Anna");
    s.name = QStringLiteral("Rossi");
    s.addr2 = QStringLiteral("Alba CN");
    s.country = QStringLiteral("Italy");
    s.grid = QStringLiteral("JN44AP");
    // Differs from grid only in its lower case, so a reader of the detail page meets both
    // spellings.
    s.detailGrid = QStringLiteral("jn44ap");
    server.stations.insert(QStringLiteral("QQ1AB"), s);

    s.fname = QStringLiteral("Bruno");
    // Has to be emptied here, or QQ2CD would carry Rossi over from QQ1AB.
    s.name = QString();
    s.addr2 = QStringLiteral("Chieri (TO)");
    s.grid = QStringLiteral("JN35UA");
    s.detailGrid = QStringLiteral("JN35UA");
    server.stations.insert(QStringLiteral("QQ2CD"), s);

    s.fname = QStringLiteral("Carla");
    s.name = QStringLiteral("Bianchi");
    s.addr2 = QStringLiteral("Roma");
    s.grid = QStringLiteral("JN61FV");
    // Set only for the last station; set earlier, it would carry over to the stations after it.
    s.detail = FakeQrzServer::Detail::LoginRequired;
    server.stations.insert(QStringLiteral("QQ3EF"), s);

    QTextStream out(stdout);
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // The range is tested before the cast, which would turn 70000 into 4464. listen() is reached
    // only with a number that fits.
    if (!ok || port > 65535 || !server.listen(quint16(port))) {
        out << "cannot listen on 127.0.0.1:" << parser.value(portOption) << Qt::endl;
        return 1;
    }
    // The station list is fixed text and has to be changed together with the inserts above.
    out << "Callsign service and static map on " << server.baseAddress() << Qt::endl
        << "Login: user " << server.user << ", the password given with --password" << Qt::endl
        << "Stations: QQ1AB (grid square on its page), QQ2CD (no last name), QQ3EF (page asks for a login);"
        << " any other call is not found" << Qt::endl;
    // Requests are answered from the event loop, so the server works only while this call runs.
    return app.exec();
}
