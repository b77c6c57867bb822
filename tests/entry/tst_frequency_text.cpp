/*
 * Checks the conversion between the frequency text of the entry form and the digits in Hz stored
 * with a contact. One table puts typed text through the tidying for the field and, separately,
 * through the conversion to Hz. The other starts from stored digits, makes the field text and
 * converts it back, which ties both directions together.
 */
#include "support/TestMain.h"

#include "entry/FrequencyText.h"

#include <QTest>

class TestFrequencyText : public QObject {
    Q_OBJECT
private slots:
    void toHz_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("hz");
        QTest::newRow("MHz with one decimal") << "144.3"
                                              << "144.3"
                                              << "144300000";
        // A decimal comma becomes a point in the field and gives the same Hz as the point does.
        QTest::newRow("typed with the comma") << "144,3"
                                              << "144.3"
                                              << "144300000";
        // A whole number is taken as MHz: the field gains three decimals and the digits gain six
        // zeros.
        QTest::newRow("whole MHz") << "144"
                                   << "144.000"
                                   << "144000000";
        QTest::newRow("MHz.kHz.Hz") << "144.300.000"
                                    << "144.300.000"
                                    << "144300000";
        QTest::newRow("six metres groups") << "50.150.000"
                                           << "50.150.000"
                                           << "50150000";
        QTest::newRow("three decimals") << "432.300"
                                        << "432.300"
                                        << "432300000";
        // Decimals fill up from the left, so .05 means 050 kHz and gives 7050000, not 7005000.
        QTest::newRow("short wave") << "7.05"
                                    << "7.05"
                                    << "7050000";
        // A trailing point stays as typed in the field, yet the digits already read as 144 MHz.
        QTest::newRow("point only") << "144."
                                    << "144."
                                    << "144000000";
    }
    void toHz()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, hz);
        QCOMPARE(FrequencyFieldText(typed), field);
        // The digits are made from the typed text, not from the tidied field, so neither function
        // relies on the other having run first.
        QCOMPARE(FrequencyDigits(typed), hz);
    }

    void fromHz_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("field");
        QTest::newRow("2 m") << "144300000"
                             << "144.300.000";
        QTest::newRow("6 m") << "50150000"
                             << "50.150.000";
        QTest::newRow("21 MHz") << "21150000"
                                << "21.150.000";
        QTest::newRow("40 m") << "7050000"
                              << "7.050.000";
        QTest::newRow("160 m") << "1850000"
                               << "1.850.000";
        // Below 1 MHz the first group is a plain 0, which keeps the three groups and their
        // meaning.
        QTest::newRow("136 kHz") << "136000"
                                 << "0.136.000";
        // An empty result means there is nothing to put in the field. Digits with a point in them
        // are refused as a whole, not cut at the point.
        QTest::newRow("not digits leave the field") << "7050000.5"
                                                    << "";
        QTest::newRow("nothing stored leaves the field") << ""
                                                         << "";
    }
    void fromHz()
    {
        QFETCH(QString, digits);
        QFETCH(QString, field);
        QCOMPARE(FrequencyFromDigits(digits), field);
        // What is shown reads back as the stored Hz, so an unchanged save writes it back.
        if (!field.isEmpty())
            QCOMPARE(FrequencyDigits(field).toLongLong(), digits.toLongLong());
    }
};
ORVALOG_TEST(TestFrequencyText)

#include "tst_frequency_text.moc"
