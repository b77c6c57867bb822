// The export and import commands driven through the main window's menu, on a real logbook.
#include "support/DesktopLocale.h"
#include "support/FileSizeLimit.h"
#include "support/HomeInside.h"
#include "support/MainFixture.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"

#include "adif/AdifCommands.h"
#include "adif/AdifTransfer.h"
#include "adif/Cp1252.h"
#include "core/ExportFolder.h"
#include "core/HrdColumns.h"
#include "core/ServerSchema.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// The macro has to expand to a plain string literal, since QStringLiteral builds the QString at
// compile time. The tests that read sample files from this folder put the slash in themselves, as
// in kData + "/mixed_layout.adi".
const QString kData = QStringLiteral(ORVALOG_TEST_DATA);

// A file that cannot be opened gives the same empty array as an empty file, so a test that
// compares two results of this function must also check that one of them holds something, as
// exportUnderTheDesktopLocale does.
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
    // The header takes 8 lines, the last of them blank, and the CR LF after the last record leaves
    // one empty text at the end. A file of one record splits into 10 parts, so mid(8, 1) gives
    // that record; an export with no record splits into 9 and mid(8, 0) gives an empty list.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    return lines.mid(8, lines.size() - 9);
}

// The two answers are queued before the menu is triggered because the export asks for its dates
// inside trigger(): the first answer is the start date, the second the stop date. The export has
// ended when trigger() returns, so callers check messages and file at once, without running the
// event loop.
void exportRange(MainFixture& f, const QString& start, const QString& stop)
{
    f.fake.prompter.inputAnswers << start << stop;
    f.ui()->mnuExport_to_ADIF->trigger();
}

// The import runs beside the window: the menu returns at once, the results come from the event loop.
void importFile(MainFixture& f, const QString& path)
{
    // The path must be queued before the trigger, because the file chooser is asked inside it.
    f.fake.prompter.fileAnswers << path;
    f.ui()->mnuImport_from_ADIF->trigger();
    // The macro runs the event loop while it waits, which is what lets the import deliver its
    // results to the window. On a timeout it records the failure and returns from this helper, not
    // from the calling test, whose own checks then still run.
    QTRY_VERIFY_WITH_TIMEOUT(!f.main->adif().importing(), 30000);
    QVERIFY(!f.fake.prompter.working);
}

// A failed write gives just a warning and the path is returned all the same, so the test then
// fails at its own checks. The QFile is destroyed on return, which flushes and closes it before
// the import opens the path.
QString writeFile(MainFixture& f, const QString& name, const QByteArray& bytes)
{
    const QString path = f.dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// `count` records of distinct calls and times, one a line.
QByteArray records(int count, int first = 0)
{
    // The index gives both parts: 75 becomes call IK00075 and time 0115, from 75 / 60 * 100 + 75 %
    // 60. The times start over after 1440 records, so 60 and 1500 are both at 0100, but their
    // calls still differ and they do not count as duplicates. Five digits keep the call at the 7
    // characters its tag states, for indexes up to 99999.
    QByteArray text;
    for (int i = first; i < first + count; ++i)
        text += QStringLiteral("<CALL:7>IK%1 <QSO_DATE:8>20210102 <TIME_ON:4>%2 <EOR>\r\n")
                    .arg(i, 5, 10, QLatin1Char('0'))
                    .arg(i % 1440 / 60 * 100 + i % 60, 4, 10, QLatin1Char('0'))
                    .toLatin1();
    return text;
}

// The order of the columns matters: importOfDuplicatesAcrossALongFile replaces the band and the
// mode by their positions, 4 and 5. A column added here belongs at the end. The end time is set
// equal to the start time, and the frequency is in hertz.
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

// The column's name goes into each text, so that when QCOMPARE reports the first differing element
// of two lists the failure shows which column it was. Both lists follow the order of kCarried and
// can therefore be compared position by position.
QStringList carried(const LogbookRow& row)
{
    QStringList out;
    for (const QString& c : kCarried)
        out << c + QLatin1Char('=') + row.text(c);
    return out;
}

// A contact with a value in every column of the logbook, each as the column's kind takes it: a
// portable station's own call and locator, FT4 filed by ADIF under MFSK, an end time after midnight,
// the contest bonus, texts with apostrophes; `names` for NAME and the other free texts.
QList<ColumnValue> everyColumn(const QString& names)
{
    // Values that need a meaning of their own: numbers with a sign or a fraction, an end time on
    // the day after the start, and a comment holding <EOR> and a lone >, which a reader can take
    // back whole just by trusting the stated length. Columns missing from this table get a value
    // made from their position in the loop below.
    const QHash<QString, QString> chosen{
        {QStringLiteral("COL_CALL"), QStringLiteral("IK1ABC")},
        {QStringLiteral("COL_TIME_ON"), QStringLiteral("2021-05-02 23:55:00")},
        {QStringLiteral("COL_TIME_OFF"), QStringLiteral("2021-05-03 00:10:00")},
        {QStringLiteral("COL_MODE"), QStringLiteral("FT4")},
        {QStringLiteral("COL_SUBMODE"), QStringLiteral("FT4")},
        {QStringLiteral("COL_FREQ"), QStringLiteral("144174000")},
        {QStringLiteral("COL_FREQ_RX"), QStringLiteral("144175500")},
        {QStringLiteral("COL_BAND"), QStringLiteral("2m")},
        {QStringLiteral("COL_BAND_RX"), QStringLiteral("70cm")},
        {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
        {QStringLiteral("COL_USER_DEFINED_2"), QStringLiteral("JN45")},
        {QStringLiteral("COL_VUCC_GRIDS"), QStringLiteral("JN45,JN46")},
        {QStringLiteral("COL_MY_GRIDSQUARE"), QStringLiteral("JN54AA")},
        {QStringLiteral("COL_STATION_CALLSIGN"), QStringLiteral("IW1QQQ/P")},
        {QStringLiteral("COL_OPERATOR"), QStringLiteral("IW1QQQ")},
        {QStringLiteral("COL_USER_DEFINED_0"), QStringLiteral("IAC 144 MHz - 2021 05")},
        {QStringLiteral("COL_CONTEST_ID"), QStringLiteral("IARU-R1-VHF")},
        {QStringLiteral("COL_DISTANCE"), QStringLiteral("123")},
        {QStringLiteral("COL_TEN_TEN"), QStringLiteral("500")},
        {QStringLiteral("COL_TX_PWR"), QStringLiteral("100")},
        {QStringLiteral("COL_LAT"), QStringLiteral("45.25")},
        {QStringLiteral("COL_LON"), QStringLiteral("-9.125")},
        {QStringLiteral("COL_MY_LAT"), QStringLiteral("-33.5")},
        {QStringLiteral("COL_MY_LON"), QStringLiteral("70.75")},
        {QStringLiteral("COL_SWL"), QStringLiteral("1")},
        {QStringLiteral("COL_QSO_RANDOM"), QStringLiteral("0")},
        {QStringLiteral("COL_FORCE_INIT"), QStringLiteral("1")},
        {QStringLiteral("COL_STX_STRING"), QStringLiteral("012 JN54AA")},
        {QStringLiteral("COL_SRX_STRING"), QStringLiteral("034 JN45AB")},
        {QStringLiteral("COL_NAME"), names},
        {QStringLiteral("COL_NAME_INTL"), names},
        {QStringLiteral("COL_QTH"), QStringLiteral("L'Aquila")},
        {QStringLiteral("COL_CNTY"), QStringLiteral("AQ - L'Aquila")},
        {QStringLiteral("COL_COMMENT"), QStringLiteral("tnx Ugo's 73, <EOR> 5 > 3")},
    };
    // The result has one entry for each column of HrdColumns::all() except the primary key, which
    // the logbook assigns. Because the list comes from the schema and not from this test, a column
    // added to the schema is covered without a change here.
    QList<ColumnValue> values;
    int index = 0;
    for (const HrdColumn& column : HrdColumns::all()) {
        // Counted before the primary key is skipped, so the number is the column's position in the
        // full list, starting at 1. It makes the generated values differ between neighbouring
        // columns, and a value that lands in the wrong column shows up.
        ++index;
        const QString name = column.qname();
        if (name == QLatin1String("COL_PRIMARY_KEY"))
            continue;
        // A column missing from the table gives an empty text, which is the sign to make one up.
        // An empty value written in the table would therefore be replaced as well.
        QString value = chosen.value(name);
        if (value.isEmpty()) {
            switch (column.kind) {
            case ColumnKind::Integer:
                value = QString::number(100 + index);
                break;
            case ColumnKind::Real:
                // A half has an exact binary form, so position 7 gives 7.5 and the text read back
                // cannot differ by rounding.
                value = QString::number(index) + QStringLiteral(".5");
                break;
            case ColumnKind::DateTime:
                // The remainder keeps the day between 1 and 28, valid in April: position 27 gives
                // 2021-04-28 and position 28 gives 2021-04-01.
                value = QStringLiteral("2021-04-%1 00:00:00").arg(index % 28 + 1, 2, 10, QLatin1Char('0'));
                break;
            case ColumnKind::Text: {
                // As long as the server's column takes.
                static const QRegularExpression width(QStringLiteral("VARCHAR\\((\\d+)\\)"));
                // The width is read from the server's column type, so VARCHAR(32) gives 32. A type
                // without a VARCHAR width counts as 64, wide enough for the longer form of the
                // value.
                const QRegularExpressionMatch m = width.match(ServerSchema::columnType(name));
                const int n = m.hasMatch() ? m.captured(1).toInt() : 64;
                // Four characters hold the letter v and a position of up to three digits, such as
                // v105. A narrower column gets the position's last two digits as a plain number,
                // so position 105 gives 5.
                value = n >= 4 ? QStringLiteral("v%1").arg(index) : QString::number(index % 100);
                break;
            }
            }
        }
        values.append({name, value});
    }
    return values;
}

} // namespace

// Each test builds a MainFixture, whose optional callback fills the logbook first, queues the
// answers to the coming questions, triggers a menu action and then checks the fake prompter's
// messages, the fake launcher's files and the stored rows. Exports end inside the trigger, while
// imports started from the menu need the event loop and mostly go through importFile. Two tests
// call AdifTransfer::importFile directly to look at its result structure. Queued answers are taken
// in order, so they must match the order of the questions.
class TestAdifCommands : public QObject {
    Q_OBJECT

    // The documents folder follows HOME; each test gets its own.
    std::unique_ptr<QTemporaryDir> m_home;
    // Made from the path of m_home, so it is created after that folder and released before it. The
    // order of declaration gives the same result on destruction, since members are destroyed in
    // reverse.
    std::unique_ptr<HomeInside> m_inside;

private Q_SLOTS:
    // QtTest calls this before each test function and before each row of its data, so one row's
    // export file is not there for the next row to find.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_inside = std::make_unique<HomeInside>(m_home->path());
        // Keeps the tests from writing into the real documents folder: if the export path does not
        // lie in the temporary home, this fails and QtTest does not run the test function.
        QVERIFY(AdifCommands::exportPath().startsWith(m_home->path()));
    }
    void cleanup()
    {
        // The object that uses the folder goes first; resetting m_home then deletes the folder
        // with the exported files in it.
        m_inside.reset();
        m_home.reset();
    }

    // The five contacts mark the edges of the range from 19 to 20 December. 23:59 on the 18th is
    // out, 00:00 on the 19th is in, 23:59 on the 20th is in, and 23:59:30 on the 20th is out
    // because the range ends at the minute itself. Three records remain.
    void exportWritesTheRangeNewestFirst()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(contact(QStringLiteral("IK1OLD"), QStringLiteral("2020-12-18 23:59")));
            before.addContact(contact(QStringLiteral("IK1FIRST"), QStringLiteral("2020-12-19 00:00")));
            before.addContact(contact(QStringLiteral("IK1MID"), QStringLiteral("2020-12-19 14:05")));
            before.addContact(contact(QStringLiteral("IK1LAST"), QStringLiteral("2020-12-20 23:59")));
            before.addContact(contact(QStringLiteral("IK1LATE"), QStringLiteral("2020-12-20 23:59:30")));
        });
        // The header is expected to say 09:00:05 for this 08:00:05 UTC, so the test needs a local
        // time zone one hour ahead of UTC in December. The header writes the month before the day.
        f.fake.clock.set(QDateTime(QDate(2020, 12, 21), QTime(8, 0, 5), Qt::UTC));
        exportRange(f, QStringLiteral("2020-12-19"), QStringLiteral("2020-12-20"));

        const QString path = AdifCommands::exportPath();
        // The two blanks before the 3 are intended: one belongs to the fixed text, the other
        // stands in the place of the number's sign.
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral("Export nr.  3 record ")});
        QCOMPARE(f.fake.prompter.messages[0].title, QStringLiteral("Orvalog"));
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Information);
        QCOMPARE(f.fake.launcher.textFiles, QStringList{path});

        const QByteArray bytes = readBytes(path);
        QVERIFY(bytes.endsWith("<EOR>\r\n"));
        // Equal counts mean that no line ends with a bare LF.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // 8 header lines, 3 records, and the empty text that follows the last CR LF.
        QCOMPARE(lines.size(), 8 + 3 + 1);
        QCOMPARE(lines[1], QStringLiteral("Log generated on 12-21-2020 09:00:05 by QQ0ORV")); // local time
        QCOMPARE(lines[6], QStringLiteral("<EOH>"));
        // The newest record comes first, right after the blank line that closes the header. The
        // stored 144300000 Hz is written in megahertz with six decimals, 144.300000, which makes
        // the stated length 10.
        QVERIFY(lines[8].startsWith(
            QStringLiteral("<qso_date:8>20201220 <time_on:6>235900 <time_off:6>235900 "
                           "<CALL:7>IK1LAST <mode:3>SSB <freq:10>144.300000 <band:2>2m")));
        // The contacts were added without an own call or locator; the export fills in those of the
        // station.
        QVERIFY(lines[8].contains(QStringLiteral(" <MY_CALL:6>QQ0ORV <MY_GRIDSQUARE:6>JN44XK ")));
        QVERIFY(lines[9].contains(QStringLiteral("<CALL:6>IK1MID ")));
        QVERIFY(lines[10].startsWith(QStringLiteral("<qso_date:8>20201219 <time_on:6>000000 ")));
    }

    void exportMessageCountsWithASignBlank()
    {
        // Twelve contacts, one a minute from 10:00 to 10:11, give a count of two digits.
        MainFixture f([](MainFixture& before) {
            for (int i = 0; i < 12; ++i)
                before.addContact(
                    contact(QStringLiteral("IK1A%1").arg(i),
                            QStringLiteral("2021-03-04 10:%1").arg(i, 2, 10, QLatin1Char('0'))));
        });
        // The same date at both ends is a range of that whole day, so all twelve contacts are in
        // it.
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-04"));
        // The count is put together from separate parts to show where the blank belongs: it goes
        // with the number, as " 12", and does not pad the number to a fixed width, which with one
        // digit would look the same.
        QCOMPARE(
            f.fake.prompter.messageTexts(),
            QStringList{QStringLiteral("Export nr. ") + QStringLiteral(" 12") + QStringLiteral(" record ")});
    }

    void exportReplacesTheFile()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
            before.addContact(contact(QStringLiteral("IK1BBB"), QStringLiteral("2021-03-05 10:00")));
        });
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-05"));
        // The second range yields a shorter file than the first. If the export appended to the
        // file, or wrote over its start without truncating it, more than one record would be left
        // for recordLines to find.
        exportRange(f, QStringLiteral("2021-03-05"), QStringLiteral("2021-03-05"));
        const QStringList records = recordLines(readBytes(AdifCommands::exportPath()));
        QCOMPARE(records.size(), 1);
        QVERIFY(records[0].contains(QStringLiteral("<CALL:6>IK1BBB ")));
    }

    void exportOfAnEmptyRange()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
        });
        // An export without records still writes the file with its header alone, so 8 line ends
        // are counted and the last two are those of <EOH> and of the blank line. Unlike a filled
        // export, it is not opened in the text viewer.
        exportRange(f, QStringLiteral("2022-01-01"), QStringLiteral("2022-01-31"));
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral("no record found")});
        QVERIFY(f.fake.launcher.textFiles.isEmpty());
        const QByteArray bytes = readBytes(AdifCommands::exportPath());
        QCOMPARE(bytes.count("\r\n"), 8);
        QVERIFY(bytes.endsWith("<EOH>\r\n\r\n"));
    }

    void exportCancelledAtEitherDate_data()
    {
        // A null answer stands for a cancelled question. The first row cancels at the start date;
        // the second gives a start date and cancels at the stop date.
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("start") << QStringList{QString()};
        QTest::newRow("stop") << QStringList{QStringLiteral("2021-03-04"), QString()};
    }
    void exportCancelledAtEitherDate()
    {
        QFETCH(QStringList, answers);
        MainFixture f([](MainFixture& before) {
            before.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
        });
        f.fake.prompter.inputAnswers << answers;
        f.ui()->mnuExport_to_ADIF->trigger();
        // A cancel is silent and leaves no file behind, not even the header that an empty range
        // would write.
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QVERIFY(!QFile::exists(AdifCommands::exportPath()));
    }

    void exportWritesWindows1252()
    {
        MainFixture f([](MainFixture& before) {
            QList<ColumnValue> c = contact(QStringLiteral("SP1ABC"), QStringLiteral("2021-03-04 10:00"));
            c << ColumnValue{QStringLiteral("COL_NAME"), QStringLiteral("Łukasz Nicolò")}
              << ColumnValue{QStringLiteral("COL_QTH"), QStringLiteral("Città")};
            before.addContact(c);
        });
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-04"));
        const QByteArray bytes = readBytes(AdifCommands::exportPath());
        // Ł has no place in Windows-1252 and becomes a question mark, while à and ò become the
        // single bytes E0 and F2. With one byte for each character the stated lengths hold either
        // way: 5 for Città, 13 for the name with its blank.
        QVERIFY(bytes.contains("<QTH:5>Citt\xE0 <NAME:13>?ukasz Nicol\xF2 "));
    }

    void exportFolderThatCannotBeMade()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00")));
        });
        // A plain file where the folder should be.
        QDir().mkpath(QFileInfo(exportFolder()).path());
        // With a plain file already under the folder's name, the folder cannot be created. The
        // parent folder is made just before, since otherwise this open would fail and the test
        // would not reach the export.
        QFile blocker(exportFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-04"));
        // The failure gives one message, which names the export path, and nothing is opened in the
        // viewer.
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY(f.fake.prompter.messages[0].text.contains(AdifCommands::exportPath()));
        QVERIFY(f.fake.launcher.textFiles.isEmpty());
    }

    // Export a logbook, import the file into an empty one: every exported value comes back, the
    // contest name and the own locator included.
    void roundTrip()
    {
        // Several values look like ADIF markup: "Forlì <centro>", "5 > 3" and the comment "<EOR>
        // <CALL:6>IK1XYZ". A reader that searched for tags instead of counting the stated length
        // would cut them short or find a fourth record. The name with the bytes C3 A9 would turn
        // into a single é if the encoding were guessed for that value alone, whereas the F2 of
        // Nicolò shows that the file is not UTF-8.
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
            // 2200 m, below one megahertz; a name whose code-page bytes (C3 A9) happen to be UTF-8.
            f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("G4LF")},
                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2021-05-04 21:00")},
                          {QStringLiteral("COL_TIME_OFF"), QStringLiteral("2021-05-04 21:00")},
                          {QStringLiteral("COL_FREQ"), QStringLiteral("137000")},
                          {QStringLiteral("COL_MODE"), QStringLiteral("CW")},
                          {QStringLiteral("COL_BAND"), QStringLiteral("2200m")},
                          {QStringLiteral("COL_NAME"), QStringLiteral("Ã©")},
                          {QStringLiteral("COL_COMMENT"), QStringLiteral("<EOR> <CALL:6>IK1XYZ")},
                          {QStringLiteral("COL_STX"), QStringLiteral("0")},
                          {QStringLiteral("COL_SRX"), QStringLiteral("0")},
                          {QStringLiteral("COL_DISTANCE"), QStringLiteral("0")}});
            // This contact has no end time and no name, so the trip also covers columns that are
            // empty in the source and must compare equal after the import.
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
        QCOMPARE(source.fake.prompter.messageTexts(), QStringList{QStringLiteral("Export nr.  3 record ")});

        MainFixture target;
        importFile(target, AdifCommands::exportPath());
        QCOMPARE(target.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 3 record imported")});

        // Comparing by position works because contacts() sorts by time, newest first, and not by
        // the order of storing. The source stored 2, 4 and 3 May, while the target stores them as
        // the file lists them: 4, 3 and 2 May.
        const LogbookResult before = source.contacts();
        const LogbookResult after = target.contacts();
        QCOMPARE(after.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(carried(after[i]), carried(before[i]));
            QCOMPARE(after[i].text(QStringLiteral("COL_USER_DEFINED_0")),
                     before[i].text(QStringLiteral("COL_USER_DEFINED_0")));
            // The source contacts were added without an own locator. The export writes the
            // station's for them, and the import stores it.
            QCOMPARE(after[i].text(QStringLiteral("COL_MY_GRIDSQUARE")), QStringLiteral("JN44XK"));
        }
    }

    // Exported and imported again, a contact comes back with every column as it was, in either form.
    void everyColumnComesBack_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<QString>("names");
        // This row keeps to characters that Windows-1252 has, because the ADIF export writes
        // others as question marks.
        QTest::newRow("ADIF") << false << QStringLiteral("Nicolò O'Brien");
        // Only the XML form carries a text in any script.
        QTest::newRow("ADX") << true << QStringLiteral("Nicolò Šimić O'Brien 東京 🙂");
    }
    void everyColumnComesBack()
    {
        QFETCH(bool, xml);
        QFETCH(QString, names);
        // One contact with all its columns filled. Its mode FT4 is filed under MFSK in the file
        // and has to come back as FT4, and its end time lies on the next day.
        MainFixture source([&](MainFixture& f) { f.addContact(everyColumn(names)); });
        source.fake.prompter.inputAnswers << QStringLiteral("2021-05-01") << QStringLiteral("2021-05-31");
        (xml ? source.ui()->mnuExport_to_ADX : source.ui()->mnuExport_to_ADIF)->trigger();
        QCOMPARE(source.fake.prompter.messageTexts(), QStringList{QStringLiteral("Export nr.  1 record ")});
        const QString path = xml ? AdifCommands::xmlExportPath() : AdifCommands::exportPath();
        QCOMPARE(source.fake.launcher.textFiles, QStringList{path});

        MainFixture target;
        importFile(target, path);
        QCOMPARE(target.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 1 record imported")});
        const LogbookResult before = source.contacts();
        const LogbookResult after = target.contacts();
        QCOMPARE(after.size(), 1);
        const QStringList columns = before.columnNames();
        // The loop below checks just the columns the query returned, so a result with too few of
        // them would pass unnoticed without this lower bound.
        QVERIFY(columns.size() >= 164);
        // The differences are gathered and reported together, so that one run shows all the
        // columns that fail and not just the first.
        QStringList differ;
        for (const QString& column : columns) {
            if (column.compare(QLatin1String("COL_PRIMARY_KEY"), Qt::CaseInsensitive) == 0)
                continue;
            // A column that is empty in the source would compare equal even if the export left it
            // out. It is reported as not filled, which points to everyColumn.
            if (before[0].text(column).isEmpty())
                differ << column + QStringLiteral(" not filled");
            if (after[0].text(column) != before[0].text(column))
                differ << QStringLiteral("%1: \"%2\" came back \"%3\"")
                              .arg(column, before[0].text(column), after[0].text(column));
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }

    // On an Italian or German desktop both files are byte for byte those of any other desktop:
    // frequencies, distances, locations and powers keep their decimal points.
    void exportUnderTheDesktopLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<bool>("xml");
        // Both locales write a decimal comma, so a number formatted through the desktop's locale
        // would show as 144,174000. Two locales in two forms make four rows.
        for (const char* locale : {"it_IT.UTF-8", "de_DE.UTF-8"}) {
            QTest::addRow("ADIF %s", locale) << QByteArray(locale) << false;
            QTest::addRow("ADX %s", locale) << QByteArray(locale) << true;
        }
    }
    void exportUnderTheDesktopLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(bool, xml);
        const QString path = xml ? AdifCommands::xmlExportPath() : AdifCommands::exportPath();
        // Each call builds a new window and logbook, so that whatever reads the locale at start-up
        // does so under the locale then in force. Both runs write to the same path, which is why
        // the bytes are read before the lambda returns.
        const auto exported = [&] {
            MainFixture f([&](MainFixture& mf) { mf.addContact(everyColumn(QStringLiteral("Nicolò"))); });
            f.fake.prompter.inputAnswers << QStringLiteral("2021-05-01") << QStringLiteral("2021-05-31");
            (xml ? f.ui()->mnuExport_to_ADX : f.ui()->mnuExport_to_ADIF)->trigger();
            return readBytes(path);
        };
        const QByteArray plain = exported();
        // These three checks make sure that the plain file holds decimal numbers at all; two empty
        // or number-free files would otherwise compare equal. The latitude 45.25 is written in
        // degrees and minutes: 0.25 * 60 gives N045 15.000.
        QVERIFY(plain.contains("144.174000"));
        QVERIFY(plain.contains("N045 15.000"));
        QVERIFY(plain.contains("4.5"));
        QByteArray desktop;
        {
            // The inner block limits the desktop locale to this one export, so the comparison
            // below runs outside it.
            DESKTOP_LOCALE(taken, locale.constData());
            desktop = exported();
        }
        QCOMPARE(desktop, plain);
    }

    // ADIF 3 files FT4 as a submode of MFSK: the logbook keeps the mode by the name its list shows,
    // and the submode read.
    void importOfSubmodes_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("submode");
        QTest::newRow("MFSK FT4") << "<MODE:4>MFSK <SUBMODE:3>FT4"
                                  << "FT4"
                                  << "FT4";
        QTest::newRow("mfsk q65, any case") << "<mode:4>mfsk <submode:3>Q65"
                                            << "Q65"
                                            << "Q65";
        QTest::newRow("PSK PSK31") << "<MODE:3>PSK <SUBMODE:5>PSK31"
                                   << "PSK31"
                                   << "PSK31";
        // Here the submode does not take the place of the mode: SSB stays in COL_MODE and USB goes
        // to COL_SUBMODE alone. In the rows above, the logbook's mode is the submode's own name.
        QTest::newRow("SSB USB keeps its mode") << "<MODE:3>SSB <SUBMODE:3>USB"
                                                << "SSB"
                                                << "USB";
        QTest::newRow("no submode") << "<MODE:3>FT8"
                                    << "FT8"
                                    << "";
    }
    void importOfSubmodes()
    {
        QFETCH(QString, fields);
        QFETCH(QString, mode);
        QFETCH(QString, submode);
        MainFixture f;
        const QString path = f.dir.filePath(QStringLiteral("modes.adi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("<ADIF_VER:5>3.1.4 <EOH>\n<CALL:5>QQ1AB <QSO_DATE:8>20201220 <TIME_ON:4>1406 "
                    "<BAND:2>2m <FREQ:10>144.174000 " +
                    fields + " <EOR>\n")
                       .toUtf8());
        file.close();
        importFile(f, path);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 1 record imported")});
        const LogbookRow r = f.contacts().first();
        QCOMPARE(r.text(QStringLiteral("COL_MODE")), mode);
        QCOMPARE(r.text(QStringLiteral("COL_SUBMODE")), submode);
    }

    void importOfOtherProgramsStyle()
    {
        MainFixture f;
        importFile(f, kData + QStringLiteral("/upper_case_typed.adi"));
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 2 record imported")});
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Information);
        const LogbookResult rows = f.contacts();
        // The rows come newest first, so rows[1] is the older of the two records, the one of 19
        // December.
        QCOMPARE(rows.size(), 2);
        const LogbookRow& r = rows[1];
        QCOMPARE(r.text(QStringLiteral("COL_CALL")), QStringLiteral("IK1ABC"));
        QCOMPARE(r.text(QStringLiteral("COL_TIME_ON")), QStringLiteral("2020-12-19 12:34:00"));
        QCOMPARE(r.text(QStringLiteral("COL_TIME_OFF")), QStringLiteral("2020-12-19 12:40:00"));
        QCOMPARE(r.text(QStringLiteral("COL_FREQ")), QStringLiteral("144300000"));
        QCOMPARE(r.text(QStringLiteral("COL_NAME")), QStringLiteral("O'Hara"));
        QCOMPARE(r.text(QStringLiteral("COL_COMMENT")), QStringLiteral("it's > ok"));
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

    // Split records, two on a line, no callsign, no date: every record of the file is either stored
    // or named, by line and callsign.
    void importOfMixedLayout()
    {
        MainFixture f;
        importFile(f, kData + QStringLiteral("/mixed_layout.adi"));
        const LogbookResult rows = f.contacts();
        QStringList calls;
        for (const LogbookRow& r : rows)
            calls << r.text(QStringLiteral("COL_CALL"));
        // The calls are in order of time, newest first. Together with the three skipped records
        // this accounts for all seven records of the file.
        QCOMPARE(calls, (QStringList{QStringLiteral("IK2FF"), QStringLiteral("IK2CC"),
                                     QStringLiteral("IK2BB"), QStringLiteral("IK2AA")}));
        QCOMPARE(rows[0].text(QStringLiteral("COL_FREQ")), QStringLiteral("144300000")); // band 2M
        QCOMPARE(rows[3].text(QStringLiteral("COL_NAME")), QStringLiteral("Luca"));
        QCOMPARE(rows[3].text(QStringLiteral("COL_FREQ")), QStringLiteral("432200000"));
        QCOMPARE(rows[3].text(QStringLiteral("COL_TIME_OFF")), QStringLiteral("2021-01-02 08:05:00"));
        QCOMPARE(rows[2].text(QStringLiteral("COL_TIME_OFF")), QString());

        // The count comes first as its own message, and the skipped records follow in a second
        // one, a warning. Its lines are numbered from 1 and a record without a callsign is named
        // by its line alone.
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QCOMPARE(f.fake.prompter.messages[0].text, QStringLiteral(" 4 record imported"));
        const ShownMessage& skipped = f.fake.prompter.messages[1];
        QCOMPARE(skipped.icon, Prompter::Icon::Warning);
        QCOMPARE(skipped.text,
                 QStringLiteral(" 3 record skipped\n"
                                "line 5: no CALL\n"
                                "line 6 IK2DD: no QSO_DATE\n"
                                "line 7 IK2EE: QSO_DATE/TIME_ON not a date and time (\"30/02/2021 08:30\")"));
    }

    // A value the logbook's column cannot take (a serial number of letters) skips its record, named
    // with the logbook's words, and the others are stored: the same into an empty logbook and into one
    // large against the file, whose values are made as stored on the side that reads the file.
    void importOfAValueTheColumnRefuses_data()
    {
        QTest::addColumn<int>("before"); // contacts in the logbook before
        QTest::newRow("empty logbook") << 0;
        QTest::newRow("logbook large against the file") << 20;
    }
    void importOfAValueTheColumnRefuses()
    {
        QFETCH(int, before);
        MainFixture f([&](MainFixture& logbook) {
            // These contacts are of 2020 and the file's records of 2021, so none is a duplicate
            // and no question is expected. Twenty contacts against three records make the logbook
            // the larger side.
            for (int i = 0; i < before; ++i)
                logbook.addContact(
                    contact(QStringLiteral("IK3A%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("2020-01-01 10:%1:00").arg(i, 2, 10, QLatin1Char('0'))));
        });
        const QString path =
            writeFile(f, QStringLiteral("serials.adi"),
                      "<EOH>\n"
                      "<CALL:5>IK2AA <QSO_DATE:8>20210102 <TIME_ON:4>0800 <SRX:2>12 <EOR>\n"
                      "<CALL:5>IK2BB <QSO_DATE:8>20210102 <TIME_ON:4>0805 <SRX:3>abc <EOR>\n"
                      "<CALL:5>IK2CC <QSO_DATE:8>20210102 <TIME_ON:4>0810 <SRX:2>14 <EOR>\n");
        importFile(f, path);
        // The records before and after the refused one are both stored, so one bad value does not
        // undo its neighbours.
        QCOMPARE(f.contacts().size(), before + 2);
        QCOMPARE(f.fake.prompter.questions.size(), 0);
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QCOMPARE(f.fake.prompter.messages[0].text, QStringLiteral(" 2 record imported"));
        QCOMPARE(
            f.fake.prompter.messages[1].text,
            QStringLiteral(" 1 record skipped\nline 3 IK2BB: Data type mismatch: the value 'abc' cannot be "
                           "stored in column COL_SRX."));
    }

    // A value a server refuses (a callsign wider than HRD's 32-character column) is known only when
    // its group of rows reaches the server: the record is skipped and named all the same, the others
    // stored and counted. A file logbook has no width to refuse.
    void importOfARecordTheServerRefuses()
    {
        MainFixture f;
        // 40 characters, 8 more than the server's column takes. The tag states 40 as well, so the
        // record itself is well formed and the refusal can come just from the logbook.
        const QString wide(40, QLatin1Char('W'));
        const QString path = f.dir.filePath(QStringLiteral("wide.adi"));
        {
            // Leaving the inner block destroys the QFile, which flushes and closes it before the
            // import opens the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<ADIF_VER:4>1.00 <EOH>\n"
                       "<CALL:5>IK2AA <QSO_DATE:8>20210102 <TIME_ON:4>0800 <BAND:2>2M <EOR>\n"
                       "<CALL:40>" +
                       wide.toLatin1() +
                       " <QSO_DATE:8>20210102 <TIME_ON:4>0805 <BAND:2>2M <EOR>\n"
                       "<CALL:5>IK2CC <QSO_DATE:8>20210102 <TIME_ON:4>0810 <BAND:2>2M <EOR>\n");
        }
        importFile(f, path);
        QStringList calls;
        for (const LogbookRow& r : f.contacts())
            calls << r.text(QStringLiteral("COL_CALL"));
        // The expected result depends on the kind of logbook the tests run on. A file logbook
        // stores all three records and the test ends here; what follows holds for a server.
        if (!TestLogbook::onServer()) {
            QCOMPARE(calls.size(), 3);
            QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 3 record imported")});
            return;
        }
        QCOMPARE(calls, (QStringList{QStringLiteral("IK2CC"), QStringLiteral("IK2AA")}));
        QCOMPARE(f.fake.prompter.messages.size(), 2);
        QCOMPARE(f.fake.prompter.messages[0].text, QStringLiteral(" 2 record imported"));
        const QString skipped = f.fake.prompter.messages[1].text;
        // The server's own wording is not compared, just the line, the callsign and the column's
        // name that it must mention.
        QVERIFY2(
            skipped.startsWith(QStringLiteral(" 1 record skipped\nline 3 ") + wide + QStringLiteral(": ")) &&
                skipped.contains(QStringLiteral("COL_CALL")),
            qPrintable(skipped));
    }

    void importOfAccentedTexts_data()
    {
        // The three files must give the same stored texts. In UTF-8 Forlì is 5 characters but 6
        // bytes, so the length of its QTH can be stated either way; in Windows-1252 both counts
        // are 5.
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
        // The comments grow by 7 characters from one record to the next, so the records do not
        // fall on the piece boundaries at a regular step. The minutes run from 10 to 49, which
        // keeps the times valid. The first ì is in record 25, after about 1.5 million characters.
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
        // More than two pieces means that the file has at least two boundaries for records to run
        // across.
        QVERIFY(bytes.size() > 2 * AdifTransfer::kReadPiece);
        // EC is ì in Windows-1252 and must lie past the first piece, or the test would not cover a
        // late change of encoding. In UTF-8 the letter is C3 AC, so no EC is found and the first
        // half of the condition holds.
        QVERIFY(bytes.indexOf("\xEC") < 0 || bytes.indexOf("\xEC") > AdifTransfer::kReadPiece);
        const QString path = f.dir.filePath(QStringLiteral("long.adi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        importFile(f, path);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 40 record imported")});
        QStringList stored;
        // Ordered by the primary key to get the order of storing, so the comparison also shows
        // that the records were stored in the order of the file. The long comments would reveal
        // characters lost or doubled at a boundary.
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
        // Two records imported twice leave four rows. No answer is queued for the second import,
        // so this also fixes what happens to records that are already stored when the duplicates
        // question gets no answer from the test.
        QCOMPARE(f.contacts().size(), 4);
    }

    void importCancelled()
    {
        // With no path queued, the file chooser answers as if it had been cancelled. The menu is
        // triggered directly because importFile would queue a path.
        MainFixture f;
        f.ui()->mnuImport_from_ADIF->trigger();
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QCOMPARE(f.contacts().size(), 0);
    }

    void importOfAFileThatCannotBeRead()
    {
        MainFixture f;
        // The folder in this path does not exist either. The message has to name the full path
        // that was chosen.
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
        // The same pattern of calls and times as in records(): 12000 different calls, with times
        // that repeat after 1440.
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
        // A text at each 5000 records, a closing one with the full count, and an empty text that
        // clears the display. 12000 is no multiple of 5000, so the closing count cannot be
        // mistaken for a regular step.
        QCOMPARE(f.fake.prompter.progressTexts,
                 (QStringList{QStringLiteral("5000 record imported"), QStringLiteral("10000 record imported"),
                              QStringLiteral("12000 record imported, finishing"), QString()}));
        QCOMPARE(f.store->query(QStringLiteral("SELECT count(*) FROM TABLE_HRD_CONTACTS_V01"))
                     .first()
                     .value(0)
                     .toInt(),
                 12000);
    }
    // The import runs beside the window: the menu command returns at once with the work shown, the
    // window goes on with its events, and the results come once the import has ended.
    void importRunsBesideTheWindow()
    {
        MainFixture f;
        const QString path = writeFile(f, QStringLiteral("many.adi"), "<EOH>\r\n" + records(20000));
        f.fake.prompter.fileAnswers << path;
        f.ui()->mnuImport_from_ADIF->trigger();
        // Checked before the event loop has run again: the import is under way, the work display
        // is on, and no result has been shown.
        QVERIFY(f.main->adif().importing());
        QVERIFY(f.fake.prompter.working);
        QCOMPARE(f.fake.prompter.workTexts, QStringList{QStringLiteral("Importing ") + path});
        QVERIFY(f.fake.prompter.messages.isEmpty());
        // The spy can be set up after the trigger because the results reach the window through the
        // event loop, which does not run again until wait().
        QSignalSpy finished(&f.main->adif(), &AdifCommands::importFinished);
        QVERIFY(finished.wait(30000));
        // By the time importFinished has been received the work display is off and the count has
        // been shown, so whoever listens to the signal finds the window in its final state.
        QVERIFY(!f.fake.prompter.working);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 20000 record imported")});
        QCOMPARE(f.contacts().size(), 20000);
    }

    void importCancelledBeforeItStores()
    {
        MainFixture f;
        const QString path = writeFile(f, QStringLiteral("many.adi"), "<EOH>\r\n" + records(300));
        // The fake reports a cancel as soon as the work display begins, so the import meets it
        // before its first record is stored. The message then says that nothing was stored instead
        // of giving a count of zero.
        f.fake.prompter.cancelAtBegin = true;
        importFile(f, path);
        QCOMPARE(f.fake.prompter.messageTexts(),
                 QStringList{QStringLiteral("Import of %1 cancelled: nothing stored").arg(path)});
        QCOMPARE(f.contacts().size(), 0);
    }

    // The import's own connection meets the logbook's error: the engine's words are shown once, from
    // the window's thread, and no count follows.
    void importIntoALogbookThatCannotBeOpened()
    {
        if (TestLogbook::onServer())
            QSKIP("a server logbook has no file to take away");
        MainFixture f;
        const QString path = writeFile(f, QStringLiteral("few.adi"), "<EOH>\r\n" + records(3));
        // The path is changed after the fixture has opened its logbook. The window's own
        // connection goes on working, and just the connection that the import opens for itself
        // meets the missing folder.
        f.session.LogbookPath = f.dir.filePath(QStringLiteral("gone/logbook.sqlite"));
        importFile(f, path);
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY2(!f.fake.prompter.messages[0].text.contains(QLatin1String("record imported")),
                 qPrintable(f.fake.prompter.messages[0].text));
    }

    // Without a window: a cancel part way stops between two pieces of records; those stored before
    // stay, committed, and the count says so.
    void importCancelledPartWay()
    {
        MainFixture f;
        const QString path = writeFile(f, QStringLiteral("many.adi"), "<EOH>\r\n" + records(30000));
        bool cancel = false;
        AdifTransfer::ImportHooks hooks;
        // The flag stays set once the text for 5000 records has been seen, because later progress
        // texts would otherwise clear it again. Without a window, these hooks are the import's
        // only way to report and to be stopped.
        hooks.progress = [&](const QString& text) {
            cancel = cancel || text == QLatin1String("5000 record imported");
        };
        hooks.cancelled = [&] { return cancel; };
        const AdifImportResult result = AdifTransfer::importFile(*f.store, path, hooks);
        QVERIFY(result.cancelled);
        QVERIFY(result.read && result.opened);
        // The cancel is looked at between two pieces, so the import may finish the piece it is in:
        // at least 5000 records are stored, and less than one piece more.
        QVERIFY2(result.stored >= 5000 && result.stored < 5000 + qint64(AdifTransfer::kRecordsAPiece),
                 qPrintable(QString::number(result.stored)));
        // Records that were read ahead but not stored are left out of the count, and the logbook
        // holds just the number reported.
        QCOMPARE(result.records, result.stored);
        QCOMPARE(f.contacts().size(), result.stored);
    }

    // Files made to crash, freeze or exhaust the program: each is refused or read with a message
    // that names it, what is sound in it is stored, and the program goes on.
    void importOfHostileFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("stored");
        QByteArray deep(
            "<?xml version=\"1.0\"?>\n<ADX><RECORDS>\n<RECORD><CALL>IK1AA</CALL><QSO_DATE>20210102"
            "</QSO_DATE><TIME_ON>0800</TIME_ON></RECORD>\n<RECORD><CALL>IK1BB</CALL><COMMENT>");
        deep += QByteArray("<a>").repeated(60000) + QByteArray("</a>").repeated(60000) +
                "</COMMENT></RECORD></RECORDS></ADX>\n";
        QTest::newRow("ADX nested 60000 deep")
            << "deep.adx" << deep
            << QStringList{QStringLiteral(
                               "Cannot read the file %1 to its end\nline 4: elements nested deeper than "
                               "32 inside the field COMMENT"),
                           QStringLiteral(" 1 record imported\n 2 record read before the stop"),
                           QStringLiteral(
                               " 1 record skipped\nline 4 IK1BB: no <EOR> before the end of the file")}
            << 1;
        // One text of 16 << 20 = 16777216 bytes, above the 10551296 that may come without a break.
        // The reader gives up on the whole file here, unlike the next row, where just one record
        // is lost.
        QTest::newRow("ADX of one text of 16 MB")
            << "text.adx"
            << "<?xml "
               "version=\"1.0\"?>\n<ADX><RECORDS>\n<RECORD><CALL>IK1AA</CALL><QSO_DATE>20210102</QSO_DATE>"
               "<TIME_ON>0800</TIME_ON></RECORD>\n<RECORD><CALL>IK1BB</CALL><COMMENT>" +
                   QByteArray(16 << 20, 'x') + "</COMMENT></RECORD></RECORDS></ADX>\n"
            << QStringList{QStringLiteral(
                               "Cannot read the file %1 to its end\nline 4: more than 10551296 bytes "
                               "without a break between two elements"),
                           QStringLiteral(" 1 record imported\n 2 record read before the stop"),
                           QStringLiteral(
                               " 1 record skipped\nline 4 IK1BB: no <EOR> before the end of the file")}
            << 1;
        // 80000 times 15 bytes is 1200000, above the 1048576 characters allowed. The stated length
        // is correct, so the reader can pass over the value and find the record behind it: IK00000
        // and IK00001 are stored and just IK1ABC is skipped.
        const QByteArray comment = QByteArray("a long remark\r\n").repeated(80000); // 1.2 MB, 80000 lines
        QTest::newRow("a correct value past the longest")
            << "long.adi"
            << "<EOH>\r\n" + records(1) + "<CALL:6>IK1ABC <QSO_DATE:8>20210102 <TIME_ON:4>0900 <COMMENT:" +
                   QByteArray::number(comment.size()) + ">" + comment + " <EOR>\r\n" + records(1, 1)
            << QStringList{QStringLiteral(" 2 record imported"),
                           QStringLiteral(
                               " 1 record skipped\nline 3 IK1ABC: COMMENT: longer than the 1048576 "
                               "characters a value may have")}
            << 2;
        QByteArray huge("<EOH>\r\n");
        for (int i = 0; i < 20000; ++i)
            huge += "<COMMENT:2147483648>x\r\n" + records(1, i);
        QTest::newRow("lengths of 2 GB before every record")
            << "huge.adi" << huge
            << QStringList{QStringLiteral(" 20000 record imported"),
                           QStringLiteral(" 20000 record stored with a mended field\n"
                                          "line 2 IK00000: COMMENT: its length ran into the next tag\n"
                                          "line 4 IK00001: COMMENT: its length ran into the next tag\n"
                                          "line 6 IK00002: COMMENT: its length ran into the next tag\n"
                                          "line 8 IK00003: COMMENT: its length ran into the next tag\n"
                                          "line 10 IK00004: COMMENT: its length ran into the next tag\n...")}
            << 20000;
        // 8 << 20 = 8388608 bytes without a single tag. The file is refused with one message, and
        // there is no count of zero records.
        QTest::newRow("8 MB of zero bytes")
            << "zeros.adi" << QByteArray(8 << 20, '\0')
            << QStringList{QStringLiteral("Cannot import the file %1\nno ADIF record in the file")} << 0;
        // The line ends of the two records are replaced by blanks, so the file has no line break
        // at all and also no header. The reader has to find the records without either.
        QTest::newRow("8 MB on one line, the records at its end")
            << "oneline.adi" << QByteArray(8 << 20, 'x') + records(2).replace("\r\n", " ")
            << QStringList{QStringLiteral(" 2 record imported")} << 2;
    }
    void importOfHostileFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        QFETCH(int, stored);
        MainFixture f;
        const QString path = writeFile(f, name, bytes);
        // Just the messages that name the file have a place for its path. Calling arg() on a text
        // without a place marker makes Qt print a warning, hence the check.
        for (QString& m : messages)
            if (m.contains(QLatin1String("%1")))
                m = m.arg(path);
        importFile(f, path);
        // The whole list is compared, so the number of messages and their order count as well as
        // their words.
        QCOMPARE(f.fake.prompter.messageTexts(), messages);
        QCOMPARE(f.contacts().size(), stored);
    }

    // Files that are no ADIF file are refused by name before anything is stored.
    void importOfWhatIsNoAdifFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // written to the file; "folder" makes a folder
        QTest::addColumn<QString>("why");
        QTest::newRow("folder") << "log.adi" << QByteArray("folder") << "it is a folder, not a file";
        QTest::newRow("empty") << "log.adi" << QByteArray() << "the file is empty";
        QTest::newRow("no record") << "log.adi" << QByteArray("just text, no tags\n")
                                   << "no ADIF record in the file";
        QTest::newRow("xml that is no ADX") << "log.adx" << QByteArray("<html><body>x") << "no ADIF record";
    }
    void importOfWhatIsNoAdifFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        MainFixture f;
        const QString path = f.dir.filePath(name);
        // The text is a marker in the data table, not a file's content: this row needs a folder at
        // the path where the others have a file.
        if (bytes == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        importFile(f, path);
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Critical);
        // Both the path and the reason must appear, while the words around them are left open. The
        // row for the web page therefore gives just the start of its reason.
        QVERIFY2(f.fake.prompter.messages[0].text.contains(path) &&
                     f.fake.prompter.messages[0].text.contains(why),
                 qPrintable(f.fake.prompter.messages[0].text));
        QCOMPARE(f.contacts().size(), 0);
    }

    void importOfADevice()
    {
        MainFixture f;
        // The device opens without error and reads as empty, so it is the kind of file that has to
        // be checked, not its size. The expected reason differs from the one for an empty file.
        importFile(f, QStringLiteral("/dev/null"));
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        QVERIFY(f.fake.prompter.messages[0].text.contains(QStringLiteral("not a regular file")));
    }

    // UTF-16 with its byte-order mark, and ADIF's XML form.
    void importOfOtherEncodingsAndForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QString adi = QStringLiteral("<EOH>\r\n<CALL:5>IK1AB <QSO_DATE:8>20210102 <TIME_ON:4>0800 "
                                           "<NAME:6>Nicolò <QTH:5>Forlì <EOR>\r\n");
        // FF FE is the byte-order mark of little-endian UTF-16. The text's units are appended as
        // they lie in memory, two bytes each, so they match this mark on a little-endian machine.
        // The lengths in the tags count characters, not bytes.
        QByteArray utf16("\xFF\xFE");
        utf16.append(reinterpret_cast<const char*>(adi.utf16()), adi.size() * 2);
        QTest::newRow("UTF-16") << "log.adi" << utf16;
        QTest::newRow("ADX") << "log.adx"
                             << QStringLiteral(
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX><HEADER><ADIF_VER>3.1.4"
                                    "</ADIF_VER></HEADER><RECORDS><RECORD><CALL>IK1AB</CALL><QSO_DATE>"
                                    "20210102</QSO_DATE><TIME_ON>0800</TIME_ON><NAME>Nicolò</NAME>"
                                    "<QTH>Forlì</QTH></RECORD></RECORDS></ADX>\n")
                                    .toUtf8();
    }
    void importOfOtherEncodingsAndForms()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        MainFixture f;
        const QString path = f.dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        importFile(f, path);
        QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 1 record imported")});
        const LogbookRow r = f.contacts().first();
        QCOMPARE(r.text(QStringLiteral("COL_CALL")), QStringLiteral("IK1AB"));
        QCOMPARE(r.text(QStringLiteral("COL_TIME_ON")), QStringLiteral("2021-01-02 08:00:00"));
        QCOMPARE(r.text(QStringLiteral("COL_NAME")), QStringLiteral("Nicolò"));
        QCOMPARE(r.text(QStringLiteral("COL_QTH")), QStringLiteral("Forlì"));
    }

    // A file whose records are partly in the logbook already: asked once; Yes leaves them out and
    // counts them (a contact the file holds twice, twice), No stores them all again.
    void importOfDuplicates_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void importOfDuplicates()
    {
        QFETCH(bool, skip);
        MainFixture f([](MainFixture& before) {
            before.addContact(contact(QStringLiteral("IK1AAA"), QStringLiteral("2021-03-04 10:00:40")));
            before.addContact(contact(QStringLiteral("IK1BBB"), QStringLiteral("2021-03-04 11:00")));
        });
        const QString path = f.dir.filePath(QStringLiteral("again.adi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first record matches IK1AAA: the same minute, 10:00:12 against 10:00:40, with the
        // case of call, band and mode ignored. The second has the call and time of IK1BBB but mode
        // CW instead of SSB, so it is new, as is IK1CCC. The fourth is IK1AAA once more. That
        // makes 2 duplicates and 2 new records.
        file.write("<EOH>\n"
                   "<CALL:6>ik1aaa <QSO_DATE:8>20210304 <TIME_ON:6>100012 <BAND:2>2M <MODE:3>ssb <EOR>\n"
                   "<CALL:6>IK1BBB <QSO_DATE:8>20210304 <TIME_ON:4>1100 <BAND:2>2m <MODE:2>CW <EOR>\n"
                   "<CALL:6>IK1CCC <QSO_DATE:8>20210304 <TIME_ON:4>1200 <BAND:2>2m <MODE:3>SSB <EOR>\n"
                   "<CALL:6>IK1AAA <QSO_DATE:8>20210304 <TIME_ON:4>1000 <BAND:2>2m <MODE:3>SSB <EOR>\n");
        file.close();
        f.fake.prompter.questionAnswers << skip;
        importFile(f, path);
        // One question for the whole file, however many duplicates it holds.
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        QVERIFY(f.fake.prompter.questions[0].text.startsWith(
            QStringLiteral(" 2 record of the file are already")));
        if (skip) {
            QCOMPARE(
                f.fake.prompter.messageTexts(),
                QStringList{QStringLiteral(" 2 record imported\n 2 record already in the logbook, skipped")});
            // The 2 contacts from before plus the 2 new ones; after a No it is 2 plus all 4
            // records of the file.
            QCOMPARE(f.contacts().size(), 4);
        } else {
            QCOMPARE(f.fake.prompter.messageTexts(), QStringList{QStringLiteral(" 4 record imported")});
            QCOMPARE(f.contacts().size(), 6);
        }
    }

    // The logbook's contacts are looked up while the file is read, as the span of its contacts grows:
    // in whatever order the file holds them, those at both ends of its span and inside it are found,
    // without regard to the case or blanks of call, band and mode, and only at the same minute. A file
    // of some years is read in parts at once, each contact once.
    void importOfDuplicatesAcrossALongFile_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("minutes"); // between two records
        QTest::newRow("newest first") << 0 << 7;
        // 6000 records 7 minutes apart cover about 29 days, while 797 minutes stretch them over
        // some nine years, long enough for the file to be read in parts.
        QTest::newRow("oldest first") << 1 << 7;
        QTest::newRow("no order") << 2 << 7;
        QTest::newRow("years, newest first") << 0 << 797;
        QTest::newRow("years, no order") << 2 << 797;
    }
    void importOfDuplicatesAcrossALongFile()
    {
        QFETCH(int, order);
        QFETCH(int, minutes);
        constexpr int kRecords = 6000;
        const QDateTime base(QDate(2019, 5, 1), QTime(0, 0), Qt::UTC);
        const auto callOf = [](int k) { return QStringLiteral("IK2A%1").arg(k, 4, 10, QLatin1Char('0')); };
        const auto timeOf = [&](int k) { return base.addSecs(qint64(k) * minutes * 60); };
        MainFixture f([&](MainFixture& before) {
            // The start time of record k moved by some seconds. A shift from 0 to 59 stays in the
            // record's minute and has to match; 60 or -1 falls into a neighbouring minute and must
            // not.
            const auto at = [&](int k, int seconds) {
                return timeOf(k).addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            };
            before.addContact(contact(callOf(0), at(0, 30)));
            before.addContact(contact(callOf(kRecords - 1), at(kRecords - 1, 59)));
            before.addContact(contact(callOf(2999), at(2999, 0)));
            // Matches record 100 in spite of the blanks around the call and the other case of
            // call, band and mode. Positions 4 and 5 are the band and the mode in the list that
            // contact() returns.
            QList<ColumnValue> other = contact(QStringLiteral(" ik2a0100 "), at(100, 10));
            other[4].second = QStringLiteral("2M");
            other[5].second = QStringLiteral("ssb");
            before.addContact(other);
            before.addContact(contact(callOf(10), at(10, 60)));            // the next minute
            before.addContact(contact(callOf(20), at(20, -1)));            // the minute before
            before.addContact(contact(callOf(0), at(-1, 0)));              // before the file's span
            before.addContact(contact(callOf(kRecords), at(kRecords, 0))); // after it
        });
        QByteArray bytes = "<EOH>\n";
        for (int i = 0; i < kRecords; ++i) {
            // 7919 shares no factor with 6000, so the products modulo 6000 reach each index once,
            // in scattered order: 0, 1919, 3838, 5757, 1676 and so on. The file therefore holds
            // the same records in all three orders.
            const int k = order == 0 ? kRecords - 1 - i : order == 1 ? i : int((qint64(i) * 7919) % kRecords);
            const QDateTime t = timeOf(k);
            bytes += QStringLiteral("<CALL:8>%1 <QSO_DATE:8>%2 <TIME_ON:4>%3 <BAND:2>2m <MODE:3>SSB <EOR>\n")
                         .arg(callOf(k), t.toString(QStringLiteral("yyyyMMdd")),
                              t.toString(QStringLiteral("hhmm")))
                         .toLatin1();
        }
        const QString path = writeFile(f, QStringLiteral("long.adi"), bytes);
        f.fake.prompter.questionAnswers << true;
        importFile(f, path);
        QCOMPARE(f.fake.prompter.questions.size(), 1);
        QVERIFY2(
            f.fake.prompter.questions[0].text.startsWith(QStringLiteral(" 4 record of the file are already")),
            qPrintable(f.fake.prompter.questions[0].text));
        // 8 contacts from before and 6000 records, less the 4 that match: the first, the last,
        // number 2999 and number 100. The total is 6004.
        QCOMPARE(f.contacts().size(), 8 + kRecords - 4);
    }

    // A distance no two places on the earth can have is not stored: the locators' distance takes its
    // place and the record is named; a record with both locators and no distance gets theirs.
    void importOfDistances_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("myLocator");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("named");
        // The two locators alone would give 167, as the next row shows, so a stored 123 means that
        // a possible distance in the file wins over the computed one.
        QTest::newRow("kept") << "<DISTANCE:3>123"
                              << "<MY_GRIDSQUARE:6>JN44XK"
                              << "123" << false;
        QTest::newRow("computed") << ""
                                  << "<MY_GRIDSQUARE:6>JN44XK"
                                  << "167" << false;
        QTest::newRow("no own locator") << ""
                                        << ""
                                        << "0" << false;
        // 3000000000 is also above the largest signed 32-bit integer, so the value has to be
        // judged before it is turned into one.
        QTest::newRow("too far") << "<DISTANCE:10>3000000000"
                                 << "<MY_GRIDSQUARE:6>JN44XK"
                                 << "167" << true;
        QTest::newRow("negative") << "<DISTANCE:2>-5"
                                  << "<MY_GRIDSQUARE:6>JN44XK"
                                  << "167" << true;
        // Without an own locator there is nothing to compute the distance from, so 0 is stored;
        // the record is named because its distance was replaced.
        QTest::newRow("not a number") << "<DISTANCE:3>NaN"
                                      << ""
                                      << "0" << true;
    }
    void importOfDistances()
    {
        QFETCH(QString, distance);
        QFETCH(QString, myLocator);
        QFETCH(QString, stored);
        QFETCH(bool, named);
        MainFixture f;
        const QString path = f.dir.filePath(QStringLiteral("far.adi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral(
                "<CALL:5>IK1AB <QSO_DATE:8>20210102 <TIME_ON:4>0800 <GRIDSQUARE:6>JN45AB %1 %2 <EOR>\n")
                .arg(distance, myLocator)
                .toLatin1());
        file.close();
        importFile(f, path);
        QCOMPARE(f.fake.prompter.messages[0].text, QStringLiteral(" 1 record imported"));
        QCOMPARE(f.contacts().first().text(QStringLiteral("COL_DISTANCE")), stored);
        QCOMPARE(f.fake.prompter.messages.size(), named ? 2 : 1);
        if (named)
            QVERIFY2(f.fake.prompter.messages[1].text.contains(QStringLiteral("line 1 IK1AB: DISTANCE")),
                     qPrintable(f.fake.prompter.messages[1].text));
    }

    // A logbook that is no longer one (its file overwritten after it was opened) stops the import at
    // once with its error, instead of refusing every record of the file one by one.
    void importStopsAtALogbookError()
    {
        if (TestLogbook::onServer())
            QSKIP("a server logbook has no file to overwrite");
        MainFixture f;
        QByteArray text("<EOH>\r\n");
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("<CALL:7>IK%1 <QSO_DATE:8>20210102 <TIME_ON:4>%2 <EOR>\r\n")
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(i % 1440 / 60 * 100 + i % 60, 4, 10, QLatin1Char('0'))
                        .toLatin1();
        const QString path = f.dir.filePath(QStringLiteral("many.adi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QFile logbook(f.session.LogbookPath);
        // The file is truncated and filled with 8192 bytes that are no database while the
        // fixture's connection to it stays open, so the error appears at the import's first use of
        // the logbook and not when it is opened.
        QVERIFY(logbook.open(QIODevice::WriteOnly | QIODevice::Truncate));
        logbook.write(QByteArray(8192, 'x'));
        logbook.close();
        const AdifImportResult result = AdifTransfer::importFile(*f.store, f.fake.prompter, path);
        QVERIFY(result.read && result.opened);
        QVERIFY2(result.stopped.startsWith(QStringLiteral("line 2 IK00000: ")), qPrintable(result.stopped));
        QCOMPARE(result.skipped, 0);
        QCOMPARE(result.stored, 0);
        QCOMPARE(result.records, 1);
    }

    // An export that cannot be written whole says the system's reason and the path.
    void exportOnAFullDisk()
    {
        MainFixture f([](MainFixture& before) {
            // The export must outgrow the limit of 64 * 1024 = 65536 bytes set below, which 400
            // records do once they take 164 bytes each on average.
            for (int i = 0; i < 400; ++i)
                before.addContact(
                    contact(QStringLiteral("IK1A%1").arg(i), QStringLiteral("2021-03-04 10:00")));
        });
        // The folder is made beforehand, so that the failure can come just from writing the file.
        QDir().mkpath(exportFolder());
        {
            // Room for the logbook's own side files, not for the export.
            FileSizeLimit limit(64 * 1024);
            exportRange(f, QStringLiteral("2021-03-04"), QStringLiteral("2021-03-04"));
        }
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        // The reason is compared with the text the system itself gives for EFBIG, because its
        // wording depends on the system's language.
        const QString text = f.fake.prompter.messages[0].text;
        QCOMPARE(f.fake.prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY2(text.contains(AdifCommands::exportPath()) &&
                     text.contains(QString::fromLocal8Bit(strerror(EFBIG))),
                 qPrintable(text));
        // The part written before the limit was reached is removed, so no cut-off file is left
        // that could be taken for a whole export.
        QVERIFY(!QFile::exists(AdifCommands::exportPath()));
    }
};
ORVALOG_TEST(TestAdifCommands)

#include "tst_AdifCommands.moc"
