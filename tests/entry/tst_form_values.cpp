// The rules behind the entry form's texts: placeholders, times as typed, and what changed
// in a stored contact between two reads.
#include "support/TestMain.h"

#include "core/LogbookStore.h"
#include "entry/FormValues.h"

#include <QTest>
#include <memory>

// Checks the text helpers behind the entry form on plain values, with no window and no stored
// logbook. The placeholder and time slots are table driven: Qt Test runs the slot ending in _data
// first, then calls its namesake once for each row, which fetches the columns by name. The last
// slot builds its rows in memory and compares them directly.
class TestFormValues : public QObject {
    Q_OBJECT
private slots:
    void placeholders_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("value");
        QTest::newRow("band placeholder") << "band" << FormValues::kBandPlaceholder << "";
        // Blanks around the word must not hide the placeholder, or " mode " would pass as a real
        // mode.
        QTest::newRow("mode placeholder, blanks") << " mode " << FormValues::kModePlaceholder << "";
        QTest::newRow("a band") << "40m" << FormValues::kBandPlaceholder << "40m";
        QTest::newRow("a mode") << "SSB" << FormValues::kModePlaceholder << "SSB";
        // Only the placeholder passed in is cleared, so "mode" checked against the band's one
        // stays a value.
        QTest::newRow("a band named like the mode word") << "mode" << FormValues::kBandPlaceholder << "mode";
    }
    void placeholders()
    {
        QFETCH(QString, shown);
        QFETCH(QString, placeholder);
        QFETCH(QString, value);
        QCOMPARE(FormValues::withoutPlaceholder(shown, placeholder), value);
    }

    void times_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        QTest::newRow("hh:mm") << "09:58" << QTime(9, 58);
        QTest::newRow("h:mm") << "9:58" << QTime(9, 58);
        QTest::newRow("with seconds") << "09:58:30" << QTime(9, 58, 30);
        QTest::newRow("four digits, field not left yet") << "0958" << QTime(9, 58);
        // Unreadable text gives a null QTime; the hour must not wrap round to 01:10.
        QTest::newRow("hour 25") << "25:10" << QTime();
        QTest::newRow("words") << "now" << QTime();
    }
    void times()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        QCOMPARE(FormValues::readTime(typed), time);
    }

    void storedChanges()
    {
        // Both rows share this list, and values belong to names by position, so each value list
        // needs five entries in this order.
        const auto names = std::make_shared<QStringList>(
            QStringList{QStringLiteral("COL_CALL"), QStringLiteral("COL_NAME"), QStringLiteral("COL_COMMENT"),
                        QStringLiteral("COL_QTH"), QStringLiteral("COL_EQSL_QSL_RCVD")});
        const LogbookRow before(names, {QStringLiteral("QQ1AB"), QStringLiteral("Mario"), QVariant(),
                                        QStringLiteral("Torino"), QStringLiteral("N")});
        const LogbookRow now(names, {QStringLiteral("QQ1AB"), QStringLiteral("Marco"), QStringLiteral("tnx"),
                                     QStringLiteral("Torino"), QStringLiteral("Y")});
        // Only the columns asked about count: the eQSL flag changed too, but is not among them.
        const QStringList columns{QStringLiteral("COL_CALL"), QStringLiteral("COL_NAME"),
                                  QStringLiteral("COL_COMMENT"), QStringLiteral("COL_QTH")};
        // Equal columns give no line, and the null comment is shown as (empty).
        QCOMPARE(
            FormValues::storedChanges(before, now, columns),
            QStringList({QStringLiteral("name: Mario -> Marco"), QStringLiteral("comment: (empty) -> tnx")}));
        QCOMPARE(FormValues::storedChanges(before, before, columns), QStringList());
        // The column name is matched whatever its case; one without a caption comes back
        // unchanged.
        QCOMPARE(FormValues::columnCaption(QStringLiteral("col_freq")), QStringLiteral("frequency"));
        QCOMPARE(FormValues::columnCaption(QStringLiteral("COL_A_INDEX")), QStringLiteral("COL_A_INDEX"));
    }
};
ORVALOG_TEST(TestFormValues)

#include "tst_form_values.moc"
