#include "lookup/QrzClient.h"

#include "contest/ProvinceTable.h"
#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/WaitCursor.h"
#include "entry/EntryModel.h"
#include "geo/LocatorPanel.h"
#include "geo/MapView.h"
#include "lookup/QrzProtocol.h"
#include "seams/ViewServices.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QWidget>

namespace {

/// The answers are UTF-8; an answer that is not valid UTF-8 is read as Latin-1, so no byte is lost.
QString decodeAnswer(const QByteArray& body)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(body);
    if (utf8.hasError())
        return QString::fromLatin1(body);
    return text;
}

} // namespace

QrzClient::QrzClient(const Widgets& widgets, ViewServices& services, const EntryModel& contact, WebView& web,
                     LocatorPanel& locator, MapView& map, std::function<void()> showSetupAgain)
    : QObject(nullptr), m_w(widgets), m_s(services), m_contact(contact), m_web(web), m_locator(locator),
      m_map(map), m_showSetupAgain(std::move(showSetupAgain))
{
    const Widgets* ui = &m_w;
    connect(ui->mnuQrz_enable, &QAction::triggered, this, &QrzClient::toggleQrzEnabled);
    connect(ui->mnuInternet_mode, &QAction::triggered, this, &QrzClient::toggleInternetMode);
    connect(ui->mnuQrz_manual_login, &QAction::triggered, this, &QrzClient::manualLogin);
    connect(ui->mnuQrz_manual_logout, &QAction::triggered, this, &QrzClient::manualLogout);
}

QrzClient::~QrzClient() = default;

void QrzClient::fetch(const QUrl& address, Then then)
{
    QObject* lookup = m_lookup;
    m_s.platform.http->get(address, lookup, [this, lookup, then](const HttpGet::Answer& answer) {
        // An answer for a call the form no longer holds (the operator typed on, cleared the form or
        // started the next lookup) is not written into the new contact.
        if (lookup != m_lookup)
            return;
        if (m_contact.text(EntryModel::Field::Call).compare(m_call, Qt::CaseInsensitive) != 0) {
            dropLookup();
            return;
        }
        if (!answer.failure.isEmpty()) {
            reportUnreachable(answer.failure);
            finish(false);
            return;
        }
        const QString text = decodeAnswer(answer.body);
        m_response += text;
        (this->*then)(text);
    });
}

bool QrzClient::serviceOn() const
{
    const Session& s = m_s.session;
    // Without a user id there is no account to log into: asking would only be refused.
    return s.InternetMode && s.QrzEnabled != TriState::Off && !s.QrzUser.isEmpty();
}

void QrzClient::showServiceState()
{
    const Session& s = m_s.session;
    m_w.mnuInternet_mode->setChecked(s.InternetMode);
    m_w.mnuQrz_enable->setChecked(s.QrzEnabled == TriState::On && !s.QrzUser.isEmpty());
}

void QrzClient::reportUnreachable(const QString& failure)
{
    // The network failed, not the account: the credentials are not questioned.
    WaitCursor::restoreAll();
    m_s.prompter().message(m_s.platform.deployment.qrzName + tr(" could not be reached: ") + failure,
                           m_s.title(), Prompter::Icon::Warning);
}

void QrzClient::Tag_Value(const QString& tag)
{
    m_tagValue = QrzProtocol::tagValue(m_response, tag);
}

bool QrzClient::onlineLookup()
{
    // A lookup still under way is for a call the operator has left: its answers are dropped, so the
    // two never mix.
    dropLookup();
    if (m_s.session.QrzUser.isEmpty())
        return false;
    m_lookup = new QObject(this);
    // The window keeps taking keys meanwhile: the pointer says "busy", not "wait".
    m_wait = std::make_unique<WaitCursor>(Qt::BusyCursor);
    m_call = m_contact.text(EntryModel::Field::Call);
    m_baseCall = QrzProtocol::baseCall(m_call);
    m_freshKey = false;
    m_tagValue.clear();
    m_sessionKey = m_s.settings.get(Setting::QrzSessionKey);
    if (m_sessionKey.size() != 32)
        login();
    else
        lookup();
    return true;
}

void QrzClient::dropLookup()
{
    m_locatorFound.clear();
    if (!m_lookup)
        return;
    // Later, not now: this may run inside one of the lookup's own answers.
    m_lookup->deleteLater();
    m_lookup = nullptr;
    m_wait.reset();
}

void QrzClient::finish(bool ended)
{
    if (m_lookup)
        m_lookup->deleteLater();
    m_lookup = nullptr;
    m_wait.reset();
    Q_EMIT lookupDone(ended);
}

void QrzClient::login()
{
    // A key the service refuses right after handing it out will not get better with more logins:
    // treat it as refused credentials instead of asking again and again.
    if (m_freshKey) {
        refuseCredentials();
        return;
    }
    const Session& session = m_s.session;
    fetch(QrzProtocol::xmlLogin(m_s.platform.deployment.qrzXmlBase, session.QrzUser, session.QrzPassword),
          &QrzClient::onLogin);
}

void QrzClient::onLogin(const QString& answer)
{
    const QString key = QrzProtocol::sessionKeyFromLogin(answer);
    // Only the service's own session answer can refuse the credentials; any other page (a proxy's, a
    // portal's) says nothing about them.
    if (key.isEmpty() && !answer.contains(QLatin1String("<Session>"))) {
        reportUnreachable(tr("its answer to the login is not one of the service"));
        finish(false);
        return;
    }
    if (key.isEmpty()) {
        refuseCredentials();
        return;
    }
    m_sessionKey = key;
    m_s.settings.set(Setting::QrzSessionKey, key);
    m_freshKey = true;
    lookup();
}

void QrzClient::lookup()
{
    m_response.clear();
    fetch(QrzProtocol::xmlLookup(m_s.platform.deployment.qrzXmlBase, m_sessionKey, m_baseCall),
          &QrzClient::onLookup);
}

void QrzClient::onLookup(const QString&)
{
    Tag_Value(QStringLiteral("<Error>"));
    if (m_tagValue.contains(QLatin1String("Not found"))) {
        // Unknown to the service: back to the callsign for a correction.
        QLineEdit* callField = m_w.Text3;
        callField->setFocus();
        callField->setCursorPosition(int(callField->text().size()));
        WaitCursor::restoreAll();
        finish(true);
        return;
    }
    if (m_tagValue.contains(QLatin1String("Invalid session key")) ||
        m_tagValue.contains(QLatin1String("Session Timeout"))) {
        login();
        return;
    }
    // No error, or one the lookup does not act on: the service's station data replaces what the log
    // had.
    QrzStation station;
    Tag_Value(QStringLiteral("<fname>"));
    station.name = QrzProtocol::xmlText(m_tagValue) + QLatin1Char(' ');
    Tag_Value(QStringLiteral("<name>"));
    station.name += QrzProtocol::xmlText(m_tagValue);
    Tag_Value(QStringLiteral("<addr2>"));
    station.qth = QrzProtocol::xmlText(m_tagValue);
    Tag_Value(QStringLiteral("<country>"));
    station.country = QrzProtocol::xmlText(m_tagValue);
    const QString province = QrzProtocol::provinceCodeFromQth(station.country, station.qth);
    if (!province.isEmpty())
        station.province = Display_Provincia(province);
    const QObject* looking = m_lookup;
    Q_EMIT stationFound(station);
    // Taking the data may have ended the lookup (the form cleared meanwhile).
    if (m_lookup != looking)
        return;

    m_locatorFound.clear();
    fetch(QrzProtocol::detailPage(m_s.platform.deployment.qrzWebBase, m_baseCall), &QrzClient::onDetailPage);
}

void QrzClient::onDetailPage(const QString&)
{
    const QString loginRequired = QStringLiteral("Login is required for additional detail.");
    if (m_response.contains(loginRequired)) {
        m_s.prompter().message(loginRequired, m_s.title(), Prompter::Icon::Information);
        // The page loads and is filled on its own; the lookup does not wait for it.
        loginInWebView();
        finish(false);
        return;
    }
    if (m_response.contains(QLatin1String("Grid Square"))) {
        m_locatorFound = QrzProtocol::gridSquareFromDetailPage(m_response);
        const QString offered = m_locatorFound;
        if (QrzProtocol::hasLocatorForm(offered)) {
            // "JN" alone is the start the lookup itself proposes for an Italian call while the
            // service is asked, not a locator of the operator's; the same square typed meanwhile in
            // small letters is no other square.
            const QString typed = m_contact.text(EntryModel::Field::Locator);
            if (typed.isEmpty() || (typed == QLatin1String("JN") && offered.startsWith(typed))) {
                Q_EMIT locatorChosen(offered);
            } else if (typed.compare(offered, Qt::CaseInsensitive) != 0) {
                const QString question = tr("from ") + m_s.platform.deployment.qrzName +
                                         tr(" locator is : >> ") + offered + tr(" << use this ?");
                const QObject* asking = m_lookup;
                const bool use = m_s.prompter().question(question, tr("deleting records"));
                // While the question was open the lookup may have been dropped or replaced.
                if (m_lookup != asking)
                    return;
                if (use)
                    Q_EMIT locatorChosen(offered);
            }
        }
        m_locator.CalcolaQRB();
        m_map.Display_Map();
    }
    finish(false);
}

void QrzClient::refuseCredentials()
{
    WaitCursor::restoreAll();
    // The text names the service only: neither the password nor a key is ever shown.
    m_s.prompter().message(tr("invalid password for ") + m_s.platform.deployment.qrzName, m_s.title(),
                           Prompter::Icon::Critical);
    finish(true);
    if (m_showSetupAgain)
        m_showSetupAgain();
}

void QrzClient::loginInWebView()
{
    m_web.widget()->raise();
    m_web.navigate(QrzProtocol::loginPage(m_s.platform.deployment.qrzWebBase));
    m_pageWaited.start();
    // A login page asked again replaces the wait for the one before.
    fillLoginPage(++m_loginPage);
}

void QrzClient::fillLoginPage(quint64 page)
{
    if (page != m_loginPage)
        return;
    if (m_web.readyState() != 4) {
        // Window events run meanwhile. A page that never completes must not be waited for for ever.
        if (m_pageWaited.elapsed() >= m_pageWaitMs) {
            m_s.prompter().message(tr("The login page of ") + m_s.platform.deployment.qrzName +
                                       tr(" did not load in time; try its manual login later."),
                                   m_s.title(), Prompter::Icon::Warning);
            return;
        }
        QTimer::singleShot(10, this, [this, page] { fillLoginPage(page); });
        return;
    }
    // The credentials go only into a page of the service's own site, never into one a redirect
    // moved elsewhere.
    if (!QrzProtocol::isOnSite(m_web.currentUrl(), m_s.platform.deployment.qrzWebBase))
        return;
    m_web.setFirstElementValue(QStringLiteral("username"), m_s.session.QrzUser);
    m_web.setFirstElementValue(QStringLiteral("password"), m_s.session.QrzPassword);
}

void QrzClient::toggleQrzEnabled(bool checked)
{
    if (checked && m_s.session.QrzUser.isEmpty()) {
        // No account, no service: the entry keeps showing what the lookup will do.
        m_w.mnuQrz_enable->setChecked(false);
        m_s.prompter().message(tr("Type your user id and password of ") + m_s.platform.deployment.qrzName +
                                   tr(" in the setup dialog first."),
                               m_s.title(), Prompter::Icon::Information);
        return;
    }
    m_s.session.QrzEnabled = checked ? TriState::On : TriState::Off;
    m_s.settings.set(Setting::QrzEnabled, m_s.session.QrzEnabled);
}

void QrzClient::toggleInternetMode(bool checked)
{
    m_s.session.InternetMode = checked;
    m_s.settings.set(Setting::InternetMode, m_s.session.InternetMode);
}

void QrzClient::manualLogin()
{
    loginInWebView();
}

void QrzClient::manualLogout()
{
    m_web.navigate(QrzProtocol::logoutPage(m_s.platform.deployment.qrzWebBase));
    m_web.widget()->raise();
}
