// The log table: its filter, its pages in every order, cell and bulk edits with their undo, and the
// window itself, on SQLite and on the MariaDB test server alike.
#include "browse/LogTableModel.h"
#include "browse/LogTableWindow.h"
#include "browse/TableEdits.h"
#include "browse/TableFilter.h"
#include "core/ExportFolder.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "edi/EdiCommands.h"
#include "edi/FrmExport.h"
#include "support/DesktopLocale.h"
#include "support/Fakes.h"
#include "support/HomeInside.h"
#include "support/MainFixture.h"
#include "support/TestLogbook.h"
#include "support/TestMain.h"
#include "ui_FrmExport.h"
#include "ui_FrmMain.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// A fresh logbook of its own, without a window.
struct TableBook {
    // Members are destroyed in reverse order, so the store goes before the session it was built
    // with, and the folder holding the files goes last.
    QTemporaryDir dir;
    Session session;
    // A pointer, because the store can be built only after the constructor has set the path and
    // created the logbook.
    std::unique_ptr<LogbookStore> store;
    FakePrompter prompter;

    // The order matters: the logbook must exist before a store opens it, and the table is prepared
    // with its indexes before any contact goes in. A failure ends the program, since a QVERIFY in
    // here would merely leave the constructor and let the test run on with half a book.
    TableBook()
    {
        session.LogbookPath = TestLogbook::path(dir, QStringLiteral("logbook.sqlite"));
        QString error;
        if (!LogbookStore::createLogbook(session.LogbookPath, &error))
            qFatal("cannot create the logbook: %s", qPrintable(error));
        store = std::make_unique<LogbookStore>(session, QStringLiteral("Orvalog"));
        if (!store->prepareLogTable(TableColumns::indexedColumns(), TableColumns::timeIndexedColumns()))
            qFatal("cannot prepare the log table: %s", qPrintable(store->lastError()));
    }
    // Adds one contact and returns its key, taken as the highest in the table. That holds while a
    // new contact gets a higher key than the ones before it and nothing else inserts between the
    // two statements.
    qint64 add(const QList<ColumnValue>& values)
    {
        if (!store->insertContact(values))
            qFatal("cannot add a test contact: %s", qPrintable(store->lastError()));
        return store->query(QStringLiteral("SELECT max(COL_PRIMARY_KEY) FROM TABLE_HRD_CONTACTS_V01"))
            .first()
            .value(0)
            .toLongLong();
    }
    // Runs any query and returns its first column as keys, in the order of the rows. Without an
    // ORDER BY in the query the caller has to sort before comparing.
    QList<qint64> keys(const QString& sql, const QVariantList& binds = {})
    {
        QList<qint64> out;
        for (const LogbookRow& r : store->query(sql, binds))
            out << r.value(0).toLongLong();
        return out;
    }
    /// Every stored value of every contact, in a form that tells the kinds of storage apart.
    QStringList dump()
    {
        // On SQLite, quote() keeps the storage kind visible: a number comes out as 120, the same
        // digits stored as text as '120'. The server has fixed column types, so the plain column
        // is enough there.
        QStringList columns;
        for (const QString& c : TableColumns::selectedColumns())
            columns << (TestLogbook::onServer() ? c : QStringLiteral("quote(%1)").arg(c));
        QStringList out;
        // Ordered by key, so line i of the dump is the contact whose key `addFilterContacts`
        // returned as k[i]. Tests rely on this to look at single contacts.
        const LogbookResult r = store->query(QStringLiteral("SELECT %1 FROM TABLE_HRD_CONTACTS_V01 ORDER BY "
                                                            "COL_PRIMARY_KEY")
                                                 .arg(columns.join(QStringLiteral(", "))));
        for (const LogbookRow& row : r) {
            QStringList values;
            // Null gets a mark of its own, or it would look the same as empty text and an undo
            // that mixed up the two would pass.
            for (int i = 0; i < row.columnCount(); ++i)
                values << (row.value(i).isValid() ? row.text(i) : QStringLiteral("<NULL>"));
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
};

/// The keys the model shows, in its order, read page by page.
QList<qint64> modelKeys(const LogTableModel& m)
{
    // Rows are asked for from the first to the last, so the model loads each page right after the
    // one before it.
    QList<qint64> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.keyAt(r);
    return out;
}

/// Five contacts that each filter field tells apart; their keys are k[0]..k[4].
QList<qint64> addFilterContacts(TableBook& b)
{
    // The keys are collected in order of insertion, so they ascend; a list of expected places in
    // ascending order gives keys that are already sorted.
    QList<qint64> k;
    k << b.add({{"COL_CALL", "QQ1AB"},
                {"COL_TIME_ON", "2020-12-20 14:05"},
                {"COL_BAND", "2m"},
                {"COL_MODE", "SSB"},
                {"COL_GRIDSQUARE", "JN45AB"},
                {"COL_USER_DEFINED_0", "IAC 144"},
                {"COL_QSL_SENT", "Y"},
                {"COL_QSL_RCVD", "Y"},
                {"COL_DISTANCE", "120"},
                {"COL_NAME", "Mario"}});
    // The contact with the awkward texts: a call with a slash and suffix, a time with seconds, an
    // apostrophe in the QTH. It also has the one distance above 300.
    k << b.add({{"COL_CALL", "QQ1ABC/P"},
                {"COL_TIME_ON", "2020-12-21 09:00:30"},
                {"COL_BAND", "70cm"},
                {"COL_MODE", "FM"},
                {"COL_GRIDSQUARE", "JN44XK"},
                {"COL_QSL_SENT", "Q"},
                {"COL_QSL_RCVD", "N"},
                {"COL_DISTANCE", "350"},
                {"COL_QTH", "L'Aquila"}});
    // A call in small letters, and a comment naming another contact's call, so that a text search
    // can be told from a call search.
    k << b.add({{"COL_CALL", "qq1zz"},
                {"COL_TIME_ON", "2021-01-05 23:59:59"},
                {"COL_BAND", "2m"},
                {"COL_MODE", "CW"},
                {"COL_GRIDSQUARE", "JO40AA"},
                {"COL_QSL_SENT", "R"},
                {"COL_COMMENT", "heard QQ1AB"}});
    // Midnight exactly, the first moment of a day range. Locator, QSL states and distance are
    // missing, which tests how filters treat null.
    k << b.add({{"COL_CALL", "IK2XYZ"},
                {"COL_TIME_ON", "2020-12-20 00:00"},
                {"COL_BAND", "6m"},
                {"COL_MODE", "SSB"}});
    // The last second of the year, the mode in small letters, a locator of three characters and a
    // distance whose text sorts after "300".
    k << b.add({{"COL_CALL", "QQ1"},
                {"COL_TIME_ON", "2020-12-31 23:59:59"},
                {"COL_BAND", "2m"},
                {"COL_MODE", "ssb"},
                {"COL_GRIDSQUARE", "JN4"},
                {"COL_QSL_SENT", "N"},
                {"COL_DISTANCE", "80"}});
    return k;
}

} // namespace

// Lets a TableFilter travel in a QVariant, which addColumn and QFETCH need. The macro has to stand
// outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(TableFilter)

class TestTableFilter : public QObject {
    Q_OBJECT
private slots:
    void findsTheContacts_data()
    {
        QTest::addColumn<TableFilter>("filter");
        QTest::addColumn<QList<int>>("expected"); // places in addFilterContacts
        // Builds a filter from a lambda that sets the fields that matter, so each row below names
        // just those and the rest keep their defaults.
        auto f = [](auto set) {
            TableFilter t;
            set(t);
            return t;
        };
        QTest::newRow("nothing") << TableFilter{} << QList<int>{0, 1, 2, 3, 4};
        // The call field matches from the start and in either case: qq1zz and the bare QQ1 are
        // found, IK2XYZ is not.
        QTest::newRow("call QQ1") << f([](TableFilter& t) { t.call = "QQ1"; }) << QList<int>{0, 1, 2, 4};
        QTest::newRow("call qq1a") << f([](TableFilter& t) { t.call = "qq1a"; }) << QList<int>{0, 1};
        // Z has no letter after it, an edge for a search that turns a beginning into a range of
        // values.
        QTest::newRow("call QQ1Z, the last letter")
            << f([](TableFilter& t) { t.call = "QQ1Z"; }) << QList<int>{2};
        QTest::newRow("call QQ1ABC/") << f([](TableFilter& t) { t.call = "QQ1ABC/"; }) << QList<int>{1};
        // A partial locator also finds the contact that stores no more than JN4 itself.
        QTest::newRow("locator JN4") << f([](TableFilter& t) { t.locator = "JN4"; }) << QList<int>{0, 1, 4};
        QTest::newRow("locator jn44") << f([](TableFilter& t) { t.locator = "jn44"; }) << QList<int>{1};
        QTest::newRow("band 2m") << f([](TableFilter& t) { t.band = "2m"; }) << QList<int>{0, 2, 4};
        // The contact stored as "ssb" is found as well, at place 4.
        QTest::newRow("mode SSB, any case")
            << f([](TableFilter& t) { t.mode = "SSB"; }) << QList<int>{0, 3, 4};
        QTest::newRow("contest") << f([](TableFilter& t) { t.contest = "IAC 144"; }) << QList<int>{0};
        // Equal bounds mean the whole day: both 00:00 and 14:05 of the 20th are inside.
        QTest::newRow("one day") << f([](TableFilter& t) { t.dateFrom = t.dateTo = "2020-12-20"; })
                                 << QList<int>{0, 3};
        // The stop day counts to its last second, so 2020-12-31 23:59:59 is found. Compared as
        // plain text, that time would sort after "2020-12-31" and be lost.
        QTest::newRow("last day whole, seconds too") << f([](TableFilter& t) {
            t.dateFrom = "2020-12-21";
            t.dateTo = "2020-12-31";
        }) << QList<int>{1, 4};
        QTest::newRow("from a day on")
            << f([](TableFilter& t) { t.dateFrom = "2021-01-01"; }) << QList<int>{2};
        QTest::newRow("QSL sent Y") << f([](TableFilter& t) { t.qslSent = "Y"; }) << QList<int>{0};
        // "-" stands for not sent, which covers a null state (place 3) and N (place 4). Q and R
        // are states of their own and stay out.
        QTest::newRow("QSL sent none") << f([](TableFilter& t) { t.qslSent = "-"; }) << QList<int>{3, 4};
        QTest::newRow("QSL rcvd Y") << f([](TableFilter& t) { t.qslRcvd = "Y"; }) << QList<int>{0};
        // N and null both count as not received, so everything but the contact with Y is found.
        QTest::newRow("QSL not rcvd") << f([](TableFilter& t) { t.qslRcvd = "-"; }) << QList<int>{1, 2, 3, 4};
        // Distances compare as numbers: as text, "80" would come after "300" and be let in.
        // Contacts without a distance do not match.
        QTest::newRow("300 km at least") << f([](TableFilter& t) { t.minDistance = "300"; }) << QList<int>{1};
        // The apostrophe must reach the database as data and not end a quoted string, and the
        // capitals of "L'Aquila" make no difference.
        QTest::newRow("text in a QTH with an apostrophe")
            << f([](TableFilter& t) { t.text = "l'aquila"; }) << QList<int>{1};
        // The text is looked for anywhere in the value: in the calls of places 0 and 1, and inside
        // the comment of place 2.
        QTest::newRow("text in calls and comments")
            << f([](TableFilter& t) { t.text = "QQ1AB"; }) << QList<int>{0, 1, 2};
        // No match at all: the model further down has to count zero and show no row.
        QTest::newRow("text found nowhere") << f([](TableFilter& t) { t.text = "O'Brien"; }) << QList<int>{};
        // Fields combine with AND. QQ1 alone finds 0, 1, 2 and 4, and the band then drops place 1,
        // which is on 70cm.
        QTest::newRow("call and band together") << f([](TableFilter& t) {
            t.call = "QQ1";
            t.band = "2m";
        }) << QList<int>{0, 2, 4};
    }
    // Runs each filter twice over the same contacts: as a bare SQL condition, then through the
    // table's model. A failure in the second half alone points to the model and not to the filter.
    void findsTheContacts()
    {
        QFETCH(TableFilter, filter);
        QFETCH(QList<int>, expected);
        TableBook b;
        const QList<qint64> k = addFilterContacts(b);
        const FilterSql sql = TableFilters::compile(filter);
        QVERIFY(sql.ok());
        QList<qint64> want;
        for (int i : expected)
            want << k[i];
        // An empty condition means no filter, so the WHERE keyword has to go with it.
        const QString where = sql.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + sql.where;
        QList<qint64> got =
            b.keys(QStringLiteral("SELECT COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01") + where, sql.binds);
        // The query has no ORDER BY, so the rows may come in any order; the expected keys are
        // already ascending.
        std::sort(got.begin(), got.end());
        QCOMPARE(got, want);
        // The table shows the same contacts, and counts them.
        LogTableModel m(*b.store, b.prompter, QStringLiteral("Orvalog"));
        m.setQuery(sql, TableSort{TableColumn::Call, Qt::AscendingOrder});
        // The exact count comes after the rows, and the next line dereferences it, so it has to be
        // waited for first.
        QVERIFY(m.waitForCount());
        QCOMPARE(*m.exactCount(), qint64(want.size()));
        QList<qint64> shown = modelKeys(m);
        // The model orders by call while the expected keys ascend; the order itself is tested
        // elsewhere.
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, want);
    }

    void badInputIsSaidByItsField_data()
    {
        QTest::addColumn<TableFilter>("filter");
        QTest::addColumn<int>("field");
        // Same helper as for the valid filters. Each row below has one mistake, so that exactly
        // one field is to be blamed.
        auto f = [](auto set) {
            TableFilter t;
            set(t);
            return t;
        };
        QTest::newRow("no date") << f([](TableFilter& t) { t.dateFrom = "32/13/2020"; })
                                 << int(TableFilter::Field::DateFrom);
        QTest::newRow("no date either")
            << f([](TableFilter& t) { t.dateTo = "yesterday"; }) << int(TableFilter::Field::DateTo);
        // Both dates are valid by themselves; when they are the wrong way round, the stop field
        // gets the blame.
        QTest::newRow("stop before start") << f([](TableFilter& t) {
            t.dateFrom = "2021-01-02";
            t.dateTo = "2021-01-01";
        }) << int(TableFilter::Field::DateTo);
        QTest::newRow("no number") << f([](TableFilter& t) { t.minDistance = "abc"; })
                                   << int(TableFilter::Field::MinDistance);
        // A locator begins with two letters, so the digit in second place is refused, while a
        // short beginning such as JN4 is accepted.
        QTest::newRow("no locator") << f([](TableFilter& t) { t.locator = "J1"; })
                                    << int(TableFilter::Field::Locator);
        // A blank inside the call is refused and not quietly removed.
        QTest::newRow("no call") << f([](TableFilter& t) { t.call = "QQ1 AB"; })
                                 << int(TableFilter::Field::Call);
        QTest::newRow("no QSL state")
            << f([](TableFilter& t) { t.qslSent = "X"; }) << int(TableFilter::Field::QslSent);
    }
    void badInputIsSaidByItsField()
    {
        QFETCH(TableFilter, filter);
        QFETCH(int, field);
        const FilterSql sql = TableFilters::compile(filter);
        QVERIFY(!sql.ok());
        // Comparing the whole list of keys also proves that no other field is blamed.
        QCOMPARE(sql.problems.keys(), QList<TableFilter::Field>{TableFilter::Field(field)});
        QVERIFY(!sql.problems.first().isEmpty());
        // A failed compile leaves the condition empty, which is also how no filter looks. Callers
        // therefore have to ask `ok()` before they use `where`.
        QVERIFY(sql.where.isEmpty());
    }

    void keptAndReadBack()
    {
        // Sets a few fields with values that are easily damaged, the bare "-" and the apostrophe,
        // and leaves the others blank, which must come back blank too.
        TableFilter t;
        t.call = "QQ1";
        t.qslSent = "-";
        t.dateFrom = "2020-12-20";
        t.text = "l'aquila";
        QCOMPARE(TableFilter::fromJson(t.toJson()), t);
    }
};
ORVALOG_TEST(TestTableFilter)

class TestLogTableModel : public QObject {
    Q_OBJECT
private slots:
    // Makes eight rows, four columns in both directions. The columns differ in what they hold:
    // times, calls in mixed case, numbers and free text.
    void pagesFollowEveryOrder_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        for (TableColumn c :
             {TableColumn::TimeOn, TableColumn::Call, TableColumn::Distance, TableColumn::Comment}) {
            const QByteArray name = TableColumns::info(c).hrdName;
            QTest::newRow(name + " up") << int(c) << true;
            QTest::newRow(name + " down") << int(c) << false;
        }
    }
    // Compares the model's paging with a single statement that reads the whole table in the same
    // order. Rows repeated or skipped where two pages meet would show as a difference in the key
    // lists.
    void pagesFollowEveryOrder()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        TableBook b;
        // Three pages and a half, with equal values, letters of either case and values missing.
        for (int i = 0; i < 350; ++i) {
            // Values repeat and vary in case: i = 1 gives QQ1AB, i = 0 gives qq0ab and i = 40
            // gives QQ0AB. Every seventh distance and every fifth comment has no value.
            QList<ColumnValue> v{
                {"COL_CALL", (i % 3 ? QStringLiteral("QQ%1AB") : QStringLiteral("qq%1ab")).arg(i % 40)},
                {"COL_DISTANCE", i % 7 == 0 ? QString() : QString::number(i % 50)},
                {"COL_COMMENT", i % 5 == 0 ? QString() : QStringLiteral("c%1").arg(i % 9)}};
            // Every eleventh contact has no time at all, 32 of the 350, so that a run of nulls has
            // to be paged through as well.
            if (i % 11 != 0)
                v << ColumnValue{"COL_TIME_ON", QStringLiteral("2020-12-%1 10:%2")
                                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                                    .arg(i % 60, 2, 10, QLatin1Char('0'))};
            b.add(v);
        }
        const QString name = TableColumns::info(TableColumn(column)).column();
        const QString dir = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
        // The key breaks ties in the same direction as the column. Without it, equal values would
        // have no fixed order and neither list could be relied on.
        const QList<qint64> want = b.keys(
            QStringLiteral(
                "SELECT COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 ORDER BY %1 %2, COL_PRIMARY_KEY %2")
                .arg(name, dir));
        LogTableModel m(*b.store, b.prompter, QStringLiteral("Orvalog"));
        // Watches the model while it is in use and reports breaches of Qt's rules for item models,
        // such as rows that appear without being announced, as failures of this test.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setQuery(TableFilters::compile({}),
                   TableSort{TableColumn(column), ascending ? Qt::AscendingOrder : Qt::DescendingOrder});
        // The row count is final only when counting is done; until then the model shows just its
        // first page.
        QVERIFY(m.waitForCount());
        QCOMPARE(m.rowCount(), 350);
        // Read in order: each page after the one before.
        QCOMPARE(modelKeys(m), want);
        // Read from the end back, far from any page at hand: each page by its place.
        LogTableModel far(*b.store, b.prompter, QStringLiteral("Orvalog"));
        far.setQuery(TableFilters::compile({}), m.sort());
        QVERIFY(far.waitForCount());
        // With 100 rows to a page, 349 lies in the last, half-filled page, while 101 and 99 lie on
        // either side of a page boundary. Jumping backwards keeps the model from continuing from
        // the page before.
        for (int r : {349, 250, 170, 101, 99, 0})
            QCOMPARE(far.keyAt(r), want[r]);
    }

    // Counts page reads to prove that memory stays bounded in a long log and that a jump to the
    // end does not load what lies between.
    void keepsAFewPagesOnly()
    {
        TableBook b;
        for (int i = 0; i < 2000; ++i)
            b.add({{"COL_CALL", QStringLiteral("QQ%1").arg(i)}, {"COL_TIME_ON", "2020-12-20 10:00"}});
        LogTableModel m(*b.store, b.prompter, QStringLiteral("Orvalog"));
        m.setQuery(TableFilters::compile({}), {});
        QCOMPARE(m.rowCount(), LogTableModel::kPageRows); // the first page, while the rest is counted
        QVERIFY(m.waitForCount());
        QCOMPARE(m.rowCount(), 2000);
        // Counting the contacts reads no page: the first one is still the only one read.
        QCOMPARE(m.pagesRead(), 1);
        QCOMPARE(m.keyAt(1999) > 0, true);
        QCOMPARE(m.pagesRead(), 2); // the last page alone, not the ones before it
        // One row from each of the 20 pages. Page 0 is still held, and the 19 others are read, the
        // last page again among them because it was let go on the way.
        for (int r = 0; r < 2000; r += LogTableModel::kPageRows)
            QVERIFY(m.keyAt(r) > 0);
        QCOMPARE(m.keyAt(0) > 0, true);
        // 2 reads before the loop, 19 in it and 1 for the first page again make 22. Changing the
        // number of pages held or their size can change this sum.
        QCOMPARE(m.pagesRead(), 2 + 19 + 1); // the first page was let go and read again
    }

    void cellEditFollowsTheStoreRules()
    {
        TableBook b;
        const qint64 key = b.add({{"COL_CALL", "QQ1AB"},
                                  {"COL_TIME_ON", "2020-12-20 14:05"},
                                  {"COL_FREQ", "144300000"},
                                  {"COL_GRIDSQUARE", "JN45AB"},
                                  {"COL_USER_DEFINED_2", "JN45"}});
        LogTableModel m(*b.store, b.prompter, QStringLiteral("Orvalog"));
        m.setQuery(TableFilters::compile({}), {});
        // The frequency is stored in Hz as 144300000 and shown with its digits in groups of three.
        QCOMPARE(m.index(0, int(TableColumn::Freq)).data().toString(), QStringLiteral("144.300.000"));
        // What is typed counts as MHz: 432.2 is to be stored as 432200000.
        QVERIFY(m.setData(m.index(0, int(TableColumn::Freq)), QStringLiteral("432.2")));
        // Typed in small letters on purpose. This one cell writes two columns: the full locator in
        // capitals, and its first four characters in COL_USER_DEFINED_2.
        QVERIFY(m.setData(m.index(0, int(TableColumn::Locator)), QStringLiteral("jn44xk")));
        QVERIFY(m.setData(m.index(0, int(TableColumn::Comment)), QStringLiteral("L'Aquila")));
        QVERIFY(!m.setData(m.index(0, int(TableColumn::QslSentDate)), QStringLiteral("32/13/2020")));
        // One message for the refused date and none for the three edits that went through.
        QCOMPARE(b.prompter.messages.size(), 1);
        // Read from the logbook and not from the model, which could show the new values without
        // having stored them.
        const LogbookRow row =
            b.store
                ->query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 WHERE COL_PRIMARY_KEY = ?"),
                        {key})
                .first();
        QCOMPARE(row.text("COL_FREQ"), QStringLiteral("432200000"));
        QCOMPARE(row.text("COL_GRIDSQUARE"), QStringLiteral("JN44XK"));
        // JN45 became JN44 along with the locator; left alone, the two columns would contradict
        // each other.
        QCOMPARE(row.text("COL_USER_DEFINED_2"), QStringLiteral("JN44"));
        QCOMPARE(row.text("COL_COMMENT"), QStringLiteral("L'Aquila"));
        // The model shows the new value in its usual form without a new `setQuery`.
        QCOMPARE(m.index(0, int(TableColumn::Freq)).data().toString(), QStringLiteral("432.200.000"));
    }

    void readOnlyOffersNoCellToEdit()
    {
        TableBook b;
        addFilterContacts(b);
        const QStringList before = b.dump();
        LogTableModel m(*b.store, b.prompter, QStringLiteral("Orvalog"));
        m.setReadOnly(true);
        // A default FilterSql has no condition, so the five contacts are all shown.
        m.setQuery(FilterSql{}, TableSort{TableColumn::TimeOn, Qt::DescendingOrder});
        QCOMPARE(m.rowCount(), 5);
        for (int column = 0; column < TableColumns::count(); ++column) {
            const QModelIndex cell = m.index(0, column);
            // The flag keeps a view from opening an editor on the cell.
            QVERIFY(!(m.flags(cell) & Qt::ItemIsEditable));
            // Calling `setData` directly goes past the flags, so the model has to refuse here by
            // itself.
            QVERIFY(!m.setData(cell, QStringLiteral("QQ9ZZ"), Qt::EditRole));
        }
        // Neither a write nor a question: the refusal comes before the user is asked anything.
        QCOMPARE(b.dump(), before);
        QCOMPARE(b.prompter.questions.size(), 0);
    }

    // An edit is checked against the row as the table showed it, so that a change made elsewhere
    // is not passed over unseen. The two cases are a contact changed meanwhile and a contact
    // deleted meanwhile.
    void cellEditAsksWhenTheContactChangedMeanwhile()
    {
        TableBook b;
        const qint64 key =
            b.add({{"COL_CALL", "QQ1AB"}, {"COL_TIME_ON", "2020-12-20 14:05"}, {"COL_NAME", "Mario"}});
        LogTableModel m(*b.store, b.prompter, QStringLiteral("Orvalog"));
        m.setQuery(TableFilters::compile({}), {});
        // Reading the cell makes sure the model holds the contact as it was before the change
        // below.
        QCOMPARE(m.index(0, int(TableColumn::Name)).data().toString(), QStringLiteral("Mario"));
        // Another position renames him after the table showed him.
        QVERIFY(b.store->updateContact({{"COL_NAME", "Luigi"}}, key));
        // The answer is queued before the edit, because the question is asked and answered inside
        // `setData`.
        b.prompter.questionAnswers << false;
        // The comment is edited although the name changed: a difference anywhere in the contact
        // raises the question, not just one in the edited cell.
        QVERIFY(!m.setData(m.index(0, int(TableColumn::Comment)), QStringLiteral("new")));
        QCOMPARE(b.prompter.questions.size(), 1);
        // The question shows the value now in the logbook, so the user can judge what has changed.
        QVERIFY(b.prompter.questions[0].text.contains(QStringLiteral("Luigi")));
        QVERIFY(b.store->query(QStringLiteral("SELECT COL_COMMENT FROM TABLE_HRD_CONTACTS_V01"))
                    .first()
                    .text(0)
                    .isEmpty());
        // Deleted meanwhile: said, nothing written.
        QVERIFY(b.store->execute(QStringLiteral("DELETE FROM TABLE_HRD_CONTACTS_V01")));
        // With no contact left there is nothing to overwrite: the edit fails, and a message says
        // why.
        QVERIFY(!m.setData(m.index(0, int(TableColumn::Comment)), QStringLiteral("new")));
        QVERIFY(b.prompter.messages.last().text.contains(QStringLiteral("no longer in the logbook")));
    }
};
ORVALOG_TEST(TestLogTableModel)

class TestBulkEdit : public QObject {
    Q_OBJECT
private slots:
    // Covers both kinds of target, a filter and a list of keys, and columns of different kinds.
    // The empty value clears a column and does not mean that no value was given.
    void undoPutsBackEveryByte_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("wholeFilter");
        QTest::newRow("QSL sent date on the filter") << int(TableColumn::QslSentDate) << "2021-02-03" << true;
        QTest::newRow("QSL sent on keys") << int(TableColumn::QslSent) << "Y" << false;
        QTest::newRow("frequency on keys") << int(TableColumn::Freq) << "144.3" << false;
        QTest::newRow("comment emptied on the filter") << int(TableColumn::Comment) << "" << true;
        QTest::newRow("contest on the filter") << int(TableColumn::Contest) << "IAC 432" << true;
    }
    // Sets a column on three contacts, then undoes it and compares the whole table with its dump.
    // Comparing the dump and not the shown values catches an undo that restores the right text in
    // the wrong storage kind, or empty text for null.
    void undoPutsBackEveryByte()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(bool, wholeFilter);
        TableBook b;
        const QList<qint64> k = addFilterContacts(b);
        // Values of every kind of storage, as HRD and imports leave them.
        QVERIFY(b.store->updateContact({{"COL_QSLSDATE", "00:00:00"}, {"COL_FREQ", "144300000"}}, k[0]));
        // The QSL date now exists in three states among the targets: a bare time in k[0], a date
        // in k[2] and null in k[4]. One common old value could not restore them.
        QVERIFY(b.store->updateContact({{"COL_QSLSDATE", "2020-12-22"}, {"COL_COMMENT", "first"}}, k[2]));
        // Taken after the preparation above, since this is the state the undo has to return to.
        const QStringList before = b.dump();
        TableFilter f;
        // The band finds k[0], k[2] and k[4], the same contacts as the list of keys, so both
        // targets share the expectations below.
        f.band = "2m";
        const FilterSql sql = TableFilters::compile(f);
        const EditTarget target =
            wholeFilter ? EditTarget::ofFilter(sql) : EditTarget::ofKeys({k[0], k[2], k[4]});
        QCOMPARE(*TableEdits::count(*b.store, target), qint64(3));
        QString problem;
        QVERIFY2(TableEdits::bulkSet(*b.store, TableColumn(column), value, target, &problem),
                 qPrintable(problem));
        const QStringList after = b.dump();
        // A filled value has to change something; the row that empties the comment is exempt from
        // this check.
        QVERIFY(after != before || value.isEmpty());
        QCOMPARE(after[1], before[1]); // 70cm: outside
        QCOMPARE(after[3], before[3]); // 6m: outside
        // The journal of the last edit gives the column's name and the number of contacts, which
        // is what a question before an undo needs.
        const auto last = TableEdits::lastBulkEdit(*b.store);
        QVERIFY(last);
        QCOMPARE(last->second, qint64(3));
        QVERIFY2(TableEdits::undoLastBulkEdit(*b.store, &problem), qPrintable(problem));
        QCOMPARE(b.dump(), before);
        // An undo uses up its journal entry, so the same edit cannot be undone twice.
        QVERIFY(!TableEdits::lastBulkEdit(*b.store));
    }

    // A bulk edit is all or nothing: when the database refuses one contact, the others keep their
    // old values and the journal of the edit before stays as it was.
    void aRefusedEditChangesNothing()
    {
        TableBook b;
        const QList<qint64> k = addFilterContacts(b);
        QString problem;
        // This first edit succeeds and leaves a journal entry, which the failing edit must not
        // replace.
        QVERIFY(TableEdits::bulkSet(*b.store, TableColumn::Comment, "earlier", EditTarget::ofKeys({k[0]}),
                                    &problem));
        const QStringList before = b.dump();
        // The logbook refuses the change of one of the contacts, the last one the statement reaches.
        const QString trigger =
            TestLogbook::onServer()
                ? QStringLiteral("CREATE TRIGGER REFUSE BEFORE UPDATE ON TABLE_HRD_CONTACTS_V01 FOR EACH ROW "
                                 "BEGIN IF NEW.COL_PRIMARY_KEY = %1 THEN SIGNAL SQLSTATE '45000' SET "
                                 "MESSAGE_TEXT = 'refused by the test'; END IF; END")
                      .arg(k[4])
                : QStringLiteral(
                      "CREATE TRIGGER REFUSE BEFORE UPDATE ON TABLE_HRD_CONTACTS_V01 WHEN "
                      "NEW.COL_PRIMARY_KEY = %1 BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                      .arg(k[4]);
        // The trigger refuses k[4] alone, the last contact added, so others may already have
        // changed when it fires. SQLite's ABORT takes back the failing statement but leaves the
        // transaction open, so a journal written before it has to be rolled back separately.
        QVERIFY2(b.store->execute(trigger), qPrintable(b.store->lastError()));
        // The empty filter aims at the whole table, so the refused contact is certain to be among
        // the targets.
        QVERIFY(!TableEdits::bulkSet(*b.store, TableColumn::Band, "23cm",
                                     EditTarget::ofFilter(TableFilters::compile({})), &problem));
        // The database's own reason has to reach the caller and not be replaced by a general text.
        QVERIFY2(problem.contains(QStringLiteral("refused by the test")), qPrintable(problem));
        QCOMPARE(b.dump(), before);
        // The journal of the edit before is still there: it can be undone.
        QCOMPARE(TableEdits::lastBulkEdit(*b.store)->first, QStringLiteral("COL_COMMENT"));
        // The trigger is removed first, so that the undo runs on the table as it normally is.
        QVERIFY(b.store->execute(QStringLiteral("DROP TRIGGER REFUSE")));
        QVERIFY(TableEdits::undoLastBulkEdit(*b.store, &problem));
    }

    void aValueTheColumnCannotTakeChangesNothing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("QSL state") << int(TableColumn::QslSent) << "X";
        QTest::newRow("date") << int(TableColumn::QslRcvdDate) << "31/31/2020";
        QTest::newRow("frequency") << int(TableColumn::Freq) << "abc";
        // The bearing is worked out and not stored as the user's own value, so even a sensible
        // number is refused.
        QTest::newRow("computed") << int(TableColumn::Bearing) << "90";
        // JN45AB is a valid locator, but setting it means writing two columns. A bulk edit takes
        // one column, so it refuses what a single cell edit accepts.
        QTest::newRow("two columns") << int(TableColumn::Locator) << "JN45AB";
    }
    // The value is checked before anything is written: the edit fails with a reason, and the dump
    // shows each contact as it was, although the target is the whole table.
    void aValueTheColumnCannotTakeChangesNothing()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        TableBook b;
        addFilterContacts(b);
        const QStringList before = b.dump();
        QString problem;
        QVERIFY(!TableEdits::bulkSet(*b.store, TableColumn(column), value,
                                     EditTarget::ofFilter(TableFilters::compile({})), &problem));
        QVERIFY(!problem.isEmpty());
        QCOMPARE(b.dump(), before);
    }

    void deletesTheKeysOnly()
    {
        TableBook b;
        const QList<qint64> k = addFilterContacts(b);
        // The keys are not neighbours, so a deletion by range from the first to the last would
        // also take k[2] and fail below.
        QVERIFY(TableEdits::deleteContacts(*b.store, EditTarget::ofKeys({k[1], k[3]})));
        QCOMPARE(b.keys(QStringLiteral(
                     "SELECT COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 ORDER BY COL_PRIMARY_KEY")),
                 (QList<qint64>{k[0], k[2], k[4]}));
    }
};
ORVALOG_TEST(TestBulkEdit)

class TestLogTableWindow : public QObject {
    Q_OBJECT
private:
    // Opens the table the way a user does, through the menu entry. The window is reached through
    // the fixture's main window, so the reference is good only while the fixture lives. A missing
    // entry ends the program, because QVERIFY cannot return from a function with a result.
    static LogTableWindow& open(MainFixture& f)
    {
        f.main->show();
        QAction* entry = f.main->findChild<QAction*>(QStringLiteral("mnuLog_table"));
        if (!entry)
            qFatal("no log table entry in the menu");
        entry->trigger();
        return f.main->logTable();
    }
    // Finds a widget of the window by its object name. `findChild` gives null when the name or the
    // type does not match, and the tests use the result at once, so names here have to follow the
    // window's.
    template <typename W> static W* field(LogTableWindow& w, const char* name)
    {
        return w.findChild<W*>(QLatin1String(name));
    }

private slots:
    void menuEntryAndShortcut()
    {
        MainFixture f;
        QAction* entry = f.main->findChild<QAction*>(QStringLiteral("mnuLog_table"));
        QVERIFY(entry);
        // Ctrl+L without Shift takes the keys to the contact list of the main window, so the table
        // needs a combination of its own.
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
        QVERIFY(f.ui()->mnuOption->actions().contains(entry));
        // No other entry of the window answers the same keys.
        for (QAction* other : f.main->findChildren<QAction*>())
            if (other != entry)
                QVERIFY(other->shortcut() != entry->shortcut());
    }

    void filterTypedAndBadInputBesideItsField()
    {
        // Contact i falls on day i + 1 and gets call QQ(i mod 3)AB, so QQ1AB has the ten days 2,
        // 5, 8 up to 29.
        MainFixture f([](MainFixture& before) {
            for (int i = 0; i < 30; ++i)
                before.addContact(
                    {{"COL_CALL", QStringLiteral("QQ%1AB").arg(i % 3)},
                     {"COL_TIME_ON", QStringLiteral("2020-12-%1 10:00").arg(1 + i, 2, 10, QLatin1Char('0'))},
                     {"COL_BAND", i % 2 ? "2m" : "70cm"}});
        });
        LogTableWindow& w = open(f);
        // The count arrives after the window opens, so the test retries until the text is there.
        QTRY_COMPARE(field<QLabel>(w, "labCount")->text(), QStringLiteral("30 contacts"));
        auto* call = field<QLineEdit>(w, "txtFilterCall");
        call->setFocus();
        // Small letters and no Return: typing alone sets off the filter, and the result is again
        // awaited.
        QTest::keyClicks(call, QStringLiteral("qq1"));
        QTRY_COMPARE(field<QLabel>(w, "labCount")->text(), QStringLiteral("10 contacts"));
        QCOMPARE(w.model().index(0, int(TableColumn::Call)).data().toString(), QStringLiteral("QQ1AB"));
        auto* from = field<QLineEdit>(w, "txtFilterFrom");
        QTest::keyClicks(from, QStringLiteral("2020-13-45"));
        QTest::keyClick(from, Qt::Key_Return);
        // The problem is shown in a label named after its field with "_problem" added.
        QVERIFY(!field<QLabel>(w, "txtFilterFrom_problem")->text().isEmpty());
        QCOMPARE(w.model().rowCount(), 10); // what it showed stays
        // The bad date has to go first, since the typed keys would otherwise be added to it.
        from->clear();
        QTest::keyClicks(from, QStringLiteral("2020-12-20"));
        QTest::keyClick(from, Qt::Key_Return);
        QVERIFY(field<QLabel>(w, "txtFilterFrom_problem")->text().isEmpty());
        QTRY_COMPARE(w.model().rowCount(), 4); // days 20..30 of QQ1AB: 20, 23, 26, 29
    }

    void doubleClickOpensTheContactInTheEntryForm()
    {
        MainFixture f([](MainFixture& before) {
            before.addContact({{"COL_CALL", "QQ1AB"},
                               {"COL_TIME_ON", "2020-12-20 14:05"},
                               {"COL_BAND", "2m"},
                               {"COL_MODE", "SSB"},
                               {"COL_NAME", "Mario"}});
            before.addContact({{"COL_CALL", "QQ2CD"},
                               {"COL_TIME_ON", "2020-12-21 14:05"},
                               {"COL_BAND", "2m"},
                               {"COL_MODE", "CW"}});
        });
        LogTableWindow& w = open(f);
        QTableView* t = w.table();
        QTRY_COMPARE(t->model()->rowCount(), 2);
        // The newest contact is on top, so QQ1AB of the 20th is in row 1, below QQ2CD of the 21st.
        const QModelIndex second = t->model()->index(1, int(TableColumn::Call));
        QCOMPARE(second.data().toString(), QStringLiteral("QQ1AB"));
        const QRect cell = t->visualRect(second);
        // Mouse events go to the viewport because `visualRect` gives viewport coordinates; sent to
        // the table itself they would be off by the size of the headers.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.ui()->Text3->text(), QStringLiteral("QQ1AB"));
        QCOMPARE(f.ui()->Text9->text(), QStringLiteral("Mario"));
        // Update mode shows that the stored contact is being edited and not copied into a new one.
        QCOMPARE(f.main->draft().mode, EditMode::Update);
    }

    // Takes one bulk edit through its whole course in the window: set, undo, a cancelled prompt,
    // emptying, and a No. The steps build on each other, and the number of questions asked so far
    // is part of the expectations.
    void bulkEditConfirmedThenUndone()
    {
        MainFixture f([](MainFixture& before) {
            for (int i = 0; i < 5; ++i)
                before.addContact({{"COL_CALL", QStringLiteral("QQ%1AB").arg(i)},
                                   {"COL_TIME_ON", QStringLiteral("2020-12-2%1 10:00").arg(i)},
                                   {"COL_BAND", i < 3 ? "2m" : "70cm"}});
        });
        LogTableWindow& w = open(f);
        QTRY_COMPARE(w.model().rowCount(), 5);
        QTest::keyClicks(field<QComboBox>(w, "cboFilterBand"), QStringLiteral("2m"));
        // Applied at once, so that the test does not depend on when typing sets off the filter.
        w.applyFilter();
        QTRY_COMPARE(w.model().rowCount(), 3);
        // The column of the current cell decides which column the bulk edit sets.
        w.table()->setCurrentIndex(w.model().index(0, int(TableColumn::Contest)));
        // Value and confirmation are queued before the click, as both dialogs are answered while
        // the click is being handled.
        f.fake.prompter.inputAnswers << QStringLiteral("IAC 144");
        f.fake.prompter.questionAnswers << true;
        QTest::mouseClick(field<QPushButton>(w, "cmdBulkFilter"), Qt::LeftButton);
        // The question names the column, the value and the number of contacts: 3 of the 5 are on
        // 2m.
        QCOMPARE(f.fake.prompter.questions.last().text,
                 QStringLiteral("Set Contest to \"IAC 144\" on 3 contacts ?"));
        QCOMPARE(f.store
                     ->query(QStringLiteral(
                         "SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 WHERE COL_USER_DEFINED_0 = 'IAC 144'"))
                     .first()
                     .value(0)
                     .toInt(),
                 3);
        // The table refreshes itself after the edit, so the cell is awaited and not read straight
        // away.
        QTRY_COMPARE(w.model().index(0, int(TableColumn::Contest)).data().toString(),
                     QStringLiteral("IAC 144"));
        auto* undo = field<QPushButton>(w, "cmdUndoBulk");
        QVERIFY(undo->isEnabled());
        f.fake.prompter.questionAnswers << true;
        QTest::mouseClick(undo, Qt::LeftButton);
        // Column and number come from the edit being undone, so the user sees what will be put
        // back.
        QCOMPARE(f.fake.prompter.questions.last().text,
                 QStringLiteral("Put back the old Contest of 3 contacts ?"));
        QCOMPARE(f.store
                     ->query(QStringLiteral(
                         "SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 WHERE COL_USER_DEFINED_0 = 'IAC 144'"))
                     .first()
                     .value(0)
                     .toInt(),
                 0);
        // The one edit has been undone, so the button has nothing left to offer.
        QVERIFY(!undo->isEnabled());
        // Emptied in so many words; an empty answer is the prompt cancelled.
        f.fake.prompter.inputAnswers << QString();
        QTest::mouseClick(field<QPushButton>(w, "cmdBulkFilter"), Qt::LeftButton);
        // Still the two questions from before: a cancelled prompt stops the edit before it asks
        // for confirmation.
        QCOMPARE(f.fake.prompter.questions.size(), 2);
        // Gives one contact a contest again, directly in the store. After the undo the column was
        // empty, so emptying it would have had nothing to show.
        QVERIFY(f.store->updateContact({{"COL_USER_DEFINED_0", "IAC 50"}}, w.model().keyAt(0)));
        // The answer is two quote characters, the written form of an empty value, which keeps
        // clearing a column apart from cancelling.
        f.fake.prompter.inputAnswers << QStringLiteral("\"\"");
        f.fake.prompter.questionAnswers << true;
        QTest::mouseClick(field<QPushButton>(w, "cmdBulkFilter"), Qt::LeftButton);
        QCOMPARE(f.fake.prompter.questions.last().text, QStringLiteral("Empty Contest on 3 contacts ?"));
        QCOMPARE(f.store
                     ->query(QStringLiteral(
                         "SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 WHERE COL_USER_DEFINED_0 = 'IAC 50'"))
                     .first()
                     .value(0)
                     .toInt(),
                 0);
        // Answered No: nothing changes.
        f.fake.prompter.inputAnswers << QStringLiteral("IAC 432");
        // The value is given but the confirmation refused, so the edit is dropped at its last
        // step.
        f.fake.prompter.questionAnswers << false;
        QTest::mouseClick(field<QPushButton>(w, "cmdBulkFilter"), Qt::LeftButton);
        QCOMPARE(f.store
                     ->query(QStringLiteral(
                         "SELECT count(*) FROM TABLE_HRD_CONTACTS_V01 WHERE COL_USER_DEFINED_0 = 'IAC 432'"))
                     .first()
                     .value(0)
                     .toInt(),
                 0);
    }

    void deleteSelectionConfirmed()
    {
        MainFixture f([](MainFixture& before) {
            for (int i = 0; i < 4; ++i)
                before.addContact({{"COL_CALL", QStringLiteral("QQ%1AB").arg(i)},
                                   {"COL_TIME_ON", QStringLiteral("2020-12-2%1 10:00").arg(i)}});
        });
        LogTableWindow& w = open(f);
        QTRY_COMPARE(w.model().rowCount(), 4);
        // Newest first, the rows are QQ3AB, QQ2AB, QQ1AB and QQ0AB. Rows 0 and 2 are picked so
        // that the selection has a gap.
        w.table()->selectRow(0);
        // Select without Clear adds this row to the one already selected, and Rows extends it to
        // the whole width.
        w.table()->selectionModel()->select(w.model().index(2, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.fake.prompter.questionAnswers << true;
        QTest::mouseClick(field<QPushButton>(w, "cmdDeleteSelection"), Qt::LeftButton);
        QCOMPARE(f.fake.prompter.questions.last().text,
                 QStringLiteral("Delete 2 selected contacts from the logbook ?"));
        QCOMPARE(f.contacts().size(), 2);
        QTRY_COMPARE(w.model().rowCount(), 2);
        // QQ3AB and QQ1AB are gone, so QQ2AB moves up to the first row.
        QCOMPARE(w.model().index(0, int(TableColumn::Call)).data().toString(), QStringLiteral("QQ2AB"));
        // Every row selected: the filter's contacts are counted, not their keys read.
        w.table()->selectAll();
        // Answered No this time, so that the count in the question can be checked while the
        // contacts stay.
        f.fake.prompter.questionAnswers << false;
        QTest::mouseClick(field<QPushButton>(w, "cmdDeleteSelection"), Qt::LeftButton);
        QCOMPARE(f.fake.prompter.questions.last().text,
                 QStringLiteral("Delete 2 selected contacts from the logbook ?"));
        QCOMPARE(f.contacts().size(), 2);
    }

    void exportOfTheSelectionOrOfTheFilter()
    {
        // The files are written the same whatever the desktop's language.
        DESKTOP_LOCALE(italian, "it_IT.UTF-8");
        MainFixture f([](MainFixture& before) {
            // Near what the locators give (JN44XK to JN45AB: 167 km), as the EDI check wants them.
            const QStringList km{"155.75", "180.5", "170.25", "999.5"};
            // Even numbers are on 70cm, odd ones on 2m, and QQ3AB alone is in another contest.
            // Band and contest together thus single out QQ0AB and QQ2AB.
            for (int i = 0; i < 4; ++i)
                before.addContact({{"COL_CALL", QStringLiteral("QQ%1AB").arg(i)},
                                   {"COL_TIME_ON", QStringLiteral("2020-12-2%1 10:00").arg(i)},
                                   {"COL_BAND", i % 2 ? "2m" : "70cm"},
                                   {"COL_FREQ", i % 2 ? "144300000" : "432200000"},
                                   {"COL_MODE", "SSB"},
                                   {"COL_GRIDSQUARE", "JN45AB"},
                                   {"COL_DISTANCE", km[i]},
                                   {"COL_USER_DEFINED_0", i < 3 ? "Contest Lario" : "Contest Veneto"}});
        });
        // Stays in place to the end of the test, so that the export folder lies inside the
        // fixture's temporary folder and not in the user's home.
        const HomeInside home(f.dir.path());
        LogTableWindow& w = open(f);
        QTRY_COMPARE(w.model().rowCount(), 4);
        // Reads the calls from the last file handed to the launcher. Splitting at '<' turns an
        // ADIF field into "CALL:5>QQ2AB", and the part after '>' is the call. A file that cannot
        // be opened gives an empty list, which fails the comparison.
        auto exported = [&] {
            QFile file(f.fake.launcher.textFiles.last());
            if (!file.open(QIODevice::ReadOnly))
                return QStringList{};
            QStringList calls;
            for (const QByteArray& record : file.readAll().split('<')) {
                if (record.startsWith("CALL:"))
                    calls << QString::fromLatin1(record).section(QLatin1Char('>'), 1).trimmed();
            }
            return calls;
        };
        // Rows 1 and 3 are QQ2AB and QQ0AB, with the newest contact on top.
        w.table()->selectRow(1);
        w.table()->selectionModel()->select(w.model().index(3, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(field<QPushButton>(w, "cmdExportAdif"), Qt::LeftButton);
        QVERIFY(f.fake.prompter.messages.last().text.startsWith(QStringLiteral("Export nr.  2 record")));
        // The calls come in the order of the table, newest first.
        QCOMPARE(exported(), (QStringList{"QQ2AB", "QQ0AB"}));
        // Nothing selected: the whole filter.
        w.table()->clearSelection();
        QTest::keyClicks(field<QComboBox>(w, "cboFilterBand"), QStringLiteral("2m"));
        w.applyFilter();
        QTRY_COMPARE(w.model().rowCount(), 2);
        QTest::mouseClick(field<QPushButton>(w, "cmdExportAdif"), Qt::LeftButton);
        // 2m holds QQ3AB and QQ1AB; neither was in the first export, so a file left over from it
        // would be noticed.
        QCOMPARE(exported(), (QStringList{"QQ3AB", "QQ1AB"}));
        QVERIFY(f.fake.prompter.messages.last().text.contains(QStringLiteral("adif_export.adif")));

        // The same contacts into a workbook, through the spreadsheet export's writer.
        QTest::mouseClick(field<QPushButton>(w, "cmdExportWorkbook"), Qt::LeftButton);
        QCOMPARE(f.fake.launcher.workbooks.size(), 1);
        QProcess unzip;
        // A workbook is a zip archive that keeps its cell texts in sharedStrings.xml, so this step
        // needs the unzip program on the machine.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), f.fake.launcher.workbooks.last(),
                                              QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(unzip.waitForFinished());
        const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY2(strings.contains(QStringLiteral("QQ3AB")) && strings.contains(QStringLiteral("QQ1AB")),
                 qPrintable(strings));
        // The contacts outside the filter must be absent, or a workbook of the whole logbook would
        // pass.
        QVERIFY(!strings.contains(QStringLiteral("QQ0AB")) && !strings.contains(QStringLiteral("QQ2AB")));

        // An EDI log of the filter's contest: the dialog proposes the contest, asks no year, and the
        // QSOs come farthest first.
        auto ediLines = [&](const QString& name) {
            // EDI lines end with CR LF, hence the split. A missing file gives one line naming its
            // path, so a failed check shows what was looked for.
            QFile file(QDir(exportFolder()).filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return QStringList{QStringLiteral("<no file %1>").arg(file.fileName())};
            return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        };
        auto qsoCalls = [](const QStringList& lines) {
            QStringList calls;
            // QSO lines start with the date as yymmdd, and "2012" picks December 2020. Parts 2 and
            // 10, counted from 0, are the call and the points, joined as "QQ2AB 170".
            for (const QString& line : lines)
                if (line.startsWith(QLatin1String("2012")))
                    calls << line.section(QLatin1Char(';'), 2, 2) + QLatin1Char(' ') +
                                 line.section(QLatin1Char(';'), 10, 10);
            return calls;
        };
        field<QComboBox>(w, "cboFilterBand")->setCurrentText(QStringLiteral("70cm"));
        field<QLineEdit>(w, "txtFilterContest")->setText(QStringLiteral("Contest Lario"));
        w.applyFilter();
        QTRY_COMPARE(w.model().rowCount(), 2);
        // Kept for comparison, so the checks below can tell that an export started from the table
        // asks for nothing.
        const int promptsBefore = f.fake.prompter.inputPrompts.size();
        QTest::mouseClick(field<QPushButton>(w, "cmdExportEdi"), Qt::LeftButton);
        // A QPointer becomes null when the dialog is deleted, which lets the test wait for its end
        // without touching a dead object.
        QPointer<FrmExport> d = f.main->edi().dialog();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->ui()->Combo1->currentText(), QStringLiteral("Contest Lario"));
        QVERIFY(d->Option2(0)->isChecked());
        QVERIFY2(d->windowTitle().contains(QStringLiteral("2 contacts")), qPrintable(d->windowTitle()));
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.inputPrompts.size(), promptsBefore);
        // The score adds the full distances, 155.75 + 170.25 = 326. Adding the whole kilometres
        // shown in the lines would give 325.
        QCOMPARE(f.fake.prompter.messages.last().text, QStringLiteral("Export nr.  2 record - score:  326"));
        // The dialog is deleted some time after the click, so its end is awaited before the next
        // one is opened.
        QTRY_VERIFY(!d);
        QStringList lines = ediLines(QStringLiteral("Contest Lario.edi"));
        QCOMPARE(f.fake.launcher.textFiles.last(), QDir(exportFolder()).filePath("Contest Lario.edi"));
        QVERIFY(lines.contains(QStringLiteral("TName=Contest Lario")));
        QVERIFY(lines.contains(QStringLiteral("PSect=Single Operator")));
        QVERIFY(lines.contains(QStringLiteral("CQSOP=326")));
        QVERIFY(lines.contains(QStringLiteral("[QSORecords;2]")));
        // The lines carry the distances cut to whole kilometres, 170 for 170.25 and 155 for
        // 155.75.
        QCOMPARE(qsoCalls(lines), (QStringList{"QQ2AB 170", "QQ0AB 155"}));

        // The selection, as a generic log: oldest first, no score.
        field<QLineEdit>(w, "txtFilterContest")->clear();
        field<QComboBox>(w, "cboFilterBand")->setCurrentText(QString());
        w.applyFilter();
        QTRY_COMPARE(w.model().rowCount(), 4);
        // The same two contacts as before, QQ2AB and QQ0AB, this time by selection and without a
        // contest in the filter.
        w.table()->selectRow(1);
        w.table()->selectionModel()->select(w.model().index(3, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(field<QPushButton>(w, "cmdExportEdi"), Qt::LeftButton);
        d = f.main->edi().dialog();
        QVERIFY(d);
        // With no contest to go by, the dialog proposes the generic export, which also gives the
        // file its name.
        QCOMPARE(d->ui()->Combo1->currentText(), FrmExport::genericExport());
        f.fake.prompter.questionAnswers << true; // the check's findings (no band named): write all the same
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.inputPrompts.size(), promptsBefore); // no dates asked either
        QCOMPARE(f.fake.prompter.messages.last().text, QStringLiteral("Export nr.  2 record - score:  0"));
        QTRY_VERIFY(!d);
        lines = ediLines(FrmExport::genericExport() + QStringLiteral(".edi"));
        QVERIFY(lines.contains(QStringLiteral("PSect=")));
        QVERIFY(lines.contains(QStringLiteral("CQSOP=0")));
        // In order of time, the 20th before the 22nd. The points stay in the lines although the
        // total score is 0.
        QCOMPARE(qsoCalls(lines), (QStringList{"QQ0AB 155", "QQ2AB 170"}));

        // The same selection as a Cabrillo log, from the same dialog.
        QTest::mouseClick(field<QPushButton>(w, "cmdExportEdi"), Qt::LeftButton);
        d = f.main->edi().dialog();
        QVERIFY(d);
        // The name typed here becomes the name of the file read below, Contest Lario.log.
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        f.fake.prompter.questionAnswers << true; // the check's findings, if any: write all the same
        QTest::mouseClick(d->ui()->Command2, Qt::LeftButton);
        QCOMPARE(f.fake.prompter.inputPrompts.size(), promptsBefore);
        QTRY_VERIFY(!d);
        QStringList cabrillo;
        for (const QString& line : ediLines(QStringLiteral("Contest Lario.log")))
            if (line.startsWith(QLatin1String("QSO:")))
                cabrillo << line;
        QCOMPARE(cabrillo.size(), 2);
        // The blanks around the call make sure that a whole word matches and not part of a longer
        // text.
        QVERIFY2(cabrillo.filter(QStringLiteral(" QQ0AB ")).size() == 1 &&
                     cabrillo.filter(QStringLiteral(" QQ2AB ")).size() == 1,
                 qPrintable(cabrillo.join(QLatin1Char('\n'))));

        // The menu's dialog afterwards asks for its contest again.
        f.ui()->mnuExport_to_EDI->trigger();
        d = f.main->edi().dialog();
        // A dialog opened from the menu must not keep the contacts handed over by the table
        // before.
        QVERIFY(d && !d->exportsContacts());
        d->ui()->Combo1->setEditText(QStringLiteral("Contest Lario"));
        QTest::mouseClick(d->ui()->Command1, Qt::LeftButton); // the prompt cancelled
        // No answer is queued, so the fake prompter cancels this one prompt and the export ends
        // without a record.
        QCOMPARE(f.fake.prompter.inputPrompts.size(), promptsBefore + 1);
        QVERIFY(f.fake.prompter.inputPrompts.last().endsWith(QStringLiteral(" for contest : ")));
        QCOMPARE(f.fake.prompter.messages.last().text, QStringLiteral("no record found"));
    }

    // An Access logbook is read through its copy and never written: the table says so, and offers no
    // cell edit, bulk edit, undo or deletion. (The fixture is an Access file without HRD's table, the
    // only kind this system can hold: no library here writes Access files.)
    void accessLogbookShownNothingOffered()
    {
        QByteArray before;
        QString mdb;
        // The callback places the file and points the session to it before the store opens it, and
        // notes its bytes for the comparison at the end.
        MainFixture f([&](MainFixture& m) {
            mdb = m.dir.filePath(QStringLiteral("HRD Logbook.mdb"));
            QFile::copy(QDir::cleanPath(
                            QStringLiteral(ORVALOG_TEST_DATA "/../../core/data/access/datetest-jet4.mdb")),
                        mdb);
            // A copy takes over the permissions of its source. Made writable here, the file cannot
            // owe its unchanged bytes to the file system's protection.
            QFile::setPermissions(mdb, QFile::ReadOwner | QFile::WriteOwner);
            QFile file(mdb);
            file.open(QIODevice::ReadOnly);
            before = file.readAll();
            m.session.LogbookPath = mdb;
        });
        // The copy and the opening are not checked inside the callback; a failure of either shows
        // here as empty content.
        QVERIFY(!before.isEmpty());
        QVERIFY(f.store->readOnly());
        // Drops the messages of the start, so that what follows counts from the opening of the
        // table.
        f.fake.prompter.clear();
        LogTableWindow& w = open(f);
        const QString note = field<QLabel>(w, "labTableNote")->text();
        QVERIFY2(note.contains(QStringLiteral("Access logbook")) &&
                     note.contains(QStringLiteral("read-only")) &&
                     note.contains(QStringLiteral("nothing can be changed")),
                 qPrintable(note));
        // How to go on: the setup dialog moves the contacts into an Orvalog logbook.
        QVERIFY2(note.contains(QStringLiteral("setup dialog")), qPrintable(note));
        // The four buttons that would write; the loop names the one that fails.
        for (const char* name : {"cmdBulkSelection", "cmdBulkFilter", "cmdUndoBulk", "cmdDeleteSelection"})
            QVERIFY2(!field<QPushButton>(w, name)->isEnabled(), name);
        // Reading stays: the exports are offered.
        for (const char* name : {"cmdExportAdif", "cmdExportWorkbook", "cmdExportEdi"})
            QVERIFY2(field<QPushButton>(w, name)->isEnabled(), name);
        QVERIFY(w.model().readOnly());
        // Asked all the same (a key, a script): nothing is asked, nothing is tried on the logbook.
        const int messages = f.fake.prompter.messages.size();
        // Called directly, past the disabled buttons, so each function has to refuse by itself.
        w.bulkEdit(false);
        w.bulkEdit(true);
        w.undoBulkEdit();
        w.deleteSelection();
        QCOMPARE(f.fake.prompter.questions.size(), 0);
        QCOMPARE(f.fake.prompter.inputPrompts.size(), 0);
        QCOMPARE(f.fake.prompter.messages.size(), messages);
        QFile file(mdb);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte by byte, as even an edit that failed could have left traces in the file.
        QCOMPARE(file.readAll(), before);
    }

    void columnsAndSavedFiltersKeptAcrossStarts()
    {
        // Declared outside the block so that it outlives the first fixture, and the copied
        // settings with it.
        QTemporaryDir keep;
        QString iniPath;
        {
            MainFixture f;
            iniPath = f.settings->fileName();
            LogTableWindow& w = open(f);
            QHeaderView* h = w.table()->horizontalHeader();
            // Each setting is given a value of its own, so that finding it again after the second
            // start cannot be the default at work.
            h->setSectionHidden(int(TableColumn::Comment), true);
            h->resizeSection(int(TableColumn::Call), 155);
            h->setSortIndicator(int(TableColumn::Call), Qt::AscendingOrder);
            // Filled in so that the saved filter has content; the name for it comes from the
            // queued answer.
            field<QLineEdit>(w, "txtFilterCall")->setText(QStringLiteral("QQ1"));
            f.fake.prompter.inputAnswers << QStringLiteral("my calls");
            QTest::mouseClick(field<QPushButton>(w, "cmdSaveFilter"), Qt::LeftButton);
            QCOMPARE(w.savedFilterNames(), QStringList{QStringLiteral("my calls")});
            w.resize(1050, 470);
            w.move(30, 40);
            // Closed before the settings are copied, so that the copy holds what the window has
            // kept up to its closing.
            w.close();
            // The next start reads the same settings file.
            QFile::copy(iniPath, keep.filePath(QStringLiteral("settings.ini")));
        }
        // Replaces the settings in the callback, so that the second window starts from the copied
        // file and not from fresh ones.
        MainFixture g([&](MainFixture& before) {
            before.settings = std::make_unique<SettingsStore>(keep.filePath(QStringLiteral("settings.ini")),
                                                              keep.filePath(QStringLiteral("settings.key")));
        });
        LogTableWindow& w = open(g);
        QHeaderView* h = w.table()->horizontalHeader();
        QVERIFY(h->isSectionHidden(int(TableColumn::Comment)));
        QCOMPARE(h->sectionSize(int(TableColumn::Call)), 155);
        // The sort has to reach the model too and not just the arrow in the header.
        QCOMPARE(w.model().sort(), (TableSort{TableColumn::Call, Qt::AscendingOrder}));
        QCOMPARE(w.size(), QSize(1050, 470));
        QCOMPARE(w.pos(), QPoint(30, 40));
        QCOMPARE(w.savedFilterNames(), QStringList{QStringLiteral("my calls")});
        // Saved filters come back as names; choosing one puts its values into the fields.
        w.useSavedFilter(QStringLiteral("my calls"));
        QCOMPARE(field<QLineEdit>(w, "txtFilterCall")->text(), QStringLiteral("QQ1"));
    }
};
ORVALOG_TEST(TestLogTableWindow)

#include "tst_logtable.moc"
