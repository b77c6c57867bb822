#include "digital/DigitalLogging.h"

#include "browse/LogList.h"
#include "contest/ContestPanel.h"
#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "digital/ContactStorer.h"
#include "seams/ViewServices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <QThread>

namespace {

static_assert(Setting::WsjtxPort.absent == DigitalLogging::kDefaultPort);
// The setting a message names.
const QString kSenderKey = Setting::WsjtxSender.name();
// How long the window's end waits for a round of storing to finish.
constexpr int kStorerEndMs = 10000;

/// "address:port" as the prompt shows it, an IPv6 address in brackets.
QString endpointText(QString address, int port)
{
    if (address.contains(QLatin1Char(':')))
        address = QLatin1Char('[') + address + QLatin1Char(']');
    return address + QLatin1Char(':') + QString::number(port);
}

} // namespace

DigitalLogging::DigitalLogging(const Widgets& widgets, ViewServices& services, LogList& list,
                               ContestPanel& contest)
    : QObject(nullptr), m_w(widgets), m_s(services), m_list(list), m_contest(contest),
      m_spoolPath(ContactSpool::pathBeside(services.settings.keyFileName())),
      m_listener(*m_choices, m_spoolPath)
{
    connect(m_w.mnuWSJT_X_logging, &QAction::triggered, this, &DigitalLogging::menuToggled);
    // The form tells no one when it turns idle: while a refresh waits, it is looked at now and then.
    m_idleCheck.setInterval(300);
    m_idleCheck.setSingleShot(true);
    connect(&m_idleCheck, &QTimer::timeout, this, &DigitalLogging::refreshWhenIdle);
    // Nor when a new contact starts or ends: the contest box is told at once, the form's state soon.
    connect(m_w.Combo5, &QComboBox::currentTextChanged, this, &DigitalLogging::updateChoices);
    m_choiceCheck.setInterval(200);
    connect(&m_choiceCheck, &QTimer::timeout, this, [this] {
        updateChoices();
        showWaiting();
    });
    updateChoices();
}

DigitalLogging::~DigitalLogging()
{
    m_listener.stop();
    stopStorer();
}

bool DigitalLogging::parseEndpoint(const QString& text, QHostAddress& address, quint16& port)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = t.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint p = t.mid(colon + 1).toUInt(&ok);
    if (!ok || p == 0 || p > 65535 || !address.setAddress(host))
        return false;
    port = quint16(p);
    return true;
}

void DigitalLogging::start()
{
    updateChoices();
    m_choiceCheck.start();
    // Contacts received in an earlier run and not stored then are stored now, listening or not.
    if (QFileInfo::exists(m_spoolPath)) {
        startStorer();
        QMetaObject::invokeMethod(m_storer, &ContactStorer::retryRefused, Qt::QueuedConnection);
    }
    const bool on = m_s.settings.get(Setting::WsjtxLogging);
    m_w.mnuWSJT_X_logging->setChecked(on && listenAsSet());
}

void DigitalLogging::startStorer()
{
    if (m_storer)
        return;
    m_storeThread = new QThread;
    m_storeThread->setObjectName(QStringLiteral("WSJT-X storer"));
    m_storer = new ContactStorer(m_choices, m_spoolPath, m_s.title());
    m_storer->moveToThread(m_storeThread);
    connect(m_storeThread, &QThread::finished, m_storer, &QObject::deleteLater);
    connect(&m_listener, &WsjtxListener::contactsSpooled, m_storer, &ContactStorer::wake);
    connect(&m_listener, &WsjtxListener::contactsNotSpooled, m_storer, &ContactStorer::takeUnspooled);
    connect(m_storer, &ContactStorer::progress, this, &DigitalLogging::progress);
    m_storeThread->start();
    QMetaObject::invokeMethod(m_storer, &ContactStorer::wake, Qt::QueuedConnection);
}

void DigitalLogging::stopStorer()
{
    if (!m_storer)
        return;
    m_storer->requestStop();
    m_storeThread->quit();
    if (m_storeThread->wait(kStorerEndMs)) {
        delete m_storeThread;
    } else {
        // A logbook that does not answer: the round ends by itself later; what it has not stored
        // stays in the spool for the next start.
        qWarning("WSJT-X logging: the logbook did not answer within %d s; storing goes on alone",
                 kStorerEndMs / 1000);
        connect(m_storeThread, &QThread::finished, m_storeThread, &QObject::deleteLater);
    }
    m_storeThread = nullptr;
    m_storer = nullptr;
}

void DigitalLogging::updateChoices()
{
    LoggingChoices::Values now;
    now.contestBox = m_w.Combo5->currentText();
    now.typing = m_s.draft.inserting();
    now.ownLocator = m_s.session.MyLocator;
    now.logbookPath = m_s.session.LogbookPath;
    if (!(now == m_choices->values()))
        m_choices->set(now);
}

bool DigitalLogging::listenAsSet()
{
    const QString endpoint =
        endpointText(m_s.settings.get(Setting::WsjtxAddress), m_s.settings.get(Setting::WsjtxPort));
    QHostAddress host;
    quint16 number = 0;
    QString error;
    if (!parseEndpoint(endpoint, host, number)) {
        error = tr("\"%1\" is not an address and port").arg(endpoint);
    } else {
        WsjtxListener::Options options;
        options.address = host;
        options.port = number;
        const QString sender = m_s.settings.get(Setting::WsjtxSender).trimmed();
        options.interfaceName = m_s.settings.get(Setting::WsjtxInterface).trimmed();
        if (!sender.isEmpty() && !options.sender.setAddress(sender)) {
            error = tr("the allowed sender \"%1\" (setting %2) is not an address").arg(sender, kSenderKey);
        } else {
            updateChoices();
            startStorer();
            if (m_listener.listen(options, &error))
                return true;
        }
    }
    m_s.prompter().message(tr("WSJT-X logging cannot listen on %1: %2").arg(endpoint, error), m_s.title(),
                           Prompter::Icon::Critical);
    return false;
}

void DigitalLogging::menuToggled(bool on)
{
    QAction* entry = m_w.mnuWSJT_X_logging;
    if (!on) {
        m_listener.stop();
        m_s.settings.set(Setting::WsjtxLogging, false);
        return;
    }
    const QString proposed =
        endpointText(m_s.settings.get(Setting::WsjtxAddress), m_s.settings.get(Setting::WsjtxPort));
    const QString answer =
        m_s.prompter().input(tr("WSJT-X UDP server (address:port)"), m_s.title(), proposed);
    QHostAddress host;
    quint16 number = 0;
    if (answer.isEmpty()) {
        entry->setChecked(false);
        return;
    }
    if (!parseEndpoint(answer, host, number)) {
        m_s.prompter().message(
            tr("\"%1\" is not an address and port (for example 127.0.0.1:2237).").arg(answer), m_s.title(),
            Prompter::Icon::Critical);
        entry->setChecked(false);
        return;
    }
    m_s.settings.set(Setting::WsjtxAddress, host.toString());
    m_s.settings.set(Setting::WsjtxPort, number);
    const bool listening = listenAsSet();
    entry->setChecked(listening);
    m_s.settings.set(Setting::WsjtxLogging, listening);
}

void DigitalLogging::progress(int stored, int repeated, qint64 waiting, qint64 refused,
                              const QString& problem)
{
    m_stored += stored;
    m_repeated += repeated;
    m_waiting = waiting;
    m_noteToShow = waitingNote(waiting, refused, problem);
    showWaiting();
    if (stored > 0) {
        m_refreshPending = true;
        refreshWhenIdle();
    }
}

QString DigitalLogging::waitingNote(qint64 waiting, qint64 refused, const QString& problem)
{
    if (waiting <= 0)
        return QString();
    QString note = waiting == 1 ? tr("1 WSJT-X contact waits for the logbook")
                                : tr("%1 WSJT-X contacts wait for the logbook").arg(waiting);
    if (refused > 0)
        note += tr(", %1 refused by it").arg(refused);
    if (!problem.isEmpty())
        note += QStringLiteral(": ") + problem;
    return note;
}

void DigitalLogging::showWaiting()
{
    // The score label has room for one line: the count after the score, the whole note (with why
    // the contacts wait) in its tip.
    const QString count = m_waiting > 0 ? tr("  \u00b7 %1 WSJT-X waiting").arg(m_waiting) : QString();
    m_contest.setScoreNote(count, m_noteToShow);
}

void DigitalLogging::refreshWhenIdle()
{
    if (!m_refreshPending) {
        m_idleCheck.stop();
        return;
    }
    // A flood of contacts refreshes the list now and then, not at every batch.
    if (!m_s.draft.isIdle() ||
        (m_lastRefresh.isValid() && m_lastRefresh.elapsed() < m_idleCheck.interval())) {
        if (!m_idleCheck.isActive())
            m_idleCheck.start();
        return;
    }
    m_idleCheck.stop();
    m_refreshPending = false;
    m_lastRefresh.start();
    refresh();
}

void DigitalLogging::refresh()
{
    m_list.RichiamaLog();
    // The form is idle: no contest is chosen, whatever the box still shows of a contact looked at,
    // so the label gives the day's QRB.
    m_contest.Display_QRB(QString());
    showWaiting();
}
