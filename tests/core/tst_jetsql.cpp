// The program's Jet statements as each engine receives them: every case in both dialects, so a rule
// that holds for one engine and breaks for the other shows up side by side.
#include "support/TestMain.h"

#include "core/JetSql.h"

#include <QTest>

// Nothing here opens a database: each row holds one statement as written for Jet and the exact
// text expected for SQLite and for MariaDB. The comparison goes character by character, so blanks,
// letter case and a closing semicolon are part of every expectation.
class TestJetTranslation : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this function with translate() by the _data suffix, runs it first and then
    // calls translate() once for each row. A row streams its three texts in the order of the
    // columns below. Where both engines want the same text it is still written twice, so that a
    // change to one dialect cannot move the other unnoticed.
    void translate_data()
    {
        // The column names are the ones translate() fetches; a name or type that differs there
        // stops the test while it runs, not when it is compiled.
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("maria");

        // top N becomes LIMIT N at the end of its own select.
        QTest::newRow("top 24") << "SELECT top 24 * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc;"
                                << "SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc LIMIT 24;"
                                << "SELECT * FROM TABLE_HRD_CONTACTS_V01 order by COL_time_on desc LIMIT 24;";
        // The keyword is found in capitals too. With no semicolon to stop at, LIMIT 40 goes after
        // the order by, at the very end of the text.
        QTest::newRow("TOP without semicolon") << "select TOP 40 COL_CALL from T order by COL_CALL"
                                               << "select COL_CALL from T order by COL_CALL LIMIT 40"
                                               << "select COL_CALL from T order by COL_CALL LIMIT 40";
        // LIMIT goes directly after the last word of the select, and the blank, the semicolon and
        // the blank behind it are kept as they came.
        QTest::newRow("top before a spaced semicolon") << "SELECT top 3 * FROM T ; "
                                                       << "SELECT * FROM T LIMIT 3 ; "
                                                       << "SELECT * FROM T LIMIT 3 ; ";
        // The count may follow DISTINCT instead of SELECT: DISTINCT has to stay, and only "TOP 3"
        // is taken out.
        QTest::newRow("distinct top") << "SELECT DISTINCT TOP 3 COL_CALL FROM T"
                                      << "SELECT DISTINCT COL_CALL FROM T LIMIT 3"
                                      << "SELECT DISTINCT COL_CALL FROM T LIMIT 3";
        // The inner select ends at its closing parenthesis, so LIMIT 2 has to come before it.
        // Behind the parenthesis it would cap the outer select instead, and the subquery would
        // offer every key.
        QTest::newRow("top in a subquery") << "select * from T where COL_PRIMARY_KEY in (select top 2 "
                                              "COL_PRIMARY_KEY from T order by COL_CALL)"
                                           << "select * from T where COL_PRIMARY_KEY in (select "
                                              "COL_PRIMARY_KEY from T order by COL_CALL LIMIT 2)"
                                           << "select * from T where COL_PRIMARY_KEY in (select "
                                              "COL_PRIMARY_KEY from T order by COL_CALL LIMIT 2)";
        // Two counts are open at once here: 2 is written where the parenthesis closes the inner
        // select, 5 at the end of the outer one. Swapped, the statement would return at most two
        // contacts instead of five.
        QTest::newRow("top outside and inside a subquery")
            << "select top 5 * from T where COL_PRIMARY_KEY in (select top 2 COL_PRIMARY_KEY from T)"
            << "select * from T where COL_PRIMARY_KEY in (select COL_PRIMARY_KEY from T LIMIT 2) LIMIT 5"
            << "select * from T where COL_PRIMARY_KEY in (select COL_PRIMARY_KEY from T LIMIT 2) LIMIT 5";
        // No number follows "top", so it is read as a name and no LIMIT is added.
        QTest::newRow("a column named top is left") << "select top from T"
                                                    << "select top from T"
                                                    << "select top from T";

        // #date# literals become the stored text, seconds included.
        QTest::newRow("date range with minutes")
            << "where COL_time_on between #2020-12-20 00:00# and #2020-12-20 23:59#"
            << "where COL_time_on between '2020-12-20 00:00:00' and '2020-12-20 23:59:00'"
            << "where COL_time_on between '2020-12-20 00:00:00' and '2020-12-20 23:59:00'";
        // A literal without a time means midnight, so 2020-01-05 gets 00:00:00 and compares with
        // the stored texts, which carry their seconds.
        QTest::newRow("date only") << "where COL_QSLSDATE > #2020-01-05#"
                                   << "where COL_QSLSDATE > '2020-01-05 00:00:00'"
                                   << "where COL_QSLSDATE > '2020-01-05 00:00:00'";
        // Seconds that are already there are kept and not added a second time.
        QTest::newRow("date with seconds") << "x = #2020-01-05 10:11:12#"
                                           << "x = '2020-01-05 10:11:12'"
                                           << "x = '2020-01-05 10:11:12'";
        // Between hashes the month comes first: 12/31/2020 is the last day of December. A quoted
        // text for a date column is read day first, as the row with '20/12/2020 10:00' further
        // down shows, so the two forms cannot share one reading of the slashes.
        QTest::newRow("US date literal") << "x = #12/31/2020#"
                                         << "x = '2020-12-31 00:00:00'"
                                         << "x = '2020-12-31 00:00:00'";
        // A date column stands before the literal, the place where quoted texts are completed as
        // well. The result must still have one pair of quotes and one set of seconds.
        QTest::newRow("date literal after a date column")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_TIME_ON >= #2020-12-20 14:05#"
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_TIME_ON >= '2020-12-20 14:05:00'"
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_TIME_ON >= '2020-12-20 14:05:00'";
        // What stands between these hashes does not read as a date, so the hashes stay and no
        // quotes are put in.
        QTest::newRow("hashes around no date stay") << "x = #abc#"
                                                    << "x = #abc#"
                                                    << "x = #abc#";

        // Jet's functions: int() rounds down (negatives too), len() counts characters.
        QTest::newRow("int()") << "select sum(int(COL_DISTANCE)) from T"
                               << "select sum(CAST(COL_DISTANCE AS INTEGER)) from T"
                               << "select sum(FLOOR(COL_DISTANCE)) from T";
        QTest::newRow("int rounds down")
            << "SELECT sum(int(COL_DISTANCE)) FROM TABLE_HRD_CONTACTS_V01"
            << "SELECT sum(CAST(COL_DISTANCE AS INTEGER)) FROM TABLE_HRD_CONTACTS_V01"
            << "SELECT sum(FLOOR(COL_DISTANCE)) FROM TABLE_HRD_CONTACTS_V01";
        // For SQLite, " AS INTEGER" belongs before the parenthesis that closes INT, which means
        // passing over the one after 1000 and the one that closes len(). The len() inside the
        // argument has to be translated as well.
        QTest::newRow("int() nested parentheses")
            << "select INT((COL_FREQ / 1000) + len(COL_CALL)) from T"
            << "select CAST((COL_FREQ / 1000) + length(COL_CALL) AS INTEGER) from T"
            << "select FLOOR((COL_FREQ / 1000) + CHAR_LENGTH(COL_CALL)) from T";
        // MariaDB's LENGTH counts bytes, so it gets CHAR_LENGTH: in UTF-8 the six letters of
        // "Nicolò" take seven bytes. SQLite's length counts the characters of a text.
        QTest::newRow("len()") << "where len(COL_GRIDSQUARE) = 6"
                               << "where length(COL_GRIDSQUARE) = 6"
                               << "where CHAR_LENGTH(COL_GRIDSQUARE) = 6";
        QTest::newRow("len counts characters")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where len(COL_CALL) > 5"
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where length(COL_CALL) > 5"
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where CHAR_LENGTH(COL_CALL) > 5";
        // The function names are found in any letter case, and both engines know the same
        // replacements. The arguments of mid pass unchanged, because substr counts from 1 too.
        QTest::newRow("ucase, lcase, mid")
            << "select ucase(COL_CALL), LCase(COL_NAME), mid(COL_GRIDSQUARE, 1, 4) from T"
            << "select upper(COL_CALL), lower(COL_NAME), substr(COL_GRIDSQUARE, 1, 4) from T"
            << "select upper(COL_CALL), lower(COL_NAME), substr(COL_GRIDSQUARE, 1, 4) from T";
        // A function is a whole word with a parenthesis behind it. COL_PRINT( ends in "INT(",
        // lenx( begins with "len", and COL_INT has no parenthesis, so a plain text search would
        // damage the first.
        QTest::newRow("names containing int and len stay") << "select COL_PRINT(x), lenx(y), COL_INT from T"
                                                           << "select COL_PRINT(x), lenx(y), COL_INT from T"
                                                           << "select COL_PRINT(x), lenx(y), COL_INT from T";

        // like with %, count(*), distinct and placeholders are the same in every dialect.
        QTest::newRow("like and count pass") << "select count(*) from T where COL_CALL like ?"
                                             << "select count(*) from T where COL_CALL like ?"
                                             << "select count(*) from T where COL_CALL like ?";
        QTest::newRow("like with %") << "select * from T where COL_CALL like 'IK1%' and COL_NAME like '%o%'"
                                     << "select * from T where COL_CALL like 'IK1%' and COL_NAME like '%o%'"
                                     << "select * from T where COL_CALL like 'IK1%' and COL_NAME like '%o%'";
        QTest::newRow("count of distinct calls")
            << "select count(*) from (select distinct COL_CALL from T where COL_TIME_ON >= ?)"
            << "select count(*) from (select distinct COL_CALL from T where COL_TIME_ON >= ?)"
            << "select count(*) from (select distinct COL_CALL from T where COL_TIME_ON >= ?)";

        // [names]: SQLite reads them as Jet does; MariaDB quotes names with backticks.
        QTest::newRow("bracketed name") << "SELECT [COL_CALL] FROM [TABLE_HRD_CONTACTS_V01]"
                                        << "SELECT [COL_CALL] FROM [TABLE_HRD_CONTACTS_V01]"
                                        << "SELECT `COL_CALL` FROM `TABLE_HRD_CONTACTS_V01`";
        // A backtick would end MariaDB's quoted name too early, so it is dropped from the name
        // there. Between SQLite's brackets it is an ordinary character and stays.
        QTest::newRow("backtick inside a bracketed name") << "SELECT [a`b] FROM T"
                                                          << "SELECT [a`b] FROM T"
                                                          << "SELECT `ab` FROM T";

        // Quoted texts pass untouched, but for dates meant for a date column.
        QTest::newRow("text literals untouched")
            << "where COL_COMMENT = 'top 5 #2020-01-01# int(x) len(y)' and COL_NAME like '%O''Brien%'"
            << "where COL_COMMENT = 'top 5 #2020-01-01# int(x) len(y)' and COL_NAME like '%O''Brien%'"
            << "where COL_COMMENT = 'top 5 #2020-01-01# int(x) len(y)' and COL_NAME like '%O''Brien%'";
        // Without skipping quoted text, len and int would be taken for functions and, for MariaDB,
        // [x] would turn into backticks, so the search would look for another name.
        QTest::newRow("texts untouched")
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME = 'int(len) [x]'"
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME = 'int(len) [x]'"
            << "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_NAME = 'int(len) [x]'";
        // Only the text assigned to the date column is completed; 'B' and 'Y' beside it belong to
        // other columns. The blank before the equals sign must not hide the column from the text.
        QTest::newRow("date text assigned to a date column")
            << "update TABLE_HRD_CONTACTS_V01 set COL_QSL_SENT_VIA='B', COL_QSLSDATE ='2020-12-20', "
               "COL_QSL_SENT ='Y'"
            << "update TABLE_HRD_CONTACTS_V01 set COL_QSL_SENT_VIA='B', COL_QSLSDATE ='2020-12-20 00:00:00', "
               "COL_QSL_SENT ='Y'"
            << "update TABLE_HRD_CONTACTS_V01 set COL_QSL_SENT_VIA='B', COL_QSLSDATE ='2020-12-20 00:00:00', "
               "COL_QSL_SENT ='Y'";
        // Three operators, a column with its table in front, and a day-first text that is turned
        // round. A time alone falls on day zero of Jet's calendar, so '00:00:00' becomes
        // 1899-12-30 00:00:00.
        QTest::newRow("date texts compared with a date column")
            << "where COL_time_on >= '2020-12-20 10:00' and T.COL_TIME_OFF<>'20/12/2020 10:00' and "
               "COL_QSLRDATE = '00:00:00'"
            << "where COL_time_on >= '2020-12-20 10:00:00' and T.COL_TIME_OFF<>'2020-12-20 10:00:00' and "
               "COL_QSLRDATE = '1899-12-30 00:00:00'"
            << "where COL_time_on >= '2020-12-20 10:00:00' and T.COL_TIME_OFF<>'2020-12-20 10:00:00' and "
               "COL_QSLRDATE = '1899-12-30 00:00:00'";
        // Both ends of a between belong to the date column, so the first "and" does not end its
        // reach but the second does: the same kind of text compared with COL_CALL stays as it is.
        QTest::newRow("date texts in a between") << "where COL_time_on between '2020-12-20 00:00' and "
                                                    "'2020-12-20 23:59' and COL_CALL = '2020-12-20'"
                                                 << "where COL_time_on between '2020-12-20 00:00:00' and "
                                                    "'2020-12-20 23:59:00' and COL_CALL = '2020-12-20'"
                                                 << "where COL_time_on between '2020-12-20 00:00:00' and "
                                                    "'2020-12-20 23:59:00' and COL_CALL = '2020-12-20'";
        // Three different reasons to leave a text alone: 'x' cannot be read as a date, an empty
        // text in a comparison is not an assignment, and COL_COMMENT is no date column.
        QTest::newRow("texts that are no dates stay")
            << "where COL_time_on = 'x' or COL_QSLSDATE = '' or COL_COMMENT = '2020-12-20'"
            << "where COL_time_on = 'x' or COL_QSLSDATE = '' or COL_COMMENT = '2020-12-20'"
            << "where COL_time_on = 'x' or COL_QSLSDATE = '' or COL_COMMENT = '2020-12-20'";
        // An empty text assigned to a date column is written as NULL, without quotes, and the
        // assignment after the comma is not touched.
        QTest::newRow("empty date text is no date")
            << "update TABLE_HRD_CONTACTS_V01 set COL_QSLSDATE ='', COL_QSL_SENT='Y'"
            << "update TABLE_HRD_CONTACTS_V01 set COL_QSLSDATE =NULL, COL_QSL_SENT='Y'"
            << "update TABLE_HRD_CONTACTS_V01 set COL_QSLSDATE =NULL, COL_QSL_SENT='Y'";
        // Only what is written is NULL: the same empty text after "where" is compared as it is.
        QTest::newRow("empty date text after where stays")
            << "update T set COL_QSLRDATE = '' where COL_QSLRDATE = ''"
            << "update T set COL_QSLRDATE = NULL where COL_QSLRDATE = ''"
            << "update T set COL_QSLRDATE = NULL where COL_QSLRDATE = ''";
    }
    void translate()
    {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        QFETCH(QString, maria);
        // QCOMPARE leaves the function when it fails, so a row that is wrong for SQLite does not
        // get as far as the MariaDB comparison.
        QCOMPARE(JetSql::translate(jet, JetSql::Dialect::Sqlite), sqlite);
        QCOMPARE(JetSql::translate(jet, JetSql::Dialect::MariaDb), maria);
    }
};
ORVALOG_TEST(TestJetTranslation)

#include "tst_jetsql.moc"
