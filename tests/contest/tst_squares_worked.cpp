// The squares worked per band, confirmed or not, for the log or one contest; the window that shows them
// and its text and CSV files.
#include "support/TestMain.h"

#include "contest/FrmSquares.h"
#include "contest/SquaresCommand.h"
#include "contest/SquaresReport.h"
#include "core/ExportFolder.h"
#include "geo/ContestSquares.h"
#include "support/DesktopLocale.h"
#include "support/MainFixture.h"
#include "ui_FrmMain.h"
#include "ui_FrmSquares.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Adds one contact through the fixture. The square goes in COL_USER_DEFINED_2 and the contest name
// in COL_USER_DEFINED_0; an empty string stands for none. All contacts share one time, so no
// expected result can rest on their order in time.
void contact(MainFixture& m, const char* call, const char* band, const char* square, const char* contest,
             const char* qsl)
{
    m.addContact({{"COL_CALL", call},
                  {"COL_BAND", band},
                  {"COL_TIME_ON", "2026-05-01 10:00"},
                  {"COL_USER_DEFINED_2", square},
                  {"COL_USER_DEFINED_0", contest},
                  {"COL_QSL_RCVD", qsl}});
}

/// JN45 twice on 2m (one confirmed), JN55 on 2m in Veneto, JN61 on 70cm, a contact without a square.
void fill(MainFixture& m)
{
    // One N and one Y for the same square and band: JN45 must be listed once and still count as
    // confirmed, since a single received QSL is enough.
    contact(m, "QQ1AB", "2m", "JN45", "", "N");
    contact(m, "QQ2AB", "2m", "JN45", "", "Y");
    // R is not a received QSL, so JN55 stays unconfirmed.
    contact(m, "QQ3AB", "2m", "JN55", "Contest Veneto", "R");
    // The lower-case y is deliberate input: it must count like Y.
    contact(m, "QQ4AB", "70cm", "JN61", "Contest Veneto", "y");
    // Confirmed but without a square: it must add neither an empty entry to the 2m squares nor one
    // to the confirmed count.
    contact(m, "QQ5AB", "2m", "", "", "Y");
}

// Opened without text mode, so the \r\n line ends reach the comparison unchanged. A file that
// cannot be opened gives an empty string and shows up as a failed comparison.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The slots follow the data upwards: the squares gathered from the store, the texts made from
// them, then the window that shows and exports them. The slots that need a log fill a fixture of
// their own, while the report texts are checked on bands written by hand.
class TestSquaresWorked : public QObject {
    Q_OBJECT
private slots:
    void perBand()
    {
        MainFixture f([](MainFixture& m) { fill(m); });
        QList<ContestSquares::WorkedBand> bands;
        // An empty contest name asks for the whole log.
        QVERIFY(ContestSquares::workedPerBand(*f.store, QString(), bands));
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands[0].band, QStringLiteral("2m")); // by frequency: 2m before 70cm
        QCOMPARE(bands[0].squares, (QStringList{"JN45", "JN55"}));
        QCOMPARE(bands[0].confirmed, (QStringList{"JN45"}));
        QCOMPARE(bands[1].band, QStringLiteral("70cm"));
        QCOMPARE(bands[1].confirmed, (QStringList{"JN61"}));
        // The same list is passed again and must hold two bands, not four: the call replaces what
        // was there.
        QVERIFY(ContestSquares::workedPerBand(*f.store, QStringLiteral("Contest Veneto"), bands));
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands[0].squares, (QStringList{"JN55"}));
        // The confirmed JN45 contacts lie outside the contest, and JN55 has only an R, so nothing
        // is confirmed on 2m here.
        QCOMPARE(bands[0].confirmed, QStringList());
        // The map's squares are the same, without the confirmations.
        QList<MapScene::BandSquares> map;
        QVERIFY(ContestSquares::squaresPerBand(*f.store, QStringLiteral("Contest Veneto"), map));
        QCOMPARE(map.size(), 2);
        QCOMPARE(map[0].squares, (QStringList{"JN55"}));
    }

    void reportTexts()
    {
        // Eleven squares, one more than a line of the text holds: JN00 to JN09 fill the first line
        // and JN45 wraps, with its star, to the second.
        const QList<ContestSquares::WorkedBand> bands{
            {QStringLiteral("2m"),
             {"JN00", "JN01", "JN02", "JN03", "JN04", "JN05", "JN06", "JN07", "JN08", "JN09", "JN45"},
             {"JN45"}},
            {QStringLiteral("70cm"), {"JN61"}, {}}};
        QCOMPARE(SquaresReport::text(QStringLiteral("the whole log"), bands),
                 QStringLiteral("Squares worked - the whole log\r\n"
                                "\r\n2m: 11 squares worked, 1 confirmed\r\n"
                                "  JN00 JN01 JN02 JN03 JN04 JN05 JN06 JN07 JN08 JN09\r\n"
                                "  JN45*\r\n"
                                "\r\n70cm: 1 squares worked, 0 confirmed\r\n"
                                "  JN61\r\n"
                                "\r\n* confirmed (QSL received)\r\n"));
        QCOMPARE(SquaresReport::csv({bands[1]}), QStringLiteral("band,square,confirmed\r\n70cm,JN61,N\r\n"));
        // With no bands the text ends after one plain line, without the note that explains the
        // star.
        QCOMPARE(SquaresReport::text(QStringLiteral("Contest Lario"), {}),
                 QStringLiteral("Squares worked - Contest Lario\r\nno squares worked\r\n"));
    }

    // The window from the menu: the log's squares, then one contest's; both files written, on an Italian
    // desktop too, with the path said.
    void windowAndFiles()
    {
        // Set before the fixture, so that the window is built and the files are written under a
        // locale with a decimal comma.
        DESKTOP_LOCALE(italian, "it_IT.UTF-8");
        MainFixture f([](MainFixture& m) { fill(m); });
        QAction* entry = f.main->findChild<QAction*>(QStringLiteral("mnuSquares_worked"));
        QVERIFY(entry);
        QVERIFY(f.ui()->mnuOption->actions().contains(entry));
        entry->trigger();
        FrmSquares* w = f.main->squares().window();
        QVERIFY(w);
        Ui::FrmSquares* ui = w->ui();
        QCOMPARE(ui->cboSquaresScope->count(), 2); // the whole log, Contest Veneto
        QCOMPARE(ui->tblSquares->topLevelItemCount(), 2);
        // This item is read only before the scope changes; afterwards the tree is asked again for
        // its first row, so that nothing depends on the old item still existing.
        const QTreeWidgetItem* twoMetres = ui->tblSquares->topLevelItem(0);
        QCOMPARE(twoMetres->text(0), QStringLiteral("2m"));
        QCOMPARE(twoMetres->text(1), QStringLiteral("2"));
        QCOMPARE(twoMetres->text(2), QStringLiteral("1"));
        // Two squares, one confirmed: the star marks JN45 in the list just as the count in column
        // 2 says.
        QCOMPARE(twoMetres->text(3), QStringLiteral("JN45* JN55"));

        ui->cmdSquaresCsv->click();
        const QString csv = exportFolder() + QStringLiteral("/squares_worked.csv");
        QCOMPARE(fileText(csv),
                 QStringLiteral("band,square,confirmed\r\n2m,JN45,Y\r\n2m,JN55,N\r\n70cm,JN61,Y\r\n"));
        // The fake prompter keeps the message instead of showing a dialog, and the last one must
        // hold the full path of the file.
        QVERIFY2(f.fake.prompter.messageTexts().last().contains(csv),
                 qPrintable(f.fake.prompter.messageTexts().join('|')));

        // Entry 0 is the whole log and entry 1 the only contest in it.
        ui->cboSquaresScope->setCurrentIndex(1);
        QCOMPARE(w->scope(), QStringLiteral("Contest Veneto"));
        QCOMPARE(ui->tblSquares->topLevelItem(0)->text(3), QStringLiteral("JN55"));
        ui->cmdSquaresText->click();
        const QString text = fileText(exportFolder() + QStringLiteral("/squares_worked.txt"));
        QVERIFY2(
            text.startsWith(QStringLiteral(
                "Squares worked - Contest Veneto\r\n\r\n2m: 1 squares worked, 0 confirmed\r\n  JN55\r\n")),
            qPrintable(text));
    }

    // The window opens on the contest the form shows.
    void opensOnTheFormsContest()
    {
        MainFixture f([](MainFixture& m) { fill(m); });
        // Typed in lower case, while the scope below comes back in the log's own spelling: the
        // match ignores case.
        f.ui()->Combo5->setEditText(QStringLiteral("contest veneto"));
        f.main->squares().open();
        QCOMPARE(f.main->squares().window()->scope(), QStringLiteral("Contest Veneto"));
    }
};
ORVALOG_TEST(TestSquaresWorked)

#include "tst_squares_worked.moc"
