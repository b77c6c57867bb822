/*
 * Collects database client options through two methods that call each other: readFile decides
 * whether a file may be read and hands its text to parse, and parse calls readFile again for the
 * includes it meets. Both work on the same object, so the value assigned last wins, across files
 * too. The group being read is local to parse, so an included file starts outside every group and
 * leaves the including file's group as it was.
 */
#include "core/ClientOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Includes deeper than this are a loop, not a configuration.
constexpr int kMaxIncludeDepth = 10;
// An option file is a few lines; anything larger is not one (a device, a log file named .cnf).
constexpr qint64 kMaxFileBytes = 1 << 20;

bool isOurGroup(const QString& name)
{
    static const QStringList groups = {QStringLiteral("client"), QStringLiteral("client-server"),
                                       QStringLiteral("client-mariadb"), QStringLiteral("orvalog")};
    return groups.contains(name.trimmed().toLower());
}

/// A value as the client reads it: quotes removed, escapes applied, a trailing comment dropped
/// from an unquoted value.
QString optionValue(QStringView raw)
{
    QString out;
    raw = raw.trimmed();
    QChar quote;
    if (!raw.isEmpty() && (raw[0] == QLatin1Char('"') || raw[0] == QLatin1Char('\''))) {
        quote = raw[0];
        raw = raw.mid(1);
    }
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (!quote.isNull() && c == quote)
            break;
        if (quote.isNull() && c == QLatin1Char('#'))
            break;
        // An escaped character is taken together with its backslash, so an escaped quote does not
        // end the value: "a\"b" gives a"b. A backslash at the very end has nothing to escape and
        // stays.
        if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            const QChar e = raw[++i];
            switch (e.unicode()) {
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 'b':
                out += QLatin1Char('\b');
                break;
            case 's':
                out += QLatin1Char(' ');
                break;
            case '\\':
            case '"':
            case '\'':
                out += e;
                break;
            // An unknown escape keeps its backslash, so C:\keys comes through unchanged.
            default:
                out += QLatin1Char('\\');
                out += e;
                break;
            }
            continue;
        }
        out += c;
    }
    // Blanks inside quotes count. An unquoted value is trimmed again because the blanks before a
    // dropped comment are still there.
    return quote.isNull() ? out.trimmed() : out;
}

} // namespace

ClientOptions ClientOptions::read(const QString& homePath)
{
    ClientOptions o;
    const QString file = QDir(homePath).filePath(QStringLiteral(".my.cnf"));
    // Without this test a home folder with no option file would get a "could not be read" note.
    if (QFileInfo::exists(file))
        o.readFile(file);
    return o;
}

void ClientOptions::readFile(const QString& path, int depth)
{
    if (depth > kMaxIncludeDepth)
        return;
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) {
        if (files.contains(canonical))
            return; // read already: a file's options are the same at every include
        // Entered before the file is parsed, so that a file including itself is stopped by the
        // test above. A refused file is entered too, and so is noted only once.
        files << canonical;
    }
    if (info.exists() && (!QFileInfo(canonical).isFile() || info.size() > kMaxFileBytes)) {
        notes << QCoreApplication::translate("ClientOptions", "%1 was ignored: it is not an option file")
                     .arg(QDir::toNativeSeparators(path));
        return;
    }
    if (info.permissions() & QFileDevice::WriteOther) {
        notes << QCoreApplication::translate("ClientOptions", "%1 was ignored: anybody may write it")
                     .arg(QDir::toNativeSeparators(path));
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        notes << QCoreApplication::translate("ClientOptions", "%1 could not be read: %2")
                     .arg(QDir::toNativeSeparators(path), f.errorString());
        return;
    }
    // The read has its own limit, since the file may have grown after its size was checked. The
    // folder is passed on so that relative includes start there, not in the working directory.
    parse(QString::fromUtf8(f.read(kMaxFileBytes)), info.absolutePath(), depth);
}

void ClientOptions::parse(const QString& text, const QString& folder, int depth)
{
    bool inGroup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        // Tested before the group, so includes are followed outside our groups too. Both
        // directives begin alike; 8 and 11 are their lengths.
        if (line.startsWith(QLatin1String("!include"))) {
            const bool dir = line.startsWith(QLatin1String("!includedir"));
            QString target = line.mid(dir ? 11 : 8).trimmed();
            if (target.isEmpty())
                continue;
            if (QFileInfo(target).isRelative())
                target = QDir(folder).filePath(target);
            if (dir) {
                // The clients read only the .cnf files of an included folder, in name order.
                const QStringList names =
                    QDir(target).entryList({QStringLiteral("*.cnf")}, QDir::Files, QDir::Name);
                for (const QString& f : names)
                    readFile(QDir(target).filePath(f), depth + 1);
            } else {
                readFile(target, depth + 1);
            }
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // Another group, or a header without its closing bracket, ends ours: lines are skipped
            // until a header names one of ours again.
            inGroup = close > 0 && isOurGroup(line.mid(1, close - 1));
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        QString name = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        // Done before the prefix test, so that loose_ssl_ca becomes loose-ssl-ca and then ssl-ca.
        name.replace(QLatin1Char('_'), QLatin1Char('-'));
        if (name.startsWith(QLatin1String("loose-")))
            name = name.mid(6);
        if (eq < 0)
            continue; // switches such as "skip-ssl" mean nothing to the program
        const QString value = optionValue(QStringView(line).mid(eq + 1));
        // Other names are passed over silently. A number that does not parse becomes 0, the same
        // as one not given, and so does a negative timeout.
        if (name == QLatin1String("user"))
            user = value;
        else if (name == QLatin1String("password"))
            password = value;
        else if (name == QLatin1String("socket"))
            socket = value;
        else if (name == QLatin1String("port"))
            port = value.toInt();
        else if (name == QLatin1String("ssl-ca"))
            sslCa = value;
        else if (name == QLatin1String("ssl-cert"))
            sslCert = value;
        else if (name == QLatin1String("ssl-key"))
            sslKey = value;
        else if (name == QLatin1String("connect-timeout"))
            connectTimeout = std::max(0, value.toInt());
        else if (name == QLatin1String("read-timeout"))
            readTimeout = std::max(0, value.toInt());
        else if (name == QLatin1String("write-timeout"))
            writeTimeout = std::max(0, value.toInt());
    }
}
