// What saving a contact means, without a window: the checks before it, the QSL state written, the
// serial number of the day and the UPDATE's columns.
#include "support/TestMain.h"

#include "entry/SaveRules.h"

#include <QTest>

// Pins the rules applied when a contact is saved, calling them with plain values only. Tables feed
// the checks before the save, the locator question, the QSL flags and dates, and the next serial
// number, while the message texts and the columns of an update are compared directly. Where a rule
// depends on the day, the day is passed in, so those results do not move with the clock. Declaring
// the enum as a metatype lets a test table carry it as a column.
Q_DECLARE_METATYPE(SaveRules::Missing)

class TestSaveRules : public QObject {
    Q_OBJECT
private slots:
    // The first rows leave at most one gap each. The last three leave several at once and fix
    // which one is reported: the call before the received serial, the band before frequency and
    // mode, and the frequency before the mode.
    void missingBeforeSave_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QString>("srx");
        QTest::addColumn<SaveRules::Missing>("missing");
        using M = SaveRules::Missing;
        QTest::newRow("complete, no contest") << "QQ1AB"
                                              << "2m"
                                              << "SSB"
                                              << "144.300"
                                              << ""
                                              << "0" << M::Nothing;
        QTest::newRow("no call") << ""
                                 << "2m"
                                 << "SSB"
                                 << "144.300"
                                 << ""
                                 << "0" << M::Call;
        // Two blanks count as an empty band, so the check has to look at the trimmed text.
        QTest::newRow("blank band") << "QQ1AB"
                                    << "  "
                                    << "SSB"
                                    << "144.300"
                                    << ""
                                    << "0" << M::Band;
        QTest::newRow("no mode") << "QQ1AB"
                                 << "2m"
                                 << ""
                                 << "144.300"
                                 << ""
                                 << "0" << M::Mode;
        QTest::newRow("no frequency") << "QQ1AB"
                                      << "2m"
                                      << "SSB"
                                      << ""
                                      << ""
                                      << "0" << M::Frequency;
        // A received serial of "0" counts as none once a contest is set; the same "0" passes in
        // the first row, where the contest is empty.
        QTest::newRow("contest without srx") << "QQ1AB"
                                             << "2m"
                                             << "SSB"
                                             << "144.300"
                                             << "Contest Veneto"
                                             << "0" << M::ReceivedSerial;
        QTest::newRow("contest with srx") << "QQ1AB"
                                          << "2m"
                                          << "SSB"
                                          << "144.300"
                                          << "Contest Veneto"
                                          << "12" << M::Nothing;
        // The contest's name decides here: with an IAC name even an empty received serial lets the
        // save go on.
        QTest::newRow("IAC needs no srx") << "QQ1AB"
                                          << "2m"
                                          << "SSB"
                                          << "144.300"
                                          << "IAC 144 MHz - 2018 05"
                                          << "" << M::Nothing;
        QTest::newRow("missing fields before srx") << ""
                                                   << "2m"
                                                   << "SSB"
                                                   << "144.300"
                                                   << "Contest Veneto"
                                                   << "" << M::Call;
        QTest::newRow("band before frequency") << "QQ1AB"
                                               << ""
                                               << ""
                                               << ""
                                               << ""
                                               << "0" << M::Band;
        QTest::newRow("frequency before mode") << "QQ1AB"
                                               << "2m"
                                               << ""
                                               << ""
                                               << ""
                                               << "0" << M::Frequency;
    }
    void missingBeforeSave()
    {
        QFETCH(QString, call);
        QFETCH(QString, band);
        QFETCH(QString, mode);
        QFETCH(QString, frequency);
        QFETCH(QString, contest);
        QFETCH(QString, srx);
        QFETCH(SaveRules::Missing, missing);
        // The six texts are matched to the members by position. They are all QString, so two
        // swapped ones would still compile and only the expected results would show it.
        QCOMPARE(SaveRules::missingBeforeSave({call, band, mode, frequency, contest, srx}), missing);
    }

    void missingMessages()
    {
        // Nothing missing gives an empty text.
        QCOMPARE(SaveRules::missingMessage(SaveRules::Missing::Nothing), QString());
        // Each message names the field that stopped the save.
        using M = SaveRules::Missing;
        QCOMPARE(SaveRules::missingMessage(M::Call),
                 QStringLiteral("Verify Call, band, Freq and mode: the call is empty"));
        QCOMPARE(SaveRules::missingMessage(M::Band),
                 QStringLiteral("Verify Call, band, Freq and mode: the band is empty"));
        QCOMPARE(SaveRules::missingMessage(M::Frequency),
                 QStringLiteral("Verify Call, band, Freq and mode: the frequency is empty"));
        QCOMPARE(SaveRules::missingMessage(M::Mode),
                 QStringLiteral("Verify Call, band, Freq and mode: the mode is empty"));
        // The received serial has a short text of its own, without the lead-in shared by the four
        // field messages.
        QCOMPARE(SaveRules::missingMessage(SaveRules::Missing::ReceivedSerial), QStringLiteral("srx ?"));
    }

    // Either reason alone is enough to ask: 120.0 with "JN45" asks because of the short locator,
    // 0.0 with "JN45AB" because of the missing distance. Lengths between four and six characters
    // are not covered by these rows.
    void locatorConfirmation_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<QString>("locator");
        QTest::addColumn<bool>("ask");
        QTest::newRow("six characters, a distance") << 120.0 << "JN45AB" << false;
        QTest::newRow("no distance") << 0.0 << "JN45AB" << true;
        QTest::newRow("four characters") << 120.0 << "JN45" << true;
        QTest::newRow("empty") << 0.0 << "" << true;
    }
    void locatorConfirmation()
    {
        QFETCH(double, distance);
        QFETCH(QString, locator);
        QFETCH(bool, ask);
        QCOMPARE(SaveRules::locatorNeedsConfirming(distance, locator), ask);
    }

    // The loaded columns are the state the contact had before, box is the text chosen for the sent
    // card and received is the tick. The other four are what must be written when the save happens
    // on 2020-12-20.
    void qslOnSave_data()
    {
        QTest::addColumn<QString>("loadedSent");
        QTest::addColumn<QString>("loadedSentDate");
        QTest::addColumn<QString>("loadedRcvdDate");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("received");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("sentDate");
        QTest::addColumn<QString>("rcvd");
        QTest::addColumn<QString>("rcvdDate");
        // This text stands for "no date" in both date columns. It is also written where the loaded
        // date was an empty string, as in the row with the flag R.
        const QString none = QStringLiteral("00:00:00");
        QTest::newRow("new contact, nothing")
            << "" << none << none << "" << false << "" << none << "N" << none;
        QTest::newRow("sent today") << "" << none << none << "Sent" << false << "Y"
                                    << "2020-12-20"
                                    << "N" << none;
        // Queuing again a card already sent turns Y into Q and drops the old sent date 2020-12-01,
        // because a queued card has no sent date.
        QTest::newRow("queued") << "Y"
                                << "2020-12-01" << none << "Queued" << false << "Q" << none << "N" << none;
        QTest::newRow("received first time") << "" << none << none << "" << true << "" << none << "Y"
                                             << "2020-12-20";
        // An empty box leaves the sent flag and its date as loaded. The tick keeps the stored
        // 2020-12-01; the day of the save is used only when there was no received date, as in the
        // row before.
        QTest::newRow("received date kept") << "Y"
                                            << "2020-11-02"
                                            << "2020-12-01"
                                            << "" << true << "Y"
                                            << "2020-11-02"
                                            << "Y"
                                            << "2020-12-01";
        // A box text that is not one of the known choices changes nothing: the flag Y and the date
        // 2020-11-02 survive the save.
        QTest::newRow("an old text keeps the flag") << "Y"
                                                    << "2020-11-02" << none << "Sended" << false << "Y"
                                                    << "2020-11-02"
                                                    << "N" << none;
        QTest::newRow("empty box over R") << "R"
                                          << ""
                                          << ""
                                          << "" << false << "R" << none << "N" << none;
        // Without the tick the received flag becomes N and the loaded date 2020-12-01 is cleared,
        // so no date is left beside an N.
        QTest::newRow("tick taken off") << "" << none << "2020-12-01"
                                        << "" << false << "" << none << "N" << none;
    }
    void qslOnSave()
    {
        QFETCH(QString, loadedSent);
        QFETCH(QString, loadedSentDate);
        QFETCH(QString, loadedRcvdDate);
        QFETCH(QString, box);
        QFETCH(bool, received);
        QFETCH(QString, sent);
        QFETCH(QString, sentDate);
        QFETCH(QString, rcvd);
        QFETCH(QString, rcvdDate);
        // The loaded received flag is left empty for all rows, so the saved one has to follow from
        // the tick.
        const QslState loaded{loadedSent, loadedSentDate, QString(), loadedRcvdDate};
        // This fixed date plays the part of today and is the one expected in the rows that stamp a
        // new date.
        const QslState saved = SaveRules::qslOnSave(loaded, box, received, QDate(2020, 12, 20));
        QCOMPARE(saved.sentFlag, sent);
        QCOMPARE(saved.sentDate, sentDate);
        QCOMPARE(saved.rcvdFlag, rcvd);
        QCOMPARE(saved.rcvdDate, rcvdDate);
    }

    // Outside a contest the next number is one above the larger of the remembered serial, which
    // counts only if its day is the contact's day, and the highest one stored. In a contest it is
    // the highest stored plus one.
    void nextSerial_data()
    {
        QTest::addColumn<QString>("contest");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<QString>("lastSerial");
        QTest::addColumn<int>("highestStored");
        QTest::addColumn<int>("next");
        const QDate day(2020, 12, 20);
        QTest::newRow("same day continues") << "" << day << "2020-12-20"
                                            << "5" << 0 << 6;
        QTest::newRow("another day starts at 1") << "" << day << "2020-12-19"
                                                 << "5" << 0 << 1;
        QTest::newRow("never saved") << "" << day << ""
                                     << "" << 0 << 1;
        // Compared as dates: the same day written in another accepted form is the same day.
        QTest::newRow("same day, other form") << "" << day << "20/12/2020"
                                              << "5" << 0 << 6;
        // The day matches but an empty serial counts as zero, so the result is 1.
        QTest::newRow("no serial remembered") << "" << day << "2020-12-20"
                                              << "" << 0 << 1;
        // An invalid date matches no remembered day, so the 5 is ignored and the count starts
        // again at 1.
        QTest::newRow("unreadable day") << "" << QDate() << "2020-12-20"
                                        << "5" << 0 << 1;
        // Settings that could not be written lag behind the logbook: the logbook wins.
        QTest::newRow("settings behind the logbook") << "" << day << "2020-12-20"
                                                     << "3" << 7 << 8;
        // The 40 belongs to another day and must drop out before the larger number is taken, or
        // the result would be 41 and not 5.
        QTest::newRow("settings of another day, logbook of this one") << "" << day << "2020-12-19"
                                                                      << "40" << 4 << 5;
        // A contest counts its own: neither the day nor the remembered counter matter.
        QTest::newRow("contest continues across days") << "Contest Veneto" << day << "2020-12-19"
                                                       << "2" << 17 << 18;
        // The remembered day matches here, yet 40 is still left out: 17 stored gives 18.
        QTest::newRow("contest ignores a higher daily counter") << "Contest Veneto" << day << "2020-12-20"
                                                                << "40" << 17 << 18;
        QTest::newRow("contest not worked yet") << "Contest Lario" << day << "2020-12-20"
                                                << "16" << 0 << 1;
    }
    void nextSerial()
    {
        QFETCH(QString, contest);
        QFETCH(QDate, day);
        QFETCH(QString, lastDay);
        QFETCH(QString, lastSerial);
        QFETCH(int, highestStored);
        // Filling the members by name keeps lastDay and lastSerial, both strings, from being
        // swapped unnoticed.
        SaveRules::SerialBasis basis;
        basis.contest = contest;
        basis.day = day;
        basis.lastDay = lastDay;
        basis.lastSerial = lastSerial;
        basis.highestStored = highestStored;
        // QTEST fetches the expected value from the column "next" itself, which is why that column
        // has no QFETCH above.
        QTEST(SaveRules::nextSerial(basis), "next");
    }

    void updateValues()
    {
        // Only six members are filled, yet the list below must hold all 26 columns: fields left
        // unset are written too, not skipped.
        NewContactRow row;
        row.bonusPoints = QStringLiteral("250");
        row.myLocator = QStringLiteral("  JN45AB");
        row.locator = QStringLiteral(" JN55CD ");
        row.band = QStringLiteral("2m ");
        row.call = QStringLiteral("QQ1AB");
        row.stx = QStringLiteral("7");
        const QList<ColumnValue> values = SaveRules::updatedContactValues(row);
        QCOMPARE(values.size(), 26);
        QStringList columns;
        for (const ColumnValue& v : values)
            columns << v.first;
        // Names and order must both agree, so a column added to the values but not to
        // updatedColumns, or the other way round, fails here.
        QCOMPARE(columns, SaveRules::updatedColumns());
        // Looks a column up by its exact, case-sensitive name. The marker "(absent)" tells a
        // column that is not in the list from one that is there with an empty value.
        const auto value = [&values](const char* column) {
            for (const ColumnValue& v : values)
                if (v.first == QLatin1String(column))
                    return v.second.toString();
            return QStringLiteral("(absent)");
        };
        // The square is the first four characters of the trimmed locator: " JN55CD " gives "JN55",
        // while cutting before trimming would give " JN5".
        QCOMPARE(value("COL_USER_DEFINED_2"), QStringLiteral("JN55"));
        // The contact's locator keeps its blanks as given, unlike the own locator and the band
        // checked next, which are trimmed.
        QCOMPARE(value("COL_GRIDSQUARE"), QStringLiteral(" JN55CD "));
        QCOMPARE(value("COL_MY_GRIDSQUARE"), QStringLiteral("JN45AB"));
        QCOMPARE(value("COL_band"), QStringLiteral("2m"));
        // The row sets nothing for this column, yet "B" has to be written.
        QCOMPARE(value("COL_QSL_SENT_VIA"), QStringLiteral("B"));
        QCOMPARE(value("COL_TEN_TEN"), QStringLiteral("250"));
        // An edit leaves the end time and the completeness flag as they are.
        QCOMPARE(value("COL_time_off"), QStringLiteral("(absent)"));
        QCOMPARE(value("COL_QSO_COMPLETE"), QStringLiteral("(absent)"));
        // A new contact writes both, and its square from the trimmed locator too.
        const QList<ColumnValue> inserted = newContactValues(row);
        // 28 is the 26 of an update plus the two columns found absent above, so a change to the
        // shared columns has to move both counts.
        QCOMPARE(inserted.size(), 28);
    }
};
ORVALOG_TEST(TestSaveRules)

#include "tst_save_rules.moc"
