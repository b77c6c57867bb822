// "&Export to Excel" and "&Print QSL Stickers" through the main window's menu, with the workbooks
// opened in LibreOffice Calc and read back cell by cell.
#include "CalcReadBack.h"
#include "XlsxParts.h"
#include "support/DesktopLocale.h"
#include "support/HomeInside.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "ui_FrmMain.h"

#include "core/ExportFolder.h"
#include "spreadsheet/SpreadsheetCommands.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

/// Runs a hook when the question is asked: the moment the operator looks at the printed sheet.
class HookPrompter : public FakePrompter {
public:
    // The hook runs before the base class gives its answer, so whatever it changes in the log
    // comes before the command learns whether to mark the contacts.
    bool question(const QString& text, const QString& title) override
    {
        if (onQuestion)
            onQuestion();
        return FakePrompter::question(text, title);
    }
    std::function<void()> onQuestion;
};

// A main window on a test log, with the export folder and the prompter at hand. The order of the
// members matters: home and prompter are initialised from f, so f must stay first.
struct SheetFixture {
    MainFixture f;
    HomeInside home{f.dir.path()};
    FakePrompter& prompter{f.fake.prompter};

    explicit SheetFixture(const std::function<void(MainFixture&)>& contacts = {})
        : f([&](MainFixture& mf) {
              // The clock is set before the contacts are added. The sticker tests depend on this
              // moment: 14:05 UTC appears as 1505 in the workbook's name, an hour ahead, and
              // 2020-12-20 becomes the date the QSL was sent.
              mf.fake.clock.set(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
              if (contacts)
                  contacts(mf);
          })
    {
    }
    QString folder() const { return exportFolder(); }
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files); }
    // Reads the column straight from the store, so it shows what was saved and not what the list
    // displays. The key must belong to an existing contact, since the first row is taken without a
    // check.
    QString qslSent(qint64 key)
    {
        return f.store
            ->query(
                QStringLiteral("SELECT COL_QSL_SENT FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?"),
                {key})
            .first()
            .text(0);
    }
};

// Adds a contact with a full set of values and returns its key. The fixed values reappear in the
// sticker text the tests expect: 144300000 as "144.300 MHz", 3 and 14 as "stx=3 - srx=14". With
// qslSent "Q" or "R" the contact is waiting for a sticker, with "Y" it is not.
qint64 addContact(MainFixture& f, const QString& on, const QString& call, const QString& qslSent,
                  const QString& contest = {}, const QString& mode = QStringLiteral("SSB"))
{
    return f.addContact({{QStringLiteral("COL_CALL"), call},
                         {QStringLiteral("COL_TIME_ON"), on},
                         {QStringLiteral("COL_TIME_OFF"), on},
                         {QStringLiteral("COL_MODE"), mode},
                         {QStringLiteral("COL_BAND"), QStringLiteral("2m")},
                         {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")},
                         {QStringLiteral("COL_RST_SENT"), QStringLiteral("59")},
                         {QStringLiteral("COL_STX"), QStringLiteral("3")},
                         {QStringLiteral("COL_SRX"), QStringLiteral("14")},
                         {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
                         {QStringLiteral("COL_DISTANCE"), QStringLiteral("167")},
                         {QStringLiteral("COL_QSL_SENT"), qslSent},
                         {QStringLiteral("COL_USER_DEFINED_0"), contest}});
}

void needCalc()
{
    if (CalcReadBack::program().isEmpty())
        QSKIP(
            "LibreOffice Calc (soffice) is not installed here; scripts/install-deps.sh --tests installs it");
}

// Calc keeps row heights in whole pixels (12.5 points shows as 16 px, 12 points).
bool sameHeight(double calcPoints, double points)
{
    // At 96 pixels per inch one pixel is 0.75 points, so a height cut to whole pixels stays within
    // the limit: for 12 against 12.5 the difference is 0.5. A row of 15 points would be 2.5 away
    // and fail.
    return qAbs(calcPoints - points) <= 0.75;
}

} // namespace

// The export by range of days. The answers to the two date questions are queued before the menu
// action is triggered, because the command asks for them while trigger() runs; afterwards the fake
// launcher and the prompter tell what came of it.
class TestSpreadsheetExport : public QObject {
    Q_OBJECT
private slots:
    // Exports three contacts, two inside the range and one just past its end, then compares the
    // header row with the table's columns and the data cells with the stored values, types
    // included.
    void logReadBackInCalc()
    {
        needCalc();
        SheetFixture x([](MainFixture& f) {
            // The later contact is added first, so the row order checked below comes from sorting
            // and not from the order of insertion.
            addContact(f, QStringLiteral("2020-12-20 14:05"), QStringLiteral("QQ2CD"), QString());
            f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-12-01 00:00:00")},
                          {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")}});
            // After 23:59:00 of the stop day: outside the range.
            f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ9ZZ")},
                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-12-20 23:59:30")}});
        });
        // Taken in this order: the start day, then the stop day. Both return in the workbook's
        // name.
        x.prompter.inputAnswers << QStringLiteral("2020-12-01") << QStringLiteral("2020-12-20");
        x.f.ui()->mnuExport_to_Excel->trigger();
        const QString path = x.folder() + QStringLiteral("/log_2020-12-01_2020-12-20.xlsx");
        QCOMPARE(x.f.fake.launcher.workbooks, QStringList{path});
        QVERIFY2(x.prompter.messages.isEmpty(), qPrintable(x.prompter.messageTexts().join('|')));

        CalcReadBack calc;
        QVERIFY2(calc.load(path, x.f.dir.path()), qPrintable(calc.error()));
        // Only the column names of this result are used; they give the order the header row must
        // follow.
        const QStringList columns =
            x.f.store->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = 0"))
                .columnNames();
        // Columns A to AZ are 52, so a wider table also puts references from BA onwards to the
        // test.
        QVERIFY(columns.size() > 52);
        // The columns are found by name, so the test does not depend on their position; -1 means
        // not found and is caught after the loop.
        int callColumn = -1, timeColumn = -1, freqColumn = -1;
        for (int i = 0; i < columns.size(); ++i) {
            QString ref;
            // Turns a column number into letters, last letter first. There is no zero digit, hence
            // the n - 1. For i = 27, n is 28: 27 % 26 = 1 gives B, then n = 27 / 26 = 1 gives A,
            // and n = 0 ends the loop with "AB".
            for (int n = i + 1; n > 0; n = (n - 1) / 26)
                ref.prepend(QChar('A' + (n - 1) % 26));
            const CalcCell header = calc.cell(ref + QStringLiteral("1"));
            QCOMPARE(header.text, columns.at(i));
            QVERIFY2(header.bold, qPrintable(ref));
            if (columns.at(i).compare(QStringLiteral("COL_CALL"), Qt::CaseInsensitive) == 0)
                callColumn = i;
            if (columns.at(i).compare(QStringLiteral("COL_TIME_ON"), Qt::CaseInsensitive) == 0)
                timeColumn = i;
            if (columns.at(i).compare(QStringLiteral("COL_FREQ"), Qt::CaseInsensitive) == 0)
                freqColumn = i;
        }
        QVERIFY(callColumn >= 0 && timeColumn >= 0 && freqColumn >= 0);
        // Gives the cell at a column counted from 0 and a row counted from 1, with the same
        // conversion to letters as above; row 1 is the header.
        const auto at = [&](int column, int row) {
            QString ref;
            for (int n = column + 1; n > 0; n = (n - 1) / 26)
                ref.prepend(QChar('A' + (n - 1) % 26));
            return calc.cell(ref + QString::number(row));
        };
        // Oldest first: the contact at 00:00 of the start day is row 2.
        QCOMPARE(at(callColumn, 2).text, QStringLiteral("QQ1AB"));
        QCOMPARE(at(callColumn, 2).valueType, QStringLiteral("string"));
        QCOMPARE(at(callColumn, 3).text, QStringLiteral("QQ2CD"));
        // Row 4 is where the contact at 23:59:30 would land, being the latest; an empty type shows
        // that it was left out.
        QCOMPARE(at(callColumn, 4).valueType, QString());
        // A date-time cell and a number cell, typed as such.
        QCOMPARE(at(timeColumn, 3).valueType, QStringLiteral("date"));
        // The contact was entered without seconds; the cell reads back with them as zero.
        QCOMPARE(at(timeColumn, 3).value, QStringLiteral("2020-12-20T14:05:00"));
        QCOMPARE(at(freqColumn, 3).valueType, QStringLiteral("float"));
        // The frequency stays in hertz as a plain whole number, without grouping or exponent.
        QCOMPARE(at(freqColumn, 3).value, QStringLiteral("144300000"));
        QVERIFY2(sameHeight(calc.rowHeight(1), 12.5), qPrintable(QString::number(calc.rowHeight(1))));
        QVERIFY2(sameHeight(calc.rowHeight(3), 12.5), qPrintable(QString::number(calc.rowHeight(3))));
        // Bold belongs to the header alone; a contact's cell must not inherit it.
        QVERIFY(!at(callColumn, 3).bold);
    }

    // On an Italian or German desktop both workbooks keep a decimal point in every number (row
    // heights, widths, margins, the contacts' date-times): with a comma they are corrupt files.
    void workbooksUnderTheDesktopLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<bool>("stickers");
        // Two locales by two commands make four rows, so a failure names both the workbook and the
        // locale.
        for (const char* locale : {"it_IT.UTF-8", "de_DE.UTF-8"}) {
            QTest::addRow("log %s", locale) << QByteArray(locale) << false;
            QTest::addRow("stickers %s", locale) << QByteArray(locale) << true;
        }
    }
    void workbooksUnderTheDesktopLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(bool, stickers);
        // Comes before the fixture, so that the log is filled and the workbook written with this
        // locale already in force.
        DESKTOP_LOCALE(desktop, locale.constData());
        SheetFixture x([](MainFixture& f) {
            // Both contacts are inside the range exported below and both wait for a sticker, so
            // the same log feeds either workbook.
            addContact(f, QStringLiteral("2020-12-14 18:30"), QStringLiteral("QQ1AB"), QStringLiteral("Q"));
            f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ2CD")},
                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-12-15 10:00:30")},
                          {QStringLiteral("COL_DISTANCE"), QStringLiteral("167.25")},
                          {QStringLiteral("COL_QSL_SENT"), QStringLiteral("Q")}});
        });
        if (stickers) {
            // The answer does not matter to the workbook, which has been written and opened by the
            // time the question comes; "no" just leaves the contacts unmarked.
            x.prompter.questionAnswers << false;
            x.f.ui()->mnuPrint_QSL_Stickers->trigger();
        } else {
            x.prompter.inputAnswers << QStringLiteral("2020-12-01") << QStringLiteral("2020-12-20");
            x.f.ui()->mnuExport_to_Excel->trigger();
        }
        // Checked before first() is called below, which needs a list that is not empty.
        QCOMPARE(x.f.fake.launcher.workbooks.size(), 1);
        QHash<QString, QByteArray> parts;
        QString error;
        QVERIFY2(readXlsxParts(x.f.fake.launcher.workbooks.first(), &parts, &error), qPrintable(error));
        const QByteArray sheet = parts.value(QStringLiteral("xl/worksheets/sheet1.xml"));
        // These checks look for numbers that must be there with a point. The search for commas at
        // the end would also pass on a sheet that held no fraction at all.
        QVERIFY2(sheet.contains("<pageMargins left=\"0."), sheet.left(2000).constData());
        if (!stickers) {
            QVERIFY2(sheet.contains("ht=\"12.5\""), sheet.left(2000).constData());
            // Serves only the failure messages: up to 6000 bytes from the first contact's row on,
            // past the long header.
            const QByteArray rows = sheet.mid(sheet.indexOf("<row r=\"2\""), 6000);
            // A date-time is stored as a count of days with the time as a fraction: 18:30 is 18.5
            // / 24 = 0.7708 of day 44179. Only the first four decimals are compared.
            QVERIFY2(sheet.contains("<v>44179.7708"), rows.constData()); // 2020-12-14 18:30
            QVERIFY2(sheet.contains("<v>167.25</v>"), rows.constData());
        }
        // Covers the other XML parts as well, such as the styles, and not just the sheet checked
        // above.
        const QStringList commas = numbersWithComma(parts);
        QVERIFY2(commas.isEmpty(), qPrintable(commas.join(QLatin1Char('|'))));
    }

    // Two runs on the same fixture: the first is broken off at the second question, the second
    // asks for days without contacts. Neither may leave a file.
    void noDataAndCancel()
    {
        SheetFixture x([](MainFixture& f) {
            addContact(f, QStringLiteral("2020-12-20 14:05"), QStringLiteral("QQ2CD"), QString());
        });
        // The null string stands for a cancelled question. The command must then end without any
        // message, not even "no data".
        x.prompter.inputAnswers << QStringLiteral("2020-12-01") << QString();
        x.f.ui()->mnuExport_to_Excel->trigger();
        QVERIFY(x.prompter.messages.isEmpty());

        x.prompter.inputAnswers << QStringLiteral("2019-12-01") << QStringLiteral("2019-12-20");
        x.f.ui()->mnuExport_to_Excel->trigger();
        // The prompter keeps the messages of both runs, so a list of exactly one also shows that
        // the cancelled run added none.
        QCOMPARE(x.prompter.messageTexts(), QStringList{QStringLiteral("no data")});
        QVERIFY(x.f.fake.launcher.workbooks.isEmpty());
        QVERIFY(x.filesInFolder().isEmpty());
    }

    void exportReplacesAnOlderWorkbookInPlace()
    {
        SheetFixture x([](MainFixture& f) {
            addContact(f, QStringLiteral("2020-12-20 14:05"), QStringLiteral("QQ2CD"), QString());
        });
        const QString path = x.folder() + QStringLiteral("/log_2020-12-20_2020-12-20.xlsx");
        // The folder is made here because the older file has to be in it before the export runs.
        QVERIFY(QDir().mkpath(x.folder()));
        {
            // The block closes the file before the export starts, so the old text is on disk by
            // then and no handle is left open on it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older workbook");
        }
        x.prompter.inputAnswers << QStringLiteral("2020-12-20") << QStringLiteral("2020-12-20");
        x.f.ui()->mnuExport_to_Excel->trigger();
        QVERIFY2(x.prompter.messages.isEmpty(), qPrintable(x.prompter.messageTexts().join('|')));
        QCOMPARE(x.f.fake.launcher.workbooks, QStringList{path});
        QFile done(path);
        QVERIFY(done.open(QIODevice::ReadOnly));
        // An .xlsx file is a zip container and starts with "PK"; the older text starts with "an",
        // so this tells the two apart.
        QVERIFY(done.readAll().startsWith("PK"));
        // Built beside its name and renamed into place: nothing else is left in the folder.
        QCOMPARE(QDir(x.folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("log_2020-12-20_2020-12-20.xlsx")});
    }

    // A folder under the workbook's name makes the write fail whatever the user's rights are,
    // which read-only permissions would not do for root. The operator must get one critical
    // message that names the path, and no spreadsheet program may be opened.
    void workbookThatCannotBeWritten()
    {
        SheetFixture x([](MainFixture& f) {
            addContact(f, QStringLiteral("2020-12-20 14:05"), QStringLiteral("QQ2CD"), QString());
        });
        const QString path = x.folder() + QStringLiteral("/log_2020-12-20_2020-12-20.xlsx");
        QVERIFY(QDir().mkpath(path)); // a folder in the workbook's place
        x.prompter.inputAnswers << QStringLiteral("2020-12-20") << QStringLiteral("2020-12-20");
        x.f.ui()->mnuExport_to_Excel->trigger();
        QCOMPARE(x.prompter.messages.size(), 1);
        QCOMPARE(x.prompter.messages.first().icon, Prompter::Icon::Critical);
        QVERIFY(x.prompter.messages.first().text.contains(path));
        QVERIFY(x.f.fake.launcher.workbooks.isEmpty());
    }
};

// The stickers for contacts waiting for a QSL. The command writes the workbook, opens it, asks
// whether the printing went well and only then marks the contacts as sent. The tests stop it at
// different steps and check that the log changes only after a "yes".
class TestQslStickers : public QObject {
    Q_OBJECT
private slots:
    // Takes the whole way once: five contacts of which three deserve a sticker, the sheet as Calc
    // reads it, the marks in the store, and the list shown afterwards.
    void stickersReadBackInCalcThenMarked()
    {
        needCalc();
        // The keys are kept outside the fixture, because the contacts are added by a callback
        // while it is being built and are looked up again after the command.
        qint64 first = 0, noCall = 0, second = 0, third = 0, alreadySent = 0;
        SheetFixture x([&](MainFixture& f) {
            first = addContact(f, QStringLiteral("2020-12-14 18:30"), QStringLiteral("QQ1AB"),
                               QStringLiteral("Q"), QStringLiteral("Contest Lario"));
            // Waiting like the others but without a callsign: it gets no sticker and must not be
            // marked either.
            noCall = addContact(f, QStringLiteral("2020-12-14 18:35"), QString(), QStringLiteral("Q"));
            second = addContact(f, QStringLiteral("2020-12-15 10:00"), QStringLiteral("QQ2CD"),
                                QStringLiteral("R"), QString(), QStringLiteral("CW"));
            alreadySent = addContact(f, QStringLiteral("2020-12-15 11:00"), QStringLiteral("QQ4GH"),
                                     QStringLiteral("Y"));
            third = addContact(f, QStringLiteral("2020-12-16 09:00"), QStringLiteral("QQ3EF"),
                               QStringLiteral("Q"));
        });
        x.prompter.questionAnswers << true;
        x.f.ui()->mnuPrint_QSL_Stickers->trigger();

        // The name carries the day and the time of the fixed clock, 14:05 UTC being written as
        // 1505.
        const QString path = x.folder() + QStringLiteral("/qsl_stickers_2020-12-20_1505.xlsx");
        QCOMPARE(x.f.fake.launcher.workbooks, QStringList{path});
        QCOMPARE(x.prompter.questions.size(), 1);
        QCOMPARE(x.prompter.questions.first().text,
                 QStringLiteral("Was the printing correct ? Otherwise i can't set the QSL as delivered."));
        QCOMPARE(x.prompter.questions.first().title, QStringLiteral("deleting records"));

        CalcReadBack calc;
        QVERIFY2(calc.load(path, x.f.dir.path()), qPrintable(calc.error()));
        const CalcCell a1 = calc.cell(QStringLiteral("A1"));
        // The date is printed with the day first and the frequency in MHz with three decimals. The
        // line breaks and the three leading spaces are part of the layout and are compared as
        // well.
        QCOMPARE(a1.text, QStringLiteral("   confirmed QSO with QQ1AB - JN45AB\n\n"
                                         "   14/12/2020 18:30 - 144.300 MHz - 2way SSB - RS 59\n"
                                         "   Contest Lario // stx=3 - srx=14\n\n"
                                         "   PSE QSL ---73 de QQ0ORV Mario in JN44XK\n"
                                         "   I hope to meet you on the air again.\n"));
        // The callsign alone in bold 24, the rest in the column's font.
        QCOMPARE(a1.runs.size(), 3);
        // The runs split the text around the callsign: 0 is what precedes it, 1 the callsign
        // itself, 2 all that follows.
        QCOMPARE(a1.runs.at(1).text, QStringLiteral("QQ1AB"));
        QVERIFY(a1.runs.at(1).bold);
        QCOMPARE(a1.runs.at(1).fontSize, 24.0);
        QVERIFY(!a1.runs.at(0).bold);
        QCOMPARE(a1.runs.at(0).fontSize, 11.0);
        QVERIFY(calc.cell(QStringLiteral("B1"))
                    .text.startsWith(QStringLiteral("   confirmed QSO with QQ2CD  - JN45AB\n")));
        // This contact is in CW and has no contest: the line ends after the mode, without a
        // report, and the contest line keeps nothing but its three spaces, though 3 and 14 are
        // stored for it.
        QVERIFY(calc.cell(QStringLiteral("B1")).text.contains(QStringLiteral("2way CW\n   \n")));
        QVERIFY(calc.cell(QStringLiteral("A2"))
                    .text.startsWith(QStringLiteral("   confirmed QSO with QQ3EF  - JN45AB\n")));
        // Stickers fill the sheet row by row in two columns, so three of them take A1, B1 and A2.
        // B2 stays empty but has the same border and font, which completes the row; the format
        // ends there, as A3 shows.
        for (const QString& ref :
             {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2")}) {
            const CalcCell c = calc.cell(ref);
            QVERIFY2(c.border.contains(QStringLiteral("dotted")),
                     qPrintable(ref + QStringLiteral(": ") + c.border));
            QCOMPARE(c.verticalAlign, QStringLiteral("middle"));
            QCOMPARE(c.fontName, QStringLiteral("Calibri"));
        }
        QCOMPARE(calc.cell(QStringLiteral("B2")).valueType, QString());
        QVERIFY(calc.cell(QStringLiteral("A3")).border.isEmpty());
        // The height of a sticker in points; at 96 pixels per inch 150 points are exactly 200
        // pixels, so Calc has nothing to cut here.
        QVERIFY2(sameHeight(calc.rowHeight(1), 150), qPrintable(QString::number(calc.rowHeight(1))));
        QVERIFY(calc.columnWidth(0) > 3.5 && calc.columnWidth(0) < 5.0); // 45 characters of Calibri 11

        // Marked: the three stickered contacts, by their keys; the one without a callsign stays pending.
        QCOMPARE(x.qslSent(first), QStringLiteral("Y"));
        QCOMPARE(x.qslSent(second), QStringLiteral("Y"));
        QCOMPARE(x.qslSent(third), QStringLiteral("Y"));
        // Had the marking gone by the pending state instead of by the printed contacts, this one
        // would read "Y" too.
        QCOMPARE(x.qslSent(noCall), QStringLiteral("Q"));
        // Marking writes more than the state: the way of sending and the date are set with it.
        const LogbookResult marked =
            x.f.store->query(QStringLiteral("SELECT COL_QSL_SENT_VIA, COL_QSLSDATE FROM "
                                            "TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?"),
                             {first});
        QCOMPARE(marked.first().text(0), QStringLiteral("B"));
        // Only the day is compared, so the time of day stored with it is left open.
        QCOMPARE(marked.first().value(1).toDateTime().date(), QDate(2020, 12, 20));
        Q_UNUSED(alreadySent);
        // The log list shows the contacts with QSL sent, newest first.
        const QStringList lines = x.f.listLines();
        // At least four: the three just marked and the one that was already sent before.
        QVERIFY(lines.size() >= 4);
        QVERIFY(lines.at(0).contains(QStringLiteral("QQ3EF")));
        QVERIFY(lines.join('\n').contains(QStringLiteral("QQ4GH")));
        // The contact without a callsign can be told only by its time; it is still pending and so
        // must be missing from this list.
        QVERIFY(!lines.join('\n').contains(QStringLiteral("2020-12-14 18:35")));
    }

    // One contact is already sent and the other has no callsign, so neither gives a sticker. The
    // command must stop with a plain message, before it writes a workbook or asks anything.
    void nothingToPrint()
    {
        SheetFixture x([](MainFixture& f) {
            addContact(f, QStringLiteral("2020-12-15 11:00"), QStringLiteral("QQ4GH"), QStringLiteral("Y"));
            addContact(f, QStringLiteral("2020-12-15 11:10"), QString(), QStringLiteral("Q"));
        });
        x.f.ui()->mnuPrint_QSL_Stickers->trigger();
        QCOMPARE(x.prompter.messageTexts(), QStringList{QStringLiteral("Nothing to print")});
        QCOMPARE(x.prompter.messages.first().icon, Prompter::Icon::None);
        QVERIFY(x.prompter.questions.isEmpty());
        QVERIFY(x.f.fake.launcher.workbooks.isEmpty());
    }

    // After a "no" the workbook has been made and the question asked once, but the store and the
    // list must both be as before.
    void answeredNoMarksNothing()
    {
        qint64 key = 0;
        SheetFixture x([&](MainFixture& f) {
            key = addContact(f, QStringLiteral("2020-12-15 11:00"), QStringLiteral("QQ4GH"),
                             QStringLiteral("R"));
        });
        // Taken before the command runs, to prove that the list does not switch to the sent
        // contacts when nothing is marked.
        const QStringList before = x.f.listLines();
        x.prompter.questionAnswers << false;
        x.f.ui()->mnuPrint_QSL_Stickers->trigger();
        QCOMPARE(x.prompter.questions.size(), 1);
        QCOMPARE(x.qslSent(key), QStringLiteral("R"));
        QCOMPARE(x.f.listLines(), before);
    }

    // A contact that becomes pending while the operator looks at the sheet was never printed. The
    // marking must therefore go by the keys of the stickers, since a second search for pending
    // contacts would take this one in.
    void pendingAfterTheSheetIsNotMarked()
    {
        qint64 printed = 0, later = 0;
        SheetFixture x([&](MainFixture& f) {
            printed = addContact(f, QStringLiteral("2020-12-15 11:00"), QStringLiteral("QQ4GH"),
                                 QStringLiteral("Q"));
        });
        HookPrompter hook;
        // Takes the place of the fixture's own prompter, so the answer is queued on the hook and
        // not on x.prompter.
        x.f.fake.platform.prompter = &hook;
        hook.onQuestion = [&] {
            later = addContact(x.f, QStringLiteral("2020-12-20 14:00"), QStringLiteral("QQ5IJ"),
                               QStringLiteral("Q"));
        };
        hook.questionAnswers << true;
        x.f.ui()->mnuPrint_QSL_Stickers->trigger();
        // Zero would mean that the hook never ran, and the checks below would then prove nothing
        // about the later contact.
        QVERIFY(later > 0);
        QCOMPARE(x.qslSent(printed), QStringLiteral("Y"));
        QCOMPARE(x.qslSent(later), QStringLiteral("Q"));
    }

    void failuresMarkNothing_data()
    {
        // The flag chooses the step that fails: true leaves the launcher working and blocks the
        // file, false lets the file be written and makes the launcher fail.
        QTest::addColumn<bool>("launcherWorks");
        QTest::newRow("workbook cannot be written") << true;
        QTest::newRow("spreadsheet application does not start") << false;
    }
    void failuresMarkNothing()
    {
        QFETCH(bool, launcherWorks);
        qint64 key = 0;
        SheetFixture x([&](MainFixture& f) {
            key = addContact(f, QStringLiteral("2020-12-15 11:00"), QStringLiteral("QQ4GH"),
                             QStringLiteral("Q"));
        });
        const QString path = x.folder() + QStringLiteral("/qsl_stickers_2020-12-20_1505.xlsx");
        if (launcherWorks)
            QVERIFY(QDir().mkpath(path)); // a folder in the workbook's place
        x.f.fake.launcher.succeed = launcherWorks;
        // A "yes" lies ready, so if the question were asked in spite of the failure the contact
        // would be marked and the last check would catch it.
        x.prompter.questionAnswers << true;
        x.f.ui()->mnuPrint_QSL_Stickers->trigger();
        QCOMPARE(x.prompter.messages.size(), 1);
        QCOMPARE(x.prompter.messages.first().icon, Prompter::Icon::Critical);
        // The path must be named in either case, whether the file could not be written or could
        // not be opened.
        QVERIFY(x.prompter.messages.first().text.contains(path));
        QVERIFY(x.prompter.questions.isEmpty());
        QCOMPARE(x.qslSent(key), QStringLiteral("Q"));
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the moc output has to be included at the end,
// after their definitions.
ORVALOG_TEST(TestSpreadsheetExport)
ORVALOG_TEST(TestQslStickers)
#include "tst_SpreadsheetCommands.moc"
