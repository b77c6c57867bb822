// Saving a workbook: built beside its final name, with the library's working files in the same
// folder, and renamed into place only when complete.
#include "UnusableTempFolder.h"
#include "support/TestMain.h"

#include "spreadsheet/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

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

/// While it lives, no file of this process may grow beyond `bytes`: a write past that fails as on
/// a full disk (EFBIG instead of the signal that would end the program).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &m_oldAction);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        sigaction(SIGXFSZ, &m_oldAction, nullptr);
    }

private:
    rlimit m_old{};
    struct sigaction m_oldAction {};
};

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

    void builtWithoutTheSystemTemporaryFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.xlsx"));
        QString error;
        bool saved = false;
        {
            const UnusableTempFolder noTemp;
            saved = writeBook(path, QStringLiteral("QQ"), 100, &error);
        }
        QVERIFY2(saved, qPrintable(error));
        QVERIFY(contentOf(path).startsWith("PK"));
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
