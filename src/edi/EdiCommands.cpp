/*
 * Runs the operator's three EDI actions, export, check and import, from menu entries wired up in
 * the constructor. Export opens or re-aims one reusable dialog, while check and import both pick a
 * path, load it through readFile() and hand the same bytes to EdiCheck. The import then turns the
 * parsed log into parallel lists of column values and match keys, looks the keys up in the
 * logbook, asks once about matches and stores what remains in a single batch. Messages tell the
 * outcome before imported() is emitted.
 */
#include "edi/EdiCommands.h"

#include "contest/ContestCatalogue.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "edi/EdiCheck.h"
#include "edi/EdiReader.h"
#include "edi/FrmEdiCheck.h"
#include "edi/FrmExport.h"
#include "seams/SelectFile.h"
#include "seams/ViewServices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSet>
#include <optional>

namespace {

// Places `entry` right after `after` in every menu that holds `after`.
void placeAfter(QAction* after, QAction* entry)
{
    // An action can also sit in holders that are no menus, such as a toolbar; the cast leaves
    // those out.
    for (QObject* holder : after->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (!menu)
            continue;
        const QList<QAction*> entries = menu->actions();
        const qsizetype at = entries.indexOf(after);
        // insertAction() puts the entry before the action it is given, so the one following
        // `after` is passed; when `after` is the last, nullptr makes it append.
        menu->insertAction(at + 1 < entries.size() ? entries.at(at + 1) : nullptr, entry);
    }
}

} // namespace

// Both new actions get the export action's parent, not this object, as their owner. The object
// itself has no parent, so its creator must keep it alive: the connections below end with it.
EdiCommands::EdiCommands(QAction* mnuExport_to_EDI, ViewServices& services, Searches& searches,
                         QWidget* owner)
    : QObject(nullptr), m_s(services), m_searches(searches), m_owner(owner),
      m_check(new QAction(tr("Chec&k an EDI file..."), mnuExport_to_EDI->parent())),
      m_import(new QAction(tr("Import &from EDI"), mnuExport_to_EDI->parent()))
{
    m_check->setObjectName(QStringLiteral("mnuCheck_an_EDI_file"));
    m_import->setObjectName(QStringLiteral("mnuImport_from_EDI"));
    // The check entry goes in first because it is the anchor for the import entry when the window
    // has no ADIF import action.
    placeAfter(mnuExport_to_EDI, m_check);
    auto* adifImport = owner ? owner->findChild<QAction*>(QStringLiteral("mnuImport_from_ADIF")) : nullptr;
    placeAfter(adifImport ? adifImport : m_check, m_import);
    connect(m_import, &QAction::triggered, this, [this] { importFile(); });
    connect(mnuExport_to_EDI, &QAction::triggered, this, [this] { openExportDialog(); });
    connect(m_check, &QAction::triggered, this, [this] { checkFile(); });
}

FrmExport* EdiCommands::dialog() const
{
    return m_dialog.data();
}

void EdiCommands::openExportDialog()
{
    exportContacts({}, {}, {}, 0);
}

void EdiCommands::exportContacts(const QString& where, const QVariantList& binds, const QString& contest,
                                 qint64 count)
{
    // The QPointer is null before the first use and again once the dialog has been destroyed; only
    // then is a new one made.
    if (!m_dialog)
        m_dialog = new FrmExport(m_s, m_searches, m_owner);
    // The menu's export is the contest's of this year again, even in a dialog the table opened.
    m_dialog->exportContacts(where, binds, contest, count);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

bool EdiCommands::readFile(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    // An EDI file is small; one ten times the largest contest log is no EDI file.
    constexpr qint64 kLargest = 64 << 20;
    // The size is asked only after a successful open, so isOpen() below tells the two failures
    // apart. The limit is 67,108,864 bytes, and a file of exactly that size still passes. On
    // failure *bytes stays untouched.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargest) {
        m_s.prompter().message(
            tr("Cannot read the file %1\n%2")
                .arg(QDir::toNativeSeparators(path),
                     file.isOpen() ? tr("it is too large for an EDI file") : file.errorString()),
            m_s.title(), Prompter::Icon::Critical);
        return false;
    }
    *bytes = file.readAll();
    return true;
}

void EdiCommands::checkFile()
{
    const QString path = SelectFile(m_s.prompter(), m_s.settings, QStringLiteral("EDI"));
    QByteArray bytes;
    // An empty path ends the command without a message; testing it first keeps readFile() from
    // reporting it as an unreadable file.
    if (path.isEmpty() || !readFile(path, &bytes))
        return;
    FrmEdiCheck::showReport(m_owner, m_s.title(), QDir::toNativeSeparators(path), EdiCheck::checkBytes(bytes),
                            path + QStringLiteral(".check.txt"));
}

namespace {

// What makes a QSO of the file one already in the logbook: call, start minute, band and mode.
QString contactKey(const QString& call, const QDateTime& on, const QString& band, const QString& mode)
{
    // Both sides are normalised so that typing differences do not hide a match: "qq1ab " on "2M"
    // in "ssb" gives "QQ1AB|...|2m|SSB". Seconds are dropped, so 14:05:42 matches 14:05. The clock
    // digits are compared as they stand, without a time zone conversion.
    return call.trimmed().toUpper() + QLatin1Char('|') + on.toString(QStringLiteral("yyyyMMddhhmm")) +
           QLatin1Char('|') + band.trimmed().toLower() + QLatin1Char('|') + mode.trimmed().toUpper();
}

} // namespace

void EdiCommands::importFile()
{
    const QString path = SelectFile(m_s.prompter(), m_s.settings, QStringLiteral("EDI"));
    QByteArray bytes;
    if (path.isEmpty() || !readFile(path, &bytes))
        return;
    const QString shown = QDir::toNativeSeparators(path);
    const EdiLog log = EdiReader::read(bytes);
    if (!log.isEdi) {
        m_s.prompter().message(tr("Cannot import the file %1\nit is no EDI (REG1TEST) file").arg(shown),
                               m_s.title(), Prompter::Icon::Critical);
        return;
    }
    // The same reading check as "Check an EDI file...": what it finds is listed, not refused.
    const QVector<EdiCheck::Finding> findings = EdiCheck::checkBytes(bytes);
    if (!findings.isEmpty())
        FrmEdiCheck::showReport(m_owner, m_s.title(), shown, findings, path + QStringLiteral(".check.txt"));

    // contacts, keys and log.qsos share one index: entry i of each is the same QSO line. The batch
    // loop below relies on this, so nothing may be dropped from one list alone.
    QList<QList<ColumnValue>> contacts;
    QStringList keys;
    QDateTime first;
    QDateTime last;
    const bool iac2018 = IsIAC2018(log.contest);
    for (const EdiReadQso& q : log.qsos) {
        contacts << EdiReader::contactValues(log, q, iac2018);
        keys << contactKey(q.call, q.timeOn, log.band, q.mode);
        // The lines need not be in time order, so the earliest and latest start are searched for.
        if (!first.isValid() || q.timeOn < first)
            first = q.timeOn;
        if (!last.isValid() || q.timeOn > last)
            last = q.timeOn;
    }
    // Being optional, the cursor can be ended before the question and started again after it; an
    // early return ends it too.
    std::optional<WaitCursor> wait(std::in_place);
    QSet<QString> inLogbook;
    // One query over the file's time span replaces a query per QSO. File times are whole minutes,
    // so 59 seconds are added to the end: with a last QSO at 14:05, a contact stored at 14:05:42
    // is still found. A log without a readable QSO leaves `first` invalid and skips the query.
    if (first.isValid()) {
        const QSet<QString> wanted(keys.begin(), keys.end());
        const bool ok = m_s.store.forEach(
            QStringLiteral("SELECT COL_CALL, COL_TIME_ON, COL_BAND, COL_MODE FROM TABLE_HRD_CONTACTS_V01 "
                           "where COL_TIME_ON between ? and ?;"),
            {first, last.addSecs(59)}, [&](const LogbookRow& r) {
                const QString key = contactKey(r.text(0), r.value(1).toDateTime(), r.text(2), r.text(3));
                if (wanted.contains(key))
                    inLogbook.insert(key);
                return true;
            });
        if (!ok)
            return; // the logbook's own message has been shown
    }
    qint64 already = 0;
    // File lines are counted, not distinct keys: two lines with the same key, once found in the
    // logbook, count as two and are skipped as two.
    for (const QString& key : std::as_const(keys))
        already += inLogbook.contains(key) ? 1 : 0;
    bool skip = false;
    if (already > 0) {
        wait.reset();
        // The question the ADIF import asks, in its words.
        skip = m_s.prompter().question(
            TextForms::signedNumber(already) +
                tr(" record of the file are already in the logbook (same call, start time to the "
                   "minute, band and mode).\nSkip them? (No stores them all again)"),
            m_s.title());
        wait.emplace();
    }

    qint64 stored = 0;
    qint64 skippedAsKnown = 0;
    QStringList refused = log.skipped;
    {
        // The batch lives in its own block so that it is gone before events are pumped and the
        // messages appear.
        const std::unique_ptr<LogbookStore::Batch> batch = m_s.store.beginBatch();
        if (!batch->ok())
            return; // the logbook's own message has been shown
        batch->expectRows(contacts.size());
        for (qsizetype i = 0; i < contacts.size(); ++i) {
            if (skip && inLogbook.contains(keys.at(i))) {
                ++skippedAsKnown;
                continue;
            }
            // The label goes along with the row because a refusal may surface only later, through
            // takeRefusals(), where it is what names the line.
            const QString label = tr("line %1 %2").arg(log.qsos.at(i).line).arg(log.qsos.at(i).call);
            QString error;
            if (!batch->insertContact(contacts.at(i), &error, label))
                refused << label + QStringLiteral(": ") + error;
        }
        QString error;
        if (!batch->commit(&error) && !error.isEmpty())
            refused << error;
        for (const LogbookStore::Batch::Refusal& r : batch->takeRefusals())
            refused << r.label + QStringLiteral(": ") + r.error;
        // The count comes from the batch after the commit, not from the insertContact() calls that
        // succeeded.
        stored = batch->committedRows();
    }
    wait.reset();
    m_s.pumpEvents();

    QString text = TextForms::signedNumber(stored) + tr(" record imported into the contest ") + log.contest;
    if (skippedAsKnown > 0)
        text += QLatin1Char('\n') + TextForms::signedNumber(skippedAsKnown) +
                tr(" record already in the logbook, skipped");
    m_s.prompter().message(text, m_s.title(), Prompter::Icon::Information);
    // The list holds lines the reader could not use as well as refusals by the store. With seven
    // entries, five are shown and "..." stands for the other two.
    if (!refused.isEmpty()) {
        QString skipped = TextForms::signedNumber(qint64(refused.size())) + tr(" record skipped");
        for (const QString& s : refused.mid(0, 5))
            skipped += QLatin1Char('\n') + s;
        if (refused.size() > 5)
            skipped += QStringLiteral("\n...");
        m_s.prompter().message(skipped, m_s.title(), Prompter::Icon::Warning);
    }
    if (stored > 0)
        Q_EMIT imported();
}
