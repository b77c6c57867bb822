#include "entry/QsoSaver.h"

#include "contest/ContestPanel.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "entry/ContactRow.h"
#include "entry/FormValues.h"
#include "entry/FrequencyText.h"
#include "entry/SaveRules.h"
#include "seams/ViewServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QString plainNumber(double v)
{
    return QString::number(v, 'f', 0);
}

} // namespace

QsoSaver::QsoSaver(const EntryWidgets& widgets, ViewServices& services, ContestPanel& contest)
    : QObject(nullptr), m_w(widgets), m_s(services), m_contest(contest)
{
}

bool QsoSaver::UpdateDB(bool timeTyped, bool dateTyped)
{
    const EntryWidgets* ui = &m_w;
    QsoDraft& draft = m_s.draft;
    const bool inserting = draft.inserting();
    if (draft.isIdle())
        return false;
    m_s.pumpEvents();

    const double distance = TextForms::leadingNumber(ui->labDistance->text());
    if (SaveRules::locatorNeedsConfirming(distance, m_w.txtLoc_1->text())) {
        if (!m_s.prompter().question(QStringLiteral("locator is correct ?"),
                                     QStringLiteral("warning on locator"))) {
            m_w.txtLoc_1->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }

    // The date and time are read before anything is written: an unreadable one stops the save
    // with the form as it is. A live new contact is stamped with the clock's time when it is
    // saved, as long as the time field holds the time the program put there; a time the operator
    // typed (logging from paper), an edited contact's and a restored contact's are read.
    const bool stampNow = inserting && !timeTyped && !m_restored;
    // Past midnight UTC the clock's time belongs to the clock's day, not to the day the form was
    // started on.
    const QDateTime now = m_s.utcNow();
    if (stampNow && !dateTyped)
        ui->Text1->setText(TextForms::dateText(now));
    const QDate day = TextForms::readDate(ui->Text1->text());
    if (!day.isValid()) {
        m_s.prompter().message(QStringLiteral("The date \"%1\" is not a date (YYYY-MM-DD): nothing saved.")
                                   .arg(ui->Text1->text()),
                               m_s.title(), Prompter::Icon::Critical);
        ui->Text1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!stampNow && !FormValues::readTime(ui->Text2->text()).isValid()) {
        m_s.prompter().message(
            QStringLiteral("The time \"%1\" is not a time (hh:mm): nothing saved.").arg(ui->Text2->text()),
            m_s.title(), Prompter::Icon::Critical);
        ui->Text2->setFocus(Qt::OtherFocusReason);
        return false;
    }

    if (draft.updating() && !storedContactStillOurs(SaveRules::updatedColumns()))
        return false;

    if (stampNow)
        ui->Text2->setText(TextForms::timeText(now));
    const QTime time = FormValues::readTime(ui->Text2->text());
    ui->Text2->setText(time.toString(QStringLiteral("hh:mm")));
    const QString dateTime = day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                             time.toString(QStringLiteral("hh:mm"));

    draft.qsl = SaveRules::qslOnSave(draft.qsl, ui->Combo2->currentText(), ui->Check3->isChecked(),
                                     m_s.localNow().date());

    ui->Text4->setText(FrequencyFieldText(ui->Text4->text()));
    draft.freqDigits = FrequencyDigits(ui->Text4->text());

    draft.bonusPoints = 0;
    m_contest.CalcolaBonus();

    // The idle form's "band" and "mode" words are not a band or a mode.
    const QString band =
        FormValues::withoutPlaceholder(ui->Combo4->currentText(), FormValues::kBandPlaceholder);
    const QString mode =
        FormValues::withoutPlaceholder(ui->Combo1->currentText(), FormValues::kModePlaceholder);
    NewContactRow row;
    row.bonusPoints = QString::number(draft.bonusPoints);
    row.qslSentDate = draft.qsl.sentDate;
    row.qslRcvdDate = draft.qsl.rcvdDate;
    row.qslSentFlag = draft.qsl.sentFlag;
    row.qslRcvdFlag = draft.qsl.rcvdFlag;
    row.myLocator = m_s.session.MyLocator;
    row.distance = plainNumber(distance);
    row.locator = m_w.txtLoc_1->text();
    row.contest = ui->Combo5->currentText();
    row.srx = ui->Text12->text();
    row.province = ui->Combo3->currentText();
    row.timeOn = dateTime;
    row.timeOff = dateTime;
    row.stx = QString::number(draft.qsoSerial);
    row.call = ui->Text3->text();
    row.freqDigits = draft.freqDigits;
    row.mode = mode;
    row.band = band;
    row.rstSent = ui->Text5->text();
    row.rstRcvd = ui->Text6->text();
    row.qth = ui->Text7->text();
    row.name = ui->Text9->text();
    row.comment = ui->Text10->text();
    row.country = ui->Text11->text();

    bool written;
    if (inserting) {
        written = m_s.store.insertContact(newContactValues(row));
        if (written && !m_restored) {
            // Remembered only once the row is in the logbook, so a refused row does not move
            // the serial number on.
            SettingsStore& s = m_s.settings;
            // The day is remembered as a date, so any form the field was typed in continues it.
            const QList<QPair<QString, QString>> remembered{
                {QStringLiteral("last_day"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                {QStringLiteral("last_qso_day"), QString::number(draft.qsoSerial)},
                {QStringLiteral("last_band"), band},
                {QStringLiteral("last_FREQ"), ui->Text4->text()},
                {QStringLiteral("last_mode"), mode},
            };
            QString unwritten;
            for (const auto& [key, value] : remembered)
                if (!s.write(key, value) && unwritten.isEmpty())
                    unwritten = s.error();
            draft.nextSerial = draft.qsoSerial + 1;
            if (!unwritten.isEmpty())
                settingsNotKept(unwritten);
        }
    } else {
        written = m_s.store.updateContact(SaveRules::updatedContactValues(row), draft.recordKey);
        // An UPDATE that found no row wrote nothing: the contact went between the check above and
        // the write.
        if (written && !contactStillStored()) {
            contactGone();
            return false;
        }
    }
    if (!written)
        return false; // the engine's message has been shown; the form keeps the contact

    return true;
}

void QsoSaver::settingsNotKept(const QString& reason)
{
    // The contact is stored: only what the next one starts from is not remembered. Serials come
    // from the logbook, so they go on; band, frequency and mode fall back to what the file holds.
    m_s.prompter().message(
        QStringLiteral("The contact with %1 is saved, but the settings could not be written:\n%2\n"
                       "Serial numbers go on from the logbook; the last band, frequency and mode "
                       "will not be remembered until the settings can be written again.")
            .arg(m_w.Text3->text(), reason),
        m_s.title(), Prompter::Icon::Critical);
}

bool QsoSaver::contactStillStored()
{
    const LogbookResult r = m_s.store.query(
        QStringLiteral("SELECT COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;"),
        {m_s.draft.recordKey});
    // An engine error has been shown; the contact is not taken for gone on its account.
    return !r.ok() || !r.isEmpty();
}

bool QsoSaver::storedContactStillOurs(const QStringList& columns)
{
    // Another position (or window) may have saved the same contact since it was shown here, and
    // may save it again while the question about it is open: an answer holds only for the changes
    // it was shown, so the row is read again after it and a newer change is asked about in turn.
    LogbookRow seen = m_shown;
    for (bool again = false;; again = true) {
        const LogbookResult r =
            m_s.store.query(QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;"),
                            {m_s.draft.recordKey});
        if (!r.ok())
            return false; // the engine's message has been shown
        if (r.isEmpty()) {
            contactGone();
            return false;
        }
        if (seen.columnCount() == 0)
            return true;
        const QStringList changes = FormValues::storedChanges(seen, r.first(), columns);
        if (changes.isEmpty())
            return true;
        const QString since = again ? QStringLiteral("again while the question was open")
                                    : QStringLiteral("since it was shown here");
        const QString question = QStringLiteral("The contact with %1 was changed in the logbook %2:\n\n%3\n\n"
                                                "Overwrite it with the contact in the form ?")
                                     .arg(m_w.Text3->text(), since, changes.join(QLatin1Char('\n')));
        if (!m_s.prompter().question(question, m_s.title()))
            return false;
        seen = r.first();
    }
}

void QsoSaver::contactGone()
{
    m_s.prompter().message(
        QStringLiteral("The contact with %1 is no longer in the logbook (deleted meanwhile): "
                       "nothing was saved.\nThe form keeps it: save data stores it as a "
                       "new contact.")
            .arg(m_w.Text3->text()),
        m_s.title(), Prompter::Icon::Critical);
    m_s.draft.mode = EditMode::Insert;
    m_restored = true;
    m_shown = LogbookRow();
}

void QsoSaver::rememberShown(const LogbookRow& row)
{
    m_shown = row;
}

void QsoSaver::forgetShown()
{
    m_shown = LogbookRow();
    m_restored = false;
}
