/*
 * Stores the contact held by the entry form and then empties the form. UpdateDB first runs the
 * checks that can stop the save, then settles time, QSL state, frequency and bonus in the shared
 * entry state, and then inserts or updates one row. An edit relies on rememberShown having
 * received the row as it was loaded: that copy is compared with a fresh read to notice a change
 * made elsewhere. If the row has vanished, the form is switched to a new contact, a condition that
 * lasts until forgetShown is called.
 */
#include "entry/QsoSaver.h"

#include "app/FrmMain.h"
#include "browse/LogList.h"
#include "contest/ContestPanel.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "entry/ContactRow.h"
#include "entry/EntryForm.h"
#include "entry/FormValues.h"
#include "entry/FrequencyText.h"
#include "ui_FrmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kNoDate = QStringLiteral("00:00:00");

// Fixed notation without decimals: 123.6 gives "124", and 1000000 does not turn into "1e+06" as
// Qt's default format would make it.
QString plainNumber(double v)
{
    return QString::number(v, 'f', 0);
}

// Each apostrophe becomes one blank, so the length stays the same: "L'Aquila" gives "L Aquila".
QString withoutApostrophes(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    return t;
}

/// The columns an UPDATE of the contact in the form writes, in the order written.
const QStringList& updatedColumns()
{
    // One list decides both what is compared before an UPDATE and what is written, so the
    // overwrite question covers just the columns at stake. A column added here also needs an
    // entry, spelled the same, in UpdateDB's byColumn.
    static const QStringList columns{
        QStringLiteral("COL_TEN_TEN"),
        QStringLiteral("COL_USER_DEFINED_2"),
        QStringLiteral("COL_QSL_RCVD_VIA"),
        QStringLiteral("COL_QSL_SENT_VIA"),
        QStringLiteral("COL_QSLSDATE"),
        QStringLiteral("COL_QSLRDATE"),
        QStringLiteral("COL_DISTANCE"),
        QStringLiteral("COL_MY_GRIDSQUARE"),
        QStringLiteral("COL_USER_DEFINED_0"),
        QStringLiteral("COL_srx"),
        QStringLiteral("COL_CNTY"),
        QStringLiteral("COL_stx"),
        QStringLiteral("COL_time_on"),
        QStringLiteral("COL_CALL"),
        QStringLiteral("COL_FREQ"),
        QStringLiteral("COL_mode"),
        QStringLiteral("COL_band"),
        QStringLiteral("COL_rst_sent"),
        QStringLiteral("COL_rst_rcvd"),
        QStringLiteral("COL_NAME"),
        QStringLiteral("COL_QTH"),
        QStringLiteral("COL_COMMENT"),
        QStringLiteral("COL_COUNTRY"),
        QStringLiteral("COL_QSL_SENT"),
        QStringLiteral("COL_QSL_RCVD"),
        QStringLiteral("COL_GRIDSQUARE"),
    };
    return columns;
}

QString withoutLeadingBlanks(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

} // namespace

QsoSaver::QsoSaver(FrmMain& main) : QObject(nullptr), m(main) {}

// The edit mode is cleared only at the very end, so a save that stopped on the way can be started
// again from the same form.
bool QsoSaver::UpdateDB()
{
    Ui::FrmMain* ui = m.ui();
    EntryState& st = m.state;
    const bool inserting = st.EditMode == QLatin1String("insert");
    const bool updating = st.EditMode == QLatin1String("update");
    // An idle form has nothing to save and gets no message.
    if (!inserting && !updating)
        return false;
    m.pumpEvents();

    // A contact without a computed distance, or with a locator that is not six characters, is
    // saved only when the operator confirms it.
    const double distance = TextForms::leadingNumber(ui->labDistance->text());
    // The size is that of the untrimmed text, so "JN61" asks even when a distance is shown.
    // Answering no puts the cursor in the locator field.
    if (distance == 0 || m.txtLoc(1)->text().size() != 6) {
        if (!m.prompter().question(QStringLiteral("locator is correct ?"),
                                   QStringLiteral("warning on locator"))) {
            m.txtLoc(1)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }

    // The date and time are read before anything is written: an unreadable one stops the save
    // with the form as it is. A live new contact is stamped with the clock's time when it is
    // saved, as long as the time field holds the time the program put there; a time the operator
    // typed (logging from paper), an edited contact's and a restored contact's are read.
    const bool stampNow = inserting && !m.entry().timeTyped() && !m_restored;
    // The day is read from the field in every case, also when the clock supplies the time.
    const QDate day = FormValues::readDate(ui->Text1->text());
    if (!day.isValid()) {
        m.prompter().message(QStringLiteral("The date \"%1\" is not a date (YYYY-MM-DD): nothing saved.")
                                 .arg(ui->Text1->text()),
                             m.title(), Prompter::Icon::Critical);
        ui->Text1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A stamped contact skips this check because its time field is overwritten further down.
    if (!stampNow && !FormValues::readTime(ui->Text2->text()).isValid()) {
        m.prompter().message(
            QStringLiteral("The time \"%1\" is not a time (hh:mm): nothing saved.").arg(ui->Text2->text()),
            m.title(), Prompter::Icon::Critical);
        ui->Text2->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // This comes after the checks on the form and before the first change to its fields or QSL
    // state, so an operator who declines the overwrite finds both as they were.
    if (updating && !storedContactStillOurs(updatedColumns()))
        return false;

    for (QLineEdit* field : {ui->Text7, ui->Text9, ui->Text10, ui->Text11})
        if (field->text().contains(QLatin1Char('\'')))
            field->setText(withoutApostrophes(field->text()));

    // The clock's time goes through the field, so stamped and typed times share the reading below.
    if (stampNow)
        ui->Text2->setText(TextForms::timeText(m.utcNow()));
    const QTime time = FormValues::readTime(ui->Text2->text());
    // The field is brought to one shape, which the stored text shares: "0905" becomes "09:05", and
    // seconds are dropped.
    ui->Text2->setText(time.toString(QStringLiteral("hh:mm")));
    const QString dateTime = day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                             time.toString(QStringLiteral("hh:mm"));

    // QSL dates use the operator's local day, while a stamped contact time is UTC; the two can
    // differ around midnight.
    const QString localToday = m.localNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString qslBox = ui->Combo2->currentText();
    // "Sent" puts today's date even over a loaded one, and "Queued" drops a loaded date.
    if (qslBox == QLatin1String("Sent")) {
        st.QslSentFlag = QStringLiteral("Y");
        st.QslSentDate = localToday;
    } else if (qslBox == QLatin1String("Queued")) {
        st.QslSentFlag = QStringLiteral("Q");
        st.QslSentDate = kNoDate;
    } else if (qslBox.isEmpty() && st.QslSentFlag.isEmpty()) {
        st.QslSentDate = kNoDate;
    }
    // Any other text ("Sended", a date) and an empty box over another loaded flag ("R") write
    // back what was loaded.

    if (ui->Check3->isChecked()) {
        st.QslRcvdFlag = QStringLiteral("Y");
        // A receipt date already loaded is kept, so saving an old contact again does not move it
        // to today. Clearing the check box discards the date.
        if (st.QslRcvdDate.isEmpty() || st.QslRcvdDate == kNoDate)
            st.QslRcvdDate = localToday;
    } else {
        st.QslRcvdFlag = QStringLiteral("N");
        st.QslRcvdDate = kNoDate;
    }
    if (st.QslRcvdDate.isEmpty())
        st.QslRcvdDate = kNoDate;
    // Needed for the case where the loaded values are written back: an empty loaded date would
    // otherwise reach the logbook as "" instead of the no-date text.
    if (st.QslSentDate.isEmpty())
        st.QslSentDate = kNoDate;

    // The field is normalised first and the digits are taken from the result: "144,3" shows as
    // "144.3" and is stored as "144300000".
    ui->Text4->setText(FrequencyFieldText(ui->Text4->text()));
    st.FreqDigits = FrequencyDigits(ui->Text4->text());

    // Reset before the calculation, so a bonus left from an earlier contact is not saved if none
    // is set now.
    st.BonusPoints = QStringLiteral("0");
    m.contest().CalcolaBonus();

    // The square is the first four characters of the locator: "JN61FW" gives "JN61".
    const QString square = m.txtLoc(1)->text().trimmed().left(4);
    const QString distanceText = plainNumber(distance);
    const QString serial = plainNumber(double(st.QsoSerial));
    const auto text = [ui](QWidget* w) -> QString {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        // The idle form's "band" and "mode" words are not a band or a mode.
        if (w == ui->Combo4)
            return FormValues::withoutPlaceholder(ui->Combo4->currentText(), FormValues::kBandPlaceholder);
        if (w == ui->Combo1)
            return FormValues::withoutPlaceholder(ui->Combo1->currentText(), FormValues::kModePlaceholder);
        // The cast is unchecked: whatever is passed to this lambda and is not a line edit must be
        // a combo box.
        return static_cast<QComboBox*>(w)->currentText();
    };

    bool written;
    if (inserting) {
        NewContactRow row;
        row.bonusPoints = st.BonusPoints;
        row.qslSentDate = st.QslSentDate;
        row.qslRcvdDate = st.QslRcvdDate;
        row.qslSentFlag = st.QslSentFlag;
        row.qslRcvdFlag = st.QslRcvdFlag;
        row.myLocator = m.session().MyLocator;
        row.distance = distanceText;
        row.locator = m.txtLoc(1)->text();
        row.contest = text(ui->Combo5);
        row.srx = text(ui->Text12);
        row.province = text(ui->Combo3);
        row.timeOn = dateTime;
        // The form has a single time, so the contact ends in the minute it starts.
        row.timeOff = dateTime;
        row.stx = serial;
        row.call = text(ui->Text3);
        row.freqDigits = st.FreqDigits;
        row.mode = text(ui->Combo1);
        row.band = text(ui->Combo4);
        row.rstSent = text(ui->Text5);
        row.rstRcvd = text(ui->Text6);
        row.qth = text(ui->Text7);
        row.name = text(ui->Text9);
        row.comment = text(ui->Text10);
        row.country = text(ui->Text11);
        const QList<ColumnValue> values = newContactValues(row);
        written = m.store().insertContact(values);
        if (written && !m_restored) {
            // Remembered only once the row is in the logbook, so a refused row does not move
            // the serial number on.
            SettingsStore& s = m.settings();
            s.write(QStringLiteral("last_day"), ui->Text1->text());
            // Despite its key, this setting holds a serial number. It is written before the
            // counter moves: with NextSerial at 7, "7" is remembered and 8 is next.
            s.write(QStringLiteral("last_qso_day"), plainNumber(double(st.NextSerial)));
            s.write(QStringLiteral("last_band"), text(ui->Combo4));
            s.write(QStringLiteral("last_FREQ"), ui->Text4->text());
            s.write(QStringLiteral("last_mode"), text(ui->Combo1));
            st.NextSerial = st.NextSerial + 1;
        }
    } else {
        // A hash has no useful order; updatedColumns() supplies the order of writing. Lookups here
        // are case sensitive, so "COL_srx" and "COL_SRX" would be different keys.
        const QHash<QString, QVariant> byColumn{
            {QStringLiteral("COL_TEN_TEN"), st.BonusPoints},
            {QStringLiteral("COL_USER_DEFINED_2"), square},
            {QStringLiteral("COL_QSL_RCVD_VIA"), QStringLiteral("B")},
            {QStringLiteral("COL_QSL_SENT_VIA"), QStringLiteral("B")},
            {QStringLiteral("COL_QSLSDATE"), st.QslSentDate},
            {QStringLiteral("COL_QSLRDATE"), st.QslRcvdDate},
            {QStringLiteral("COL_DISTANCE"), distanceText},
            {QStringLiteral("COL_MY_GRIDSQUARE"), withoutLeadingBlanks(m.session().MyLocator)},
            {QStringLiteral("COL_USER_DEFINED_0"), text(ui->Combo5)},
            {QStringLiteral("COL_srx"), text(ui->Text12)},
            {QStringLiteral("COL_CNTY"), text(ui->Combo3)},
            {QStringLiteral("COL_stx"), serial},
            {QStringLiteral("COL_time_on"), dateTime},
            {QStringLiteral("COL_CALL"), text(ui->Text3)},
            {QStringLiteral("COL_FREQ"), st.FreqDigits},
            {QStringLiteral("COL_mode"), text(ui->Combo1)},
            {QStringLiteral("COL_band"), text(ui->Combo4).trimmed()},
            {QStringLiteral("COL_rst_sent"), text(ui->Text5)},
            {QStringLiteral("COL_rst_rcvd"), text(ui->Text6)},
            {QStringLiteral("COL_NAME"), text(ui->Text9)},
            {QStringLiteral("COL_QTH"), text(ui->Text7)},
            {QStringLiteral("COL_COMMENT"), text(ui->Text10)},
            {QStringLiteral("COL_COUNTRY"), text(ui->Text11)},
            {QStringLiteral("COL_QSL_SENT"), st.QslSentFlag},
            {QStringLiteral("COL_QSL_RCVD"), st.QslRcvdFlag},
            {QStringLiteral("COL_GRIDSQUARE"), m.txtLoc(1)->text()},
        };
        QList<ColumnValue> values;
        // A listed column without an entry in the hash would yield an invalid QVariant rather than
        // an error.
        for (const QString& column : updatedColumns())
            values << ColumnValue{column, byColumn.value(column)};
        written = m.store().updateContact(values, qint64(st.RecordKey));
        // An UPDATE that found no row wrote nothing: the contact went between the check above and
        // the write.
        if (written && !contactStillStored()) {
            // The mode is now insert, so the operator's next save adds the contact as a new row.
            contactGone();
            return false;
        }
    }
    if (!written)
        return false; // the engine's message has been shown; the form keeps the contact

    // From here on the row is stored; what follows refreshes the display and empties the form.
    m.logList().RichiamaLog();
    m.contest().Display_QRB();
    m.contest().Display_Contest();

    m.entry().Pulisci();
    m.entry().Pulisci2();
    // The contest is emptied too, so one picked or typed for this contact does not carry over to
    // the next.
    ui->Combo5->setCurrentIndex(-1);
    ui->Combo5->setEditText(QString());
    // Two beeps confirm the save; no path that returns false reaches them.
    m.platform().beeper->beep(750, 120);
    m.platform().beeper->beep(1750, 120);
    m.state.EditMode.clear();
    return true;
}

// Run after an UPDATE that reported success, since that result alone does not tell whether a row
// was matched.
bool QsoSaver::contactStillStored()
{
    const LogbookResult r = m.store().query(
        QStringLiteral("SELECT COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;"),
        {qint64(m.state.RecordKey)});
    // An engine error has been shown; the contact is not taken for gone on its account.
    return !r.ok() || !r.isEmpty();
}

// The tests go from hard to soft: an engine error or a vanished row stops the save, a missing copy
// or an unchanged row lets it through, and a real difference is left to the operator.
bool QsoSaver::storedContactStillOurs(const QStringList& columns)
{
    const LogbookResult r =
        m.store().query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;"),
                        {qint64(m.state.RecordKey)});
    // Unlike contactStillStored, an error counts as a refusal here, because nothing has been
    // written yet.
    if (!r.ok())
        return false; // the engine's message has been shown
    if (r.isEmpty()) {
        contactGone();
        return false;
    }
    // Another position (or window) may have saved the same contact since it was shown here.
    const LogbookRow& loaded = m_shown;
    // Without a remembered row there is nothing to compare, so the UPDATE goes ahead unasked.
    if (loaded.columnCount() == 0)
        return true;
    // A change in a column outside the list is not reported, since the UPDATE leaves that column
    // alone.
    const QStringList changes = FormValues::storedChanges(loaded, r.first(), columns);
    if (changes.isEmpty())
        return true;
    const QString call = m.ui()->Text3->text();
    const QString question =
        QStringLiteral("The contact with %1 was changed in the logbook since it was shown here:\n\n%2\n\n"
                       "Overwrite it with the contact in the form ?")
            .arg(call, changes.join(QLatin1Char('\n')));
    return m.prompter().question(question, m.title());
}

// The call in the message is the one in the form, which the operator may have edited since
// loading.
void QsoSaver::contactGone()
{
    EntryState& st = m.state;
    m.prompter().message(
        QStringLiteral("The contact with %1 is no longer in the logbook (deleted meanwhile): "
                       "nothing was saved.\nThe form keeps it: save data stores it as a "
                       "new contact.")
            .arg(m.ui()->Text3->text()),
        m.title(), Prompter::Icon::Critical);
    st.EditMode = QStringLiteral("insert");
    // This flag makes the next save read the time field instead of the clock and leave the
    // last-used settings and the serial counter untouched.
    m_restored = true;
    // The copy describes a row that no longer exists.
    m_shown = LogbookRow();
}

// To be called with the row just loaded, before the operator can save; a copy of an older read
// would make the comparison report changes the operator has already seen.
void QsoSaver::rememberShown(const LogbookRow& row)
{
    m_shown = row;
}

// Needed before the form takes another contact. A leftover m_restored would keep a new contact
// from being stamped and counted, and a leftover m_shown would be compared with the wrong row.
void QsoSaver::forgetShown()
{
    m_shown = LogbookRow();
    m_restored = false;
}
