/*
 * Connects the ADIF menu actions to AdifTransfer and tells the operator how a transfer ended. An
 * export runs from the date question to the result message on the window's thread. An import reads
 * and stores on a worker thread, and one Import record, held in m_import meanwhile, is what both
 * threads work on. The worker reaches the window by calls queued to this object; the last of them,
 * importDone(), joins the thread and only then reads the results.
 */
#include "adif/AdifCommands.h"

#include "adif/AdifTransfer.h"
#include "browse/LogList.h"
#include "browse/Searches.h"
#include "core/ExportFolder.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "entry/EntryForm.h"
#include "seams/SelectFile.h"
#include "seams/ViewServices.h"

#include <QAction>
#include <QDir>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// The two ADIF actions are connected unchecked and must not be null; the ADX action may be. Having
// no parent, the object must be deleted by its owner.
AdifCommands::AdifCommands(const Widgets& widgets, ViewServices& services, const Views& views)
    : QObject(nullptr), m_s(services), m_v(views)
{
    connect(widgets.mnuExport_to_ADIF, &QAction::triggered, this, [this] { exportAdif(); });
    connect(widgets.mnuImport_from_ADIF, &QAction::triggered, this, [this] { importAdif(); });
    if (widgets.mnuExport_to_ADX)
        connect(widgets.mnuExport_to_ADX, &QAction::triggered, this, [this] { exportAdx(); });
}

QString AdifCommands::exportPath()
{
    return exportFolder() + QStringLiteral("/adif_export.adif");
}

QString AdifCommands::xmlExportPath()
{
    return exportFolder() + QStringLiteral("/adif_export.adx");
}

void AdifCommands::exportAdif()
{
    exportTo(exportPath(), AdifForm::Text);
}

void AdifCommands::exportAdx()
{
    exportTo(xmlExportPath(), AdifForm::Xml);
}

// Both exports end here and differ in path and form alone. Without a range from ImpostaDate()
// nothing is written and no message follows.
void AdifCommands::exportTo(const QString& path, AdifForm form)
{
    const std::optional<DateRange> range = m_v.searches.ImpostaDate();
    if (!range)
        return;
    const QDate start = range->first;
    const QDate stop = range->last;

    const Deployment& deployment = m_s.platform.deployment;
    AdifHeader header;
    header.title = deployment.title;
    header.version = deployment.version;
    header.projectUrl = deployment.projectUrl;
    header.myCall = m_s.session.MyCall;
    header.localNow = m_s.localNow();

    // Held in an optional so that reset() can end the wait cursor before the result's message
    // boxes open, not at the end of the function.
    std::optional<WaitCursor> wait(std::in_place);
    const AdifExportResult result =
        AdifTransfer::exportRange(m_s.store, m_s.prompter(), start, stop, header, m_s.session.MyCall,
                                  m_s.session.MyLocator, path, form);
    wait.reset();
    m_s.pumpEvents();

    showExportResult(m_s, result, path, tr(" record "));
}

void AdifCommands::showExportResult(ViewServices& s, const AdifExportResult& result, const QString& path,
                                    const QString& countEnd)
{
    switch (result.status) {
    case AdifExportResult::Status::QueryFailed:
        return; // the logbook's own message has been shown
    case AdifExportResult::Status::WriteFailed:
        s.prompter().message(
            tr("Cannot write the file %1\n%2").arg(QDir::toNativeSeparators(path), result.error), s.title(),
            Prompter::Icon::Critical);
        return;
    case AdifExportResult::Status::Written:
        break;
    }
    // A written file can hold no contacts: the operator is told so and the text editor stays
    // closed.
    if (result.count == 0) {
        s.prompter().message(tr("no record found"), s.title(), Prompter::Icon::Information);
        return;
    }
    s.prompter().message(tr("Export nr. ") + TextForms::signedNumber(result.count) + countEnd, s.title(),
                         Prompter::Icon::Information);
    if (!s.platform.launcher->openTextFile(path)) {
        s.prompter().message(
            tr("The file %1 could not be opened in the text editor").arg(QDir::toNativeSeparators(path)),
            s.title(), Prompter::Icon::Warning);
    }
}

// The import on its own thread, and what the window's thread and it share.
struct AdifCommands::Import {
    // Path, session and title are set before the thread starts and left alone afterwards, so
    // neither thread locks to read them.
    QString path;
    Session session; // a copy: the window's may change while the import runs
    QString title;
    std::atomic<bool> cancelled{false};
    // The duplicate question, asked on the window's thread while the import waits.
    std::mutex mutex;
    std::condition_variable answered;
    // Empty until the operator has answered; guarded by the mutex.
    std::optional<bool> answer;
    // Written by the import's thread, read after it ended.
    AdifImportResult result;
    QStringList logbookErrors;
    std::thread thread;

    // The flag is atomic but still set under the mutex: otherwise a worker that has just tested it
    // and is about to sleep would miss the notification and wait on.
    void cancel()
    {
        std::lock_guard lock(mutex);
        cancelled = true;
        answered.notify_all();
    }
    // Cancelling comes first, as the worker may be waiting for an answer that the thread blocked
    // in join() can no longer give. Destroying a joinable std::thread would end the program; after
    // importDone() the thread is already joined and the test skips it.
    ~Import()
    {
        cancel();
        if (thread.joinable())
            thread.join();
    }
};

// Resetting m_import waits for the worker while this object is still whole, since the worker posts
// its calls to it. endWork() then closes what beginWork() opened, because importDone() will not
// run any more.
AdifCommands::~AdifCommands()
{
    if (m_import) {
        m_import.reset();
        m_s.prompter().endWork();
    }
}

bool AdifCommands::askDuplicates(qint64 count)
{
    return m_s.prompter().question(
        TextForms::signedNumber(count) +
            tr(" record of the file are already in the logbook (same call, start time to the "
               "minute, band and mode).\nSkip them? (No stores them all again)"),
        m_s.title());
}

void AdifCommands::importAdif()
{
    if (m_import)
        return; // one import at a time
    const QString path = SelectFile(m_s.prompter(), m_s.settings, QStringLiteral("adif"));
    if (path.isEmpty())
        return;

    m_import = std::make_unique<Import>();
    Import* run = m_import.get();
    run->path = path;
    run->session = m_s.session;
    run->title = m_s.store.title(); // the program's own exports are known by it
    // Cancel only marks the run and wakes it; the work closes later, in importDone().
    m_s.prompter().beginWork(tr("Importing %1").arg(QDir::toNativeSeparators(path)), m_s.title(),
                             [run] { run->cancel(); });
    Q_EMIT importStarted();
    // Everything the import's thread tells the window goes through the window's event loop; once
    // this object is gone, nothing it posted is run.
    run->thread = std::thread([this, run] {
        const QString title = run->title;
        // The logbook's errors are shown with the results, in their order, once the import ended.
        LogbookStore store(run->session, title, [run](LogbookStore::Report kind, const QString& text) {
            if (kind == LogbookStore::Report::Error)
                run->logbookErrors << text;
        });
        AdifTransfer::ImportHooks hooks;
        // The text is captured by value, as the reference could be dead when the queued call runs.
        hooks.progress = [this](const QString& text) {
            QMetaObject::invokeMethod(
                this, [this, text] { m_s.prompter().workProgress(text); }, Qt::QueuedConnection);
        };
        hooks.cancelled = [run] { return run->cancelled.load(); };
        hooks.duplicates = [this, run](qint64 count) {
            QMetaObject::invokeMethod(
                this,
                [this, run, count] {
                    // Asked before the mutex is taken: cancel() needs the same mutex, so a Cancel
                    // during the question would block if it were held.
                    const bool skip = askDuplicates(count);
                    std::lock_guard lock(run->mutex);
                    run->answer = skip;
                    run->answered.notify_all();
                },
                Qt::QueuedConnection);
            std::unique_lock lock(run->mutex);
            // The predicate also covers an answer that arrived before the wait began, and wake-ups
            // without cause.
            run->answered.wait(lock, [&] { return run->answer.has_value() || run->cancelled; });
            // A cancel without an answer gives false, the same value as No; the cancelled flag
            // tells them apart.
            return run->answer.value_or(false);
        };
        run->result = AdifTransfer::importFile(store, run->path, hooks);
        QMetaObject::invokeMethod(
            this, [this] { importDone(); }, Qt::QueuedConnection);
    });
}

void AdifCommands::importDone()
{
    // Emptying m_import allows the next import, while the local keeps the record alive until the
    // messages have been shown.
    const std::unique_ptr<Import> run = std::move(m_import);
    // The join makes the worker's unlocked writes to result and logbookErrors visible here, so it
    // must precede both reads.
    run->thread.join();
    m_s.prompter().endWork();
    for (const QString& text : std::as_const(run->logbookErrors))
        m_s.prompter().message(text, m_s.title(), Prompter::Icon::Critical);
    showImportResult(run->path, run->result);
    Q_EMIT importFinished();
}

void AdifCommands::showImportResult(const QString& path, const AdifImportResult& result)
{
    // Tested before `read`, so that a cancel ahead of the first record is not reported as a file
    // that cannot be imported.
    if (result.cancelled && result.records == 0 && result.stored == 0) {
        m_s.prompter().message(
            tr("Import of %1 cancelled: nothing stored").arg(QDir::toNativeSeparators(path)), m_s.title(),
            Prompter::Icon::Information);
        return;
    }
    if (!result.read) {
        m_s.prompter().message(
            tr("Cannot import the file %1\n%2").arg(QDir::toNativeSeparators(path), result.error),
            m_s.title(), Prompter::Icon::Critical);
        return;
    }
    if (!result.opened)
        return; // the logbook's own message has been shown
    // From here on nothing returns early: records may have been stored before a stop, an
    // unreadable rest or a cancel, so the counts and the refresh still follow.
    if (!result.stopped.isEmpty()) {
        m_s.prompter().message(tr("The logbook stopped taking the records of %1\n%2")
                                   .arg(QDir::toNativeSeparators(path), result.stopped),
                               m_s.title(), Prompter::Icon::Critical);
    }
    if (!result.unread.isEmpty()) {
        m_s.prompter().message(
            tr("Cannot read the file %1 to its end\n%2").arg(QDir::toNativeSeparators(path), result.unread),
            m_s.title(), Prompter::Icon::Critical);
    }
    QString imported = TextForms::signedNumber(result.stored) + tr(" record imported");
    if (result.duplicates > 0)
        imported += QLatin1Char('\n') + TextForms::signedNumber(result.duplicates) +
                    tr(" record already in the logbook, skipped");
    // A stop or an unread rest takes precedence over a cancel, so at most one closing line is
    // added. With 40 stored, 3 duplicates, 45 read and a cancel, the text has three lines, for 40,
    // 3 and 45.
    if (!result.stopped.isEmpty() || !result.unread.isEmpty())
        imported += QStringLiteral("\n") + TextForms::signedNumber(result.records) +
                    tr(" record read before the stop");
    else if (result.cancelled)
        imported += tr("\nImport cancelled: ") + TextForms::signedNumber(result.records) +
                    tr(" record read before Cancel");
    m_s.prompter().message(imported, m_s.title(), Prompter::Icon::Information);
    // firstSkips may hold fewer texts than were skipped: 25 skipped with 10 texts gives ten lines
    // and a closing "...".
    if (result.skipped > 0) {
        QString text = TextForms::signedNumber(result.skipped) + tr(" record skipped");
        for (const QString& s : result.firstSkips)
            text += QLatin1Char('\n') + s;
        if (result.skipped > result.firstSkips.size())
            text += QStringLiteral("\n...");
        m_s.prompter().message(text, m_s.title(), Prompter::Icon::Warning);
    }
    if (result.mended > 0) {
        QString text = TextForms::signedNumber(result.mended) + tr(" record stored with a mended field");
        for (const QString& s : result.firstMended)
            text += QLatin1Char('\n') + s;
        if (result.mended > result.firstMended.size())
            text += QStringLiteral("\n...");
        m_s.prompter().message(text, m_s.title(), Prompter::Icon::Warning);
    }
    m_v.entry.Pulisci();
    m_v.entry.Pulisci2();
    m_v.list.RichiamaLog();
}
