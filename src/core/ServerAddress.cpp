#include "core/ServerAddress.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

namespace {
constexpr QLatin1String kScheme("mysql://");
}

bool ServerAddress::isServer(const QString& path)
{
    return path.trimmed().startsWith(kScheme, Qt::CaseInsensitive);
}

bool ServerAddress::parse(const QString& path, ServerAddress* address, QString* error)
{
    const QString text = path.trimmed();
    // What the messages show: never what comes before an '@' of the address, where a user name and
    // password would be. The last '@' counts: a password may hold '@', '#', '/' or blanks itself.
    QString shown = text;
    const qsizetype authority = text.indexOf(QLatin1String("://"));
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        shown = (authority >= 0 && authority < at ? text.left(authority + 3) : QString()) +
                QStringLiteral("…@") + text.mid(at + 1);
    auto fail = [&](const QString& why) {
        *error = QCoreApplication::translate("ServerAddress", "The logbook address %1 cannot be used: %2.\n"
                                                              "Write it as mysql://host[:port]/database.")
                     .arg(shown, why);
        return false;
    };
    if (!isServer(text))
        return fail(QCoreApplication::translate("ServerAddress", "it does not start with mysql://"));
    // A password written here would end up in the settings, the window and every message.
    if (at >= 0)
        return fail(QCoreApplication::translate(
            "ServerAddress", "the user name and password belong in ~/.my.cnf, not in the address"));
    const QUrl url(text, QUrl::TolerantMode);
    // QUrl's own error text repeats the whole address: the messages name the fault themselves.
    if (!url.isValid()) {
        const QString hostPort = text.mid(authority + 3).section(QLatin1Char('/'), 0, 0);
        const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0 && !hostPort.endsWith(QLatin1Char(']'))) {
            bool number = false;
            const int port = hostPort.mid(colon + 1).toInt(&number);
            if (!number || port < 1 || port > 65535)
                return fail(
                    QCoreApplication::translate("ServerAddress", "the port is a number from 1 to 65535"));
        }
        return fail(QCoreApplication::translate(
            "ServerAddress", "the server name holds characters a server name cannot have"));
    }
    if (url.host().isEmpty())
        return fail(QCoreApplication::translate("ServerAddress", "it names no server"));
    if (url.hasQuery() || url.hasFragment())
        return fail(QCoreApplication::translate("ServerAddress", "it has text after the database name"));
    // The name goes into CREATE DATABASE and USE as an identifier: only the characters a plain
    // MariaDB name is made of.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
    QString db = url.path(QUrl::FullyDecoded);
    if (db.startsWith(QLatin1Char('/')))
        db.remove(0, 1);
    if (db.isEmpty())
        return fail(QCoreApplication::translate("ServerAddress", "it names no database"));
    if (!plainName.match(db).hasMatch())
        return fail(QCoreApplication::translate(
            "ServerAddress", "a database name is made of letters, digits, _ and $ (at most 64)"));
    address->host = url.host();
    address->port = url.port(0);
    address->database = db;
    return true;
}
