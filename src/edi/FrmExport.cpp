/*
 * Turns logbook contacts into contest logs, EDI or Cabrillo, from the choices and station fields
 * of one dialog. Either export button sets m_cabrillo and runs Esporta, which stores the fields
 * and settles m_contestFilter; selectQsos then reads the rows, and the chosen format builds its
 * bytes, has them checked, asks the operator about findings and writes. The text in Combo1 steers
 * much of this: the generic entry means a date range, and an IAC name ties category to band and
 * shapes the EDI file name. exportContacts can set a where clause beforehand, which then takes the
 * place of the contest or date selection.
 */
#include "edi/FrmExport.h"

#include "ui_FrmExport.h"

#include "browse/Searches.h"
#include "cabrillo/CabrilloCheck.h"
#include "cabrillo/CabrilloWriter.h"
#include "contest/ContestCatalogue.h"
#include "core/ExportFolder.h"
#include "core/LogbookStore.h"
#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "core/WholeFile.h"
#include "edi/EdiCheck.h"
#include "edi/EdiWriter.h"
#include "edi/FrmEdiCheck.h"
#include "seams/ViewServices.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QRadioButton>
#include <numeric>

namespace {

QString titleSuffix()
{
    return QCoreApplication::translate("FrmExport", " - scelta e setup contest");
}

// The category options as the PSect line names them. "Multi Op." is a multi-operator entry.
const QStringList kSections{QStringLiteral("Single Operator"),
                            QStringLiteral("Multi Operator"),
                            QStringLiteral("144 x 6 ore"),
                            QStringLiteral("1IT"),
                            QStringLiteral("2IT"),
                            QStringLiteral("3IT")};
// The band options, by index: the first three are the IAC bands the categories choose, the rest
// every other band the PBand line may name.
const QStringList kBands{QStringLiteral("50 MHz"),  QStringLiteral("144 MHz"), QStringLiteral("432 MHz"),
                         QStringLiteral("70 MHz"),  QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz"),
                         QStringLiteral("3,4 GHz"), QStringLiteral("5,7 GHz"), QStringLiteral("10 GHz"),
                         QStringLiteral("24 GHz"),  QStringLiteral("47 GHz"),  QStringLiteral("76 GHz"),
                         QStringLiteral("122 GHz"), QStringLiteral("134 GHz"), QStringLiteral("241 GHz")};

// The values are positions in kSections and also the button ids and the numbers in the Option2_
// widget names, so all of these must change together.
enum Category { SingleOp = 0, MultiOp, SixHours, Iac1, Iac2, Iac3 };
// Names just the first three entries of kBands, the ones an IAC category can choose; the later
// bands are reached by index alone.
enum Band { Band50 = 0, Band144, Band432 };

// Only the spellings "IAC" and "iac" count, anywhere in the name; a mixed "Iac" is treated as any
// other contest.
bool namesIac(const QString& name)
{
    return name.contains(QLatin1String("IAC")) || name.contains(QLatin1String("iac"));
}

} // namespace

// This translated text is also the mark of a date-range export: the code compares the combo text
// and m_contestFilter with it, so the list entry must come from here too.
QString FrmExport::genericExport()
{
    return tr("...export generico...");
}

FrmExport::FrmExport(ViewServices& services, Searches& searches, QWidget* owner)
    : QDialog(owner), m_s(services), m_searches(searches), m_ui(std::make_unique<Ui::FrmExport>()),
      m_category(new QButtonGroup(this)), m_band(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(m_s.title() + titleSuffix());
    // The ids given here equal the option indexes, which lets selected() be used directly as an
    // index into kSections and, for the bands, kBands.
    for (int i = 0; i < 6; ++i)
        m_category->addButton(Option2(i), i);
    for (int i = 0; i < kBands.size(); ++i)
        m_band->addButton(Option3(i), i);

    // The contest list: a date-range export first, then the catalogue without its empty entry.
    const QStringList catalogue = ContestCatalogue(m_s.localNow().date());
    m_ui->Combo1->addItem(genericExport());
    for (qsizetype i = 1; i < catalogue.size(); ++i)
        m_ui->Combo1->addItem(catalogue.at(i));
    // Nothing is preselected, so the operator has to name a contest; Esporta refuses an empty
    // name.
    m_ui->Combo1->setCurrentIndex(-1);
    m_ui->Combo1->setEditText(QString());

    // 2IT and 144 MHz belong together, so the dialog starts with a matching pair.
    Option2(Iac2)->setChecked(true);
    Option3(Band144)->setChecked(true);
    loadFields();

    // activated and idClicked fire on the operator's action only, not on setChecked or
    // setEditText. The handlers can therefore set each other's buttons without calling each other
    // in a circle, but code that sets the combo text has to call Combo1_Click itself.
    connect(m_ui->Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(m_category, &QButtonGroup::idClicked, this, [this](int id) { Option2_Click(id); });
    connect(m_band, &QButtonGroup::idClicked, this, [this](int id) { Option3_Click(id); });
    connect(m_ui->Command1, &QPushButton::clicked, this, [this] {
        m_cabrillo = false;
        Esporta();
    });
    connect(m_ui->Command2, &QPushButton::clicked, this, [this] {
        m_cabrillo = true;
        Esporta();
    });
}

FrmExport::~FrmExport() = default;

// Finds the button by its object name, for example "Option2_3" for 1IT; an index without such a
// widget gives null.
QRadioButton* FrmExport::Option2(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("Option2_%1").arg(index));
}

QRadioButton* FrmExport::Option3(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("Option3_%1").arg(index));
}

// loadFields and storeFields both walk this one list, so a field added here is read and saved
// under the same key. A new field also needs its starting value in loadFields.
QList<QPair<QLineEdit*, const Setting::Text*>> FrmExport::storedFields() const
{
    return {
        {m_ui->Text1, &Setting::ExportPower},
        {m_ui->Text2, &Setting::ExportRadio},
        {m_ui->Text3, &Setting::ExportAntenna},
        {m_ui->Text4, &Setting::ExportSection},
        {m_ui->Text12, &Setting::ExportOperator},
        {m_ui->Text5, &Setting::ExportResponsible},
        {m_ui->Text6, &Setting::ExportStreet},
        {m_ui->Text7, &Setting::ExportPostalCode},
        {m_ui->Text8, &Setting::ExportCity},
        {m_ui->Text9, &Setting::ExportCountry},
        {m_ui->Text10, &Setting::ExportHeightAboveGround},
        {m_ui->Text11, &Setting::ExportHeightAboveSea},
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
    // This runs after the defaults because it overwrites them. A field the operator empties is
    // stored empty, so the next dialog shows its default again, "50 Watt" for the power.
    for (const auto& [field, key] : storedFields()) {
        const QString stored = m_s.settings.get(*key);
        if (!stored.isEmpty())
            field->setText(stored);
    }
}

void FrmExport::storeFields()
{
    for (const auto& [field, key] : storedFields())
        m_s.settings.set(*key, field->text());
}

// Gives -1 when no button is checked; callers test for that before they index a list with it.
int FrmExport::selected(const QButtonGroup* group) const
{
    return group->checkedId();
}

// Starts from Single Operator, then lets an IAC name choose category and band by the number in it:
// "IAC 432" gives 3IT and 432 MHz. The three tests are independent, so with several numbers in a
// name the last match wins. Any other contest, or an IAC name without one of these numbers, leaves
// the band as it was.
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

// The categories outside the IAC are valid on any band, so they leave the band choice alone.
void FrmExport::Option2_Click(int index)
{
    if (index == Iac1)
        Option3(Band50)->setChecked(true);
    else if (index == Iac2)
        Option3(Band144)->setChecked(true);
    else if (index == Iac3)
        Option3(Band432)->setChecked(true);
}

// The reverse of Option2_Click, but only under an IAC name: in other contests a band says nothing
// about the category. A band beyond the first three changes no category.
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
    // The condition is kept until Esporta runs. An empty one returns the dialog to its ordinary
    // selection, and its binds are dropped too, since they would have no placeholders to fill.
    m_where = where;
    m_binds = where.isEmpty() ? QVariantList() : binds;
    if (m_where.isEmpty()) {
        setWindowTitle(m_s.title() + titleSuffix());
        return;
    }
    setWindowTitle(m_s.title() + tr(" - EDI of %1 contacts of the log table").arg(count));
    m_ui->Combo1->setEditText(contest.isEmpty() ? genericExport() : contest);
    // Setting the edit text does not fire activated, so the category and band are matched to the
    // name by hand.
    Combo1_Click();
}

void FrmExport::Esporta()
{
    const QString name = m_ui->Combo1->currentText();
    QGuiApplication::clipboard()->setText(name);
    // The fields are stored before the name is tested, so what was typed is kept even when the
    // export is refused or cancelled.
    storeFields();
    if (name.isEmpty()) {
        m_s.prompter().message(tr("no contest, no export EDI"), m_s.title(), Prompter::Icon::Critical);
        return;
    }
    // The filter starts as the contest name and is what the query searches for. The answer below
    // may widen or narrow it, while the header and the file name keep the text of Combo1.
    m_contestFilter = name;
    if (name != genericExport() && !exportsContacts()) {
        // The year shown is that of the unedited name; selectQsos works it out again from the
        // answer.
        const QString year = QString::number(contestYear(name));
        m_contestFilter =
            m_s.prompter().input(tr("Export QSOs year ") + year + tr(" for contest : "), m_s.title(), name);
    }
    Esporta_EDI();
}

// Replaces control characters and the characters Windows forbids in file names by "_", one for
// one: "IAC 50/144" becomes "IAC 50_144". Path separators are among them, so a contest name cannot
// lead into another folder.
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
    // The range test also keeps category - Iac1 within 0 to 2, the positions of the three prefixes
    // below.
    if (namesIac(name) && category >= Iac1 && category <= Iac3) {
        // "2IT QQ0ORV Dicembre.edi": the category, the own call and the month in the user's language.
        const int month = m_s.localNow().date().month();
        QString monthName = QLocale().standaloneMonthName(month, QLocale::LongFormat);
        // Many languages write month names in lower case, as "dicembre"; the test guards the
        // access to the first letter when the locale gives no name.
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

// Collects the header from the session, the fields and the options. filesOf calls it again for
// each band and then replaces the band, so it must stay free of side effects.
EdiHeader FrmExport::header(bool contestExport) const
{
    EdiHeader h;
    h.contestName = m_ui->Combo1->currentText();
    h.myCall = m_s.session.MyCall;
    h.myLocator = m_s.session.MyLocator;
    // A date range may span several contests and bands, so section and band stay empty there. An
    // unchecked group gives -1 and likewise an empty text.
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
// qsoOf reads these columns by position, 0 for COL_TIME_ON to 14 for COL_CNTY, so a new column
// goes at the end and an order change must be made in both places. The bonus is held in
// COL_TEN_TEN and the contest name in COL_USER_DEFINED_0. The blank at the end separates the where
// clause that is appended.
const QString kSelectColumns = QStringLiteral(
    "SELECT COL_TIME_ON, COL_TIME_OFF, COL_CALL, COL_MODE, COL_RST_SENT, COL_STX, COL_RST_RCVD, COL_SRX, "
    "COL_GRIDSQUARE, COL_DISTANCE, COL_TEN_TEN, COL_BAND, COL_USER_DEFINED_0, COL_FREQ, COL_CNTY FROM "
    "TABLE_HRD_CONTACTS_V01 ");
}

// Takes three binds: the name pattern, then the first and the last moment. The longest distance
// comes first because the writer fills CODXC from the first QSO; equal distances follow in time
// order.
QString FrmExport::contestSelect()
{
    return kSelectColumns + QStringLiteral("where COL_USER_DEFINED_0 like ? and COL_TIME_ON between ? and ? "
                                           "order by COL_DISTANCE desc, COL_TIME_ON;");
}

// Takes two binds, the first and the last moment.
QString FrmExport::dateRangeSelect()
{
    return kSelectColumns + QStringLiteral("where COL_TIME_ON between ? and ? order by COL_TIME_ON;");
}

// A NULL or non-numeric distance, bonus or frequency becomes 0 through the conversions. The
// duplicate flag stays false here, as it depends on the other QSOs and is set by markDuplicates.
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
    q.frequencyHz = r.value(13).toLongLong();
    q.province = r.text(14);
    return q;
}

// Falls back to the current year when the filter is empty, when no QSO matches or when the newest
// one has no valid time.
int FrmExport::contestYear(const QString& filter) const
{
    // The contest's newest QSO gives the year: a December contest is sent in January.
    int year = m_s.localNow().date().year();
    if (filter.isEmpty())
        return year;
    // The filter is matched as a substring, the same way as in contestSelect, so the year is taken
    // from the contacts that query will look for.
    m_s.store.forEach(newestSelect(), {QString(QLatin1Char('%') + filter + QLatin1Char('%'))},
                      [&year](const LogbookRow& r) {
                          const QDateTime on = r.value(0).toDateTime();
                          if (on.isValid())
                              year = on.date().year();
                          return false;
                      });
    return year;
}

QString FrmExport::newestSelect()
{
    return QStringLiteral(
        "SELECT top 1 COL_TIME_ON FROM TABLE_HRD_CONTACTS_V01 where COL_USER_DEFINED_0 like ? "
        "order by COL_TIME_ON desc;");
}

QString FrmExport::bandFileName(const QString& base, const QString& band) const
{
    // "1,3 GHz" in a name reads "1.3GHz"; the band follows the own call, or the IAC name.
    QString compact = band;
    compact.remove(QLatin1Char(' '));
    compact.replace(QLatin1Char(','), QLatin1Char('.'));
    const QString name = m_ui->Combo1->currentText();
    const int category = selected(m_category);
    // The base ends in ".edi", four characters, which are cut so that the band comes before the
    // ending: "2IT QQ0ORV Dicembre.edi" with "432 MHz" gives "2IT QQ0ORV Dicembre 432MHz.edi".
    // Outside the IAC the base is not used, and "1,3 GHz" gives "QQ0ORV_1.3GHz.edi".
    if (namesIac(name) && category >= Iac1 && category <= Iac3)
        return safeFileName(base.chopped(4) + QLatin1Char(' ') + compact) + QStringLiteral(".edi");
    return safeFileName(m_s.session.MyCall + QLatin1Char('_') + compact) + QStringLiteral(".edi");
}

// Builds the files in memory, nothing is written yet. The QSOs are taken by value, so the
// duplicate marks are set on this copy and the caller's list stays unmarked; the totals carry the
// result back.
QVector<FrmExport::EdiFile> FrmExport::filesOf(QVector<EdiQso> qsos, bool contestExport) const
{
    const QString contestName = m_ui->Combo1->currentText();
    const bool iac = IsIAC2018(contestName);
    // A station worked again on the same band in the same contest scores nothing.
    if (contestExport)
        EdiWriter::markDuplicates(qsos);
    // The bands the QSOs were made on, in the order of the format's list; a band the format cannot
    // name goes with the band of the dialog.
    QStringList bands;
    // Runs parallel to bands: byBand[i] holds the QSOs of bands[i], each list in the order of the
    // query.
    QVector<QVector<EdiQso>> byBand;
    if (contestExport) {
        for (const EdiQso& q : std::as_const(qsos)) {
            QString band = EdiWriter::bandName(q.band);
            if (band.isEmpty())
                band = header(true).band;
            // A band met for the first time gets a new entry in both lists, which keeps their
            // indexes equal.
            qsizetype at = bands.indexOf(band);
            if (at < 0) {
                bands << band;
                byBand.append(QVector<EdiQso>());
                at = bands.size() - 1;
            }
            byBand[at].append(q);
        }
    }
    QVector<EdiFile> files;
    const QString single = ediFileName();
    // A date range leaves the band list empty, so it always ends up here as one file with all its
    // QSOs.
    if (bands.size() <= 1) {
        const EdiWriter writer(header(contestExport), contestExport, iac);
        files.append({single, writer.fileBytes(qsos), writer.totals(qsos)});
        return files;
    }
    const QStringList& order = EdiCheck::bandNames();
    // Sorts positions instead of the bands themselves, so that bands and byBand stay paired. With
    // "432 MHz" met first and "144 MHz" second, an order that lists 144 earlier turns the indexes
    // 0, 1 into 1, 0. A name missing from the order gives -1 and comes first.
    QVector<qsizetype> indexes(bands.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(), [&](qsizetype a, qsizetype b) {
        return order.indexOf(bands.at(a)) < order.indexOf(bands.at(b));
    });
    for (const qsizetype i : indexes) {
        // The dialog's band holds for one file only, so each file's header gets the band of its
        // own QSOs.
        EdiHeader h = header(true);
        h.band = bands.at(i);
        const EdiWriter writer(h, true, iac);
        files.append(
            {bandFileName(single, h.band), writer.fileBytes(byBand.at(i)), writer.totals(byBand.at(i))});
    }
    return files;
}

// Returns true when the files may be written: there are no findings, or the operator accepts them.
// It checks the finished bytes, so encoding and line ends are judged as they will stand in the
// file.
bool FrmExport::checkBeforeWrite(const QVector<EdiFile>& files)
{
    QVector<EdiCheck::Finding> findings;
    for (const EdiFile& file : files) {
        QVector<EdiCheck::Finding> found = EdiCheck::checkBytes(file.bytes);
        for (EdiCheck::Finding& f : found) {
            // With a single file the name would be the same in each row; left empty, it keeps the
            // report's file column hidden.
            if (files.size() > 1)
                f.file = file.name;
            findings.append(f);
        }
    }
    if (findings.isEmpty())
        return true;
    const QString folder = exportFolder();
    // The report belongs to this dialog's parent, not to the dialog, so it remains open to be read
    // after the export has closed the dialog. It is shown before the question, which refers to it.
    FrmEdiCheck::showReport(
        parentWidget(), m_s.title(),
        files.size() > 1 ? tr("The %1 EDI files").arg(files.size())
                         : QDir::toNativeSeparators(QDir(folder).filePath(files.first().name)),
        findings, QDir(folder).filePath(files.first().name + QStringLiteral(".check.txt")));
    const int errors = EdiCheck::errors(findings);
    const int warnings = EdiCheck::warnings(findings);
    const QString what = files.size() > 1 ? tr("The EDI files have") : tr("The EDI file has");
    if (errors > 0)
        return m_s.prompter().question(
            what + tr(" %1 error(s) that contest robots refuse and %2 warning(s), listed in the "
                      "report.\r\nWrite anyway? (No writes nothing: fix them and press ok again)")
                       .arg(errors)
                       .arg(warnings),
            m_s.title());
    return m_s.prompter().question(what + tr(" %1 warning(s), listed in the report: a QSO may be lost "
                                             "or a field is missing.\r\nWrite as it is?")
                                              .arg(warnings),
                                   m_s.title());
}

// Fills the list from one of three sources: the contacts handed over, a date range or a contest.
// False means that the operator cancelled or the query failed; finding nothing is a success with
// an empty list, which the callers report themselves.
bool FrmExport::selectQsos(QVector<EdiQso>* qsos)
{
    const bool dateRange = m_contestFilter == genericExport();
    QString sql;
    QVariantList binds;
    // Contacts handed over come first: neither a date range nor the contest name limits them, and
    // the filter only decides their order.
    if (exportsContacts()) {
        // The contacts the log table gave, in the order the file wants them.
        sql = kSelectColumns + QStringLiteral("where (") + m_where +
              (dateRange ? QStringLiteral(") order by COL_TIME_ON;")
                         : QStringLiteral(") order by COL_DISTANCE desc, COL_TIME_ON;"));
        binds = m_binds;
    } else if (dateRange) {
        const std::optional<DateRange> range = m_searches.ImpostaDate();
        if (!range)
            return false; // cancelled: the dialog stays open
        sql = dateRangeSelect();
        binds << QDateTime(range->first, QTime(0, 0), Qt::UTC)
              << QDateTime(range->last, QTime(23, 59), Qt::UTC);
    } else {
        // A contest of the year of its newest QSO; the name is matched as a substring, any case.
        const int year = contestYear(m_contestFilter);
        sql = contestSelect();
        // The binds follow the placeholders of contestSelect, and both ends of the year are given
        // in UTC.
        binds << QString(QLatin1Char('%') + m_contestFilter + QLatin1Char('%'))
              << QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC)
              << QDateTime(QDate(year, 12, 31), QTime(23, 59, 59), Qt::UTC);
    }

    // Set only now, as the date question above needs the normal pointer.
    WaitCursor wait;
    // An empty contest answer selects nothing.
    if (dateRange || !m_contestFilter.isEmpty() || exportsContacts()) {
        // Leaving the query out matters for an empty answer: its pattern would be "%%", which
        // matches every contest name that is not NULL.
        const bool ok = m_s.store.forEach(sql, binds, [qsos](const LogbookRow& r) {
            qsos->append(qsoOf(r));
            return true;
        });
        if (!ok)
            return false; // the store has shown the engine's error
    }
    return true;
}

// Runs an export to its end: select, build, check, write, report. A cancelled selection or a
// refused check leaves the dialog open; every other way out of the EDI path closes it, including
// an empty result and a write error.
void FrmExport::Esporta_EDI()
{
    if (m_cabrillo) {
        Esporta_Cabrillo();
        return;
    }
    const bool dateRange = m_contestFilter == genericExport();
    QVector<EdiQso> qsos;
    if (!selectQsos(&qsos))
        return;
    QVector<EdiFile> files;
    QStringList paths;
    EdiTotals totals;
    {
        WaitCursor wait;
        if (!qsos.isEmpty()) {
            files = filesOf(qsos, !dateRange);
            // The check may open a report and ask a question, which need the normal pointer.
            WaitCursor::restoreAll();
            if (!checkBeforeWrite(files))
                return; // nothing written: the dialog stays open for the fields to be mended
            const QString folder = exportFolder();
            for (const EdiFile& file : std::as_const(files)) {
                const QString path = QDir(folder).filePath(file.name);
                // Written whole beside the earlier file, which it replaces only when complete.
                QString error;
                if (!QDir().mkpath(folder))
                    error = tr("the folder cannot be created");
                else
                    WholeFile::write(path, file.bytes, &error);
                // The first failure ends the export. Files already written for earlier bands stay
                // on disk, and no totals are shown.
                if (!error.isEmpty()) {
                    WaitCursor::restoreAll();
                    m_s.prompter().message(tr("The EDI file cannot be written:\r\n") + path +
                                               QStringLiteral("\r\n") + error,
                                           m_s.title(), Prompter::Icon::Critical);
                    close();
                    return;
                }
                paths << path;
                // The messages below speak of the whole export, so the totals of the files are
                // added up: 60 and 40 lines are reported as 100.
                totals.qsos += file.totals.qsos;
                totals.duplicates += file.totals.duplicates;
                totals.points += file.totals.points;
                totals.bonus += file.totals.bonus;
                totals.bonusQsos += file.totals.bonusQsos;
                totals.zeroDistanceCalls << file.totals.zeroDistanceCalls;
            }
        }
    }
    m_s.pumpEvents();

    if (qsos.isEmpty()) {
        m_s.prompter().message(tr("no record found"), m_s.title(), Prompter::Icon::Information);
    } else {
        // One message for each QSO without a distance, in file order; their number follows in a
        // message of its own further down.
        for (const QString& call : std::as_const(totals.zeroDistanceCalls))
            m_s.prompter().message(tr("Warning - QRB=0 Km for QSO whit ") + call, m_s.title(),
                                   Prompter::Icon::Information);
        m_s.prompter().message(tr("Export nr. ") + TextForms::signedNumber(qint64(totals.qsos)) +
                                   tr(" record - score: ") + TextForms::signedNumber(qint64(totals.score())),
                               m_s.title(), Prompter::Icon::Information);
        if (paths.size() > 1) {
            QString text = tr("One file per band, each with its own totals:");
            for (const QString& path : std::as_const(paths))
                text += QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
            m_s.prompter().message(text, m_s.title(), Prompter::Icon::Information);
        }
        if (totals.duplicates > 0)
            m_s.prompter().message(tr("Duplicates nr. ") +
                                       TextForms::signedNumber(qint64(totals.duplicates)) +
                                       tr(" QSO, marked D and scored 0"),
                                   m_s.title(), Prompter::Icon::Information);
        if (!totals.zeroDistanceCalls.isEmpty())
            m_s.prompter().message(tr("Warning - QRB=0 Km for nr. ") +
                                       TextForms::signedNumber(qint64(totals.zeroDistanceCalls.size())) +
                                       tr(" QSO"),
                                   m_s.title(), Prompter::Icon::Information);
        // The files are already written at this point, so an editor that does not start costs only
        // a message and the next file is still tried.
        for (const QString& path : std::as_const(paths))
            if (!m_s.platform.launcher->openTextFile(path))
                m_s.prompter().message(tr("The text editor cannot be started to show:\r\n") + path,
                                       m_s.title(), Prompter::Icon::Critical);
    }
    close();
}

CabrilloHeader FrmExport::cabrilloHeader() const
{
    CabrilloHeader h;
    h.contest = m_ui->Combo1->currentText();
    h.callsign = m_s.session.MyCall;
    h.location = m_ui->Text4->text();
    const int category = selected(m_category);
    // Only Multi Operator is MULTI-OP; the six-hour and IAC categories count as single operator,
    // and the six hours are told by the time category instead.
    h.categoryOperator = category == MultiOp ? QStringLiteral("MULTI-OP") : QStringLiteral("SINGLE-OP");
    if (category == SixHours)
        h.categoryTime = QStringLiteral("6-HOURS");
    h.categoryPower = CabrilloWriter::categoryPower(m_ui->Text1->text());
    h.club = m_ui->Text4->text();
    h.name = m_ui->Text5->text();
    h.address = m_ui->Text6->text();
    h.city = m_ui->Text8->text();
    h.postCode = m_ui->Text7->text();
    h.country = m_ui->Text9->text();
    h.operators = m_ui->Text12->text();
    h.gridLocator = m_s.session.MyLocator;
    h.createdBy = m_s.title() + QLatin1Char(' ') + m_s.platform.deployment.version;
    // The exchange follows from the contest name, so h.contest must be set first. The check in
    // Esporta_Cabrillo uses this same value, so the log is judged by the exchange it was written
    // with.
    h.exchange = CabrilloExchange::ofContest(h.contest);
    return h;
}

// Shares the selection with the EDI export, but puts all bands into one log, so there is no split
// and just one path to check and write.
void FrmExport::Esporta_Cabrillo()
{
    QVector<EdiQso> qsos;
    if (!selectQsos(&qsos))
        return;
    if (qsos.isEmpty()) {
        m_s.prompter().message(tr("no record found"), m_s.title(), Prompter::Icon::Information);
        close();
        return;
    }
    // Marked for a date range as well, unlike in filesOf, and before the copy below, which takes
    // the flag over.
    EdiWriter::markDuplicates(qsos);
    QVector<CabrilloQso> log;
    log.reserve(qsos.size());
    // The values are given by position, so they must keep to the field order of CabrilloQso. The
    // stored bonus counts only under the IAC 2018 rules; otherwise 0 is passed and it cannot reach
    // the score.
    for (const EdiQso& q : std::as_const(qsos))
        log.append({q.timeOn, q.frequencyHz, q.band, q.mode, q.call, q.rstSent, q.stx, q.rstRcvd, q.srx,
                    q.locator, q.province, q.duplicate, q.distance,
                    IsIAC2018(m_ui->Combo1->currentText()) ? q.bonus : 0.0});
    const CabrilloHeader header = cabrilloHeader();
    const QByteArray bytes = CabrilloWriter::fileBytes(header, log);
    const QString folder = exportFolder();
    const QString path =
        QDir(folder).filePath(safeFileName(m_ui->Combo1->currentText()) + QStringLiteral(".log"));
    const QVector<EdiCheck::Finding> findings = CabrilloCheck::checkBytes(bytes, header.exchange);
    if (!findings.isEmpty()) {
        WaitCursor::restoreAll();
        FrmEdiCheck::showReport(parentWidget(), m_s.title(), QDir::toNativeSeparators(path), findings,
                                path + QStringLiteral(".check.txt"));
        // Errors and warnings differ only in the question asked; either way the operator may still
        // have the log written.
        const int errors = EdiCheck::errors(findings);
        const QString text =
            errors > 0 ? tr("The Cabrillo log has %1 error(s) that contest robots refuse and %2 warning(s), "
                            "listed in the report.\r\nWrite anyway? (No writes nothing)")
                             .arg(errors)
                             .arg(EdiCheck::warnings(findings))
                       : tr("The Cabrillo log has %1 warning(s), listed in the report.\r\nWrite as it is?")
                             .arg(EdiCheck::warnings(findings));
        if (!m_s.prompter().question(text, m_s.title()))
            return; // nothing written: the dialog stays open
    }
    QString error;
    if (!QDir().mkpath(folder))
        error = tr("the folder cannot be created");
    else
        WholeFile::write(path, bytes, &error);
    // Restored before the branch, so that both the error and the result message appear with the
    // normal pointer.
    WaitCursor::restoreAll();
    if (!error.isEmpty()) {
        m_s.prompter().message(tr("The Cabrillo log cannot be written:\r\n") + path + QStringLiteral("\r\n") +
                                   error,
                               m_s.title(), Prompter::Icon::Critical);
        close();
        return;
    }
    m_s.pumpEvents();
    // The record count covers all lines, duplicates included, while the score is the one claimed
    // for the log.
    m_s.prompter().message(tr("Export nr. ") + TextForms::signedNumber(qint64(log.size())) +
                               tr(" record - score: ") +
                               TextForms::signedNumber(CabrilloWriter::claimedScore(log)),
                           m_s.title(), Prompter::Icon::Information);
    if (!m_s.platform.launcher->openTextFile(path))
        m_s.prompter().message(tr("The text editor cannot be started to show:\r\n") + path, m_s.title(),
                               Prompter::Icon::Critical);
    close();
}
