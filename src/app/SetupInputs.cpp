/*
 * Reads set-up values out of text files and names logbook paths. The INI reader scans line by line
 * and stops at the first match, while the station profile is first gathered into a bounded list of
 * lines and then parsed without touching the file, each value being found by searching the line
 * for its key.
 */
#include "app/SetupInputs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

QString readIniValue(const QString& iniPath, const QString& section, const QString& key)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inSection = false;
    QString line;
    while (in.readLineInto(&line)) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
            continue;
        if (t.startsWith(u'[')) {
            const int close = t.indexOf(u']');
            // Without a closing bracket close is -1 and no section is current, so the keys below
            // are skipped until the next header.
            inSection = close > 0 && t.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = t.indexOf(u'=');
        if (eq <= 0)
            continue;
        // The first '=' splits the line, so a value may hold more of them: "DBQ = /a=b" gives
        // "/a=b". The first matching key wins, even when its value is empty.
        if (t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return t.mid(eq + 1).trimmed();
    }
    return {};
}

QString readHrdDataSourcePath(const QString& home)
{
    return readIniValue(QDir(home).filePath(QStringLiteral(".odbc.ini")), QString::fromLatin1(kHrdDataSource),
                        QStringLiteral("DBQ"));
}

namespace {
// The value after `key` on `line`: the character right after the key is the opening quote, the value
// ends before the next '"'. False when the key is absent, or when the value is never closed (a
// broken line gives nothing rather than the rest of the line).
bool valueAfter(const QString& line, QLatin1StringView key, QString* value)
{
    const int at = line.indexOf(key);
    if (at < 0)
        return false;
    // With Locator="jn61" at the start of the line, the key is 8 long, so start is 9, end is 13
    // and the value is the 4 characters between. A line that stops right after the key puts start
    // past its end.
    const int start = at + int(key.size()) + 1;
    if (start > line.size())
        return false;
    const int end = line.indexOf(u'"', start);
    if (end < 0)
        return false;
    *value = line.mid(start, end - start);
    return true;
}
} // namespace

StationProfile parseStationProfile(const QStringList& lines)
{
    StationProfile p;
    QString v;
    for (const QString& line : lines) {
        // Separate tests, not a chain: one line may give all three values.
        if (valueAfter(line, QLatin1StringView("Callsign="), &v)) {
            p.hasCall = true;
            p.call = v.toUpper();
        }
        if (valueAfter(line, QLatin1StringView("Locator="), &v)) {
            p.hasLocator = true;
            p.locator = v.toUpper();
        }
        if (valueAfter(line, QLatin1StringView("Name="), &v)) {
            p.hasName = true;
            p.name = v;
        }
    }
    return p;
}

StationProfile readStationProfile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    QStringList lines;
    QString line;
    // The count is tested first, so no line past the limit is read.
    while (lines.size() < kStationProfileMaxLines && in.readLineInto(&line))
        lines << line;
    file.close();
    return parseStationProfile(lines);
}

QString defaultLogbookPath()
{
    // Only names the place; neither folder nor file is made here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvalog/logbook.sqlite");
}

bool isSqliteLogbookPath(const QString& path)
{
    return path.endsWith(QStringLiteral(".sqlite"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive);
}
