#include "browse/RecordDisplay.h"

#include "browse/LogList.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestPanel.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "entry/EntryForm.h"
#include "entry/EntryModel.h"
#include "entry/FrequencyText.h"
#include "entry/QsoSaver.h"
#include "seams/ComboText.h"
#include "seams/ViewServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>

RecordDisplay::RecordDisplay(QListView* List1, const EntryWidgets& form, ViewServices& services,
                             const Views& views)
    : QObject(nullptr), m_listView(List1), m_w(form), m_s(services), m_v(views)
{
    // The selection, not the current row: the list taking the focus makes a row current without
    // selecting it, and emptying the list selects nothing; neither picks a line.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_v.list.selectedLine())
            onSelectionChanged();
    });
}

QString RecordDisplay::storedDateText(const LogbookRow& row, const QString& column)
{
    return EntryModel::storedDateText(row, column);
}

void RecordDisplay::onSelectionChanged()
{
    if (m_s.draft.inserting())
        return;
    const std::optional<LogLine> line = m_v.list.selectedLine();
    display(line ? LogLines::contactOf(*line) : std::nullopt);
}

bool RecordDisplay::showContact(qint64 key)
{
    if (m_s.draft.inserting())
        return false;
    display(key);
    return true;
}

void RecordDisplay::display(std::optional<qint64> picked)
{

    const EntryWidgets* ui = &m_w;
    const bool wasIdle = m_s.draft.isIdle();
    const QString dateShown = ui->Text1->text();
    const QString timeShown = ui->Text2->text();
    m_v.entry.Pulisci();
    setComboText(ui->Combo5, QString());
    m_v.entry.Pulisci2();
    m_v.contest.Display_Contest();

    if (!picked) {
        // A line that stands for no contact leaves the form idle, whatever it showed before. The
        // date field decides the next serial number, so it is never left empty: an idle form keeps
        // the date and time it showed (perhaps typed by the operator), a contact that was being
        // edited gives way to the current ones.
        ui->Command3->setText(QStringLiteral("new QSO"));
        ui->Command1->setText(QStringLiteral("log view"));
        if (wasIdle) {
            ui->Text1->setText(dateShown);
            ui->Text2->setText(timeShown);
        }
        return;
    }
    const qint64 key = *picked;
    ui->Text1->clear();
    ui->Text2->clear();

    ui->Text3->setEnabled(true);
    ui->Command1->setText(QStringLiteral("save data"));
    ui->Command3->setText(QStringLiteral("clear"));
    m_s.draft.mode = EditMode::Update;
    ui->Label24->clear();
    ui->Text4->setEnabled(true);
    ui->Combo4->setEnabled(true);
    ui->Combo5->setEnabled(true);
    ui->Combo1->setEnabled(true);

    m_s.draft.recordKey = key;
    // A contact shown before must leave nothing behind, even when this one is gone.
    m_s.draft.qsoSerial = 0;
    m_s.draft.qsl.sentFlag.clear();
    m_s.draft.qsl.sentDate.clear();
    m_s.draft.qsl.rcvdFlag.clear();
    m_s.draft.qsl.rcvdDate.clear();

    const LogbookResult r = m_s.store.query(
        QStringLiteral("SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY = ?;"), {key});
    // A contact deleted by another program since the list was filled: the form stays in update
    // mode with its reset values.
    if (r.ok() && !r.isEmpty())
        fill(r.first());
    m_v.contest.Display_QRB();
}

void RecordDisplay::fill(const LogbookRow& row)
{
    const EntryWidgets* ui = &m_w;
    // Saving compares the stored contact with this read, to notice a change made meanwhile.
    m_v.saver.rememberShown(row);
    // A column goes into its control only when it holds something; otherwise the control keeps
    // the value of the reset.
    auto take = [&row](const char* column) { return row.text(QLatin1String(column)); };
    auto put = [&take](const char* column, auto setter) {
        const QString v = take(column);
        if (!v.isEmpty())
            setter(v);
    };

    const QDateTime timeOn = row.value(QStringLiteral("COL_time_on")).toDateTime();
    if (timeOn.isValid()) {
        ui->Text1->setText(TextForms::dateText(timeOn));
        ui->Text2->setText(TextForms::timeText(timeOn));
    }
    put("COL_CALL", [ui](const QString& v) { ui->Text3->setText(v); });
    put("COL_FREQ", [ui](const QString& v) {
        const QString shown = FrequencyFromDigits(v.section(QLatin1Char('.'), 0, 0));
        if (!shown.isEmpty())
            ui->Text4->setText(shown);
    });
    put("COL_mode", [ui](const QString& v) { setComboText(ui->Combo1, v); });
    put("COL_band", [ui](const QString& v) { setComboText(ui->Combo4, v); });
    put("COL_rst_sent", [ui](const QString& v) { ui->Text5->setText(v); });
    put("COL_rst_rcvd", [ui](const QString& v) { ui->Text6->setText(v); });
    put("COL_QTH", [ui](const QString& v) { ui->Text7->setText(v); });
    put("COL_COUNTRY", [ui](const QString& v) { ui->Text11->setText(v); });
    put("COL_CNTY", [ui](const QString& v) { setComboText(ui->Combo3, v); });
    put("COL_GRIDSQUARE", [this](const QString& v) { m_w.txtLoc_1->setText(v); });
    put("COL_NAME", [ui](const QString& v) { ui->Text9->setText(v); });
    put("COL_COMMENT", [ui](const QString& v) { ui->Text10->setText(v); });

    const QString sent = take("COL_QSL_SENT");
    if (sent == QLatin1String("Q")) {
        setComboText(ui->Combo2, QStringLiteral("Queued"));
    } else if (sent == QLatin1String("Y")) {
        setComboText(ui->Combo2, QStringLiteral("Sended"));
        const QDateTime sentOn = row.value(QStringLiteral("COL_QSLSDATE")).toDateTime();
        if (!TextForms::isNoDate(sentOn))
            setComboText(ui->Combo2, QLocale::system().toString(sentOn.date(), QLocale::ShortFormat));
    }
    ui->Check3->setChecked(take("COL_QSL_RCVD") == QLatin1String("Y"));
    ui->Check1->setChecked(take("COL_EQSL_QSL_RCVD") == QLatin1String("Y"));
    ui->Check2->setChecked(take("COL_EQSL_QSL_SENT") == QLatin1String("Y"));

    // What saving the contact unchanged writes back. The dates are kept in the logbook's own
    // form rather than as shown, so they read back the same whatever the desktop's date format.
    m_s.draft.qsl.rcvdDate = storedDateText(row, QStringLiteral("COL_QSLRDATE"));
    m_s.draft.qsl.sentDate = storedDateText(row, QStringLiteral("COL_QSLSDATE"));
    m_s.draft.qsl.sentFlag = sent;
    m_s.draft.qsl.rcvdFlag = take("COL_QSL_RCVD");

    put("COL_USER_DEFINED_0", [ui](const QString& v) { setComboText(ui->Combo5, v); });
    // A contact without a serial shows (and is saved back with) 0, not the serial last shown.
    m_s.draft.qsoSerial = int(TextForms::leadingNumber(take("COL_stx")));
    ui->Label2->setText(QStringLiteral("stx nr.") + QString::number(qint64(m_s.draft.qsoSerial)));
    put("COL_srx", [ui](const QString& v) { ui->Text12->setText(v); });

    const double bonus = TextForms::leadingNumber(take("COL_TEN_TEN"));
    if (IsIAC2018(ui->Combo5->currentText()) && bonus > 0)
        ui->Label24->setText(m_w.txtLoc_1->text().trimmed().left(4) + QStringLiteral(" = bonus ") +
                             TextForms::signedNumber(qint64(bonus)) + QStringLiteral(" punti"));
}
