// Saving a workbook: built beside its final name, with the library's working files in the same
// folder, and renamed into place only when complete.
#include "XlsxParts.h"
#include "support/DesktopLocale.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include "spreadsheet/Workbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBook(const QString& path, const QString& text, int rows, QString* error)
{
    Workbook book(path);
    book.write(QStringLiteral("A"), 1, QStringLiteral("COL_CALL"), Workbook::Style{});
    for (int r = 2; r <= rows; ++r) {
        book.write(QStringLiteral("A"), r, text + QString::number(r));
        book.write(QStringLiteral("B"), r, r * 1.5);
    }
    return book.save(error);
}

} // namespace

class TestWorkbookSave : public QObject {
    Q_OBJECT
private slots:
    void failedSaveKeepsTheWorkbookAlreadyThere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.xlsx"));
        QString error;
        QVERIFY2(writeBook(path, QStringLiteral("OLD"), 50, &error), qPrintable(error));
        const QByteArray before = contentOf(path);
        QVERIFY(before.size() > 4096);

        bool saved = true;
        {
            const FileSizeLimit full(1024);
            saved = writeBook(path, QStringLiteral("NEW"), 2000, &error);
        }
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QCOMPARE(contentOf(path), before);
        // Nothing of the failed attempt is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("log.xlsx")});
    }

    void savedWorkbookReplacesTheOldOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.xlsx"));
        QString error;
        QVERIFY2(writeBook(path, QStringLiteral("OLD"), 5, &error), qPrintable(error));
        const QByteArray before = contentOf(path);
        QVERIFY2(writeBook(path, QStringLiteral("NEW"), 500, &error), qPrintable(error));
        const QByteArray after = contentOf(path);
        QVERIFY(after != before);
        QVERIFY(after.startsWith("PK")); // a whole zip container
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("log.xlsx")});
    }

    void workingFilesMadeInTheExportFolder()
    {
        // The library's working files are made (and removed at once) where the workbook goes, not in
        // the system's temporary folder, which may be full while the export folder has room.
        QTemporaryDir dir;
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE) >= 0);
        QString error;
        QVERIFY2(writeBook(dir.filePath(QStringLiteral("log.xlsx")), QStringLiteral("QQ"), 100, &error),
                 qPrintable(error));
        QStringList created;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0)
                    created << QFile::decodeName(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        QStringList working = created;
        // Besides the workbook itself (under its own name or the one it is built under).
        working.removeIf([](const QString& name) {
            return name == QStringLiteral("log.xlsx") || name.startsWith(QStringLiteral(".log.xlsx."));
        });
        QVERIFY2(!working.isEmpty(), qPrintable(created.join(QLatin1Char(','))));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("log.xlsx")});
    }

    void unsavedWorkbookLeavesNothing()
    {
        QTemporaryDir dir;
        {
            Workbook book(dir.filePath(QStringLiteral("log.xlsx")));
            book.write(QStringLiteral("A"), 1, QStringLiteral("x"));
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};
ORVALOG_TEST(TestWorkbookSave)

// Every real number of the file is written with a decimal point whatever the desktop's locale: the
// spreadsheet library prints them with the C library, which follows the process's numeric locale.
class TestWorkbookNumbers : public QObject {
    Q_OBJECT
private slots:
    void pointsUnderTheDesktopLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("Italian") << QByteArray("it_IT.UTF-8");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8");
    }
    void pointsUnderTheDesktopLocale()
    {
        QFETCH(QByteArray, locale);
        DESKTOP_LOCALE(desktop, locale.constData());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.xlsx"));
        QString error;
        {
            Workbook book(path);
            book.setDefaultRowHeight(12.5);
            book.setColumnWidth(QStringLiteral("A"), QStringLiteral("A"), 10.75);
            book.autoFitColumns(QStringLiteral("B"), QStringLiteral("C"));
            Workbook::Style small;
            small.fontSize = 9.5;
            book.write(QStringLiteral("A"), 1, 1.5, small);
            book.write(QStringLiteral("B"), 1, QDateTime(QDate(2020, 12, 20), QTime(14, 5, 30), Qt::UTC));
            book.write(QStringLiteral("C"), 1, QStringLiteral("1,5 stays a text"));
            QVERIFY2(book.save(&error), qPrintable(error));
        }
        QHash<QString, QByteArray> parts;
        QVERIFY2(readXlsxParts(path, &parts, &error), qPrintable(error));
        const QByteArray sheet = parts.value(QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(sheet.contains("<v>1.5</v>"), sheet.constData());
        QVERIFY2(sheet.contains("defaultRowHeight=\"12.5\""), sheet.constData());
        QVERIFY2(sheet.contains("<v>44185.58"), sheet.constData()); // the date-time as a day number
        const QStringList commas = numbersWithComma(parts);
        QVERIFY2(commas.isEmpty(), qPrintable(commas.join(QLatin1Char('|'))));
    }
};
ORVALOG_TEST(TestWorkbookNumbers)

class TestWorkbookTexts : public QObject {
    Q_OBJECT
private slots:
    // The spreadsheet library takes C strings: a NUL is dropped, the text after it stays in the cell.
    void nulDoesNotCutACell()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.xlsx"));
        QString error;
        {
            Workbook book(path);
            book.write(QStringLiteral("A"), 1, QStringLiteral("Mario\0 Rossi, L'Aquila"));
            Workbook::Style big;
            big.fontSize = 20;
            book.writeRuns(QStringLiteral("B"), 1,
                           {{QStringLiteral("QQ1\0AB"), big}, {QStringLiteral(" in JN45\0AB"), {}}});
            book.write(QStringLiteral("C"), 1, QString(QChar(u'\0'))); // nothing left: an empty cell
            QVERIFY2(book.save(&error), qPrintable(error));
        }
        QHash<QString, QByteArray> parts;
        QVERIFY2(readXlsxParts(path, &parts, &error), qPrintable(error));
        const QByteArray strings = parts.value(QStringLiteral("xl/sharedStrings.xml"));
        QVERIFY2(strings.contains("Mario Rossi, L&apos;Aquila") || strings.contains("Mario Rossi, L'Aquila"),
                 strings.constData());
        QVERIFY2(strings.contains(">QQ1AB<"), strings.constData());
        QVERIFY2(strings.contains("> in JN45AB<"), strings.constData());
    }
};
ORVALOG_TEST(TestWorkbookTexts)

#include "tst_Workbook.moc"
