// The rules of the log list without a window: the lines a result gives, what a picked line stands
// for, what a double click on it lists, the model carrying them, and the date prompts' answers.
#include "browse/DateRange.h"
#include "browse/LogLines.h"
#include "browse/LogListModel.h"
#include "core/LogbookStore.h"
#include "support/TestMain.h"

#include <QMimeData>
#include <QTest>
#include <memory>

namespace {

// The order gives the values passed to row() their meaning: key, call, band, mode, time, name,
// QTH, province. It differs from the order in a displayed line, so a value put in the wrong place
// shows up in the wrong field.
const QStringList kColumns{"COL_PRIMARY_KEY", "COL_CALL", "COL_band", "COL_mode",
                           "COL_time_on",     "COL_NAME", "COL_QTH",  "COL_CNTY"};

/// One row of a result as the store hands it over: an invalid value is NULL.
LogbookRow row(const QVariantList& values)
{
    // The row shares its column names through a pointer to a constant list; each row made here
    // gets its own copy of kColumns.
    return LogbookRow(std::make_shared<const QStringList>(kColumns),
                      QVector<QVariant>(values.begin(), values.end()));
}

// Built by hand in place of a query. The success flag is set even when there are no rows, so an
// empty result here means a query that found nothing, not one that failed.
LogbookResult result(const QList<LogbookRow>& rows)
{
    LogbookResult r;
    r.m_ok = true;
    r.m_columns = kColumns;
    r.m_rows = QVector<LogbookRow>(rows.begin(), rows.end());
    return r;
}

// Appears in the expected lines as "2020-12-20 14:05".
const QDateTime kTimeOn(QDate(2020, 12, 20), QTime(14, 5), Qt::UTC);

} // namespace

// Checks the three steps from a result to an action without store or window: fromResult() makes
// the lines, contactOf() tells whether a picked line is a contact, and doubleClickSearch() gives
// the condition to list next. The line's kind, set in the first step, is what the other two go by
// before its text.
class TestLogLines : public QObject {
    Q_OBJECT
private slots:
    void contactLines_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("key");
        const QVariant null;
        QTest::newRow("every column")
            << QVariantList{1234, "QQ1AB", "2m", "SSB", kTimeOn, "Mario", "Torino", null}
            << "2m - SSB - 2020-12-20 14:05 - QQ1AB - Mario - Torino | 1234" << qint64(1234);
        // A NULL becomes empty text but its separators stay, so the later fields keep their
        // positions: after QQ1AB come two empty fields and then the bar.
        QTest::newRow("NULL name and QTH") << QVariantList{7, "QQ1AB", "2m", "SSB", kTimeOn, null, null, null}
                                           << "2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | 7" << qint64(7);
        // The key comes from its column: a bar in the QTH cannot be taken for the key's.
        QTest::newRow("bar in the QTH")
            << QVariantList{77, "QQ1AB", "2m", "SSB", kTimeOn, null, "A|B 12", null}
            << "2m - SSB - 2020-12-20 14:05 - QQ1AB -  - A|B 12 | 77" << qint64(77);
        // Text that reads as a time is formatted like a real one, so the seconds of 14:05:30 are
        // dropped.
        QTest::newRow("time stored as text")
            << QVariantList{5, "QQ1AB", "2m", "SSB", "2020-12-20 14:05:30", null, null, null}
            << "2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | 5" << qint64(5);
        // Text that is no time is shown as it stands, not blanked.
        QTest::newRow("time text no date")
            << QVariantList{5, "QQ1AB", "2m", "SSB", "yesterday", null, null, null}
            << "2m - SSB - yesterday - QQ1AB -  -  | 5" << qint64(5);
        // A key held as 12.0 must appear as 12, with no decimals, and give the integer key 12.
        // Band and mode are NULL here, so the line begins with two empty fields.
        QTest::newRow("key as a real number")
            << QVariantList{12.0, "QQ1AB", null, null, kTimeOn, null, null, null}
            << " -  - 2020-12-20 14:05 - QQ1AB -  -  | 12" << qint64(12);
        // Without a key nothing follows the bar and the key is 0, yet the line remains a contact.
        QTest::newRow("NULL key") << QVariantList{null, "QQ1AB", "2m", "SSB", kTimeOn, null, null, null}
                                  << "2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | " << qint64(0);
    }
    // Compares the whole list, so the empty line and the count line that close it are checked for
    // every row, along with their kinds and their key of 0.
    void contactLines()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, text);
        QFETCH(qint64, key);
        const QList<LogLine> lines = LogLines::fromResult(result({row(values)}), ListMode::Contacts);
        const QList<LogLine> expected{{text, LogLineKind::Contact, key},
                                      {QString(), LogLineKind::Separator, 0},
                                      {"### end of query, nr. 1 QSO", LogLineKind::Count, 0}};
        QCOMPARE(lines, expected);
    }

    // In this mode only the last column is shown. The NULL province is kept as an empty line and
    // counted, hence 3 in the last line; it has the same text as the separator, and only the kind
    // tells the two apart.
    void provinceLines()
    {
        const QVariant null;
        const LogbookResult r = result({row({null, null, null, null, null, null, null, null}),
                                        row({null, null, null, null, null, null, null, "TO - Torino"}),
                                        row({null, null, null, null, null, null, null, "CN"})});
        const QList<LogLine> expected{{QString(), LogLineKind::Province, 0},
                                      {"TO - Torino", LogLineKind::Province, 0},
                                      {"CN", LogLineKind::Province, 0},
                                      {QString(), LogLineKind::Separator, 0},
                                      {"### end of query, nr. 3 italian provinces", LogLineKind::Count, 0}};
        QCOMPARE(LogLines::fromResult(r, ListMode::Provinces), expected);
    }

    // With no rows there is neither a separator nor a count of 0: the list stays blank.
    void emptyResultGivesNoLine()
    {
        QCOMPARE(LogLines::fromResult(result({}), ListMode::Contacts), QList<LogLine>());
        QCOMPARE(LogLines::fromResult(result({}), ListMode::Provinces), QList<LogLine>());
    }

    // The kind decides, never the look of the text: "A | 12" and "|12" resemble lines with a key
    // but are provinces, so they give no contact.
    void contactOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LogLineKind>("kind");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<bool>("isContact");
        QTest::newRow("contact") << "2m - SSB - 2020-12-20 14:05 - QQ1AB -  - Torino | 1234"
                                 << LogLineKind::Contact << qint64(1234) << true;
        // Deleting it refreshes the list and asks nothing; picking it loads the form with key 0.
        QTest::newRow("contact without key")
            << "2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | " << LogLineKind::Contact << qint64(0) << true;
        QTest::newRow("short contact line")
            << " -  -  - QQ1AB -  -  | 9" << LogLineKind::Contact << qint64(9) << true;
        QTest::newRow("empty line") << "" << LogLineKind::Separator << qint64(0) << false;
        QTest::newRow("count line") << "### end of query, nr. 24 QSO" << LogLineKind::Count << qint64(0)
                                    << false;
        QTest::newRow("province line") << "CN - Cuneo" << LogLineKind::Province << qint64(0) << false;
        QTest::newRow("province text like a key") << "A | 12" << LogLineKind::Province << qint64(0) << false;
        QTest::newRow("bar first") << "|12" << LogLineKind::Province << qint64(0) << false;
    }
    void contactOf()
    {
        QFETCH(QString, text);
        QFETCH(LogLineKind, kind);
        QFETCH(qint64, key);
        QFETCH(bool, isContact);
        const std::optional<qint64> picked = LogLines::contactOf({text, kind, key});
        QCOMPARE(picked.has_value(), isContact);
        // The key is read only when a contact is expected, because an empty optional must not be
        // dereferenced. A contact with key 0 still has a value, which differs from no contact.
        if (isContact)
            QCOMPARE(*picked, key);
    }

    // Each row gives the SQL condition and the value bound to it; an empty condition stands for a
    // line that starts no search.
    void doubleClickSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LogLineKind>("kind");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariant>("bind");
        const QString none;
        // The search takes QQ1AB/P from the form, not QQ1AB from the line, and wraps it in % to
        // match it anywhere in a call.
        QTest::newRow("contact: the call in the form")
            << "2m - SSB - 2020-12-20 14:05 - QQ1AB - Mario - Torino | 12" << LogLineKind::Contact
            << "COL_CALL like ?" << QVariant("%QQ1AB/P%");
        // A contact line shorter than a province text with a dash is still a contact.
        QTest::newRow("short contact line") << " -  -  - QQ1AB -  -  | 9" << LogLineKind::Contact
                                            << "COL_CALL like ?" << QVariant("%QQ1AB/P%");
        // A province with a dash is searched by its text less the last character, between % signs:
        // the ten characters of "CN - Cuneo" become "CN - Cune".
        QTest::newRow("province with its name")
            << "CN - Cuneo" << LogLineKind::Province << "COL_CNTY like ?" << QVariant("%CN - Cune%");
        // A text of exactly two characters is a code and is compared for equality, without
        // wildcards.
        QTest::newRow("province code") << "CN" << LogLineKind::Province << "COL_CNTY = ?" << QVariant("CN");
        // These 17 characters have no dash, so the text is not taken as a province name and the
        // search falls back to the call in the form. The 30 characters of the next row do so too,
        // in spite of their dash.
        QTest::newRow("long province text without a dash")
            << "Cuneo e provincia" << LogLineKind::Province << "COL_CALL like ?" << QVariant("%QQ1AB/P%");
        QTest::newRow("province text of 30 with a dash")
            << "AA - 1234567890123456789012345" << LogLineKind::Province << "COL_CALL like ?"
            << QVariant("%QQ1AB/P%");
        // Three or four characters are too long for a code and too short for the other searches,
        // so nothing is listed.
        QTest::newRow("province text of 3") << "CNX" << LogLineKind::Province << none << QVariant();
        QTest::newRow("province text of 4") << "ROMA" << LogLineKind::Province << none << QVariant();
        QTest::newRow("empty province") << "" << LogLineKind::Province << none << QVariant();
        QTest::newRow("empty line") << "" << LogLineKind::Separator << none << QVariant();
        QTest::newRow("count line") << "### end of query, nr. 2 QSO" << LogLineKind::Count << none
                                    << QVariant();
    }
    void doubleClickSearch()
    {
        QFETCH(QString, text);
        QFETCH(LogLineKind, kind);
        QFETCH(QString, condition);
        QFETCH(QVariant, bind);
        // The key is 0 throughout, contacts included: the search depends on the kind, the text and
        // the call of the form.
        const std::optional<LineSearch> search =
            LogLines::doubleClickSearch({text, kind, 0}, QStringLiteral("QQ1AB/P"));
        QCOMPARE(search.has_value(), !condition.isEmpty());
        if (search) {
            QCOMPARE(search->condition, condition);
            QCOMPARE(search->bind, bind);
        }
    }
};
ORVALOG_TEST(TestLogLines)

class TestLogListModel : public QObject {
    Q_OBJECT
private slots:
    // Puts one line of each kind in the model and reads it back through the roles, then as a whole
    // through lineAt(), which must lose nothing.
    void rolesCarryKindAndKey()
    {
        LogListModel model;
        const QList<LogLine> lines{{"2m - SSB - 2020-12-20 14:05 - QQ1AB -  -  | 7", LogLineKind::Contact, 7},
                                   {"TO", LogLineKind::Province, 0},
                                   {QString(), LogLineKind::Separator, 0},
                                   {"### end of query, nr. 1 QSO", LogLineKind::Count, 0}};
        model.setLines(lines);
        QCOMPARE(model.rowCount(), 4);
        for (int i = 0; i < lines.size(); ++i) {
            const QModelIndex index = model.index(i);
            QCOMPARE(index.data(Qt::DisplayRole).toString(), lines[i].text);
            QCOMPARE(index.data(LogListModel::KindRole).value<LogLineKind>(), lines[i].kind);
            QCOMPARE(index.data(LogListModel::KeyRole).toLongLong(), lines[i].key);
            QCOMPARE(LogListModel::lineAt(index), lines[i]);
            // The flags are the same for all four kinds, so the separator and the count line can
            // be selected too; telling them from contacts is left to the kind.
            QVERIFY(model.flags(index).testFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                                                 Qt::ItemIsDragEnabled));
            QVERIFY(!model.flags(index).testFlag(Qt::ItemIsEditable));
        }
        // The names under which the two extra roles can be asked for by text.
        QCOMPARE(model.roleNames().value(LogListModel::KeyRole), QByteArray("key"));
        QCOMPARE(model.roleNames().value(LogListModel::KindRole), QByteArray("kind"));
        // Nothing beyond the lines, and an index of no line reads as no contact.
        QVERIFY(!model.index(4).isValid());
        QVERIFY(!LogLines::contactOf(LogListModel::lineAt(QModelIndex())));
    }

    // A view drops its selection and current index on a model reset, so code that fills the list
    // again has to restore them itself.
    void replacingTheLinesResetsTheModel()
    {
        LogListModel model;
        model.setLines({{"a", LogLineKind::Province, 0}, {"b", LogLineKind::Province, 0}});
        int resets = 0;
        // Connected after setLines(), so that only the reset from clear() is counted; it must be
        // exactly one.
        connect(&model, &QAbstractItemModel::modelReset, &model, [&resets] { ++resets; });
        model.clear();
        QCOMPARE(resets, 1);
        QCOMPARE(model.rowCount(), 0);
    }

    void dragsLinesAsText()
    {
        LogListModel model;
        model.setLines({{"2m - SSB - 2020-12-20 14:05 - QQ1AB - Ugo - Roma | 7", LogLineKind::Contact, 7},
                        {"2m - FM - 2020-12-20 14:06 - QQ2CD - Ada - Asti | 8", LogLineKind::Contact, 8}});
        QVERIFY(model.mimeTypes().contains(QStringLiteral("text/plain")));
        // mimeData() hands over a new object that belongs to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(0), model.index(1)}));
        QVERIFY(data);
        // The lines are joined by a newline, with none after the last, and keep their keys.
        QCOMPARE(data->text(), QStringLiteral("2m - SSB - 2020-12-20 14:05 - QQ1AB - Ugo - Roma | 7\n"
                                              "2m - FM - 2020-12-20 14:06 - QQ2CD - Ada - Asti | 8"));
        // The item data goes along too, for a drop on another item view.
        QVERIFY(data->hasFormat(model.mimeTypes().first()));
    }
};
ORVALOG_TEST(TestLogListModel)

class TestDateRange : public QObject {
    Q_OBJECT
private slots:
    // Only a wholly empty answer is a cancel; two blanks are an answer that is no date. The date
    // must be valid in the calendar as well as in form: 2021 is no leap year, so 2021-02-29 is
    // refused.
    void readAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("date");
        QTest::newRow("cancelled") << "" << int(DateAnswer::Kind::Cancelled) << QDate();
        QTest::newRow("a date") << "2020-12-20" << int(DateAnswer::Kind::Date) << QDate(2020, 12, 20);
        QTest::newRow("blanks are no cancel") << "  " << int(DateAnswer::Kind::NotADate) << QDate();
        QTest::newRow("a word") << "yesterday" << int(DateAnswer::Kind::NotADate) << QDate();
        QTest::newRow("no such day") << "2021-02-29" << int(DateAnswer::Kind::NotADate) << QDate();
    }
    void readAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(int, kind);
        QFETCH(QDate, date);
        const DateAnswer read = DateRanges::readAnswer(answer);
        QCOMPARE(int(read.kind), kind);
        // For a cancel or a refused answer the date must be null, which equals the QDate() in the
        // table.
        QCOMPARE(read.date, date);
    }

    // The first bind is the lower end and the second the upper. Texts with year, month, day, hour
    // and minute at fixed width sort in order of time. The parentheses round the expected list are
    // needed because braces do not shield its comma from the QCOMPARE macro.
    void searchBindsCoverWholeDays()
    {
        // From the first minute of the first day to the last minute of the last, as date texts.
        QCOMPARE(DateRanges::searchBinds({QDate(2020, 12, 1), QDate(2021, 1, 5)}),
                 (QVariantList{QStringLiteral("2020-12-01 00:00"), QStringLiteral("2021-01-05 23:59")}));
    }
};
ORVALOG_TEST(TestDateRange)

#include "tst_loglines.moc"
