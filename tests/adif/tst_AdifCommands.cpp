// The export and import commands driven through the main window's menu, on a real logbook.
#include "support/HomeInside.h"
#include "support/MainFixture.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "adif/AdifCommands.h"
#include "adif/AdifTransfer.h"
#include "adif/Cp1252.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString kData = QStringLiteral(ORVALOG_TEST_DATA);

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// The lines of the export file (CR LF ends), without the header.
QStringList recordLines(const QByteArray& bytes)
{
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    return lines.mid(8, lines.size() - 9);
}

void exportRange(MainFixture& f, const QString& start, const QString& stop)
{
    f.fake.prompter.inputAnswers << start << stop;
    f.ui()->mnuExport_to_ADIF->trigger();
}

void importFile(MainFixture& f, const QString& path)
{
    f.fake.prompter.fileAnswers << path;
    f.ui()->mnuImport_from_ADIF->trigger();
}

QList<ColumnValue> contact(const QString& call, const QString& timeOn)
{
    return {{QStringLiteral("COL_CALL"), call},
            {QStringLiteral("COL_TIME_ON"), timeOn},
            {QStringLiteral("COL_TIME_OFF"), timeOn},
            {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")},
            {QStringLiteral("COL_BAND"), QStringLiteral("2m")},
            {QStringLiteral("COL_MODE"), QStringLiteral("SSB")}};
}

// The columns the import carries back, as texts.
const QStringList kCarried{
    QStringLiteral("COL_CALL"),     QStringLiteral("COL_TIME_ON"),    QStringLiteral("COL_TIME_OFF"),
    QStringLiteral("COL_FREQ"),     QStringLiteral("COL_MODE"),       QStringLiteral("COL_BAND"),
    QStringLiteral("COL_RST_SENT"), QStringLiteral("COL_RST_RCVD"),   QStringLiteral("COL_STX"),
    QStringLiteral("COL_SRX"),      QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("COL_CNTY"),
    QStringLiteral("COL_QTH"),      QStringLiteral("COL_NAME"),       QStringLiteral("COL_COMMENT"),
    QStringLiteral("COL_COUNTRY"),  QStringLiteral("COL_QSL_SENT"),   QStringLiteral("COL_QSL_RCVD"),
    QStringLiteral("COL_DISTANCE"),
};

QStringList carried(const LogbookRow& row)
{
    QStringList out;
    for (const QString& c : kCarried)
        out << c + QLatin1Char('=') + row.text(c);
    return out;
}

} // namespace

class TestAdifCommands : public QObject {
    Q_OBJECT

    // The documents folder follows HOME; each test gets its own.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<HomeInside> m_inside;

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_inside = std::make_unique<HomeInside>(m_home->path());
        QVERIFY(AdifCommands::exportPath().startsWith(m_home->path()));
    }
    void cleanup()
    {
        m_inside.reset();
        m_home.reset();
    }

    void exportWritesTheRangeNewestFirst()
    {
        MainFixture f([](MainFixture& f) {
            f.addContact(contact(QStringLiteral("IK1OLD"), QStringLiteral("2020-12-18 23:59")));
            f.addContact(contact(QStringLiteral("IK1FIRST"), QStringLiteral("2020-12-19 00:00")));
            f.addContact(contact(QStringLiteral("IK1MID"), QStringLiteral("2020-12-19 14:05")));
            f.addContact(contact(QStringLiteral("IK1LAST"), QStringLiteral("2020-12-20 23:59")));
            f.addContact(contact(QStringLiteral("IK1LATE"), QStringLiteral("2020-12-20 23:59:30")));
        });
        f.fake.clock.set(QDateTime(QDate(2020, 12, 21), QTime(8, 0, 5), Qt::UTC));
        exportRange(f, QStringLiteral("2020-12-19"), QStringLiteral("2020-12-20"));

        const QString path = AdifCommands::exportPath();
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral("Export nr.  3 record ")});
        QCOMPARE(f.fake.prompter.messages[0].title, QStringLiteral("Orvalog"));
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Information);
        QCOMPARE(f.fake.launcher.textFiles, QStringList{path});

        const QByteArray bytes = readBytes(path);
        QVERIFY(bytes.endsWith("<EOR>\r\n"));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 8 + 3 + 1);
        QCOMPARE(lines[1], QStringLiteral("Log generated on 12-21-2020 09:00:05 by QQ0ORV")); // local time
        QCOMPARE(lines[6], QStringLiteral("<EOH>"));
        QVERIFY(lines[8].startsWith(
            QStringLiteral("<qso_date:8>20201220 <time_on:6>235900 <time_off:6>235900 "
                           "<CALL:7>IK1LAST <mode:3>SSB <freq:10>144.300000 <band:2>2m")));
        QVERIFY(lines[8].contains(QStringLiteral(" <MY_CALL:6>QQ0ORV <MY_GRIDSQUARE:6>JN44XK ")));
        QVERIFY(lines[9].contains(QStringLiteral("<CALL:6>IK1MID ")));
        QVERIFY(lines[10].startsWith(QStringLiteral("<qso_date:8>20201219 <time_on:6>000000 ")));
    }

    void exportMessageCountsWithASignBlank()
    {
        MainFixture f([](MainFixture& f) {
            for (int i = 0; i < 12; ++i)
                f.addContact(contact(QStringLiteral("IK1A%1").arg(i),
                                     QStringLiteral("2021-03-04 10:%1").arg(i, 2, 10, QLatin1Char('0'))));
        });
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-04"));
        QCOMPARE(
            f.fake.prompter.messageTexts(),
            QStringList{QStringLiteral("Export nr. ") + QStringLiteral(" 12") + QStringLiteral(" record ")});
    }

    void exportReplacesTheFile()
    {
        MainFixture f([](MainFixture& f) {
            f.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
            f.addContact(contact(QStringLiteral("IK1BBB"), QStringLiteral("2021-03-05 10:00")));
        });
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-05"));
        exportRange(f, QStringLiteral("2021-03-05"), QStringLiteral("2021-03-05"));
        const QStringList records = recordLines(readBytes(AdifCommands::exportPath()));
        QCOMPARE(records.size(), 1);
        QVERIFY(records[0].contains(QStringLiteral("<CALL:6>IK1BBB ")));
    }

    void exportOfAnEmptyRange()
    {
        MainFixture f([](MainFixture& f) {
            f.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
        });
        exportRange(f, QStringLiteral("2022-01-01"), QStringLiteral("2022-01-31"));
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral("no record found")});
        QVERIFY(f.fake.launcher.textFiles.isEmpty());
        const QByteArray bytes = readBytes(AdifCommands::exportPath());
        QCOMPARE(bytes.count("\r\n"), 8);
        QVERIFY(bytes.endsWith("<EOH>\r\n\r\n"));
    }

    void exportCancelledAtEitherDate_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("start") << QStringList{QString()};
        QTest::newRow("stop") << QStringList{QStringLiteral("2021-03-04"), QString()};
    }
    void exportCancelledAtEitherDate()
    {
        QFETCH(QStringList, answers);
        MainFixture f([](MainFixture& f) {
            f.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
        });
        f.fake.prompter.inputAnswers << answers;
        f.ui()->mnuExport_to_ADIF->trigger();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QVERIFY(!QFile::exists(AdifCommands::exportPath()));
    }

    void exportWritesWindows1252()
    {
        MainFixture f([](MainFixture& f) {
            QList<ColumnValue> c = contact(QStringLiteral("SP1ABC"), QStringLiteral("2021-03-04 10:00"));
            c << ColumnValue{QStringLiteral("COL_NAME"), QStringLiteral("Łukasz Nicolò")}
              << ColumnValue{QStringLiteral("COL_QTH"), QStringLiteral("Città")};
            f.addContact(c);
        });
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-04"));
        const QByteArray bytes = readBytes(AdifCommands::exportPath());
        QVERIFY(bytes.contains("<QTH:5>Citt\xE0 <NAME:13>?ukasz Nicol\xF2 "));
    }

    void exportFolderThatCannotBeMade()
    {
        MainFixture f([](MainFixture& f) {
            f.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
        });
        // A plain file where the folder should be.
        QDir().mkpath(QFileInfo(AdifCommands::exportFolder()).path());
        QFile blocker(AdifCommands::exportFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-04"));
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY(f.fake.prompter.messages[0].text.contains(AdifCommands::exportPath()));
        QVERIFY(f.fake.launcher.textFiles.isEmpty());
    }

    // Export a logbook, import the file into an empty one: every field the import reads comes back
    // (the contest name does not: the export writes it under a name the import does not read).
    void roundTrip()
    {
        MainFixture source([](MainFixture& f) {
            f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("IK1ABC/P")},
                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2021-05-02 09:15")},
                          {QStringLiteral("COL_TIME_OFF"), QStringLiteral("2021-05-02 09:17")},
                          {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")},
                          {QStringLiteral("COL_MODE"), QStringLiteral("SSB")},
                          {QStringLiteral("COL_BAND"), QStringLiteral("2m")},
                          {QStringLiteral("COL_RST_SENT"), QStringLiteral("59")},
                          {QStringLiteral("COL_RST_RCVD"), QStringLiteral("57")},
                          {QStringLiteral("COL_STX"), QStringLiteral("12")},
                          {QStringLiteral("COL_SRX"), QStringLiteral("7")},
                          {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
                          {QStringLiteral("COL_CNTY"), QStringLiteral("CN - Cuneo")},
                          {QStringLiteral("COL_QTH"), QStringLiteral("Forlì <centro>")},
                          {QStringLiteral("COL_NAME"), QStringLiteral("Nicolò")},
                          {QStringLiteral("COL_COMMENT"), QStringLiteral("bel QSO, 5 > 3")},
                          {QStringLiteral("COL_COUNTRY"), QStringLiteral("Italy")},
                          {QStringLiteral("COL_QSL_SENT"), QStringLiteral("Q")},
                          {QStringLiteral("COL_QSL_RCVD"), QStringLiteral("N")},
                          {QStringLiteral("COL_DISTANCE"), QStringLiteral("123")},
                          {QStringLiteral("COL_USER_DEFINED_0"), QStringLiteral("IAC 144 MHz - 2021 05")}});
            f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("DL1XYZ")},
                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2021-05-03 20:00")},
                          {QStringLiteral("COL_FREQ"), QStringLiteral("432200000")},
                          {QStringLiteral("COL_MODE"), QStringLiteral("CW")},
                          {QStringLiteral("COL_BAND"), QStringLiteral("70cm")},
                          {QStringLiteral("COL_STX"), QStringLiteral("0")},
                          {QStringLiteral("COL_SRX"), QStringLiteral("0")},
                          {QStringLiteral("COL_DISTANCE"), QStringLiteral("0")}});
        });
        exportRange(source, QStringLiteral("2021-05-01"), QStringLiteral("2021-05-31"));
        QCOMPARE(source.fake.prompter.messageTexts(), QStringList{QStringLiteral("Export nr.  2 record ")});

        MainFixture target;
        importFile(target, AdifCommands::exportPath());
        QCOMPARE(target.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 2 record imported")});

        const LogbookResult before = source.contacts();
        const LogbookResult after = target.contacts();
        QCOMPARE(after.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(carried(after[i]), carried(before[i]));
            QCOMPARE(after[i].text(QStringLiteral("COL_USER_DEFINED_0")), QString());
        }
    }

    void importOfOtherProgramsStyle()
    {
        MainFixture f;
        importFile(f, kData + QStringLiteral("/upper_case_typed.adi"));
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 2 record imported")});
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Information);
        const LogbookResult rows = f.contacts();
        QCOMPARE(rows.size(), 2);
        const LogbookRow& r = rows[1];
        QCOMPARE(r.text(QStringLiteral("COL_CALL")), QStringLiteral("IK1ABC"));
        QCOMPARE(r.text(QStringLiteral("COL_TIME_ON")), QStringLiteral("2020-12-19 12:34:00"));
        QCOMPARE(r.text(QStringLiteral("COL_TIME_OFF")), QStringLiteral("2020-12-19 12:40:00"));
        QCOMPARE(r.text(QStringLiteral("COL_FREQ")), QStringLiteral("144300000"));
        QCOMPARE(r.text(QStringLiteral("COL_NAME")), QStringLiteral("O`Hara"));
        QCOMPARE(r.text(QStringLiteral("COL_COMMENT")), QStringLiteral("it`s > ok"));
        QCOMPARE(r.text(QStringLiteral("COL_USER_DEFINED_0")), QStringLiteral("IAC-144M"));
        QCOMPARE(r.text(QStringLiteral("COL_STX")), QStringLiteral("1"));
        QCOMPARE(r.text(QStringLiteral("COL_SRX")), QStringLiteral("17"));
        QCOMPARE(r.text(QStringLiteral("COL_DISTANCE")), QStringLiteral("123.4"));
        QCOMPARE(r.text(QStringLiteral("COL_CNTY")), QStringLiteral("CN"));
        QCOMPARE(r.text(QStringLiteral("COL_QSL_SENT")), QStringLiteral("Y"));
        QCOMPARE(rows[0].text(QStringLiteral("COL_FREQ")), QStringLiteral("432200000"));
        QCOMPARE(rows[0].text(QStringLiteral("COL_STX")), QStringLiteral("0"));
        QCOMPARE(rows[0].text(QStringLiteral("COL_DISTANCE")), QStringLiteral("0"));
        // The file chooser was asked in its ADIF mode, and the form and list were refreshed.
        QCOMPARE(f.fake.prompter.fileDialogs.size(), 1);
        QCOMPARE(f.fake.prompter.fileDialogs[0].title, QStringLiteral("Seleziona un file"));
        QCOMPARE(f.fake.prompter.fileDialogs[0].selected, 1);
        QVERIFY(f.listLines().join(QLatin1Char('\n')).contains(QStringLiteral("IK1ABC")));
    }

    // Split records, two on a line, no callsign, no date: the stored, the silently dropped and the
    // skipped ones, named by line and callsign.
    void importOfMixedLayout()
    {
        MainFixture f;
        importFile(f, kData + QStringLiteral("/mixed_layout.adi"));
        const LogbookResult rows = f.contacts();
        QStringList calls;
        for (const LogbookRow& r : rows)
            calls << r.text(QStringLiteral("COL_CALL"));
        QCOMPARE(calls,
                 (QStringList{QStringLiteral("IK2FF"), QStringLiteral("IK2BB"), QStringLiteral("IK2AA")}));
        QCOMPARE(rows[0].text(QStringLiteral("COL_FREQ")), QStringLiteral("144300000")); // band 2M
        QCOMPARE(rows[2].text(QStringLiteral("COL_NAME")), QStringLiteral("Luca"));
        QCOMPARE(rows[2].text(QStringLiteral("COL_FREQ")), QStringLiteral("432200000"));
        QCOMPARE(rows[2].text(QStringLiteral("COL_TIME_OFF")), QStringLiteral("2021-01-02 08:05:00"));
        QCOMPARE(rows[1].text(QStringLiteral("COL_TIME_OFF")), QString());

        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QCOMPARE(f.fake.prompter.messages[0].text, QStringLiteral(" 3 record imported"));
        const ShownMessage& skipped = f.fake.prompter.messages[1];
        QCOMPARE(skipped.icon, Prompter::Icon::Warning);
        QCOMPARE(skipped.text,
                 QStringLiteral(" 2 record skipped\n"
                                "line 6 IK2DD: no QSO_DATE before TIME_ON on its line\n"
                                "line 7 IK2EE: QSO_DATE/TIME_ON not a date and time (\"30/02/2021 08:30\")"));
    }

    // A value a server refuses (a callsign wider than HRD's 32-character column) is known only when
    // its group of rows reaches the server: the record is skipped and named all the same, the others
    // stored and counted. A file logbook has no width to refuse.
    void importOfARecordTheServerRefuses()
    {
        MainFixture f;
        const QString wide(40, QLatin1Char('W'));
        const QString path = f.dir.filePath(QStringLiteral("wide.adi"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<ADIF_VER:4>1.00 <EOH>\n"
                       "<CALL:5>IK2AA <QSO_DATE:8>20210102 <TIME_ON:4>0800 <BAND:2>2M <EOR>\n"
                       "<CALL:40>" + wide.toLatin1() + " <QSO_DATE:8>20210102 <TIME_ON:4>0805 <BAND:2>2M <EOR>\n"
                       "<CALL:5>IK2CC <QSO_DATE:8>20210102 <TIME_ON:4>0810 <BAND:2>2M <EOR>\n");
        }
        importFile(f, path);
        QStringList calls;
        for (const LogbookRow& r : f.contacts())
            calls << r.text(QStringLiteral("COL_CALL"));
        if (!TestLogbook::onServer()) {
            QCOMPARE(calls.size(), 3);
            QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 3 record imported")});
            return;
        }
        QCOMPARE(calls, (QStringList{QStringLiteral("IK2CC"), QStringLiteral("IK2AA")}));
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QCOMPARE(f.fake.prompter.messages[0].text, QStringLiteral(" 2 record imported"));
        const QString skipped = f.fake.prompter.messages[1].text;
        QVERIFY2(skipped.startsWith(QStringLiteral(" 1 record skipped\nline 3 ") + wide + QStringLiteral(": ")) &&
                     skipped.contains(QStringLiteral("COL_CALL")),
                 qPrintable(skipped));
    }

    void importOfAccentedTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("UTF-8, lengths in characters") << "utf8_characters.adi";
        QTest::newRow("UTF-8, lengths in bytes") << "utf8_bytes.adi";
        QTest::newRow("Windows-1252") << "windows1252.adi";
    }
    void importOfAccentedTexts()
    {
        QFETCH(QString, file);
        MainFixture f;
        importFile(f, kData + QLatin1Char('/') + file);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 1 record imported")});
        const LogbookRow r = f.contacts().first();
        QCOMPARE(r.text(QStringLiteral("COL_QTH")), QStringLiteral("Forlì"));
        QCOMPARE(r.text(QStringLiteral("COL_NAME")), QStringLiteral("Nicolò"));
        QCOMPARE(r.text(QStringLiteral("COL_COMMENT")), QStringLiteral("Città alta"));
    }

    // A file of a few megabytes is read a piece at a time: records running across two pieces, and a
    // Windows-1252 file whose first accented letter lies beyond the first megabyte.
    void importOfAFileReadInPieces_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::newRow("UTF-8") << true;
        QTest::newRow("Windows-1252") << false;
    }
    void importOfAFileReadInPieces()
    {
        QFETCH(bool, utf8);
        MainFixture f;
        QString text = QStringLiteral("header <EOH>\r\n");
        QStringList comments;
        for (int i = 0; i < 40; ++i) {
            // Plain letters first: the code page shows only past the first piece.
            const QString place = i < 25 ? QStringLiteral("Forli") : QStringLiteral("Forlì");
            comments << QString(60000 + 7 * i, QLatin1Char('x')) + place + QString::number(i);
            text +=
                QStringLiteral("<CALL:6>IK%1 <QSO_DATE:8>20210102 <TIME_ON:4>12%2 <COMMENT:%3>%4 <EOR>\r\n")
                    .arg(1000 + i)
                    .arg(i + 10)
                    .arg(comments.last().size())
                    .arg(comments.last());
        }
        const QByteArray bytes = utf8 ? text.toUtf8() : Cp1252::encode(text);
        QVERIFY(bytes.size() > 2 * AdifTransfer::kReadPiece);
        QVERIFY(bytes.indexOf("\xEC") < 0 || bytes.indexOf("\xEC") > AdifTransfer::kReadPiece);
        const QString path = f.dir.filePath(QStringLiteral("long.adi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        importFile(f, path);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 40 record imported")});
        QStringList stored;
        for (const LogbookRow& r : f.store->query(
                 QStringLiteral("SELECT COL_COMMENT FROM TABLE_HRD_CONTACTS_V01 order by COL_PRIMARY_KEY")))
            stored << r.text(0);
        QCOMPARE(stored, comments);
    }

    void importTwiceDoubles()
    {
        MainFixture f;
        importFile(f, kData + QStringLiteral("/upper_case_typed.adi"));
        importFile(f, kData + QStringLiteral("/upper_case_typed.adi"));
        QCOMPARE(f.contacts().size(), 4);
    }

    void importCancelled()
    {
        MainFixture f;
        f.ui()->mnuImport_from_ADIF->trigger();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(f.contacts().size(), 0);
    }

    void importOfAFileThatCannotBeRead()
    {
        MainFixture f;
        const QString missing = f.dir.filePath(QStringLiteral("nowhere/log.adi"));
        importFile(f, missing);
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY(f.fake.prompter.messages[0].text.contains(missing));
    }

    // Many records: a progress text every few thousand, cleared at the end, and every record stored.
    void importOfManyRecordsShowsProgress()
    {
        MainFixture f;
        QByteArray text("<ADIF_VER:4>1.00 <EOH>\r\n");
        for (int i = 0; i < 12000; ++i) {
            text += QStringLiteral("<CALL:7>IK%1 <QSO_DATE:8>20210102 <TIME_ON:4>%2 <EOR>\r\n")
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(i % 1440 / 60 * 100 + i % 60, 4, 10, QLatin1Char('0'))
                        .toLatin1();
        }
        const QString path = f.dir.filePath(QStringLiteral("many.adi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        importFile(f, path);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 12000 record imported")});
        QCOMPARE(f.fake.prompter.progressTexts,
                 (QStringList{QStringLiteral("5000 record imported"), QStringLiteral("10000 record imported"),
                              QString()}));
        QCOMPARE(f.store->query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"))
                     .first()
                     .value(0)
                     .toInt(),
                 12000);
    }
};
ORVALOG_TEST(TestAdifCommands)

#include "tst_AdifCommands.moc"
