#include "digital/DigitalLogging.h"

#include "app/ViewServices.h"
#include "browse/LogList.h"
#include "contest/ContestPanel.h"
#include "contest/ContestScore.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

const QString kEnabledKey = QStringLiteral("wsjtx_logging");
const QString kAddressKey = QStringLiteral("wsjtx_address");
const QString kPortKey = QStringLiteral("wsjtx_port");
const QString kDefaultAddress = QStringLiteral("127.0.0.1");

/// "address:port" as the prompt shows it, an IPv6 address in brackets; the defaults where unset.
QString endpointText(QString address, QString port)
{
    if (address.isEmpty())
        address = kDefaultAddress;
    if (port.isEmpty())
        port = QString::number(DigitalLogging::kDefaultPort);
    if (address.contains(QLatin1Char(':')))
        address = QLatin1Char('[') + address + QLatin1Char(']');
    return address + QLatin1Char(':') + port;
}

} // namespace

DigitalLogging::DigitalLogging(const Widgets& widgets, ViewServices& services, LogList& list,
                               ContestPanel& contest)
    : QObject(nullptr), m_w(widgets), m_s(services), m_list(list), m_contest(contest)
{
    connect(m_w.mnuWSJT_X_logging, &QAction::triggered, this, &DigitalLogging::menuToggled);
    connect(&m_listener, &WsjtxListener::contactLogged, this, [this](const WsjtxContact& c) { store(c); });
    // The form tells no one when it turns idle: while a refresh waits, it is looked at now and then.
    m_idleCheck.setInterval(300);
    connect(&m_idleCheck, &QTimer::timeout, this, &DigitalLogging::refreshWhenIdle);
}

DigitalLogging::~DigitalLogging() = default;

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
    const bool on = m_s.settings.read(kEnabledKey) == QLatin1String("1");
    m_w.mnuWSJT_X_logging->setChecked(on && listenAsSet());
}

bool DigitalLogging::listenAsSet()
{
    const QString endpoint = endpointText(m_s.settings.read(kAddressKey), m_s.settings.read(kPortKey));
    QHostAddress host;
    quint16 number = 0;
    QString error;
    if (!parseEndpoint(endpoint, host, number))
        error = QStringLiteral("\"%1\" is not an address and port").arg(endpoint);
    else if (m_listener.listen(host, number, &error))
        return true;
    m_s.prompter().message(QStringLiteral("WSJT-X logging cannot listen on %1: %2").arg(endpoint, error),
                           m_s.title(), Prompter::Icon::Critical);
    return false;
}

void DigitalLogging::menuToggled(bool on)
{
    QAction* entry = m_w.mnuWSJT_X_logging;
    if (!on) {
        m_listener.stop();
        m_s.settings.write(kEnabledKey, QStringLiteral("0"));
        return;
    }
    const QString proposed = endpointText(m_s.settings.read(kAddressKey), m_s.settings.read(kPortKey));
    const QString answer =
        m_s.prompter().input(QStringLiteral("WSJT-X UDP server (address:port)"), m_s.title(), proposed);
    QHostAddress host;
    quint16 number = 0;
    if (answer.isEmpty()) {
        entry->setChecked(false);
        return;
    }
    if (!parseEndpoint(answer, host, number)) {
        m_s.prompter().message(
            QStringLiteral("\"%1\" is not an address and port (for example 127.0.0.1:2237).").arg(answer),
            m_s.title(), Prompter::Icon::Critical);
        entry->setChecked(false);
        return;
    }
    m_s.settings.write(kAddressKey, host.toString());
    m_s.settings.write(kPortKey, QString::number(number));
    const bool listening = listenAsSet();
    entry->setChecked(listening);
    m_s.settings.write(kEnabledKey, listening ? QStringLiteral("1") : QStringLiteral("0"));
}

QString DigitalLogging::currentContest() const
{
    // While a new contact is typed, the contest field holds the operator's current choice; at any
    // other time the field is empty or shows a stored contact's, and the current contest is the
    // one the next new contact would get.
    if (m_s.draft.inserting())
        return m_w.Combo5->currentText();
    return m_s.settings.read(QStringLiteral("CONTEST_ID"));
}

bool DigitalLogging::store(const WsjtxContact& contact)
{
    LogbookStore& store = m_s.store;
    // The same contact sent again, or sent both as a contact and as ADIF: the same call on the same
    // band starting in the same minute.
    QString sql =
        QStringLiteral("SELECT top 1 COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 WHERE COL_CALL = ? "
                       "AND COL_time_on between ? and ?");
    const QString minute = WsjtxContacts::minuteText(contact.timeOn);
    QVariantList binds{contact.call, minute + QStringLiteral(":00"), minute + QStringLiteral(":59")};
    if (!contact.band.isEmpty()) {
        sql += QStringLiteral(" AND COL_band = ?");
        binds << contact.band;
    }
    const LogbookResult earlier = store.query(sql, binds);
    if (!earlier.ok())
        return false; // the engine's message has been shown
    if (!earlier.isEmpty()) {
        ++m_repeated;
        return false;
    }

    const QString contest = currentContest();
    const QString bonus =
        QString::number(ContestScore::bonusEarned(store, contest, contact.locator, 0).value_or(0));
    if (!store.insertContact(WsjtxContacts::rowValues(contact, m_s.session.MyLocator, contest, bonus)))
        return false;
    ++m_stored;
    m_refreshPending = true;
    refreshWhenIdle();
    return true;
}

void DigitalLogging::refreshWhenIdle()
{
    if (!m_refreshPending) {
        m_idleCheck.stop();
        return;
    }
    if (!m_s.draft.isIdle()) {
        m_idleCheck.start();
        return;
    }
    m_idleCheck.stop();
    m_refreshPending = false;
    refresh();
}

void DigitalLogging::refresh()
{
    const Widgets* ui = &m_w;
    m_list.RichiamaLog();
    // The score shown is the current contest's, as after a contact saved from the form; the
    // contest field is given back as it was.
    const QString contest = currentContest();
    const QString shown = ui->Combo5->currentText();
    const QSignalBlocker blocker(ui->Combo5);
    ui->Combo5->setEditText(contest);
    m_contest.Display_QRB();
    ui->Combo5->setEditText(shown);
}
