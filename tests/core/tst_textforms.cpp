/*
 * Two Qt Test classes hold the rules for turning text, numbers and dates into other forms: the
 * first covers forms shown to or typed by a person and the nesting of the wait cursor, the second
 * covers what goes into logbook columns, Jet literals and query parameters. Most checks are
 * tables: Qt runs a slot named x once for every row that x_data adds, and the slot fetches the
 * row, calls one conversion and compares the result. The two classes share no state, but two slots
 * touch state of the whole program, the default locale and the cursor stack, and leave both as
 * they found them. The moc file is included at the end because the Q_OBJECT classes are declared
 * in this source file itself.
 */
#include "support/TestMain.h"

#include "core/LogbookValues.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"

#include <QGuiApplication>
#include <QTest>
#include <cmath>
#include <limits>

#include <climits>

class TestTextForms : public QObject {
    Q_OBJECT
private slots:
    // A number that is not negative carries a blank where the minus sign would stand, so 7 becomes
    // " 7" and zero counts as positive. Trimming the result would break these rows.
    void signedNumber_data()
    {
        // The column names and types here must match the QFETCH lines of the slot below. A
        // mismatch still compiles and shows up only when the test runs.
        QTest::addColumn<qlonglong>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << 7LL << " 7";
        QTest::newRow("negative") << -3LL << "-3";
        QTest::newRow("zero") << 0LL << " 0";
        QTest::newRow("large") << 123456LL << " 123456";
    }
    void signedNumber()
    {
        QFETCH(qlonglong, n);
        QFETCH(QString, text);
        QCOMPARE(TextForms::signedNumber(qint64(n)), text);
    }

    // The real form follows the same sign rule. The fraction keeps its leading zero ("-0.5"), and
    // a whole value is written without a decimal point, so 12.0 gives " 12".
    void signedReal()
    {
        QCOMPARE(TextForms::signedNumber(2.5), QStringLiteral(" 2.5"));
        QCOMPARE(TextForms::signedNumber(-0.5), QStringLiteral("-0.5"));
        QCOMPARE(TextForms::signedNumber(12.0), QStringLiteral(" 12"));
    }

    // Exact halves go to the even neighbour: 2.5 and 1.5 both give 2, 3.5 gives 4, and the
    // negative halves mirror this. Values just beside a half round the usual way, so 2.5001 gives
    // 3.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qlonglong>("rounded");
        QTest::newRow("0.5") << 0.5 << 0LL;
        QTest::newRow("1.5") << 1.5 << 2LL;
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("3.5") << 3.5 << 4LL;
        QTest::newRow("-2.5") << -2.5 << -2LL;
        QTest::newRow("-3.5") << -3.5 << -4LL;
        QTest::newRow("2.4999") << 2.4999 << 2LL;
        QTest::newRow("2.5001") << 2.5001 << 3LL;
        // Beyond the whole numbers held, or no number at all: the nearest end, or 0, never a cast
        // out of range.
        QTest::newRow("NaN") << std::nan("") << 0LL;
        QTest::newRow("1e20") << 1e20 << std::numeric_limits<qlonglong>::max();
        QTest::newRow("-1e20") << -1e20 << std::numeric_limits<qlonglong>::min();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << std::numeric_limits<qlonglong>::max();
        // 2^63 is one more than the largest qlonglong, 9223372036854775807, so it is held at that
        // end. In the next row -2^63 is exactly the smallest qlonglong and fits as it is.
        QTest::newRow("2^63") << 9223372036854775808.0 << std::numeric_limits<qlonglong>::max();
        QTest::newRow("-2^63") << -9223372036854775808.0 << std::numeric_limits<qlonglong>::min();
    }
    void roundHalfEven()
    {
        QFETCH(double, x);
        QFETCH(qlonglong, rounded);
        // QCOMPARE wants the same type on both sides, hence the cast to the type of the fetched
        // column.
        QCOMPARE(qlonglong(TextForms::roundHalfEven(x)), rounded);
    }

    // The fraction is cut off towards zero: -2.9 gives -2, where rounding down would give -3. 3e9
    // lies above the 32-bit limit of 2147483647, so the result needs 64 bits. NaN and values out
    // of range follow the same rule as in roundHalfEven.
    void integerPart_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qlonglong>("whole");
        QTest::newRow("2.9") << 2.9 << 2LL;
        QTest::newRow("-2.9") << -2.9 << -2LL;
        QTest::newRow("3e9") << 3e9 << 3000000000LL;
        QTest::newRow("NaN") << std::nan("") << 0LL;
        QTest::newRow("1e20") << 1e20 << std::numeric_limits<qlonglong>::max();
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity()
                                   << std::numeric_limits<qlonglong>::min();
    }
    void integerPart()
    {
        QFETCH(double, x);
        QFETCH(qlonglong, whole);
        QCOMPARE(qlonglong(TextForms::integerPart(x)), whole);
    }

    // The tie is judged on the decimal digits, not on the binary value. The double nearest 2.675
    // is slightly below it, so strict rounding would give 2.67. Taken as 267.5 hundredths it is a
    // tie and goes to the even 268, hence 2.68, while 266.5 goes to 266.
    void roundHalfEvenToPlaces()
    {
        QCOMPARE(TextForms::roundHalfEven(2.675, 2), 2.68);
        QCOMPARE(TextForms::roundHalfEven(2.665, 2), 2.66);
        QCOMPARE(TextForms::roundHalfEven(1.234, 1), 1.2);
    }

    // The number at the start of the text is read and the rest ignored, so "1.2.3" stops at the
    // second point and gives 1.2. Text without a number at the start gives 0, not an error, so a
    // caller cannot tell "abc" from "0" by the result.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("digits then letters") << "12abc" << 12.0;
        QTest::newRow("leading blank") << " 12" << 12.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("decimal then letter") << "1.5x" << 1.5;
        QTest::newRow("negative") << "-3 km" << -3.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("trailing point") << "7." << 7.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE allows doubles a small relative difference. Beside 0 that allowance vanishes,
        // so the rows expecting 0 need exactly 0.
        QCOMPARE(TextForms::leadingNumber(text), value);
    }

    // The seconds are dropped, not rounded, and not shown: 05:06:07 is written "05:06".
    void dateAndTimeForms()
    {
        const QDateTime t(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
        QCOMPARE(TextForms::dateText(t), QStringLiteral("2021-03-04"));
        QCOMPARE(TextForms::timeText(t), QStringLiteral("05:06"));
        QCOMPARE(TextForms::dateTimeText(t), QStringLiteral("2021-03-04 05:06"));
        // An evening hour shows that the clock runs to 24 hours, with no AM or PM.
        QCOMPARE(TextForms::timeText(QDateTime(QDate(2021, 3, 4), QTime(23, 0), Qt::UTC)),
                 QStringLiteral("23:00"));
    }

    // One reader for every day the operator types, in the date field and at the date prompts.
    void readDate_data()
    {
        // The locale travels as its name and becomes a QLocale in the slot. It matters for month
        // names and for texts that can be read in two orders; a text with the year first reads the
        // same under the locales tried here.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate day(2020, 12, 20);
        QTest::newRow("ISO anywhere") << "de_DE"
                                      << "2020-12-20" << day;
        QTest::newRow("ISO without zeros") << "it_IT"
                                           << "2020-1-5" << QDate(2020, 1, 5);
        QTest::newRow("year first with slashes") << "it_IT"
                                                 << "2020/12/20" << day;
        QTest::newRow("year first with points") << "en_US"
                                                << "2020.12.20" << day;
        QTest::newRow("German short") << "de_DE"
                                      << "20.12.20" << day;
        QTest::newRow("German, four-digit year") << "de_DE"
                                                 << "20.12.2020" << day;
        QTest::newRow("German long") << "de_DE"
                                     << "Sonntag, 20. Dezember 2020" << day;
        QTest::newRow("Italian short") << "it_IT"
                                       << "20/12/20" << day;
        QTest::newRow("Italian, four-digit year") << "it_IT"
                                                  << "20/12/2020" << day;
        QTest::newRow("Italian with points") << "it_IT"
                                             << "20.12.2020" << day;
        QTest::newRow("Italian with dashes") << "it_IT"
                                             << "20-12-2020" << day;
        QTest::newRow("Italian without zeros") << "it_IT"
                                               << "5/3/2021" << QDate(2021, 3, 5);
        // The long Italian form is produced by QLocale itself, so this row checks that the reader
        // takes back what Qt writes. The long German form above is a fixed text.
        QTest::newRow("Italian long")
            << "it_IT" << QLocale(QStringLiteral("it_IT")).toString(day, QLocale::LongFormat) << day;
        QTest::newRow("US short, month first") << "en_US"
                                               << "12/20/20" << day;
        QTest::newRow("US, four-digit year") << "en_US"
                                             << "12/20/2020" << day;
        // Both 5 December and 12 May are real days here, so the order of the locale decides and
        // en_US gives 12 May.
        QTest::newRow("US reads its own order first") << "en_US"
                                                      << "05/12/2020" << QDate(2020, 5, 12);
        // There is no month 20, so the US order fails and the day-first reading is tried next. The
        // order of these attempts matters: day first tried earlier would turn the row above into 5
        // December.
        QTest::newRow("day first everywhere") << "en_US"
                                              << "20/12/2020" << day;
        // Two-digit years are spread over two centuries: 95 means 1995, and 45 in the next row
        // means 2045.
        QTest::newRow("two-digit year of the 1990s") << "de_DE"
                                                     << "20.12.95" << QDate(1995, 12, 20);
        QTest::newRow("two-digit year of this century") << "it_IT"
                                                        << "20/12/45" << QDate(2045, 12, 20);
        QTest::newRow("blanks around") << "it_IT"
                                       << " 2020-12-20 " << day;
        // Impossible days give an invalid QDate. They must not roll over into the next month, as
        // 31 February would into March.
        QTest::newRow("not a day") << "de_DE"
                                   << "31.02.2021" << QDate();
        QTest::newRow("no such day") << "it_IT"
                                     << "2021-02-29" << QDate();
        QTest::newRow("month 13") << "it_IT"
                                  << "2020-13-01" << QDate();
        QTest::newRow("words") << "en_US"
                               << "yesterday" << QDate();
        // A lone number is not completed with the current month and year.
        QTest::newRow("a number") << "it_IT"
                                  << "12" << QDate();
        QTest::newRow("blanks only") << "it_IT"
                                     << "  " << QDate();
        QTest::newRow("empty") << "en_US"
                               << "" << QDate();
    }
    void readDate()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(TextForms::readDate(typed, QLocale(locale)), date);
    }

    // Without a locale given, the program's own (the desktop's) is the one read.
    void readDateInTheDefaultLocale()
    {
        // A QLocale built without arguments is a copy of the current default, kept here so that it
        // can be put back.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDate us = TextForms::readDate(QStringLiteral("05/12/2020"));
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        const QDate italian = TextForms::readDate(QStringLiteral("05/12/2020"));
        // The default is restored before the comparisons because a failing QCOMPARE leaves the
        // slot at once. With the order reversed, a failure would leave the Italian locale set for
        // the tests that run afterwards.
        QLocale::setDefault(saved);
        QCOMPARE(us, QDate(2020, 5, 12));
        QCOMPARE(italian, QDate(2020, 12, 5));
    }

    // Three texts count as "no date": an empty one, a bare midnight, and midnight on 1899-12-30,
    // which is day zero of the date type used by Access and OLE. Midnight on another day, as in
    // 2020-01-01 00:00:00, is a real date.
    void noDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("noDate");
        QTest::newRow("written") << "00:00:00" << true;
        QTest::newRow("stored") << "1899-12-30 00:00:00" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("a date") << "2020-01-01 00:00:00" << false;
        QTest::newRow("a day") << "2020-01-01" << false;
    }
    void noDate()
    {
        QFETCH(QString, text);
        QFETCH(bool, noDate);
        QCOMPARE(TextForms::isNoDate(text), noDate);
    }

    // Qt keeps override cursors on a stack, and overrideCursor() returns null when that stack is
    // empty. The test therefore starts by checking that nothing is left on it.
    void waitCursorNests()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            WaitCursor outer;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                WaitCursor inner;
            }
            // The end of the inner object must take away no more than its own cursor, so the outer
            // one is still in force here.
            QVERIFY(QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            WaitCursor a;
            WaitCursor b;
            // The stack is emptied while a and b are still alive. Their destructors run at the
            // closing brace, and the check after it shows that no cursor is left once they are
            // gone.
            WaitCursor::restoreAll();
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};
ORVALOG_TEST(TestTextForms)

class TestLogbookValues : public QObject {
    Q_OBJECT
private slots:
    // A date column holds text in the one form "yyyy-MM-dd HH:mm:ss". Missing seconds become 00
    // and a missing time becomes midnight, whether the value arrives as text, QDate or QDateTime.
    void dateColumn_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        const QVariant null;
        QTest::newRow("minutes") << QVariant("2020-12-20 14:05") << QVariant("2020-12-20 14:05:00");
        QTest::newRow("seconds") << QVariant("2020-12-20 14:05:30") << QVariant("2020-12-20 14:05:30");
        QTest::newRow("day") << QVariant("2020-12-20") << QVariant("2020-12-20 00:00:00");
        // 05/11/2020 is 5 November. Read with the month first it would also be valid, as 11 May,
        // so a mistake in the order would store a wrong day without any error.
        QTest::newRow("day first (ADIF import)")
            << QVariant("05/11/2020 09:07") << QVariant("2020-11-05 09:07:00");
        QTest::newRow("day first with seconds")
            << QVariant("31/12/2020 23:59:30") << QVariant("2020-12-31 23:59:30");
        // A bare midnight is stored as the zero date, while an empty text in the next row is
        // stored as null. TextForms::isNoDate accepts both the zero date and the empty text.
        QTest::newRow("no date") << QVariant("00:00:00") << QVariant("1899-12-30 00:00:00");
        QTest::newRow("empty") << QVariant("") << null;
        QTest::newRow("null") << null << null;
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2021, 1, 2), QTime(3, 4, 5), Qt::UTC))
                                   << QVariant("2021-01-02 03:04:05");
        QTest::newRow("QDate") << QVariant(QDate(2021, 1, 2)) << QVariant("2021-01-02 00:00:00");
    }
    void dateColumn()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QVariant out;
        QString error;
        QVERIFY2(
            LogbookValues::toStored(ColumnKind::DateTime, QStringLiteral("COL_TIME_ON"), value, &out, &error),
            qPrintable(error));
        QCOMPARE(out, stored);
    }

    void numberColumns_data()
    {
        // The column kind travels as an int, which Qt's meta-type system knows without a
        // declaration, and is cast back in the slot. This lets one slot serve integer and real
        // columns.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("digits") << int(ColumnKind::Integer) << QVariant("144300000") << QVariant(144300000LL);
        QTest::newRow("negative") << int(ColumnKind::Integer) << QVariant("-5") << QVariant(-5LL);
        QTest::newRow("blank padded") << int(ColumnKind::Integer) << QVariant(" 12 ") << QVariant(12LL);
        QTest::newRow("int") << int(ColumnKind::Integer) << QVariant(250) << QVariant(250LL);
        // An empty number is stored as null, not as 0, so "not given" stays distinct from a real
        // zero.
        QTest::newRow("empty") << int(ColumnKind::Integer) << QVariant("") << QVariant();
        QTest::newRow("real digits") << int(ColumnKind::Real) << QVariant("123") << QVariant(123.0);
        QTest::newRow("real decimal") << int(ColumnKind::Real) << QVariant("12.5") << QVariant(12.5);
        QTest::newRow("real number") << int(ColumnKind::Real) << QVariant(7) << QVariant(7.0);
    }
    void numberColumns()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QVariant out;
        QString error;
        QVERIFY2(LogbookValues::toStored(ColumnKind(kind), QStringLiteral("COL_X"), value, &out, &error),
                 qPrintable(error));
        QCOMPARE(out, stored);
    }

    // A value that does not fit as a whole is refused, not trimmed to the part that can be read:
    // "12abc" fails here, although TextForms::leadingNumber reads 12 from it. Likewise "1.5" is
    // not rounded for an integer column, and hour 24 does not run on into the next day.
    void refused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("letters in a number") << int(ColumnKind::Integer) << QVariant("12abc");
        QTest::newRow("decimal in an integer") << int(ColumnKind::Integer) << QVariant("1.5");
        QTest::newRow("comma decimal") << int(ColumnKind::Real) << QVariant("1,5");
        QTest::newRow("not a date") << int(ColumnKind::DateTime) << QVariant("yesterday");
        QTest::newRow("impossible date") << int(ColumnKind::DateTime) << QVariant("2020-02-30 10:00");
        QTest::newRow("impossible time") << int(ColumnKind::DateTime) << QVariant("2020-02-03 24:10");
        QTest::newRow("day first impossible") << int(ColumnKind::DateTime) << QVariant("31/02/2020 10:00");
    }
    void refused()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QVariant out;
        QString error;
        QVERIFY(!LogbookValues::toStored(ColumnKind(kind), QStringLiteral("COL_FREQ"), value, &out, &error));
        // The message must name the column and quote the value. Only these parts are looked for
        // here; textForms compares the whole sentence.
        QVERIFY(error.contains(QStringLiteral("COL_FREQ")));
        QVERIFY(error.contains(value.toString()));
    }

    // The exact texts each kind of column takes and refuses: the import writes every value through
    // these conversions, so a form accepted or refused by mistake changes what a whole file stores.
    void textForms_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        const int date = int(ColumnKind::DateTime);
        const int integer = int(ColumnKind::Integer);
        const int real = int(ColumnKind::Real);
        const QVariant no;
        // The two helpers keep each row to one line. This one fills in the accepted flag and takes
        // the value expected in the column.
        auto ok = [](const char* name, int kind, const QString& value, const QVariant& stored) {
            QTest::newRow(name) << kind << value << true << stored;
        };
        // A refused row also expects null as the stored value, so toStored has to clear its output
        // when it fails.
        auto refused = [&](const char* name, int kind, const QString& value) {
            QTest::newRow(name) << kind << value << false << no;
        };
        ok("date: one-digit month and day", date, "2020-1-2", QVariant("2020-01-02 00:00:00"));
        ok("date: T before the time", date, "2020-01-02T03:04", QVariant("2020-01-02 03:04:00"));
        ok("date: one-digit hour", date, "2020-01-02 3:04", QVariant("2020-01-02 03:04:00"));
        ok("date: blanks around", date, "  2020-01-02 03:04:05 ", QVariant("2020-01-02 03:04:05"));
        // Year 99 stays year 99. Four digits are taken literally and not moved into a later
        // century.
        ok("date: early year", date, "0099-01-02", QVariant("0099-01-02 00:00:00"));
        ok("date: last second of a day", date, "2020-12-31 23:59:59", QVariant("2020-12-31 23:59:59"));
        ok("date: leap day", date, "29/02/2024 12:00", QVariant("2024-02-29 12:00:00"));
        ok("date: day first, one digit each", date, "5/1/2020 9:07", QVariant("2020-01-05 09:07:00"));
        ok("date: day first, no time", date, "05/01/2020", QVariant("2020-01-05 00:00:00"));
        // A time without a day is placed on the zero date, so 9:07 becomes 1899-12-30 09:07:00.
        ok("date: a bare time", date, "9:07", QVariant("1899-12-30 09:07:00"));
        ok("date: a bare time with seconds", date, "23:59:59", QVariant("1899-12-30 23:59:59"));
        refused("date: year zero", date, "0000-01-01");
        refused("date: three-digit month", date, "2020-001-02");
        // Month, day and hour may have one digit, but minutes and seconds need two.
        refused("date: one-digit minute", date, "2020-01-02 03:4");
        refused("date: one-digit second", date, "2020-01-02 03:04:5");
        refused("date: two blanks before the time", date, "2020-01-02  03:04");
        refused("date: tab before the time", date, "2020-01-02\t03:04");
        refused("date: hour only", date, "2020-01-02 03");
        refused("date: second 60", date, "2020-12-20 10:00:60");
        refused("date: hour 24", date, "24:00");
        refused("date: minute 60", date, "12:60");
        // This reader is stricter than TextForms::readDate, which accepts two-digit years and, as
        // the last date row shows, dates with dots.
        refused("date: two-digit year", date, "05/01/20");
        // The T goes with the year-first form; a day-first date takes a blank before its time.
        refused("date: day first with T", date, "05/01/2020T09:07");
        refused("date: not a leap year", date, "29/02/2023 12:00");
        // Full-width digits count as digits in Unicode, so a check such as QChar::isDigit would
        // let them through. Only 0 to 9 are meant, and the integer and real rows repeat the check.
        refused("date: wide digits", date, QStringLiteral("２０２０-01-02"));
        refused("date: trailing text", date, "2020-01-02 03:04x");
        refused("date: dots", date, "02.01.2020");
        ok("integer: plus sign", integer, "+7", QVariant(7LL));
        ok("integer: leading zeros", integer, "007", QVariant(7LL));
        ok("integer: largest", integer, "9223372036854775807", QVariant(9223372036854775807LL));
        // Blanks alone count as empty in a number column and are stored as null.
        ok("integer: blank", integer, "   ", no);
        // The smallest value comes from LLONG_MIN because C++ reads the digits before applying the
        // minus, and 9223372036854775808 alone does not fit a long long.
        ok("integer: smallest", integer, "-9223372036854775808", QVariant(qlonglong(LLONG_MIN)));
        ok("integer: eighteen digits", integer, "-999999999999999999", QVariant(-999999999999999999LL));
        // The length of the text does not decide whether a number fits: this one has more
        // characters than the largest integer, yet its value is 42.
        ok("integer: zeros before many digits", integer, "0000000000000000000000042", QVariant(42LL));
        ok("integer: minus zero", integer, "-0", QVariant(0LL));
        // One more than the largest value is refused. It is neither wrapped round to a negative
        // number nor held at the limit, unlike in TextForms::roundHalfEven.
        refused("integer: too large", integer, "9223372036854775808");
        refused("integer: blank after the sign", integer, "- 5");
        refused("integer: sign alone", integer, "-");
        refused("integer: hexadecimal", integer, "0x10");
        refused("integer: exponent", integer, "1e3");
        refused("integer: wide digits", integer, QStringLiteral("１２"));
        // A real needs a digit on at least one side of its point, so "1." and ".5" pass and "."
        // does not.
        ok("real: point last", real, "1.", QVariant(1.0));
        ok("real: point first", real, ".5", QVariant(0.5));
        ok("real: negative, point first", real, "-.5", QVariant(-0.5));
        ok("real: plus sign", real, "+3.25", QVariant(3.25));
        ok("real: blanks around", real, " 2.5 ", QVariant(2.5));
        refused("real: point alone", real, ".");
        refused("real: two points", real, "1.2.3");
        refused("real: exponent", real, "1e3");
        refused("real: infinity", real, "inf");
        refused("real: wide digits", real, QStringLiteral("１.5"));
        // Text columns take the value untouched: the outer blanks stay, and an empty text remains
        // a text instead of becoming null as it does for numbers and dates.
        ok("text: blanks kept", int(ColumnKind::Text), "  a b ", QVariant("  a b "));
        ok("text: empty stays a text", int(ColumnKind::Text), "", QVariant(""));
    }
    void textForms()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        // The output starts with a value no row expects, so a toStored that returned without
        // writing to it would be caught, also on refusal.
        QVariant out(QStringLiteral("left over"));
        QString error;
        QCOMPARE(LogbookValues::toStored(ColumnKind(kind), QStringLiteral("COL_X"), value, &out, &error),
                 accepted);
        QCOMPARE(out, stored);
        // The message quotes the value as it was given, with its blanks and tabs.
        if (!accepted)
            QCOMPARE(error,
                     QStringLiteral("Data type mismatch: the value '%1' cannot be stored in column COL_X.")
                         .arg(value));
    }

    // Jet's #...# literals put the month first where the import's texts put the day first.
    void jetLiteralsAreMonthFirst_data()
    {
        // "1/2/2020" is 2 January here, while toStored reads "5/1/2020" as 5 January. The two
        // readers must not be swapped, since both would accept many texts and store different
        // days.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("stored");
        QTest::newRow("month first") << "12/31/2020"
                                     << "2020-12-31 00:00:00";
        QTest::newRow("with a time") << "1/2/2020 3:04:05"
                                     << "2020-01-02 03:04:05";
        // There is no second attempt with the day first, unlike in TextForms::readDate under a US
        // locale: month 31 fails, and the result is an empty text.
        QTest::newRow("day first is no date") << "31/12/2020"
                                              << "";
        QTest::newRow("iso") << "2020-12-31 23:59"
                             << "2020-12-31 23:59:00";
        QTest::newRow("a bare time") << "10:30"
                                     << "1899-12-30 10:30:00";
        QTest::newRow("no date") << "christmas"
                                 << "";
    }
    void jetLiteralsAreMonthFirst()
    {
        QFETCH(QString, literal);
        QFETCH(QString, stored);
        QCOMPARE(LogbookValues::storedDateFromJetLiteral(literal), stored);
    }

    // Dates prepared as query parameters take the same text form as the stored columns, so that
    // comparing them as text works. Values that are not dates pass unchanged.
    void binds()
    {
        QCOMPARE(LogbookValues::toBind(QDateTime(QDate(2020, 1, 2), QTime(3, 4), Qt::UTC)),
                 QVariant(QStringLiteral("2020-01-02 03:04:00")));
        QCOMPARE(LogbookValues::toBind(QDate(2020, 1, 2)), QVariant(QStringLiteral("2020-01-02 00:00:00")));
        // A plain text that is a date as a whole is completed as well, here with ":00" for the
        // seconds; without them it would not equal the stored text.
        QCOMPARE(LogbookValues::toBind(QStringLiteral("2020-01-02 23:59")),
                 QVariant(QStringLiteral("2020-01-02 23:59:00")));
        // The apostrophe is not doubled, since a bound value is not part of the SQL text.
        QCOMPARE(LogbookValues::toBind(QStringLiteral("O'Brien")), QVariant(QStringLiteral("O'Brien")));
        // With the % wildcards around it the text is a search pattern and no longer a date as a
        // whole. Adding seconds would change what the pattern matches.
        QCOMPARE(LogbookValues::toBind(QStringLiteral("%2020-01-02 23:59%")),
                 QVariant(QStringLiteral("%2020-01-02 23:59%")));
        QCOMPARE(LogbookValues::toBind(42), QVariant(42));
    }
};
ORVALOG_TEST(TestLogbookValues)

#include "tst_textforms.moc"
