#include "core/ServerAddress.h"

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
    // What the messages show: never a user name or password typed into the address.
    QString shown = text;
    const qsizetype authority = shown.indexOf(QLatin1String("://"));
    const qsizetype at = shown.indexOf(QLatin1Char('@'));
    const qsizetype slash = authority < 0 ? -1 : shown.indexOf(QLatin1Char('/'), authority + 3);
    if (authority >= 0 && at > authority && (slash < 0 || at < slash))
        shown.remove(authority + 3, at - authority - 2);
    auto fail = [&](const QString& why) {
        *error = QStringLiteral("The logbook address %1 cannot be used: %2.\n"
                                "Write it as mysql://host[:port]/database.")
                     .arg(shown, why);
        return false;
    };
    if (!isServer(text))
        return fail(QStringLiteral("it does not start with mysql://"));
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return fail(url.errorString());
    // A password written here would end up in the settings, the window and every message.
    if (!url.userInfo().isEmpty())
        return fail(QStringLiteral("the user name and password belong in ~/.my.cnf, not in the address"));
    if (url.host().isEmpty())
        return fail(QStringLiteral("it names no server"));
    if (url.hasQuery() || url.hasFragment())
        return fail(QStringLiteral("it has text after the database name"));
    // The name goes into CREATE DATABASE and USE as an identifier: only the characters a plain
    // MariaDB name is made of.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
    QString db = url.path(QUrl::FullyDecoded);
    if (db.startsWith(QLatin1Char('/')))
        db.remove(0, 1);
    if (db.isEmpty())
        return fail(QStringLiteral("it names no database"));
    if (!plainName.match(db).hasMatch())
        return fail(QStringLiteral("a database name is made of letters, digits, _ and $ (at most 64)"));
    address->host = url.host();
    address->port = url.port(0);
    address->database = db;
    return true;
}
