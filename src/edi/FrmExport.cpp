#include "edi/FrmExport.h"

#include "ui_FrmExport.h"

#include "app/ViewServices.h"
#include "browse/Searches.h"
#include "contest/ContestCatalogue.h"
#include "core/ExportFolder.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "core/WholeFile.h"
#include "edi/EdiWriter.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QRadioButton>

namespace {

const QString kTitleSuffix = QStringLiteral(" - scelta e setup contest");

// The category options as the PSect line names them. "Multi Op." is a multi-operator entry.
const QStringList kSections{QStringLiteral("Single Operator"),
                            QStringLiteral("Multi Operator"),
                            QStringLiteral("144 x 6 ore"),
                            QStringLiteral("1IT"),
                            QStringLiteral("2IT"),
                            QStringLiteral("3IT")};
const QStringList kBands{QStringLiteral("50 MHz"), QStringLiteral("144 MHz"), QStringLiteral("432 MHz")};

enum Category { SingleOp = 0, MultiOp, SixHours, Iac1, Iac2, Iac3 };
enum Band { Band50 = 0, Band144, Band432 };

bool namesIac(const QString& name)
{
    return name.contains(QLatin1String("IAC")) || name.contains(QLatin1String("iac"));
}

} // namespace

QString FrmExport::genericExport()
{
    return QStringLiteral("...export generico...");
}

FrmExport::FrmExport(ViewServices& services, Searches& searches, QWidget* owner)
    : QDialog(owner), m_s(services), m_searches(searches), m_ui(std::make_unique<Ui::FrmExport>()),
      m_category(new QButtonGroup(this)), m_band(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(m_s.title() + kTitleSuffix);
    for (int i = 0; i < 6; ++i)
        m_category->addButton(Option2(i), i);
    for (int i = 0; i < 3; ++i)
        m_band->addButton(Option3(i), i);

    // The contest list: a date-range export first, then the catalogue without its empty entry.
    const QStringList catalogue = ContestCatalogue(m_s.localNow().date());
    m_ui->Combo1->addItem(genericExport());
    for (qsizetype i = 1; i < catalogue.size(); ++i)
        m_ui->Combo1->addItem(catalogue.at(i));
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo1->setEditText(QString());

    Option2(Iac2)->setChecked(true);
    Option3(Band144)->setChecked(true);
    loadFields();

    connect(m_ui->Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(m_category, &QButtonGroup::idClicked, this, [this](int id) { Option2_Click(id); });
    connect(m_band, &QButtonGroup::idClicked, this, [this](int id) { Option3_Click(id); });
    connect(m_ui->Command1, &QPushButton::clicked, this, [this] { Esporta(); });
}

FrmExport::~FrmExport() = default;

QRadioButton* FrmExport::Option2(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("Option2_%1").arg(index));
}

QRadioButton* FrmExport::Option3(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("Option3_%1").arg(index));
}

QList<QPair<QLineEdit*, QString>> FrmExport::storedFields() const
{
    return {
        {m_ui->Text1, QStringLiteral("power")},
        {m_ui->Text2, QStringLiteral("radio")},
        {m_ui->Text3, QStringLiteral("antenna")},
        {m_ui->Text4, QStringLiteral("code")},
        {m_ui->Text12, QStringLiteral("operator")},
        {m_ui->Text5, QStringLiteral("operator_resp")},
        {m_ui->Text6, QStringLiteral("street")},
        {m_ui->Text7, QStringLiteral("posta_code")},
        {m_ui->Text8, QStringLiteral("city")},
        {m_ui->Text9, QStringLiteral("country")},
        {m_ui->Text10, QStringLiteral("altezza_da_terra")},
        {m_ui->Text11, QStringLiteral("altezza_dal_mare")},
    };
}

void FrmExport::loadFields()
{
    // What the operator sees before typing anything: the station's own callsign as the operator and
    // neutral equipment values; the personal fields (responsible person, address, section, radio,
    // antenna and heights) stay empty, so no file ever carries data the operator did not give. A
    // stored value replaces these, an empty one does not.
    m_ui->Text1->setText(QStringLiteral("50 Watt"));
    m_ui->Text2->clear();
    m_ui->Text3->clear();
    m_ui->Text10->clear();
    m_ui->Text11->clear();
    m_ui->Text4->clear();
    m_ui->Text5->clear();
    m_ui->Text12->setText(m_s.session.MyCall);
    m_ui->Text6->clear();
    m_ui->Text7->clear();
    m_ui->Text8->clear();
    m_ui->Text9->setText(QStringLiteral("Italy"));
    for (const auto& [field, key] : storedFields()) {
        const QString stored = m_s.settings.read(key);
        if (!stored.isEmpty())
            field->setText(stored);
    }
}

void FrmExport::storeFields()
{
    for (const auto& [field, key] : storedFields())
        m_s.settings.write(key, field->text());
}

int FrmExport::selected(const QButtonGroup* group) const
{
    return group->checkedId();
}

void FrmExport::Combo1_Click()
{
    const QString name = m_ui->Combo1->currentText();
    Option2(SingleOp)->setChecked(true);
    if (!namesIac(name))
        return;
    if (name.contains(QLatin1String("50"))) {
        Option2(Iac1)->setChecked(true);
        Option3(Band50)->setChecked(true);
    }
    if (name.contains(QLatin1String("144"))) {
        Option2(Iac2)->setChecked(true);
        Option3(Band144)->setChecked(true);
    }
    if (name.contains(QLatin1String("432"))) {
        Option2(Iac3)->setChecked(true);
        Option3(Band432)->setChecked(true);
    }
}

void FrmExport::Option2_Click(int index)
{
    if (index == Iac1)
        Option3(Band50)->setChecked(true);
    else if (index == Iac2)
        Option3(Band144)->setChecked(true);
    else if (index == Iac3)
        Option3(Band432)->setChecked(true);
}

void FrmExport::Option3_Click(int index)
{
    if (!namesIac(m_ui->Combo1->currentText()))
        return;
    if (index == Band50)
        Option2(Iac1)->setChecked(true);
    else if (index == Band144)
        Option2(Iac2)->setChecked(true);
    else if (index == Band432)
        Option2(Iac3)->setChecked(true);
}

void FrmExport::exportContacts(const QString& where, const QVariantList& binds, const QString& contest,
                               qint64 count)
{
    m_where = where;
    m_binds = where.isEmpty() ? QVariantList() : binds;
    if (m_where.isEmpty()) {
        setWindowTitle(m_s.title() + kTitleSuffix);
        return;
    }
    setWindowTitle(m_s.title() + QStringLiteral(" - EDI of %1 contacts of the log table").arg(count));
    m_ui->Combo1->setEditText(contest.isEmpty() ? genericExport() : contest);
    Combo1_Click();
}

void FrmExport::Esporta()
{
    const QString name = m_ui->Combo1->currentText();
    QGuiApplication::clipboard()->setText(name);
    storeFields();
    if (name.isEmpty()) {
        m_s.prompter().message(QStringLiteral("no contest, no export EDI"), m_s.title(),
                               Prompter::Icon::Critical);
        return;
    }
    m_contestFilter = name;
    if (name != genericExport() && !exportsContacts()) {
        const QString year = QString::number(m_s.localNow().date().year());
        m_contestFilter = m_s.prompter().input(QStringLiteral("Export QSOs year ") + year +
                                                   QStringLiteral(" for contest : "),
                                               m_s.title(), name);
    }
    Esporta_EDI();
}

QString FrmExport::safeFileName(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return safe;
}

QString FrmExport::ediFileName() const
{
    const QString name = m_ui->Combo1->currentText();
    const int category = selected(m_category);
    if (namesIac(name) && category >= Iac1 && category <= Iac3) {
        // "2IT QQ0ORV Dicembre.edi": the category, the own call and the month in the user's language.
        const int month = m_s.localNow().date().month();
        QString monthName = QLocale().standaloneMonthName(month, QLocale::LongFormat);
        if (!monthName.isEmpty())
            monthName[0] = monthName[0].toUpper();
        const QString prefix =
            QStringList{QStringLiteral("1IT"), QStringLiteral("2IT"), QStringLiteral("3IT")}.at(category -
                                                                                                Iac1);
        return safeFileName(prefix + QLatin1Char(' ') + m_s.session.MyCall + QLatin1Char(' ') + monthName) +
               QStringLiteral(".edi");
    }
    return safeFileName(name) + QStringLiteral(".edi");
}

EdiHeader FrmExport::header(bool contestExport) const
{
    EdiHeader h;
    h.contestName = m_ui->Combo1->currentText();
    h.myCall = m_s.session.MyCall;
    h.myLocator = m_s.session.MyLocator;
    if (contestExport) {
        const int category = selected(m_category);
        const int band = selected(m_band);
        h.section = category >= 0 ? kSections.at(category) : QString();
        h.band = band >= 0 ? kBands.at(band) : QString();
    }
    h.clubCode = m_ui->Text4->text();
    h.responsible = m_ui->Text5->text();
    h.street = m_ui->Text6->text();
    h.postCode = m_ui->Text7->text();
    h.city = m_ui->Text8->text();
    h.country = m_ui->Text9->text();
    h.operatorCall = m_ui->Text12->text();
    h.radio = m_ui->Text2->text();
    h.power = m_ui->Text1->text();
    h.antenna = m_ui->Text3->text();
    h.heightGround = m_ui->Text10->text();
    h.heightSea = m_ui->Text11->text();
    h.title = m_s.title();
    h.version = m_s.platform.deployment.version;
    return h;
}

namespace {
const QString kSelectColumns = QStringLiteral(
    "SELECT COL_TIME_ON, COL_TIME_OFF, COL_CALL, COL_MODE, COL_RST_SENT, COL_STX, COL_RST_RCVD, COL_SRX, "
    "COL_GRIDSQUARE, COL_DISTANCE, COL_TEN_TEN, COL_BAND, COL_USER_DEFINED_0 FROM TABLE_HRD_CONTACTS_V01 ");
}

QString FrmExport::contestSelect()
{
    return kSelectColumns + QStringLiteral("where COL_USER_DEFINED_0 like ? and COL_TIME_ON between ? and ? "
                                           "order by COL_DISTANCE desc, COL_TIME_ON;");
}

QString FrmExport::dateRangeSelect()
{
    return kSelectColumns + QStringLiteral("where COL_TIME_ON between ? and ? order by COL_TIME_ON;");
}

EdiQso FrmExport::qsoOf(const LogbookRow& r)
{
    EdiQso q;
    q.timeOn = r.value(0).toDateTime();
    q.timeOff = r.value(1).toDateTime();
    q.call = r.text(2);
    q.mode = r.text(3);
    q.rstSent = r.text(4);
    q.stx = r.text(5);
    q.rstRcvd = r.text(6);
    q.srx = r.text(7);
    q.locator = r.text(8);
    q.distance = r.value(9).toDouble();
    q.bonus = r.value(10).toDouble();
    q.band = r.text(11);
    q.contest = r.text(12);
    return q;
}

void FrmExport::Esporta_EDI()
{
    const bool dateRange = m_contestFilter == genericExport();
    QString sql;
    QVariantList binds;
    if (exportsContacts()) {
        // The contacts the log table gave, in the order the file wants them.
        sql = kSelectColumns + QStringLiteral("where (") + m_where +
              (dateRange ? QStringLiteral(") order by COL_TIME_ON;")
                         : QStringLiteral(") order by COL_DISTANCE desc, COL_TIME_ON;"));
        binds = m_binds;
    } else if (dateRange) {
        const std::optional<DateRange> range = m_searches.ImpostaDate();
        if (!range)
            return; // cancelled: the dialog stays open
        sql = dateRangeSelect();
        binds << QDateTime(range->first, QTime(0, 0), Qt::UTC)
              << QDateTime(range->last, QTime(23, 59), Qt::UTC);
    } else {
        // A contest of the current calendar year; the name is matched as a substring, any case.
        const int year = m_s.localNow().date().year();
        sql = contestSelect();
        binds << QString(QLatin1Char('%') + m_contestFilter + QLatin1Char('%'))
              << QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC)
              << QDateTime(QDate(year, 12, 31), QTime(23, 59, 59), Qt::UTC);
    }

    QVector<EdiQso> qsos;
    QString path;
    EdiTotals totals;
    {
        WaitCursor wait;
        // An empty contest answer selects nothing.
        if (dateRange || !m_contestFilter.isEmpty() || exportsContacts()) {
            const bool ok = m_s.store.forEach(sql, binds, [&qsos](const LogbookRow& r) {
                qsos.append(qsoOf(r));
                return true;
            });
            if (!ok)
                return; // the store has shown the engine's error
        }
        if (!qsos.isEmpty()) {
            const bool contestExport = !dateRange;
            // A station worked again on the same band in the same contest scores nothing.
            if (contestExport)
                EdiWriter::markDuplicates(qsos);
            const QString contestName = m_ui->Combo1->currentText();
            const EdiWriter writer(header(contestExport), contestExport, IsIAC2018(contestName));
            totals = writer.totals(qsos);
            const QString folder = exportFolder();
            path = QDir(folder).filePath(ediFileName());
            // Written whole beside the earlier file, which it replaces only when complete.
            QString error;
            if (!QDir().mkpath(folder))
                error = QStringLiteral("the folder cannot be created");
            else
                WholeFile::write(path, writer.fileBytes(qsos), &error);
            if (!error.isEmpty()) {
                WaitCursor::restoreAll();
                m_s.prompter().message(QStringLiteral("The EDI file cannot be written:\r\n") + path +
                                           QStringLiteral("\r\n") + error,
                                       m_s.title(), Prompter::Icon::Critical);
                close();
                return;
            }
        }
    }
    m_s.pumpEvents();

    if (qsos.isEmpty()) {
        m_s.prompter().message(QStringLiteral("no record found"), m_s.title(), Prompter::Icon::Information);
    } else {
        for (const QString& call : std::as_const(totals.zeroDistanceCalls))
            m_s.prompter().message(QStringLiteral("Warning - QRB=0 Km for QSO whit ") + call, m_s.title(),
                                   Prompter::Icon::Information);
        m_s.prompter().message(QStringLiteral("Export nr. ") + TextForms::signedNumber(qint64(totals.qsos)) +
                                   QStringLiteral(" record - score: ") +
                                   TextForms::signedNumber(qint64(totals.score())),
                               m_s.title(), Prompter::Icon::Information);
        if (totals.duplicates > 0)
            m_s.prompter().message(QStringLiteral("Duplicates nr. ") +
                                       TextForms::signedNumber(qint64(totals.duplicates)) +
                                       QStringLiteral(" QSO, marked D and scored 0"),
                                   m_s.title(), Prompter::Icon::Information);
        if (!totals.zeroDistanceCalls.isEmpty())
            m_s.prompter().message(QStringLiteral("Warning - QRB=0 Km for nr. ") +
                                       TextForms::signedNumber(qint64(totals.zeroDistanceCalls.size())) +
                                       QStringLiteral(" QSO"),
                                   m_s.title(), Prompter::Icon::Information);
        if (!m_s.platform.launcher->openTextFile(path))
            m_s.prompter().message(QStringLiteral("The text editor cannot be started to show:\r\n") + path,
                                   m_s.title(), Prompter::Icon::Critical);
    }
    close();
}
