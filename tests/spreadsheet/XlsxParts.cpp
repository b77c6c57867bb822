/*
 * Unpacks a workbook into a temporary folder with the external unzip program and loads the
 * extracted files into memory, keyed by their path inside the container. The map filled that way
 * can then be searched for numbers written with a decimal comma, which touches no file any more.
 * The folder goes away when the reading function returns, so the bytes in the map are all that
 * remains.
 */
#include "XlsxParts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

bool readXlsxParts(const QString& workbook, QHash<QString, QByteArray>* parts, QString* error)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        *error = QStringLiteral("unzip is not installed (scripts/install-deps.sh --tests installs it)");
        return false;
    }
    QTemporaryDir dir;
    QProcess p;
    // With -o unzip overwrites without asking, so it cannot stop at a question that nobody
    // answers.
    p.start(unzip, {QStringLiteral("-q"), QStringLiteral("-o"), workbook, QStringLiteral("-d"), dir.path()});
    // A program that does not start ends here too, as waitForFinished() then returns false.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *error = QStringLiteral("unzip failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    parts->clear();
    // Hidden files are included because the container's _rels/.rels begins with a dot.
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = f.errorString();
            return false;
        }
        parts->insert(QDir(dir.path()).relativeFilePath(file), f.readAll());
    }
    if (parts->isEmpty()) {
        *error = QStringLiteral("the workbook holds no part");
        return false;
    }
    return true;
}

QStringList numbersWithComma(const QHash<QString, QByteArray>& parts)
{
    // A number with a comma between digits, as a whole attribute value or a whole element text.
    static const QRegularExpression comma(QStringLiteral("(=\"-?\\d+,\\d+\"|>-?\\d+,\\d+<)"));
    QStringList found;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        // The texts of the cells are the operator's, whatever they hold.
        if (!it.key().endsWith(QLatin1String(".xml")) ||
            it.key().endsWith(QLatin1String("sharedStrings.xml")))
            continue;
        const QString text = QString::fromUtf8(it.value());
        // A list such as "1,2,3" does not match: the closing quote must follow the second group of
        // digits.
        for (auto m = comma.globalMatch(text); m.hasNext();)
            found << it.key() + QLatin1Char(' ') + m.next().captured(1);
    }
    return found;
}
