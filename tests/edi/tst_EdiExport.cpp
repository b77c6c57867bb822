// The contest export dialog and the EDI export, driven through the main window's menu.
#include "support/DesktopLocale.h"
#include "support/FileSizeLimit.h"
#include "support/HomeInside.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "ui_FrmExport.h"
#include "ui_FrmMain.h"

#include "core/ExportFolder.h"
#include "edi/EdiCommands.h"
#include "edi/FrmEdiCheck.h"
#include "edi/FrmExport.h"
#include "ui_FrmEdiCheck.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

// Checks the contest export the way an operator meets it: a test fills a logbook, opens the dialog
// from the menu, presses its buttons, then reads back the written file, the messages and the files
// handed to the launcher. ExportFixture joins a MainFixture to a home folder inside its directory
// and sets the clock and the contacts during construction. Answers to prompts have to be queued in
// the fake prompter before the click, because the click runs the whole export, prompts included.
// The later tests turn to the check report, the EDI import and the Cabrillo log, which share the
// same window and fakes.
struct ExportFixture {
    MainFixture f;
    // Declared after the MainFixture because it needs that fixture's directory: members are built
    // in order of declaration and destroyed in reverse. The contacts callback therefore runs
    // before the home folder is redirected and must not depend on it.
    HomeInside home{f.dir.path()};

    explicit ExportFixture(const QDateTime& utcNow, const std::function<void(MainFixture&)>& contacts = {})
        : f([&](MainFixture& mf) {
              // The clock comes first, so contacts and dialog both live in the given moment. The
              // dialog derives its IAC entries from it: 20 December 2020 gives "IAC 50 MHz - 2020
              // 12".
              mf.fake.clock.set(utcNow);
              if (contacts)
                  contacts(mf);
          })
    {
    }

    // Goes through the menu action instead of constructing a dialog, so the wiring of the main
    // window is tested too. While a dialog is open the same pointer comes back; after it has
    // closed, a new one does.
    FrmExport* open()
    {
        f.ui()->mnuExport_to_EDI->trigger();
        return f.main->edi().dialog();
    }

    // Becomes null once a closed dialog is gone. That may take a turn of the event loop, which is
    // why tests wait with QTRY_VERIFY(!x.dialog()) and stop using the old pointer afterwards.
    FrmExport* dialog() { return f.main->edi().dialog(); }
    QString folder() const { return exportFolder(); }
    FakePrompter& prompter() { return f.fake.prompter; }
};

// Stores one 2 m contact. Distance and bonus go in as given and are not worked out from the
// locator, so a test can store a distance that contradicts it. The two reports (59, 57) and the
// two serials (3, 14) differ on purpose of comparison: a swapped column shows up as 57 or 014 in
// the wrong place.
qint64 addQso(MainFixture& f, const QString& on, const QString& call, const QString& contest, int distance,
              int bonus = 0, const QString& mode = QStringLiteral("SSB"),
              const QString& locator = QStringLiteral("JN45AB"))
{
    return f.addContact({{QStringLiteral("COL_CALL"), call},
                         {QStringLiteral("COL_TIME_ON"), on},
                         {QStringLiteral("COL_TIME_OFF"), on},
                         {QStringLiteral("COL_MODE"), mode},
                         {QStringLiteral("COL_BAND"), QStringLiteral("2m")},
                         {QStringLiteral("COL_FREQ"), QStringLiteral("144300000")},
                         {QStringLiteral("COL_RST_SENT"), QStringLiteral("59")},
                         {QStringLiteral("COL_RST_RCVD"), QStringLiteral("57")},
                         {QStringLiteral("COL_STX"), QStringLiteral("3")},
                         {QStringLiteral("COL_SRX"), QStringLiteral("14")},
                         {QStringLiteral("COL_GRIDSQUARE"), locator},
                         {QStringLiteral("COL_DISTANCE"), QString::number(distance)},
                         {QStringLiteral("COL_TEN_TEN"), QString::number(bonus)},
                         {QStringLiteral("COL_USER_DEFINED_0"), contest}});
}

// A click on the option's round mark, where the operator clicks (the button is wider than its text).
void clickOption(QRadioButton* option)
{
    // Without a point, mouseClick hits the centre of the widget. In a wide radio button that lies
    // outside the area that reacts, and the click would change nothing.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Splits an exported file into lines without their CR LF. A file that can't be read, or that
// doesn't end in CR LF, gives a list of one explanatory text, so a comparison with the expected
// line prints the reason.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read %1>").arg(path)};
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<no CR LF at the end>")};
    // The last CR LF is cut off before splitting, otherwise the list would end in an empty entry:
    // "a\r\nb\r\n" has to give two lines, not three.
    return text.chopped(2).split(QStringLiteral("\r\n"));
}

// Has the form of the dialog's IAC entries: band, year, month. The export treats a name of this
// kind differently from other contests, in section, band line and file name.
const QString kIac = QStringLiteral("IAC 144 MHz - 2018 05");

} // namespace

// Qt Test runs each private slot as a test, with init and cleanup around it; a slot ending in
// _data supplies the rows of the slot it is named after. Each test builds its own ExportFixture,
// so no logbook, setting or queued answer passes from one test to the next.
class TestEdiExport : public QObject {
    Q_OBJECT
private slots:
    // Italian writes a decimal comma and groups thousands with a point. A number put into the file
    // through the default QLocale would differ from the plain digits the tests expect.
    void init() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // Runs after a failed test as well, so the Italian default doesn't reach whatever comes next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void dialogAtLoad()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        FrmExport* d = x.open();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        // The dialog is not modal, so the main window stays usable and the menu can be triggered a
        // second time, as at the end of this test.
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), x.f.main->title() + QStringLiteral(" - scelta e setup contest"));
        QComboBox* combo = d->ui()->Combo1;
        // Other tests pick entries by position: 0 is the generic export, 1 to 3 the IAC bands, 7
        // Contest Veneto, 11 Contest Lario. A change to the list moves these numbers and breaks
        // them.
        QCOMPARE(combo->count(), 12);
        QCOMPARE(combo->itemText(0), QStringLiteral("...export generico..."));
        QCOMPARE(combo->itemText(1), QStringLiteral("IAC 50 MHz - 2020 12"));
        QCOMPARE(combo->itemText(3), QStringLiteral("IAC 432 MHz - 2020 12"));
        QCOMPARE(combo->itemText(11), QStringLiteral("Contest Lario"));
        // No contest is preselected. Pressing the export button straight away therefore ends in
        // the "no contest" message and writes no file.
        QCOMPARE(combo->currentText(), QString());
        // Category 4 and band 1 belong together: for the three IAC bands the category index is the
        // band index plus 3, so 144 MHz (1) goes with 4.
        QVERIFY(d->Option2(4)->isChecked());
        QCOMPARE(d->Option2(4)->text(), QStringLiteral("IAC - 2IT"));
        QVERIFY(d->Option3(1)->isChecked());
        QCOMPARE(d->Option3(1)->text(), QStringLiteral("144 MHz"));
        QCOMPARE(d->ui()->Text1->text(), QStringLiteral("50 Watt"));
        QCOMPARE(d->ui()->Text2->text(), QString());
        QCOMPARE(d->ui()->Text12->text(), QStringLiteral("QQ0ORV"));
        QCOMPARE(d->ui()->Text9->text(), QStringLiteral("Italy"));
        // A second click on the menu brings the same dialog forward.
        QCOMPARE(x.open(), d);
    }

    void dialogOffersTheOwnStationAndNobodyElses()
    {
        // The call is put into the session and into the stored settings, so the two agree
        // whichever of them the dialog reads.
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            f.session.MyCall = QStringLiteral("QQ7XYZ");
            f.settings->write(QStringLiteral("MY_CALL"), f.session.MyCall);
        });
        FrmExport* d = x.open();
        QCOMPARE(d->ui()->Text12->text(), QStringLiteral("QQ7XYZ"));
        // Responsible person, address, section, radio, antenna and heights: the operator's to give.
        for (QLineEdit* personal :
             {d->ui()->Text5, d->ui()->Text6, d->ui()->Text7, d->ui()->Text8, d->ui()->Text4, d->ui()->Text2,
              d->ui()->Text3, d->ui()->Text10, d->ui()->Text11})
            QVERIFY2(personal->text().isEmpty(),
                     qPrintable(personal->objectName() + ": " + personal->text()));
        // Power and country are general defaults and are offered to any station, unlike the
        // personal fields above, which have to start empty.
        QCOMPARE(d->ui()->Text1->text(), QStringLiteral("50 Watt"));
        QCOMPARE(d->ui()->Text9->text(), QStringLiteral("Italy"));

        // What the operator types is remembered at ok and offered the next time.
        QTest::keyClicks(d->ui()->Text5, QStringLiteral("Anna Verdi"));
        QTest::keyClicks(d->ui()->Text8, QStringLiteral("Lecco"));
        // keyClicks adds to the text already in the field. Without the clear, the new call would
        // be mixed with QQ7XYZ.
        d->ui()->Text12->clear();
        QTest::keyClicks(d->ui()->Text12, QStringLiteral("QQ7ABC"));
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton); // no contest: stored, not exported
        d->close();
        // The closed dialog has to be gone before the next open(), which would otherwise return
        // the old one. Only a new dialog shows that the values come from the settings and not from
        // widgets still holding them.
        QTRY_VERIFY(!x.dialog());
        d = x.open();
        QCOMPARE(d->ui()->Text5->text(), QStringLiteral("Anna Verdi"));
        QCOMPARE(d->ui()->Text8->text(), QStringLiteral("Lecco"));
        QCOMPARE(d->ui()->Text12->text(), QStringLiteral("QQ7ABC"));
        QCOMPARE(d->ui()->Text6->text(), QString());
    }

    void fileIsWindows1252AndEveryLineWhole()
    {
        const QString contest = QStringLiteral("Contest Lario");
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [&](MainFixture& f) {
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"), contest, 167);
            // A call with a line break and a separator (as an old import could store it), and a
            // distance no contact can have.
            addQso(f, QStringLiteral("2020-06-14 18:40"), QStringLiteral("QQ2CD\r\n[END;x]"), contest, 0);
            // addQso takes the distance as an int, which ends at 2,147,483,647, so the
            // 3,000,000,000 has to be written by SQL. The time picks out the row, since the call
            // contains a line break.
            f.store->execute(QStringLiteral("update TABLE_HRD_CONTACTS_V01 set COL_DISTANCE = 3000000000 "
                                            "where COL_TIME_ON = #2020-06-14 18:40#"));
        });
        FrmExport* d = x.open();
        // setEditText only types a name. It doesn't send the combo box's activated signal, so
        // category and band stay as they were when the dialog opened.
        d->ui()->Combo1->setEditText(contest);
        d->ui()->Text8->setText(QStringLiteral("Forlì"));
        // Three cases in one name: ò has a plain letter to fall back on, the semicolon is the
        // field separator of the format, and the Greek letter has no plain equivalent.
        d->ui()->Text5->setText(QStringLiteral("Nicolò Bianchi; ") + QChar(0x03BB));
        x.prompter().inputAnswers << contest;
        x.prompter().questionAnswers << true; // the check's findings: write all the same
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);

        const QString path = x.folder() + QStringLiteral("/Contest Lario.edi");
        QCOMPARE(x.f.fake.launcher.textFiles, QStringList{path});
        // The order matters: a warning for the contact without a distance comes while the QSOs are
        // gathered, then the count with the score, then the number of such contacts. The oversized
        // distance is reported as 0 km and adds nothing, so the score is 167.
        QCOMPARE(x.prompter().messageTexts(),
                 (QStringList{QStringLiteral("Warning - QRB=0 Km for QSO whit QQ2CD\r\n[END;x]"),
                              QStringLiteral("Export nr.  2 record - score:  167"),
                              QStringLiteral("Warning - QRB=0 Km for nr.  1 QSO")}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The accented letters arrive as plain ones, ì as i and ò as o. In the next line the
        // semicolon has become a comma and the Greek letter a question mark.
        QVERIFY(bytes.contains("\r\nPAdr1=Forli\r\n"));
        QVERIFY(bytes.contains("\r\nRName=Nicolo Bianchi, ?\r\n"));
        // 0xC3 is the first byte of both ì and ò in UTF-8, so its absence shows that no UTF-8 text
        // got into the file.
        QVERIFY(!bytes.contains("\xC3"));
        // Splitting at LF keeps the CR on each line but the last, whose CR LF was cut off. The
        // expected texts below therefore end in \r, which proves the full line ending.
        const QList<QByteArray> lines = bytes.chopped(2).split('\n');
        // An EDI file here has 39 lines before the QSOs, one line per QSO and the closing line: 39
        // + 2 + 1 = 42. The line break inside the call would make it 43 or more if it reached the
        // file.
        QCOMPARE(lines.size(), 42);
        QCOMPARE(lines.at(28), QByteArray("CQSOP=167\r"));
        // The stored 3,000,000,000 km sorts first but counts as no distance.
        QCOMPARE(lines.at(36), QByteArray("CODXC=QQ2CD  [END,x];JN45AB;0\r"));
        // CR and LF each turn into a space and the semicolon into a comma, so the call stays one
        // field on one line: "QQ2CD\r\n[END;x]" becomes "QQ2CD  [END,x]".
        QCOMPARE(lines.at(39), QByteArray("200614;1840;QQ2CD  [END,x];1;59;003;57;014;;JN45AB;0;;;;\r"));
        QCOMPARE(lines.at(40), QByteArray("200614;1830;QQ1AB;1;59;003;57;014;;JN45AB;167;;;;\r"));
        // The last line is the real end mark, not the "[END" that came with the call.
        QVERIFY(lines.at(41).startsWith("[END;"));
    }

    void fieldsStoredOnOkEvenWithoutContest()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        FrmExport* d = x.open();
        d->ui()->Text7->setText(QStringLiteral("00100"));
        d->ui()->Text9->setText(QStringLiteral("Italia"));
        d->ui()->Text1->clear();
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(x.prompter().messageTexts(), QStringList{QStringLiteral("no contest, no export EDI")});
        QCOMPARE(x.prompter().messages.first().icon, Prompter::Icon::Critical);
        // The missing contest is noticed before anything is asked, yet the fields have already
        // been stored, as the two settings below show.
        QVERIFY(x.prompter().inputPrompts.isEmpty());
        // With nothing exported the dialog stays open, so the operator can still choose a contest.
        QVERIFY(d->isVisible());
        QCOMPARE(x.f.settings->read(QStringLiteral("posta_code")), QStringLiteral("00100"));
        QCOMPARE(x.f.settings->read(QStringLiteral("power")), QString());

        d->close();
        QTRY_VERIFY(!x.dialog());
        d = x.open();
        QCOMPARE(d->ui()->Text7->text(), QStringLiteral("00100"));
        QCOMPARE(d->ui()->Text9->text(), QStringLiteral("Italia"));
        QCOMPARE(d->ui()->Text1->text(), QStringLiteral("50 Watt")); // stored empty: the default again
    }

    // The columns are the entry of the contest list, then the category and the band that must be
    // checked after picking it. The IAC rows follow the rule that the category index is the band
    // index plus 3.
    void pickingAContest_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("band");
        // The band starts at 50 MHz, so a contest that is not IAC visibly leaves it alone.
        QTest::newRow("IAC 50") << 1 << 3 << 0;
        QTest::newRow("IAC 144") << 2 << 4 << 1;
        QTest::newRow("IAC 432") << 3 << 5 << 2;
        // Contest Veneto and the generic export both go to category 0. Their band 0 is simply the
        // one the test has set beforehand.
        QTest::newRow("Contest Veneto") << 7 << 0 << 0;
        QTest::newRow("generic export") << 0 << 0 << 0;
    }
    void pickingAContest()
    {
        QFETCH(int, item);
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        FrmExport* d = x.open();
        // The dialog opens on 144 MHz. Moving to 50 MHz first makes a band change visible for IAC
        // 144, and a missing change visible for the other contests.
        d->Option3(0)->setChecked(true);
        d->ui()->Combo1->setCurrentIndex(item);
        // Setting the index from code doesn't send activated, which Qt keeps for a choice made by
        // the user. It is sent by hand so the dialog reacts as to a real pick.
        Q_EMIT d->ui()->Combo1->activated(item);
        // Stays at -1 if no category is checked, which matches no row and fails the comparison.
        int checked = -1;
        for (int i = 0; i < 6; ++i) {
            if (d->Option2(i)->isChecked())
                checked = i;
        }
        QTEST(checked, "category");
        QFETCH(int, band);
        QVERIFY(d->Option3(band)->isChecked());
    }

    void clickingBandAndCategory()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        FrmExport* d = x.open();
        // Lower case and without a date: what is typed counts as an IAC contest whatever its case,
        // and it need not match an entry of the list.
        d->ui()->Combo1->setEditText(QStringLiteral("iac 144"));
        // Within IAC the two groups follow each other in both directions: band 0 selects category
        // 3, then category 5 selects band 2.
        clickOption(d->Option3(0));
        QVERIFY(d->Option2(3)->isChecked());
        clickOption(d->Option2(5));
        QVERIFY(d->Option3(2)->isChecked());

        // Outside IAC a band changes no category; a non-IAC category changes no band.
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        // The order gives each check something to lose. Category 0 is chosen before the band
        // changes to 1, and band 1 is in place before the category changes to 1.
        clickOption(d->Option2(0));
        clickOption(d->Option3(1));
        QVERIFY(d->Option2(0)->isChecked());
        clickOption(d->Option2(1));
        QVERIFY(d->Option3(1)->isChecked());
    }

    void iacContestFileReadBack()
    {
        ExportFixture x(QDateTime(QDate(2018, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2018-05-01 18:30"), QStringLiteral("QQ1AB"), kIac, 120);
            // The one contact with a bonus, in CW and with its own locator. It ends up as mode 2,
            // with N as its mark, and as the farthest contact in the CODXC line.
            addQso(f, QStringLiteral("2018-05-01 19:05"), QStringLiteral("QQ2CD"), kIac, 300, 500,
                   QStringLiteral("CW"), QStringLiteral("JN63GN"));
            // The distance of 0 draws a warning, but the contact is still written and counted. FM
            // becomes mode 6.
            addQso(f, QStringLiteral("2018-05-01 20:10"), QStringLiteral("QQ3EF"), kIac, 0, 0,
                   QStringLiteral("FM"));
            // The contest name is stored in lower case and the time is after midnight. The contact
            // must still be found, and it moves the end of TDate to 20180502.
            addQso(f, QStringLiteral("2018-05-02 00:20"), QStringLiteral("QQ4GH"), kIac.toLower(), 45);
            // Not selected: another contest, and the same contest name in another year.
            addQso(f, QStringLiteral("2018-05-01 18:45"), QStringLiteral("QQ5IJ"),
                   QStringLiteral("Contest Lario"), 999);
            addQso(f, QStringLiteral("2017-05-01 18:45"), QStringLiteral("QQ6KL"), kIac, 888);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(kIac);
        // The station data the operator fills in.
        d->ui()->Text2->setText(QStringLiteral("YAESU FT991"));
        d->ui()->Text3->setText(QStringLiteral("Yagi 9 el. DK7ZB"));
        d->ui()->Text10->setText(QStringLiteral("12 m"));
        d->ui()->Text11->setText(QStringLiteral("350 m"));
        d->ui()->Text4->setText(QStringLiteral("FI"));
        d->ui()->Text5->setText(QStringLiteral("Mario Rossi"));
        d->ui()->Text6->setText(QStringLiteral("Via Roma 12"));
        d->ui()->Text7->setText(QStringLiteral("50123"));
        d->ui()->Text8->setText(QStringLiteral("Firenze"));
        x.prompter().inputAnswers << kIac;
        x.prompter().questionAnswers << true; // the check's findings: write all the same
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);

        QCOMPARE(QGuiApplication::clipboard()->text(), kIac);
        QCOMPARE(x.prompter().inputPrompts,
                 QStringList{QStringLiteral("Export QSOs year 2018 for contest : ")});
        // The prompt proposes the name from the combo box, and the year in its text selects the
        // contacts. That is what keeps out QQ6KL, which has the same contest name in 2017.
        QCOMPARE(x.prompter().inputProposals, QStringList{kIac});
        // An IAC file is named after section, call and month. The month is that of the clock, 20
        // December, and not that of the contacts, which are from May.
        const QString path = x.folder() + QStringLiteral("/2IT QQ0ORV Dicembre.edi");
        // The export folder lies inside the fixture's directory, so the test doesn't write to the
        // home folder of whoever runs it.
        QVERIFY(path.startsWith(x.f.dir.path()));
        QCOMPARE(x.f.fake.launcher.textFiles, QStringList{path});
        // The score is the distances plus the bonus: 120 + 300 + 0 + 45 = 465, and 465 + 500 =
        // 965. The file has the same figures in CQSOP, CExcB and CToSc.
        QCOMPARE(x.prompter().messageTexts(),
                 (QStringList{QStringLiteral("Warning - QRB=0 Km for QSO whit QQ3EF"),
                              QStringLiteral("Export nr.  4 record - score:  965"),
                              QStringLiteral("Warning - QRB=0 Km for nr.  1 QSO")}));
        QTRY_VERIFY(!x.dialog());

        const QStringList lines = fileLines(path);
        // One entry per line, in file order, so the position here is the index other tests use: 8
        // PSect, 9 PBand, 27 CQSOs, 28 CQSOP, 35 CToSc, 38 the record count, QSOs from 39. Some
        // fields feed several lines: the city fills PAdr1, RAdr2 and RCity, the radio STXEq and
        // SRXEq, and the two heights share SAntH. QSOs run from the farthest to the nearest: 300,
        // 120, 45, 0.
        const QStringList expected{
            "[REG1TEST;1]",
            "TName=IAC 144 MHz - 2018 05",
            "TDate=20180501;20180502",
            "PCall=QQ0ORV",
            "PWWLo=JN44XK",
            "PExch=",
            "PAdr1=Firenze",
            "PAdr2=",
            "PSect=2IT",
            "PBand=144 MHz",
            "PClub=FI",
            "RName=Mario Rossi",
            "RCall=QQ0ORV",
            "RAdr1=Via Roma 12",
            "RAdr2=Firenze",
            "RPoCo=50123",
            "RCity=Firenze",
            "RCoun=Italy",
            "RPhon=",
            "RHBBS=",
            "MOpe1=QQ0ORV",
            "MOpe2=",
            "STXEq=YAESU FT991",
            "SPowe=50 Watt",
            "SRXEq=YAESU FT991",
            "SAnte=Yagi 9 el. DK7ZB",
            "SAntH=12 m;350 m",
            "CQSOs=4;1",
            "CQSOP=465",
            "CWWLs=0;0;0",
            "CWWLB=0",
            "CExcs=4;965;1",
            "CExcB=500",
            "CDXCs=1;0;0",
            "CDXCB=0",
            "CToSc=965",
            "CODXC=QQ2CD;JN63GN;300",
            "[Remarks]",
            "[QSORecords;4]",
            "180501;1905;QQ2CD;2;59;003;57;014;;JN63GN;300;;;N;",
            "180501;1830;QQ1AB;1;59;003;57;014;;JN45AB;120;;;;",
            "180502;0020;QQ4GH;1;59;003;57;014;;JN45AB;45;;;;",
            "180501;2010;QQ3EF;6;59;003;57;014;;JN45AB;0;;;;",
            QStringLiteral("[END;") + x.f.main->title() + QStringLiteral(" by QQ0ORV - Ver.") +
                x.f.fake.platform.deployment.version + QStringLiteral("]"),
        };
        // The sizes come first: a failed QCOMPARE leaves the test, so the loop can't index past
        // the end of a shorter file.
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
    }

    void dateRangeExport()
    {
        // The days around 14 December mark the borders of the range: 23:59 on the 13th and 08:00
        // on the 15th must stay out. Inside it, contacts are taken whether they carry a contest or
        // not.
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2020-12-14 18:30"), QStringLiteral("QQ1AB"), QString(), 167);
            addQso(f, QStringLiteral("2020-12-14 08:00"), QStringLiteral("QQ2CD"),
                   QStringLiteral("Contest Lario"), 300, 500);
            addQso(f, QStringLiteral("2020-12-15 08:00"), QStringLiteral("QQ3EF"), QString(), 0);
            addQso(f, QStringLiteral("2020-12-13 23:59"), QStringLiteral("QQ4GH"), QString(), 10);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setCurrentIndex(0);
        Q_EMIT d->ui()->Combo1->activated(0);
        // The first answer goes to the start prompt, the second to the stop prompt. The same day
        // twice has to select that whole day, 08:00 as well as 18:30.
        x.prompter().inputAnswers << QStringLiteral("2020-12-14") << QStringLiteral("2020-12-14");
        x.prompter().questionAnswers << true; // the check's findings: write all the same
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);

        QCOMPARE(x.prompter().inputPrompts,
                 (QStringList{QStringLiteral("QSO date start"), QStringLiteral("QSO date stop")}));
        // The file is named after the list entry, whose three closing dots are followed by the one
        // of ".edi", hence four in a row.
        const QString path = x.folder() + QStringLiteral("/...export generico....edi");
        QCOMPARE(x.f.fake.launcher.textFiles, QStringList{path});
        // A generic export claims no score although both contacts have distances. QQ3EF with its 0
        // km lies outside the range and so causes no warning.
        QCOMPARE(x.prompter().messageTexts(),
                 QStringList{QStringLiteral("Export nr.  2 record - score:  0")});
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), 42);
        QCOMPARE(lines.at(1), QStringLiteral("TName=...export generico..."));
        QCOMPARE(lines.at(2), QStringLiteral("TDate=20201214;20201214"));
        // Section and band stay empty here, whatever the option buttons show, because a range of
        // dates may cover several contests and bands.
        QCOMPARE(lines.at(8), QStringLiteral("PSect="));
        QCOMPARE(lines.at(9), QStringLiteral("PBand="));
        QCOMPARE(lines.at(28), QStringLiteral("CQSOP=0"));
        QCOMPARE(lines.at(31), QStringLiteral("CExcs=2;0;0"));
        QCOMPARE(lines.at(35), QStringLiteral("CToSc=0"));
        // Oldest first; the bonus flag and the distance of each QSO are still written.
        QCOMPARE(lines.at(39), QStringLiteral("201214;0800;QQ2CD;1;59;003;57;014;;JN45AB;300;;;N;"));
        QCOMPARE(lines.at(40), QStringLiteral("201214;1830;QQ1AB;1;59;003;57;014;;JN45AB;167;;;;"));
        QTRY_VERIFY(!x.dialog());
    }

    void cancelledDatePromptKeepsTheDialog()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        FrmExport* d = x.open();
        // Takes the text from the dialog's own function, so the test keeps working if the wording
        // of the entry changes.
        d->ui()->Combo1->setEditText(FrmExport::genericExport());
        // No answer is queued, which the fake prompter treats as Cancel. The start prompt is thus
        // the last one seen, and the stop date is not asked for.
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(x.prompter().inputPrompts, QStringList{QStringLiteral("QSO date start")});
        QVERIFY(x.prompter().messages.isEmpty());
        QVERIFY(x.f.fake.launcher.textFiles.isEmpty());
        QVERIFY(x.dialog());
        // close() hides a window at once, even if its deletion waits for the event loop, so this
        // also catches a dialog that is about to go.
        QVERIFY(d->isVisible());
    }

    void noRecordFound_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no such contest") << "Contest Veneto";
        QTest::newRow("empty answer") << "";
    }
    void noRecordFound()
    {
        QFETCH(QString, answer);
        ExportFixture x(QDateTime(QDate(2021, 1, 5), QTime(9, 0), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2020-12-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167);
            // Logged without a contest and in the year of the clock. It must not be picked up when
            // the answer names no contest.
            addQso(f, QStringLiteral("2021-01-02 18:30"), QStringLiteral("QQ2CD"), QString(), 167);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << answer;
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(x.prompter().messageTexts(), QStringList{QStringLiteral("no record found")});
        QCOMPARE(x.prompter().messages.first().icon, Prompter::Icon::Information);
        QVERIFY(x.f.fake.launcher.textFiles.isEmpty());
        // Hidden files are listed too, so a temporary file left behind would be noticed. A folder
        // that doesn't exist lists as empty as well.
        QVERIFY(QDir(x.folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // Finding no record closes the dialog, unlike a missing contest name or a cancelled
        // prompt, which leave it open.
        QTRY_VERIFY(!x.dialog());
    }

    void secondExportOverwrites()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167);
        });
        // The first round writes one contact and then a second is added to the logbook. Only a
        // file replaced in the second round can hold both.
        for (int run = 1; run <= 2; ++run) {
            FrmExport* d = x.open();
            d->ui()->Combo1->setCurrentIndex(11);
            Q_EMIT d->ui()->Combo1->activated(11);
            QCOMPARE(d->ui()->Combo1->currentText(), QStringLiteral("Contest Lario"));
            // Part of the name in lower case is enough to find the contacts. The file name and
            // TName come from the combo box, not from this answer.
            x.prompter().inputAnswers << QStringLiteral("lario");
            x.prompter().questionAnswers << true; // the check's findings: write all the same
            QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
            QTRY_VERIFY(!x.dialog());
            if (run == 1)
                addQso(x.f, QStringLiteral("2020-06-14 18:40"), QStringLiteral("QQ2CD"),
                       QStringLiteral("Contest Lario"), 50);
        }
        const QString path = x.folder() + QStringLiteral("/Contest Lario.edi");
        // Exactly one file after two exports: no numbered copy, backup or temporary file beside
        // it.
        QCOMPARE(QDir(x.folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Contest Lario.edi")});
        const QStringList lines = fileLines(path);
        // Picking the contest from the list has moved the category from the IAC default to 0,
        // which is written as Single Operator.
        QCOMPARE(lines.at(8), QStringLiteral("PSect=Single Operator"));
        QCOMPARE(lines.at(27), QStringLiteral("CQSOs=2;1"));
        // 167 from the first round plus 50 from the contact added between the two.
        QCOMPARE(lines.at(35), QStringLiteral("CToSc=217"));
    }

    // The logbook holds QQ1AB twice on 2 m in the contest, across midnight: the later one is
    // written with 0 points and "D", and the score and the message leave it out.
    void duplicateMarkedAndNotScored()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2020-06-13 23:58"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167);
            addQso(f, QStringLiteral("2020-06-14 00:02"), QStringLiteral("QQ2CD"),
                   QStringLiteral("Contest Lario"), 50);
            // The repeated contact has the larger distance, 300 against 167. So the test shows
            // that the earlier one counts, not the more profitable one.
            addQso(f, QStringLiteral("2020-06-14 00:05"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 300);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        x.prompter().questionAnswers << true; // the check's findings: write all the same
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QTRY_VERIFY(!x.dialog());
        const QStringList lines = fileLines(x.folder() + QStringLiteral("/Contest Lario.edi"));
        // CQSOs counts the two valid contacts while the record section announces three, because
        // the duplicate is still written. The points are 167 + 50 = 217, without the 300.
        QCOMPARE(lines.at(27), QStringLiteral("CQSOs=2;1"));
        QCOMPARE(lines.at(28), QStringLiteral("CQSOP=217"));
        QCOMPARE(lines.at(35), QStringLiteral("CToSc=217"));
        QCOMPARE(lines.at(38), QStringLiteral("[QSORecords;3]"));
        // Farthest first: the duplicate heads the list with its 300 km, at 0.
        QCOMPARE(lines.at(39), QStringLiteral("200614;0005;QQ1AB;1;59;003;57;014;;JN45AB;0;;;;D"));
        QCOMPARE(lines.at(40), QStringLiteral("200613;2358;QQ1AB;1;59;003;57;014;;JN45AB;167;;;;"));
        QCOMPARE(lines.at(41), QStringLiteral("200614;0002;QQ2CD;1;59;003;57;014;;JN45AB;50;;;;"));
        // Looks for single messages instead of comparing the whole list, so further messages don't
        // matter here.
        const QStringList shown = x.prompter().messageTexts();
        QVERIFY2(shown.contains(QStringLiteral("Export nr.  3 record - score:  217")),
                 qPrintable(shown.join('|')));
        QVERIFY2(shown.contains(QStringLiteral("Duplicates nr.  1 QSO, marked D and scored 0")),
                 qPrintable(shown.join('|')));
    }

    void multiOperatorSection()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        clickOption(d->Option2(1));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        // No answer to a question is queued, and none is needed: 167 km agrees with the two
        // locators, so the check finds nothing to ask about.
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(fileLines(x.folder() + QStringLiteral("/Contest Lario.edi")).at(8),
                 QStringLiteral("PSect=Multi Operator"));
    }

    void contestNameCannotLeaveTheFolder()
    {
        // Taken literally as a file name, this would lead two folders up and into another one.
        const QString name = QStringLiteral("../../evil/x");
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [&](MainFixture& f) {
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"), name, 167);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(name);
        x.prompter().inputAnswers << name;
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        // Each slash becomes an underscore and the dots stay, so the whole name is a single file
        // in the export folder: "../../evil/x" gives ".._.._evil_x.edi".
        const QString path = x.folder() + QStringLiteral("/.._.._evil_x.edi");
        QCOMPARE(x.f.fake.launcher.textFiles, QStringList{path});
        QVERIFY(QFile::exists(path));
        // Inside the file the name is kept as typed. Only the file name is altered.
        QCOMPARE(fileLines(path).at(1), QStringLiteral("TName=") + name);
        QVERIFY(!QDir(x.f.dir.path()).exists(QStringLiteral("evil")));
        QVERIFY(!QDir(x.folder()).exists(QStringLiteral("../../evil")));
    }

    void unwritableFileIsReportedNotExported()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167);
        });
        // A folder where the file should go: no file can be written under that name (even as root).
        const QString path = x.folder() + QStringLiteral("/Contest Lario.edi");
        // mkpath creates the export folder and, inside it, a folder with the very name of the file
        // to be written.
        QVERIFY(QDir().mkpath(path));
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        // One message only: the failure takes the place of the count and score, and nothing is
        // handed to the launcher.
        QCOMPARE(x.prompter().messages.size(), 1);
        QCOMPARE(x.prompter().messages.first().icon, Prompter::Icon::Critical);
        QVERIFY(x.prompter().messages.first().text.contains(path));
        QVERIFY(x.f.fake.launcher.textFiles.isEmpty());
    }

    // A disk that fills while the file is written: the earlier file stays as it was, nothing of the
    // attempt is left beside it, and the message gives the system's reason instead of a count.
    void fullDiskKeepsTheEarlierFile()
    {
        // Some 60 KB of QSO lines; the logbook itself and its side files stay within the limit.
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            // One batch for the 800 contacts, so they are stored by a single commit instead of one
            // at a time.
            const std::unique_ptr<LogbookStore::Batch> batch = f.store->beginBatch();
            // The number is padded to four digits, QQ0000 to QQ0799, so no call repeats and no
            // contact becomes a duplicate. The long suffix makes each line long enough for the
            // file to pass the limit.
            for (int i = 0; i < 800; ++i) {
                QString error;
                QVERIFY2(batch->insertContact(
                             {{QStringLiteral("COL_CALL"),
                               QStringLiteral("QQ%1/PORTABLE/LONG/CALLSIGN").arg(i, 4, 10, QLatin1Char('0'))},
                              {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-06-14 18:30")},
                              {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
                              {QStringLiteral("COL_DISTANCE"), QString::number(100 + i)},
                              {QStringLiteral("COL_USER_DEFINED_0"), QStringLiteral("Contest Lario")}},
                             &error),
                         qPrintable(error));
            }
            QVERIFY(batch->commit());
        });
        // The folder has to be made here, since no export has run yet and QFile doesn't create
        // missing folders.
        QVERIFY(QDir().mkpath(x.folder()));
        const QString path = x.folder() + QStringLiteral("/Contest Lario.edi");
        // Differs from anything the export would write, above all in its end mark, so it shows
        // whether the earlier file survived.
        const QByteArray before("[REG1TEST;1]\r\nTName=Contest Lario\r\n[END;earlier]\r\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        {
            // 48 * 1024 is 49,152 bytes, less than the file needs, so writing starts and then
            // fails partway. The limit applies to this block alone and is lifted before the
            // results are read.
            const FileSizeLimit full(48 * 1024);
            FrmExport* d = x.open();
            d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
            x.prompter().inputAnswers << QStringLiteral("Contest Lario");
            x.prompter().questionAnswers << true; // the check's findings: write all the same
            QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        }
        QCOMPARE(x.prompter().messageTexts().size(), 1);
        const auto& m = x.prompter().messages.first();
        QVERIFY2(m.icon == Prompter::Icon::Critical, qPrintable(m.text));
        QVERIFY2(m.text.contains(path), qPrintable(m.text));
        // EFBIG is the system's error for a file beyond the size limit. Its text has to reach the
        // operator, so the message must be built from the error of the failed write.
        QVERIFY2(m.text.contains(qt_error_string(EFBIG)), qPrintable(m.text));
        QVERIFY(x.f.fake.launcher.textFiles.isEmpty());
        // The same QFile object is used again. That works because it was closed after the earlier
        // content was written.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // Neither a half-written file nor a hidden temporary one may remain next to the old file.
        QCOMPARE(QDir(x.folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Contest Lario.edi")});
    }

    // On an Italian or German desktop the file is byte for byte that of any other desktop.
    void fileUnderTheDesktopLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("Italian") << QByteArray("it_IT.UTF-8");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8");
    }
    void fileUnderTheDesktopLocale()
    {
        QFETCH(QByteArray, locale);
        // Runs a complete export in a fixture of its own and returns the bytes, so the two runs
        // differ in nothing but the desktop locale. An unreadable file gives an empty array.
        const auto exported = [&] {
            ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
                addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                       QStringLiteral("Contest Lario"), 167);
                // A fraction is where a decimal comma could do harm, on its way out of the logbook
                // or into the file. No condition is needed, since there is one contact.
                f.store->execute(QStringLiteral("update TABLE_HRD_CONTACTS_V01 set COL_DISTANCE = 1234.75"));
            });
            FrmExport* d = x.open();
            d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
            x.prompter().inputAnswers << QStringLiteral("Contest Lario");
            x.prompter().questionAnswers << true; // the check's findings: write all the same
            QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
            QFile file(x.folder() + QStringLiteral("/Contest Lario.edi"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray plain = exported();
        // 1234.75 is cut to 1234, not rounded to 1235. The check also makes sure an export took
        // place: two failed runs would both be empty and compare equal.
        QVERIFY(plain.contains("CQSOP=1234\r\n"));
        QByteArray desktop;
        {
            // The plain run has to come before this, and the second fixture is built after it, so
            // the main window and the logbook also start under the foreign locale.
            DESKTOP_LOCALE(taken, locale.constData());
            desktop = exported();
        }
        QCOMPARE(desktop, plain);
    }

    // A claimed distance far from the locators' is a warning: the report lists it, one question
    // asks, and No writes nothing and leaves the dialog open for another try.
    void checkBeforeWritingStopsOnNo()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            // 50 km is stored where the two locators are about 167 km apart, the distance other
            // tests use without a finding.
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 50);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        // No answer to the question is queued, and the fake prompter takes that as No.
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(x.prompter().questions.size(), 1);
        QVERIFY2(x.prompter().questions.first().text.contains(QStringLiteral(" 1 warning(s)")),
                 qPrintable(x.prompter().questions.first().text));
        QVERIFY(QDir(x.folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(x.f.fake.launcher.textFiles.isEmpty());
        QVERIFY(x.prompter().messages.isEmpty());
        QVERIFY(x.dialog() && x.dialog()->isVisible());
        // The report is a window of its own, found as a child of the main window. It stays open
        // after the question so the operator can look up what was meant.
        auto* report = x.f.main->findChild<FrmEdiCheck*>();
        QVERIFY(report && report->isVisible());
        QTreeWidget* list = report->ui()->lstFindings;
        QCOMPARE(list->topLevelItemCount(), 1);
        const QTreeWidgetItem* row = list->topLevelItem(0);
        QCOMPARE(row->text(1), QStringLiteral("40"));
        QCOMPARE(row->text(2), QStringLiteral("warning"));
        QCOMPARE(row->text(3), QStringLiteral("QQ1AB"));
        // Fields of a QSO line are counted from 1 too: date, time, call, mode, two pairs of report
        // and serial, exchange, locator, and then the points as the eleventh.
        QCOMPARE(row->text(4), QStringLiteral("field 11 (points)"));
    }

    // An error (the own locator only a square, which robots refuse) asks once, with the errors
    // named; Yes writes.
    void errorsAskOnceAndYesWrites()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            // Set in the session and in the settings, so the short locator holds whichever of the
            // two is read. The contact gets a four-character locator as well.
            f.session.MyLocator = QStringLiteral("JN44");
            f.settings->write(QStringLiteral("MY_GRIDSQUARE"), f.session.MyLocator);
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167, 0, QStringLiteral("SSB"), QStringLiteral("JN45"));
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        x.prompter().questionAnswers << true;
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        // Errors and warnings share a single question, however many there are, and an error
        // doesn't forbid writing: Yes produces the file as usual.
        QCOMPARE(x.prompter().questions.size(), 1);
        QVERIFY2(x.prompter().questions.first().text.contains(
                     QStringLiteral(" 1 error(s) that contest robots refuse "
                                    "and 1 warning(s)")),
                 qPrintable(x.prompter().questions.first().text));
        QTRY_VERIFY(!x.dialog());
        QCOMPARE(x.f.fake.launcher.textFiles, QStringList{x.folder() + QStringLiteral("/Contest Lario.edi")});
    }

    // "Check an EDI file..." follows "Export to EDI" in its menu and checks any file: the report
    // lists every finding, Copy gives them as text and Save writes them beside the file.
    void checkAnEdiFileFromTheMenu()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        QAction* entry = x.f.main->findChild<QAction*>(QStringLiteral("mnuCheck_an_EDI_file"));
        QVERIFY(entry);
        const QList<QAction*> menu = x.f.ui()->mnuOption->actions();
        // The position in the menu counts, not just the presence: the entry must come directly
        // after the export.
        QCOMPARE(menu.indexOf(entry), menu.indexOf(x.f.ui()->mnuExport_to_EDI) + 1);

        const QString path = x.f.dir.filePath(QStringLiteral("other.edi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[REG1TEST;1]\r\nTName=Contest Forl\xEC\r\nTDate=20200614;20200614\r\nPCall=QQ0ORV\r\n"
                   "PWWLo=JN44XK\r\nPBand=2m\r\n[Remarks]\r\n[QSORecords;1]\r\n"
                   "200614;1830;QQ1AB;1;59;001;59;012;;JN45AB;167;;;;\r\n[END;x]\r\n");
        file.close();
        // Answers the file dialog that the menu entry opens.
        x.prompter().fileAnswers << path;
        entry->trigger();
        auto* report = x.f.main->findChild<FrmEdiCheck*>();
        QVERIFY(report && report->isVisible());
        QVERIFY(x.prompter().messages.isEmpty()); // one report, no message box a finding
        QTreeWidget* list = report->ui()->lstFindings;
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("2"));
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("TName"));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("6"));
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("error"));
        QVERIFY(report->ui()->labSummary->text().contains(QStringLiteral("1 error(s)")));

        QTest::mouseClick(report->ui()->cmdCopy, Qt::LeftButton);
        // Clipboard and saved file are both compared with text(), so the three can't drift apart.
        QCOMPARE(QGuiApplication::clipboard()->text(), report->text());
        // A finding is one line of tab-separated columns: line, severity, call, place, then the
        // explanation. The call is empty for a header line, hence two tabs in a row.
        QVERIFY(report->text().contains(QStringLiteral("\n6\terror\t\tPBand\t")));
        QTest::mouseClick(report->ui()->cmdSave, Qt::LeftButton);
        // The whole name is kept and extended, "other.edi.check.txt", so the report sorts beside
        // its file and can't overwrite it.
        QFile saved(path + QStringLiteral(".check.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), report->text());

        // A clean file says so in the same report.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            "[REG1TEST;1]\r\nTName=Contest\r\nTDate=20200614;20200614\r\nPCall=QQ0ORV\r\nPWWLo=JN44XK\r\n"
            "PBand=144 MHz\r\n[Remarks]\r\n[QSORecords;0]\r\n[END;x]\r\n");
        file.close();
        x.prompter().fileAnswers << path;
        entry->trigger();
        // The second check uses the same report window again. That is also why the pointers report
        // and list, taken before, can still be used below.
        QCOMPARE(x.f.main->findChildren<FrmEdiCheck*>().size(), 1);
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(report->ui()->labSummary->text().contains(QStringLiteral("no finding")));
    }

    // Held in December, exported in January: the year is that of the contest's newest QSO.
    void decemberContestExportedInJanuary()
    {
        // The clock is in 2021 and the contest has contacts in 2019 and 2020, so three years are
        // possible. Taking the year of the clock would find nothing.
        ExportFixture x(QDateTime(QDate(2021, 1, 5), QTime(9, 0), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2019-12-15 18:30"), QStringLiteral("QQ3EF"),
                   QStringLiteral("Contest Lario"), 167);
            addQso(f, QStringLiteral("2020-12-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(x.prompter().inputPrompts,
                 QStringList{QStringLiteral("Export QSOs year 2020 for contest : ")});
        const QStringList lines = fileLines(x.folder() + QStringLiteral("/Contest Lario.edi"));
        // Only the contact of 2020 is exported; the one of 2019 affects neither the dates nor the
        // record count.
        QCOMPARE(lines.at(2), QStringLiteral("TDate=20201214;20201214"));
        QCOMPARE(lines.at(38), QStringLiteral("[QSORecords;1]"));
    }

    // Every band the PBand line may name is an option; the IAC three keep their places.
    void everyBandOfTheFormat()
    {
        // Built with addContact directly, because addQso stores the band as 2m and this contact is
        // on 3cm.
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            f.addContact({{QStringLiteral("COL_CALL"), QStringLiteral("QQ1AB")},
                          {QStringLiteral("COL_TIME_ON"), QStringLiteral("2020-06-14 18:30")},
                          {QStringLiteral("COL_MODE"), QStringLiteral("SSB")},
                          {QStringLiteral("COL_BAND"), QStringLiteral("3cm")},
                          {QStringLiteral("COL_RST_SENT"), QStringLiteral("59")},
                          {QStringLiteral("COL_RST_RCVD"), QStringLiteral("59")},
                          {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
                          {QStringLiteral("COL_DISTANCE"), QStringLiteral("167")},
                          {QStringLiteral("COL_USER_DEFINED_0"), QStringLiteral("Contest 10 GHz")}});
        });
        FrmExport* d = x.open();
        QStringList shown;
        // Fifteen options: the three IAC bands at 0 to 2, whose places the category rule depends
        // on, and the twelve listed below. Their texts use a decimal comma, as the PBand line
        // does.
        for (int i = 0; i < 15; ++i) {
            QVERIFY(d->Option3(i));
            shown << d->Option3(i)->text();
        }
        QCOMPARE(shown.mid(0, 3), (QStringList{"50 MHz", "144 MHz", "432 MHz"}));
        for (const char* band : {"70 MHz", "1,3 GHz", "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz", "24 GHz",
                                 "47 GHz", "76 GHz", "122 GHz", "134 GHz", "241 GHz"})
            QVERIFY2(shown.contains(QString::fromLatin1(band)), band);
        d->ui()->Combo1->setEditText(QStringLiteral("Contest 10 GHz"));
        // Option 8 is 10 GHz, which the PBand line confirms at the end. It matches the 3cm of the
        // contact, so the check has no reason to ask.
        clickOption(d->Option3(8));
        QVERIFY(d->Option3(8)->isChecked());
        x.prompter().inputAnswers << QStringLiteral("Contest 10 GHz");
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QVERIFY(x.prompter().questions.isEmpty());
        QCOMPARE(fileLines(x.folder() + QStringLiteral("/Contest 10 GHz.edi")).at(9),
                 QStringLiteral("PBand=10 GHz"));
    }

    // QSOs of one contest on 2 m and 70 cm: one file a band, each with its own band, totals and
    // duplicates (a station on both bands is no duplicate); written the same on an Italian desktop.
    void oneFilePerBand()
    {
        // Declared before the fixture, so it is in force while the window is built and is still
        // there when the fixture is destroyed.
        DESKTOP_LOCALE(italian, "it_IT.UTF-8");
        // Like addQso but with a free choice of band. The distance is 167 km in each call below,
        // in agreement with the locators, so no question is expected.
        const auto add = [](MainFixture& f, const char* on, const char* call, const char* band, int km) {
            f.addContact({{QStringLiteral("COL_CALL"), QString::fromLatin1(call)},
                          {QStringLiteral("COL_TIME_ON"), QString::fromLatin1(on)},
                          {QStringLiteral("COL_MODE"), QStringLiteral("SSB")},
                          {QStringLiteral("COL_BAND"), QString::fromLatin1(band)},
                          {QStringLiteral("COL_RST_SENT"), QStringLiteral("59")},
                          {QStringLiteral("COL_RST_RCVD"), QStringLiteral("59")},
                          {QStringLiteral("COL_STX"), QStringLiteral("1")},
                          {QStringLiteral("COL_SRX"), QStringLiteral("2")},
                          {QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JN45AB")},
                          {QStringLiteral("COL_DISTANCE"), QString::number(km)},
                          {QStringLiteral("COL_USER_DEFINED_0"), QStringLiteral("Contest Lario")}});
        };
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [&](MainFixture& f) {
            // QQ1AB appears three times: on 2 m, on 70 cm, and again on 2 m. Only the last one is
            // a duplicate, because calls are compared within a band.
            add(f, "2020-06-14 18:30", "QQ1AB", "2m", 167);
            add(f, "2020-06-14 18:40", "QQ1AB", "70cm", 167);
            add(f, "2020-06-14 18:50", "QQ2CD", "2m", 167);
            add(f, "2020-06-14 19:00", "QQ1AB", "2m", 167);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QVERIFY2(x.prompter().questions.isEmpty(), qPrintable(x.prompter().questions.value(0).text));
        // With more than one band the files are named after call and band instead of the contest,
        // since one contest name couldn't serve for both.
        const QString two = x.folder() + QStringLiteral("/QQ0ORV_144MHz.edi");
        const QString seventy = x.folder() + QStringLiteral("/QQ0ORV_432MHz.edi");
        QCOMPARE(QDir(x.folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("QQ0ORV_144MHz.edi"), QStringLiteral("QQ0ORV_432MHz.edi")}));
        QCOMPARE(x.f.fake.launcher.textFiles, (QStringList{two, seventy}));
        const QStringList a = fileLines(two);
        QCOMPARE(a.at(9), QStringLiteral("PBand=144 MHz"));
        QCOMPARE(a.at(27), QStringLiteral("CQSOs=2;1"));
        // Two valid contacts of 167 km make 334; the third is listed but scores 0.
        QCOMPARE(a.at(35), QStringLiteral("CToSc=334"));
        QCOMPARE(a.at(38), QStringLiteral("[QSORecords;3]"));
        // The three contacts take indexes 39 to 41. At equal distance the duplicate, which is the
        // latest, stands last.
        QVERIFY(a.at(41).endsWith(QStringLiteral(";0;;;;D")));
        const QStringList b = fileLines(seventy);
        QCOMPARE(b.at(9), QStringLiteral("PBand=432 MHz"));
        QCOMPARE(b.at(27), QStringLiteral("CQSOs=1;1"));
        QCOMPARE(b.at(38), QStringLiteral("[QSORecords;1]"));
        QCOMPARE(b.at(39), QStringLiteral("200614;1840;QQ1AB;1;59;001;59;002;;JN45AB;167;;;;"));
        // A single message covers both files: 3 + 1 = 4 records and 334 + 167 = 501 points.
        QVERIFY(x.prompter().messageTexts().contains(QStringLiteral("Export nr.  4 record - score:  501")));
    }

    // Export, import into another logbook, export again: the same file, byte for byte. Importing it
    // once more asks once about the QSOs already there.
    void ediImportRoundTrip()
    {
        const QString contest = QStringLiteral("IAC 144 MHz - 2018 05");
        const QDateTime now(QDate(2018, 5, 20), QTime(14, 5), Qt::UTC);
        // Hands the bytes back through a pointer because QVERIFY and QCOMPARE return without a
        // value when they fail, which a lambda with a result wouldn't allow.
        const auto exportIac = [&](ExportFixture& x, QByteArray* bytes) {
            FrmExport* d = x.open();
            d->ui()->Combo1->setEditText(contest);
            clickOption(d->Option2(4));
            x.prompter().inputAnswers << contest;
            x.prompter().questionAnswers << true; // the duplicate's distance is 0, not the locators'
            QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
            QTRY_VERIFY(!x.dialog());
            // Expects exactly one file in the launcher's list, so the list has to be emptied
            // before a further export in the same fixture.
            QCOMPARE(x.f.fake.launcher.textFiles.size(), 1);
            QFile file(x.f.fake.launcher.textFiles.first());
            QVERIFY(file.open(QIODevice::ReadOnly));
            *bytes = file.readAll();
        };
        QByteArray first;
        {
            // The block ends this fixture before the second one is built, so the two main windows
            // and home folders don't exist side by side.
            ExportFixture a(now, [&](MainFixture& f) {
                addQso(f, QStringLiteral("2018-05-01 18:30"), QStringLiteral("QQ1AB"), contest, 167);
                addQso(f, QStringLiteral("2018-05-01 18:40"), QStringLiteral("QQ2CD"), contest, 226, 500,
                       QStringLiteral("SSB"), QStringLiteral("JN63GN"));
                // The repeated call brings a duplicate into the file. The import has to keep it,
                // or the second export would come out one line short.
                addQso(f, QStringLiteral("2018-05-01 19:00"), QStringLiteral("QQ1AB"), contest, 167);
            });
            exportIac(a, &first);
        }
        QVERIFY(first.contains(";JN63GN;226;;;N;\r\n"));
        QVERIFY(first.contains(";0;;;;D\r\n"));

        // An empty logbook with the same clock and the same default station. What the second
        // export contains can come only from the imported file.
        ExportFixture b(now);
        const QString path = b.f.dir.filePath(QStringLiteral("sent.edi"));
        QFile sent(path);
        QVERIFY(sent.open(QIODevice::WriteOnly));
        sent.write(first);
        sent.close();
        QAction* entry = b.f.main->findChild<QAction*>(QStringLiteral("mnuImport_from_EDI"));
        QVERIFY(entry);
        const QList<QAction*> menu = b.f.ui()->mnuOption->actions();
        QCOMPARE(menu.indexOf(entry), menu.indexOf(b.f.ui()->mnuImport_from_ADIF) + 1);
        b.prompter().fileAnswers << path;
        entry->trigger();
        QCOMPARE(b.prompter().messageTexts(),
                 QStringList{QStringLiteral(" 3 record imported into the contest ") + contest});
        QVERIFY(b.prompter().questions.isEmpty());
        // Sorted by time, so row 1 is QQ2CD at 18:40, the contact with the bonus.
        const LogbookResult rows = b.f.store->query(QStringLiteral(
            "SELECT COL_CALL, COL_BAND, COL_STX, COL_TEN_TEN, COL_USER_DEFINED_2 FROM TABLE_HRD_CONTACTS_V01 "
            "order by COL_TIME_ON"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].text(0), QStringLiteral("QQ2CD"));
        QCOMPARE(rows[1].text(1), QStringLiteral("2m"));
        QCOMPARE(rows[1].value(2).toInt(), 3);
        // The QSO line carries the mark N and not the amount, yet the 500 points must be in the
        // logbook again, or the next export would show a lower score.
        QCOMPARE(rows[1].value(3).toInt(), 500);
        // The square is the first four characters of the locator: JN63GN gives JN63.
        QCOMPARE(rows[1].text(4), QStringLiteral("JN63"));

        b.prompter().messages.clear();
        b.f.fake.launcher.textFiles.clear();
        QByteArray second;
        exportIac(b, &second);
        // Equality of bytes covers more than the fields checked above: reports, serials, the order
        // of the lines, the duplicate's mark and the whole header.
        QCOMPARE(second, first);

        // Once more: asked once, Yes skips all three.
        b.prompter().messages.clear();
        // The export in between asked a question of its own, so the list is emptied to let the
        // count below refer to the import alone.
        b.prompter().questions.clear();
        b.prompter().fileAnswers << path;
        // Yes means skip the contacts that are already there. The duplicate is recognised too, so
        // the logbook keeps its 3 rows.
        b.prompter().questionAnswers << true;
        entry->trigger();
        QCOMPARE(b.prompter().questions.size(), 1);
        QVERIFY(b.prompter().questions.first().text.startsWith(
            QStringLiteral(" 3 record of the file are already")));
        QCOMPARE(b.prompter().messageTexts(),
                 QStringList{QStringLiteral(" 0 record imported into the contest ") + contest +
                             QStringLiteral("\n 3 record already in the logbook, skipped")});
        QCOMPARE(b.f.store->query(QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01")).size(), 3);
    }

    // A file of another program with a broken line: the rest is stored, the broken one named, and
    // the check's report lists what it found.
    void ediImportNamesWhatItSkipped()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC));
        const QString path = x.f.dir.filePath(QStringLiteral("other.edi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written with LF alone, which the import has to accept although the program's own files
        // use CR LF. 200631 would be 31 June, a day that doesn't exist.
        file.write(
            "[REG1TEST;1]\nTName=Contest Lario\nTDate=20200614;20200614\nPCall=QQ0ORV\nPWWLo=JN44XK\n"
            "PBand=432 MHz\n[Remarks]\n[QSORecords;2]\n200614;1830;QQ1AB;2;599;001;579;012;;JN45AB;167;;;;\n"
            "200631;1840;QQ2CD;1;59;002;59;013;;JN45AB;167;;;;\n[END;other]\n");
        file.close();
        x.prompter().fileAnswers << path;
        x.f.main->findChild<QAction*>(QStringLiteral("mnuImport_from_EDI"))->trigger();
        QCOMPARE(x.prompter().messageTexts(),
                 (QStringList{QStringLiteral(" 1 record imported into the contest Contest Lario"),
                              QStringLiteral(
                                  " 1 record skipped\nline 10 QQ2CD: \"200631;1840\" is no date and time")}));
        const LogbookResult rows = x.f.store->query(
            QStringLiteral("SELECT COL_CALL, COL_BAND, COL_MODE, COL_TIME_ON FROM TABLE_HRD_CONTACTS_V01"));
        QCOMPARE(rows.size(), 1);
        // The band comes from the header, where 432 MHz becomes 70cm. The mode comes from the QSO
        // line, where 2 stands for CW.
        QCOMPARE(rows.first().text(1), QStringLiteral("70cm"));
        QCOMPARE(rows.first().text(2), QStringLiteral("CW"));
        QCOMPARE(rows.first().value(3).toDateTime(), QDateTime(QDate(2020, 6, 14), QTime(18, 30), Qt::UTC));
        auto* report = x.f.main->findChild<FrmEdiCheck*>();
        QVERIFY(report && report->isVisible());
        QCOMPARE(report->findings().first().rule, QStringLiteral("qso-date"));

        // Not an EDI file at all: said so, nothing stored.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // An ADIF record instead of EDI. It must give one critical message, and the contact stored
        // before has to remain the only one.
        file.write("<CALL:5>QQ1AB<EOR>\n");
        file.close();
        x.prompter().messages.clear();
        x.prompter().fileAnswers << path;
        x.f.main->findChild<QAction*>(QStringLiteral("mnuImport_from_EDI"))->trigger();
        QCOMPARE(x.prompter().messages.size(), 1);
        QCOMPARE(x.prompter().messages.first().icon, Prompter::Icon::Critical);
        QCOMPARE(x.f.store->query(QStringLiteral("SELECT COL_CALL FROM TABLE_HRD_CONTACTS_V01")).size(), 1);
    }

    // "Cabrillo" writes the contest as a Cabrillo 3.0 log, in time order, with the same check before
    // writing; on an Italian desktop as on any other.
    void cabrilloLog()
    {
        DESKTOP_LOCALE(italian, "it_IT.UTF-8");
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            // The later contact is stored first, and it is also the farther one. Neither the order
            // of entry nor the EDI order by distance would give the expected log.
            addQso(f, QStringLiteral("2020-06-14 18:40"), QStringLiteral("QQ2CD"),
                   QStringLiteral("Contest Lario"), 226, 0, QStringLiteral("CW"), QStringLiteral("JN63GN"));
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167);
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        d->ui()->Text4->setText(QStringLiteral("CO"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        // Command2 writes the Cabrillo log, while Command1 in the other tests writes EDI. Both ask
        // for the contest in the same way.
        QTest::mouseClick(d->ui()->Command2, Qt::LeftButton);
        const QString path = x.folder() + QStringLiteral("/Contest Lario.log");
        QCOMPARE(x.f.fake.launcher.textFiles, QStringList{path});
        // A sound log: written without a question.
        QVERIFY2(x.prompter().questions.isEmpty(), qPrintable(x.prompter().questions.value(0).text));
        // 167 + 226 = 393, which returns as CLAIMED-SCORE in the log.
        QCOMPARE(x.prompter().messageTexts(),
                 QStringList{QStringLiteral("Export nr.  2 record - score:  393")});
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.first(), QStringLiteral("START-OF-LOG: 3.0"));
        QVERIFY(lines.contains(QStringLiteral("CALLSIGN: QQ0ORV")));
        QVERIFY(lines.contains(QStringLiteral("CONTEST: Contest Lario")));
        QVERIFY(lines.contains(QStringLiteral("CATEGORY-BAND: 2M")));
        QVERIFY(lines.contains(QStringLiteral("CLAIMED-SCORE: 393")));
        const QStringList qsos = lines.filter(QRegularExpression(QStringLiteral("^QSO:")));
        // The columns are padded with spaces, so the comparison fixes the widths too. SSB is
        // written as PH, and each side has call, report, serial and locator: 59 and 003 sent, 57
        // and 014 received.
        QCOMPARE(qsos,
                 (QStringList{
                     "QSO:   144 PH 2020-06-14 1830 QQ0ORV        59     003    JN44XK QQ1AB         57     "
                     "014    JN45AB",
                     "QSO:   144 CW 2020-06-14 1840 QQ0ORV        59     003    JN44XK QQ2CD         57     "
                     "014    JN63GN"}));
        QCOMPARE(lines.last(), QStringLiteral("END-OF-LOG:"));
        QTRY_VERIFY(!x.dialog());
    }

    // A QSO without the locator its exchange needs leaves a column empty: the report names it, the
    // question's No writes nothing and the dialog stays.
    void cabrilloCheckStopsOnNo()
    {
        ExportFixture x(QDateTime(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC), [](MainFixture& f) {
            addQso(f, QStringLiteral("2020-06-14 18:30"), QStringLiteral("QQ1AB"),
                   QStringLiteral("Contest Lario"), 167, 0, QStringLiteral("SSB"), QString());
        });
        FrmExport* d = x.open();
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        x.prompter().inputAnswers << QStringLiteral("Contest Lario");
        // As with the EDI export, no queued answer counts as No: the folder stays empty and the
        // dialog open.
        QTest::mouseClick(d->ui()->Command2, Qt::LeftButton);
        QCOMPARE(x.prompter().questions.size(), 1);
        QVERIFY(x.prompter().questions.first().text.contains(QStringLiteral(" 1 error(s)")));
        QVERIFY(QDir(x.folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(x.dialog() && x.dialog()->isVisible());
        auto* report = x.f.main->findChild<FrmEdiCheck*>();
        QVERIFY(report);
        // The rule's name identifies the finding more firmly than its wording, which may change.
        QCOMPARE(report->findings().first().rule, QStringLiteral("qso-columns"));
        QCOMPARE(report->findings().first().call, QStringLiteral("QQ1AB"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included below, after
// the class definition.
ORVALOG_TEST(TestEdiExport)
#include "tst_EdiExport.moc"
