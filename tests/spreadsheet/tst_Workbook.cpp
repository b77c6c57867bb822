// Saving a workbook: built beside its final name, with the library's working files in the same
// folder, and renamed into place only when complete.
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include "spreadsheet/Workbook.h"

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

#include "tst_Workbook.moc"
