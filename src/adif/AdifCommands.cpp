#include "adif/AdifCommands.h"

#include "adif/AdifTransfer.h"
#include "app/SelectFile.h"
#include "app/ViewServices.h"
#include "browse/LogList.h"
#include "browse/Searches.h"
#include "core/ExportFolder.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "entry/EntryForm.h"

#include <QAction>
#include <QDir>
#include <optional>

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

    std::optional<WaitCursor> wait(std::in_place);
    const AdifExportResult result =
        AdifTransfer::exportRange(m_s.store, m_s.prompter(), start, stop, header, m_s.session.MyCall,
                                  m_s.session.MyLocator, path, form);
    wait.reset();
    m_s.pumpEvents();

    switch (result.status) {
    case AdifExportResult::Status::QueryFailed:
        return; // the logbook's own message has been shown
    case AdifExportResult::Status::WriteFailed:
        m_s.prompter().message(
            QStringLiteral("Cannot write the file %1\n%2").arg(QDir::toNativeSeparators(path), result.error),
            m_s.title(), Prompter::Icon::Critical);
        return;
    case AdifExportResult::Status::Written:
        break;
    }
    if (result.count == 0) {
        m_s.prompter().message(QStringLiteral("no record found"), m_s.title(), Prompter::Icon::Information);
        return;
    }
    m_s.prompter().message(QStringLiteral("Export nr. ") + TextForms::signedNumber(result.count) +
                               QStringLiteral(" record "),
                           m_s.title(), Prompter::Icon::Information);
    if (!m_s.platform.launcher->openTextFile(path)) {
        m_s.prompter().message(QStringLiteral("The file %1 could not be opened in the text editor")
                                   .arg(QDir::toNativeSeparators(path)),
                               m_s.title(), Prompter::Icon::Warning);
    }
}

void AdifCommands::importAdif()
{
    const QString path = SelectFile(m_s.prompter(), m_s.settings, QStringLiteral("adif"));
    if (path.isEmpty())
        return;

    std::optional<WaitCursor> wait(std::in_place);
    const auto askDuplicates = [this](qint64 count) {
        return m_s.prompter().question(
            TextForms::signedNumber(count) +
                QStringLiteral(" record of the file are already in the logbook (same call, start time to the "
                               "minute, band and mode).\nSkip them? (No stores them all again)"),
            m_s.title());
    };
    const AdifImportResult result = AdifTransfer::importFile(m_s.store, m_s.prompter(), path, askDuplicates);
    wait.reset();

    if (!result.read) {
        m_s.prompter().message(
            QStringLiteral("Cannot import the file %1\n%2").arg(QDir::toNativeSeparators(path), result.error),
            m_s.title(), Prompter::Icon::Critical);
        return;
    }
    if (!result.opened)
        return; // the logbook's own message has been shown
    if (!result.stopped.isEmpty()) {
        m_s.prompter().message(QStringLiteral("The logbook stopped taking the records of %1\n%2")
                                   .arg(QDir::toNativeSeparators(path), result.stopped),
                               m_s.title(), Prompter::Icon::Critical);
    }
    QString imported = TextForms::signedNumber(result.stored) + QStringLiteral(" record imported");
    if (result.duplicates > 0)
        imported += QLatin1Char('\n') + TextForms::signedNumber(result.duplicates) +
                    QStringLiteral(" record already in the logbook, skipped");
    if (!result.stopped.isEmpty())
        imported += QStringLiteral("\n") + TextForms::signedNumber(result.records) +
                    QStringLiteral(" record read before the stop");
    m_s.prompter().message(imported, m_s.title(), Prompter::Icon::Information);
    if (result.skipped > 0) {
        QString text = TextForms::signedNumber(result.skipped) + QStringLiteral(" record skipped");
        for (const QString& s : result.firstSkips)
            text += QLatin1Char('\n') + s;
        if (result.skipped > result.firstSkips.size())
            text += QStringLiteral("\n...");
        m_s.prompter().message(text, m_s.title(), Prompter::Icon::Warning);
    }
    if (result.mended > 0) {
        QString text =
            TextForms::signedNumber(result.mended) + QStringLiteral(" record stored with a mended field");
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
