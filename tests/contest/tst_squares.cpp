// New squares and fields on a band, in a contest or the log; the squares in the score line; the form's
// note while a call and a locator are typed.
#include "support/TestMain.h"

#include "contest/ContestCatalogue.h"
#include "contest/ContestPanel.h"
#include "contest/ContestScore.h"
#include "contest/SquareNote.h"
#include "contest/Squares.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "entry/FormWarning.h"
#include "support/MainFixture.h"
#include "support/TestLogbook.h"
#include "ui_FrmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Checks whether the square (first four characters of a locator) and the field (first two) are new
// on a band, either in the whole log or inside one contest, and how that answer reaches the user.
// TestSquares asks the query, text and score functions directly, on a temporary logbook it fills
// itself. TestSquareNoteWindow drives the main form instead, typing a call, locator, band and
// contest and reading the note and the score line that result. Every slot that needs a logbook
// builds a fresh one, so the expected counts depend only on the contacts added in that slot.
const QString kVeneto = QStringLiteral("Contest Veneto");
// Two contests are needed to show that contacts of one do not count in the other. The names are
// compared as stored in COL_USER_DEFINED_0, so a contact and the question about it must use the
// same text.
const QString kIaru = QStringLiteral("Contest IARU reg. 1 144 MHz");

// A logbook in a temporary directory with a store open on it. Members are destroyed in reverse
// order, so the store goes before the directory that holds its file. Keep dir first and store
// last.
struct SquareLogbook {
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<LogbookStore> store;
    SquareLogbook()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        // The logbook has to exist before the store is made on its path. A failure aborts the run
        // with qFatal, because the QtTest check macros only return from the function they stand in
        // and cannot stop a constructor's caller.
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
    }
    // Stores one contact. An empty contest means a contact outside any contest. The defaults for
    // call and time let a test name only the band, square and contest it is about.
    void add(const QString& band, const QString& square, const QString& contest = QString(),
             const QString& call = QStringLiteral("QQ1AB"),
             const QString& time = QStringLiteral("2026-05-02 10:00"))
    {
        if (!store->insertContact({{QStringLiteral("COL_CALL"), call},
                                   {QStringLiteral("COL_BAND"), band},
                                   {QStringLiteral("COL_TIME_ON"), time},
                                   {QStringLiteral("COL_USER_DEFINED_0"), contest},
                                   {QStringLiteral("COL_DISTANCE"), QStringLiteral("100")},
                                   {QStringLiteral("COL_TEN_TEN"), QStringLiteral("0")},
                                   {QStringLiteral("COL_USER_DEFINED_2"), square}}))
            qFatal("insert refused: %s", qPrintable(store->lastError()));
    }
};

} // namespace

// Tests the functions behind the note and the score line without opening a window. Most slots are
// driven by a table of rows, with a _data slot naming the columns that the test slot of the same
// name fetches.
class TestSquares : public QObject {
    Q_OBJECT
private slots:
    void news_data()
    {
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("contest");
        QTest::addColumn<bool>("newSquare");
        QTest::addColumn<bool>("newField");
        // The logbook: JN45 on 2m in the log (no contest), JN55 on 2m in Veneto, JN61 on 70cm in Veneto.
        QTest::newRow("worked in the log") << "JN45AB"
                                           << "2m"
                                           << "" << false << false;
        // Band names are compared without regard to case: "2M" finds the contact stored on "2m".
        QTest::newRow("the band written otherwise") << "JN45AB"
                                                    << "2M"
                                                    << "" << false << false;
        QTest::newRow("lower-case locator") << "jn45ab"
                                            << "2m"
                                            << "" << false << false;
        // Square and field are judged separately. JN46 has not been worked, but JN45 and JN55
        // already gave the field JN on 2m.
        QTest::newRow("another square of a worked field") << "JN46AB"
                                                          << "2m"
                                                          << "" << true << false;
        QTest::newRow("a field never worked") << "JO40AB"
                                              << "2m"
                                              << "" << true << true;
        // JN61 was worked on 70cm only, so on 2m the square is new, while the field JN is not,
        // thanks to JN45 and JN55.
        QTest::newRow("worked only on another band") << "JN61AB"
                                                     << "2m"
                                                     << "" << true << false;
        // An empty contest asks about the whole log, contest contacts included: JN61 on 70cm was
        // worked in Veneto and still counts as worked here.
        QTest::newRow("the other band has it") << "JN61AB"
                                               << "70cm"
                                               << "" << false << false;
        QTest::newRow("the field on the other band") << "JN45AB"
                                                     << "70cm"
                                                     << "" << true << false;
        QTest::newRow("no field on 6m") << "JN45AB"
                                        << "6m"
                                        << "" << true << true;
        QTest::newRow("in the contest, worked there") << "JN55CD"
                                                      << "2m" << kVeneto << false << false;
        // Inside Veneto only that contest's contacts count. JN45 was worked outside it and is new
        // again, but JN55 in Veneto already gave the field JN.
        QTest::newRow("in the contest, worked outside only") << "JN45AB"
                                                             << "2m" << kVeneto << true << false;
        // No contact belongs to this contest, so even JN55, which is in the log on 2m, is new as a
        // square and as a field.
        QTest::newRow("in another contest, all new") << "JN55CD"
                                                     << "2m" << kIaru << true << true;
        QTest::newRow("four characters are enough") << "JN45"
                                                    << "2m"
                                                    << "" << false << false;
    }
    void news()
    {
        QFETCH(QString, locator);
        QFETCH(QString, band);
        QFETCH(QString, contest);
        QFETCH(bool, newSquare);
        QFETCH(bool, newField);
        SquareLogbook log;
        log.add(QStringLiteral("2m"), QStringLiteral("JN45"));
        log.add(QStringLiteral("2m"), QStringLiteral("JN55"), kVeneto);
        log.add(QStringLiteral("70cm"), QStringLiteral("JN61"), kVeneto);
        const std::optional<Squares::News> n = Squares::news(*log.store, locator, band, contest);
        // The result is optional, and an empty one would mean that the question could not be
        // answered. It must be checked before n is dereferenced below.
        QVERIFY(n);
        // The answer carries square and field in upper case, cut from the locator: "jn45ab" gives
        // "JN45" and "JN".
        QCOMPARE(n->square, locator.left(4).toUpper());
        QCOMPARE(n->field, locator.left(2).toUpper());
        QCOMPARE(n->newSquare, newSquare);
        QCOMPARE(n->newField, newField);
    }

    void noAnswer_data()
    {
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QString>("band");
        QTest::newRow("no band") << "JN45AB"
                                 << "";
        QTest::newRow("no locator") << ""
                                    << "2m";
        QTest::newRow("three characters") << "JN4"
                                          << "2m";
        // The letters of a field run from A to R, so the S makes this no locator, although its
        // digits are in place.
        QTest::newRow("a letter beyond R") << "JS45AB"
                                           << "2m";
        QTest::newRow("a letter for a digit") << "JN4AAB"
                                              << "2m";
    }
    // The logbook is empty, so any valid locator and band would be reported as new. Getting no
    // answer therefore shows that the input itself was turned down, which is not the same as
    // "worked before".
    void noAnswer()
    {
        QFETCH(QString, locator);
        QFETCH(QString, band);
        SquareLogbook log;
        QVERIFY(!Squares::news(*log.store, locator, band, QString()));
    }

    void noteText_data()
    {
        QTest::addColumn<bool>("newSquare");
        QTest::addColumn<bool>("newField");
        QTest::addColumn<bool>("inContest");
        QTest::addColumn<QString>("text");
        // Nothing new gives an empty text, not a sentence saying so, and the form then has no note
        // to show.
        QTest::newRow("worked before") << false << false << false << "";
        QTest::newRow("new square") << true << false << false << "JN45 new square on 2m";
        // A new field always comes with a new square, since a square lies inside its field, so
        // there is no row with a new field alone.
        QTest::newRow("new square and field")
            << true << true << false << "JN45 new square, JN new field on 2m";
        QTest::newRow("in the contest") << true << false << true << "JN45 new square on 2m in the contest";
    }
    void noteText()
    {
        QFETCH(bool, newSquare);
        QFETCH(bool, newField);
        QFETCH(bool, inContest);
        QFETCH(QString, text);
        QCOMPARE(Squares::noteText({QStringLiteral("JN45"), QStringLiteral("JN"), newSquare, newField},
                                   QStringLiteral("2m"), inContest),
                 text);
    }

    // The answer is a few seeks of the band-and-square index, in a new logbook and in one made before
    // the index was (its opening adds it).
    void answeredFromTheIndex_data()
    {
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("inContest");
        QTest::newRow("square in the log") << false << false;
        QTest::newRow("square in a contest") << false << true;
        QTest::newRow("field in the log") << true << false;
        QTest::newRow("field in a contest") << true << true;
    }
    void answeredFromTheIndex()
    {
        // Query plans and dropping the index through a second connection make sense only for an
        // SQLite file, so the test is skipped when the tests run against a server.
        if (TestLogbook::onServer())
            QSKIP("about the plan of a logbook file");
        QFETCH(bool, field);
        QFETCH(bool, inContest);
        SquareLogbook log;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan"));
            db.setDatabaseName(log.session.LogbookPath);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Dropping the index turns the new file into one made before the index existed.
            QVERIFY(q.exec(QStringLiteral("DROP INDEX IDX_HRD_BAND_SQUARE")));
        }
        // removeDatabase must come after the block above, so that the QSqlDatabase and QSqlQuery
        // objects are gone. Qt warns that the connection is still in use otherwise, and the name
        // "plan" is needed again below.
        QSqlDatabase::removeDatabase(QStringLiteral("plan"));
        QString detail;
        // Nothing else touches the file between the drop and the plan, so the index found in the
        // plan must have been put back by this call.
        QCOMPARE(LogbookStore::inspectLogbookFile(log.session.LogbookPath, &detail),
                 LogbookStore::FileKind::Logbook);
        QString sql = field ? Squares::fieldWorkedSql(inContest) : Squares::squareWorkedSql(inContest);
        // SQLite has no TOP clause, so the start of the statement is swapped for EXPLAIN QUERY
        // PLAN, which returns the steps of the query instead of its rows. The rest of the
        // statement stays the one the program builds.
        sql.replace(QStringLiteral("SELECT top 1 "), QStringLiteral("EXPLAIN QUERY PLAN SELECT "));
        QString plan;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan"));
            db.setDatabaseName(log.session.LogbookPath);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.prepare(sql));
            // Values are bound by position: first the band, then one square or all squares of the
            // field, and last the contest if there is one.
            q.addBindValue(QStringLiteral("2m"));
            if (field)
                for (const QString& s : Squares::squaresOfField(QStringLiteral("JN")))
                    q.addBindValue(s);
            else
                q.addBindValue(QStringLiteral("JN45"));
            if (inContest)
                q.addBindValue(kVeneto);
            QVERIFY(q.exec());
            while (q.next())
                plan += q.value(3).toString() + QLatin1Char('\n');
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plan"));
        // COVERING means that the index alone answers the question and the contact rows are not
        // read.
        QVERIFY2(plan.contains(QStringLiteral("USING COVERING INDEX IDX_HRD_BAND_SQUARE")), qPrintable(plan));
        // A SCAN step would walk through all entries, so the time taken would grow with the log.
        // Only SEARCH steps may appear.
        QVERIFY2(!plan.contains(QStringLiteral("SCAN")), qPrintable(plan));
    }

    void squaresInTheScoreLine_data()
    {
        QTest::addColumn<int>("squares");
        QTest::addColumn<bool>("multiplier");
        QTest::addColumn<QString>("line");
        // A count of -1 means the squares were not counted and leaves that part out of the line,
        // whereas 0 is a real count and is shown.
        QTest::newRow("not counted") << -1 << false << "Score for this contest :  1234 km.";
        QTest::newRow("none yet") << 0 << false << "Score for this contest :  1234 km. - 2m squares 0";
        QTest::newRow("counted") << 12 << false << "Score for this contest :  1234 km. - 2m squares 12";
        // With the multiplier set, the distance is multiplied by the squares: 1234 km times 3
        // gives 3702 km.
        QTest::newRow("a contest multiplying by them")
            << 3 << true << "Score for this contest :  3702 km. - 2m squares 3";
    }
    void squaresInTheScoreLine()
    {
        QFETCH(int, squares);
        QFETCH(bool, multiplier);
        QFETCH(QString, line);
        ContestScore::DaySums sums;
        sums.distance = 1234;
        const ContestScore::BandSquareCount count{QStringLiteral("2m"), squares, multiplier};
        QCOMPARE(ContestScore::scoreLine(kVeneto, QDate(2026, 5, 2), sums, count), line);
    }

    // No contest of the catalogue multiplies by squares today: their scores stay as they were.
    void catalogueScoresUnchanged()
    {
        // While SquareMultiplier is false for a contest, its distance goes into the score as it
        // is. The multiplying case is covered above by a flag set by hand.
        for (const QString& contest : ContestCatalogue(QDate(2018, 5, 1)))
            QVERIFY2(!SquareMultiplier(contest), qPrintable(contest));
    }

    void contestSquaresOnBand()
    {
        SquareLogbook log;
        log.add(QStringLiteral("2m"), QStringLiteral("JN55"), kVeneto);
        // Stored as "2M", this contact still belongs to the 2m count.
        log.add(QStringLiteral("2M"), QStringLiteral("JN56"), kVeneto, QStringLiteral("QQ2AB"));
        log.add(QStringLiteral("2m"), QStringLiteral("JN55"), kVeneto, QStringLiteral("QQ3AB"));
        log.add(QStringLiteral("70cm"), QStringLiteral("JN61"), kVeneto);
        log.add(QStringLiteral("2m"), QStringLiteral("JN45"), kIaru);
        // Four contacts on 2m give 2: JN55 is counted once though worked twice, JN56 is the
        // second, and JN45 belongs to the other contest.
        QCOMPARE(ContestScore::contestSquaresOnBand(*log.store, kVeneto, QStringLiteral("2m")), 2);
        QCOMPARE(ContestScore::contestSquaresOnBand(*log.store, kVeneto, QStringLiteral("70cm")), 1);
        // A band without contacts gives 0 and not the -1 that stands for squares not counted.
        QCOMPARE(ContestScore::contestSquaresOnBand(*log.store, kVeneto, QStringLiteral("23cm")), 0);
        // The same contest a year later counts its own squares, as its score does.
        log.add(QStringLiteral("2m"), QStringLiteral("JN57"), kVeneto, QStringLiteral("QQ4AB"),
                QStringLiteral("2027-05-01 10:00"));
        QCOMPARE(ContestScore::contestSquaresOnBand(*log.store, kVeneto, QStringLiteral("2m"), 2026), 2);
        QCOMPARE(ContestScore::contestSquaresOnBand(*log.store, kVeneto, QStringLiteral("2m"), 2027), 1);
        // Without a year the count runs over all editions of the contest: JN55 and JN56 from 2026
        // and JN57 from 2027 make 3.
        QCOMPARE(ContestScore::contestSquaresOnBand(*log.store, kVeneto, QStringLiteral("2m")), 3);
    }
};
ORVALOG_TEST(TestSquares)

class TestSquareNoteWindow : public QObject {
    Q_OBJECT
    static QString line(MainFixture& f)
    {
        // Reads the message from the tooltip of the warning label, which is what the user sees in
        // the window. The tests also read squareNote().text(), the note before it reaches the
        // label.
        return f.main->findChild<QLabel*>(QStringLiteral("labWarning"))->toolTip();
    }
    static void startContact(MainFixture& f, const QString& band, const QString& contest)
    {
        // The button comes first, because the entry fields belong to a contact that has been
        // started. Band and contest are then set as an operator would choose or type them.
        QTest::mouseClick(f.ui()->Command3, Qt::LeftButton);
        f.ui()->Combo4->setCurrentIndex(f.ui()->Combo4->findText(band));
        f.ui()->Combo5->setEditText(contest);
    }

private slots:
    // The note follows the locator as it is typed, and the band and contest as they change.
    void noteWhileTyping()
    {
        MainFixture f([](MainFixture& m) {
            m.addContact({{"COL_CALL", "QQ1AB"},
                          {"COL_BAND", "2m"},
                          {"COL_TIME_ON", "2026-05-01 10:00"},
                          {"COL_USER_DEFINED_2", "JN45"}});
            // JN55 is worked in the contest and JN45 above outside it, so the same locator can
            // give different notes with and without the contest.
            m.addContact({{"COL_CALL", "QQ2AB"},
                          {"COL_BAND", "2m"},
                          {"COL_TIME_ON", "2026-05-01 11:00"},
                          {"COL_USER_DEFINED_2", "JN55"},
                          {"COL_USER_DEFINED_0", "Contest Veneto"}});
        });
        startContact(f, QStringLiteral("2m"), QString());
        f.ui()->Text3->setText(QStringLiteral("QQ9ZZ"));
        QLineEdit* loc = f.main->txtLoc(1);
        loc->setFocus();
        QTest::keyClicks(loc, QStringLiteral("JN4"));
        // Three characters do not name a square yet, so there is no note.
        QCOMPARE(f.main->squareNote().text(), QString());
        QTest::keyClicks(loc, QStringLiteral("6"));
        // The fourth character completes JN46. Only the square is announced, since the field JN is
        // already worked on 2m.
        QCOMPARE(line(f), QStringLiteral("JN46 new square on 2m"));
        QTest::keyClick(loc, Qt::Key_Backspace);
        QTest::keyClicks(loc, QStringLiteral("5"));
        QCOMPARE(f.main->squareNote().text(), QString()); // JN45 was worked on 2m
        QTest::keyClicks(loc, QStringLiteral("AB"));
        QCOMPARE(loc->text(), QStringLiteral("JN45AB")); // no key was taken
        f.ui()->Combo4->setCurrentIndex(f.ui()->Combo4->findText(QStringLiteral("70cm")));
        // Changing the band alone renews the note. Nothing was worked on 70cm, so square and field
        // are both new there.
        QCOMPARE(line(f), QStringLiteral("JN45 new square, JN new field on 70cm"));
        f.ui()->Combo4->setCurrentIndex(f.ui()->Combo4->findText(QStringLiteral("2m")));
        f.ui()->Combo5->setEditText(QStringLiteral("Contest Veneto"));
        // JN45 was worked outside the contest only and is new inside it, while JN55 has already
        // given the field JN there.
        QCOMPARE(line(f), QStringLiteral("JN45 new square on 2m in the contest"));
        // Without a call there is nothing to tell yet.
        f.ui()->Text3->clear();
        QCOMPARE(f.main->squareNote().text(), QString());
        // A contact dropped: the line says nothing of it.
        f.ui()->Text3->setText(QStringLiteral("QQ9ZZ"));
        // The note has to be back before the contact is dropped, or the empty text checked
        // afterwards would prove nothing.
        QVERIFY(!f.main->squareNote().text().isEmpty());
        QTest::mouseClick(f.ui()->Command3, Qt::LeftButton);
        QCOMPARE(f.main->squareNote().text(), QString());
        // Only the word "square" is ruled out, because the label may carry some other message
        // after the contact is dropped.
        QVERIFY(!line(f).contains(QStringLiteral("square")));
    }

    // The score line counts the contest's squares on its band.
    void scoreLineCountsSquares()
    {
        MainFixture f([](MainFixture& m) {
            m.addContact({{"COL_CALL", "QQ1AB"},
                          {"COL_BAND", "2m"},
                          {"COL_TIME_ON", "2026-05-01 10:00"},
                          {"COL_USER_DEFINED_2", "JN45"},
                          {"COL_USER_DEFINED_0", "Contest IARU reg. 1 144 MHz"},
                          {"COL_DISTANCE", "100"}});
            m.addContact({{"COL_CALL", "QQ2AB"},
                          {"COL_BAND", "2m"},
                          {"COL_TIME_ON", "2026-05-01 11:00"},
                          {"COL_USER_DEFINED_2", "JN55"},
                          {"COL_USER_DEFINED_0", "Contest IARU reg. 1 144 MHz"},
                          {"COL_DISTANCE", "200"}});
        });
        startContact(f, QStringLiteral("2m"), QStringLiteral("Contest IARU reg. 1 144 MHz"));
        // Puts the form on the day of the two stored contacts before the score line is asked for.
        f.ui()->Text1->setText(QStringLiteral("2026-05-01"));
        f.main->contest().Display_QRB();
        // The distances 100 and 200 add up to 300 km, and JN45 and JN55 make 2 squares. The
        // squares are shown beside the score and do not multiply it.
        QCOMPARE(f.ui()->Label13->text(), QStringLiteral("Score for this contest :  300 km. - 2m squares 2"));
    }
};
ORVALOG_TEST(TestSquareNoteWindow)

#include "tst_squares.moc"
