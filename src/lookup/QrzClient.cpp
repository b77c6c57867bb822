#include "lookup/QrzClient.h"

#include "contest/ProvinceTable.h"
#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/WaitCursor.h"
#include "geo/LocatorPanel.h"
#include "geo/MapView.h"
#include "lookup/QrzProtocol.h"
#include "seams/ViewServices.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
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

QrzClient::QrzClient(const Widgets& widgets, ViewServices& services, WebView& web, LocatorPanel& locator,
                     MapView& map, std::function<void()> showSetupAgain)
    : QObject(nullptr), m_w(widgets), m_s(services), m_web(web), m_locator(locator), m_map(map),
      m_showSetupAgain(std::move(showSetupAgain))
{
    const Widgets* ui = &m_w;
    connect(ui->mnuQrz_enable, &QAction::triggered, this, &QrzClient::toggleQrzEnabled);
    connect(ui->mnuInternet_mode, &QAction::triggered, this, &QrzClient::toggleInternetMode);
    connect(ui->mnuQrz_manual_login, &QAction::triggered, this, &QrzClient::manualLogin);
    connect(ui->mnuQrz_manual_logout, &QAction::triggered, this, &QrzClient::manualLogout);
}

QString QrzClient::fetch(const QUrl& address)
{
    HttpGet& http = *m_s.platform.http;
    const QString answer = decodeAnswer(http.get(address));
    m_failure = http.lastFailure();
    QrzResponse += answer;
    return answer;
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
    m_w.mnuQrz_enable->setChecked(s.QrzEnabled == TriState::On && !s.QrzUser.isEmpty());
}

void QrzClient::reportUnreachable()
{
    // The network failed, not the account: the credentials are not questioned.
    WaitCursor::restoreAll();
    m_s.prompter().message(m_s.platform.deployment.qrzName + QStringLiteral(" could not be reached: ") +
                               m_failure,
                           m_s.title(), Prompter::Icon::Warning);
}

QString QrzClient::Web_Get(const QUrl& address)
{
    fetch(address);
    return QrzResponse;
}

void QrzClient::Tag_Value(const QString& tag)
{
    TagValue = QrzProtocol::tagValue(QrzResponse, tag);
}

bool QrzClient::onlineLookup()
{
    // The web view wait and the event pumps below let the operator start another lookup; that one
    // skips the service rather than mix its answers into this one.
    if (m_running || m_s.session.QrzUser.isEmpty())
        return false;
    QScopedValueRollback<bool> running(m_running, true);
    WaitCursor wait;

    const Deployment& deployment = m_s.platform.deployment;
    const Session& session = m_s.session;
    const QString call = QrzProtocol::baseCall(m_w.Text3->text());

    TagValue.clear();
    QrzSessionKey = m_s.settings.get(Setting::QrzSessionKey);
    bool loginNeeded = QrzSessionKey.size() != 32;
    bool freshKey = false;
    for (;;) {
        if (loginNeeded) {
            // A key the service refuses right after handing it out will not get better with more
            // logins: treat it as refused credentials instead of asking again and again.
            if (freshKey)
                return refuseCredentials();
            const QString answer =
                fetch(QrzProtocol::xmlLogin(deployment.qrzXmlBase, session.QrzUser, session.QrzPassword));
            if (!m_failure.isEmpty()) {
                reportUnreachable();
                return false;
            }
            const QString key = QrzProtocol::sessionKeyFromLogin(answer);
            // Only the service's own session answer can refuse the credentials; any other page (a
            // proxy's, a portal's) says nothing about them.
            if (key.isEmpty() && !answer.contains(QLatin1String("<Session>"))) {
                m_failure = QStringLiteral("its answer to the login is not one of the service");
                reportUnreachable();
                return false;
            }
            if (key.isEmpty())
                return refuseCredentials();
            QrzSessionKey = key;
            m_s.settings.set(Setting::QrzSessionKey, key);
            freshKey = true;
        }
        QrzResponse.clear();
        fetch(QrzProtocol::xmlLookup(deployment.qrzXmlBase, QrzSessionKey, call));
        if (!m_failure.isEmpty()) {
            reportUnreachable();
            return false;
        }
        Tag_Value(QStringLiteral("<Error>"));
        if (TagValue.contains(QLatin1String("Not found"))) {
            // Unknown to the service: back to the callsign for a correction.
            QLineEdit* callField = m_w.Text3;
            callField->setFocus();
            callField->setCursorPosition(int(callField->text().size()));
            WaitCursor::restoreAll();
            return true;
        }
        if (TagValue.contains(QLatin1String("Invalid session key")) ||
            TagValue.contains(QLatin1String("Session Timeout"))) {
            loginNeeded = true;
            continue;
        }
        break; // no error, or one the lookup does not act on
    }

    // The service's station data replaces what the log had.
    const Widgets* ui = &m_w;
    Tag_Value(QStringLiteral("<fname>"));
    ui->Text9->setText(QrzProtocol::xmlText(TagValue));
    Tag_Value(QStringLiteral("<name>"));
    ui->Text9->setText(ui->Text9->text() + QLatin1Char(' ') + QrzProtocol::xmlText(TagValue));
    Tag_Value(QStringLiteral("<addr2>"));
    ui->Text7->setText(QrzProtocol::xmlText(TagValue));
    Tag_Value(QStringLiteral("<country>"));
    ui->Text11->setText(QrzProtocol::xmlText(TagValue));

    const QString province = QrzProtocol::provinceCodeFromQth(ui->Text11->text(), ui->Text7->text());
    if (!province.isEmpty())
        ui->Combo3->setCurrentText(Display_Provincia(province));

    m_s.pumpEvents();

    QrzLocator.clear();
    fetch(QrzProtocol::detailPage(deployment.qrzWebBase, call));
    if (!m_failure.isEmpty()) {
        reportUnreachable();
        return false;
    }

    const QString loginRequired = QStringLiteral("Login is required for additional detail.");
    if (QrzResponse.contains(loginRequired)) {
        m_s.prompter().message(loginRequired, m_s.title(), Prompter::Icon::Information);
        loginInWebView();
        return false;
    }
    if (QrzResponse.contains(QLatin1String("Grid Square"))) {
        QrzLocator = QrzProtocol::gridSquareFromDetailPage(QrzResponse);
        const QString& offered = QrzLocator;
        if (QrzProtocol::hasLocatorForm(offered)) {
            QLineEdit* locator = m_w.txtLoc_1;
            if (locator->text().isEmpty()) {
                locator->setText(offered);
            } else if (locator->text() != offered) {
                const QString question = QStringLiteral("from ") + deployment.qrzName +
                                         QStringLiteral(" locator is : >> ") + offered +
                                         QStringLiteral(" << use this ?");
                if (m_s.prompter().question(question, QStringLiteral("deleting records")))
                    locator->setText(offered);
            }
        }
        m_locator.CalcolaQRB();
        m_map.Display_Map();
    }
    return false;
}

bool QrzClient::refuseCredentials()
{
    WaitCursor::restoreAll();
    // The text names the service only: neither the password nor a key is ever shown.
    m_s.prompter().message(QStringLiteral("invalid password for ") + m_s.platform.deployment.qrzName,
                           m_s.title(), Prompter::Icon::Critical);
    if (m_showSetupAgain)
        m_showSetupAgain();
    return true;
}

bool QrzClient::waitForPage()
{
    // Window events run meanwhile. A page that never completes must not hold the lookup for ever.
    QElapsedTimer waited;
    waited.start();
    while (m_web.readyState() != 4) {
        if (waited.elapsed() >= m_pageWaitMs) {
            m_s.prompter().message(QStringLiteral("The login page of ") + m_s.platform.deployment.qrzName +
                                       QStringLiteral(" did not load in time; try its manual login later."),
                                   m_s.title(), Prompter::Icon::Warning);
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void QrzClient::loginInWebView()
{
    const Deployment& deployment = m_s.platform.deployment;
    m_web.widget()->raise();
    m_s.pumpEvents();
    m_web.navigate(QrzProtocol::loginPage(deployment.qrzWebBase));
    if (!waitForPage())
        return;
    // The credentials go only into a page of the service's own site, never into one a redirect
    // moved elsewhere.
    if (!QrzProtocol::isOnSite(m_web.currentUrl(), deployment.qrzWebBase))
        return;
    m_web.setFirstElementValue(QStringLiteral("username"), m_s.session.QrzUser);
    m_web.setFirstElementValue(QStringLiteral("password"), m_s.session.QrzPassword);
}

void QrzClient::toggleQrzEnabled(bool checked)
{
    if (checked && m_s.session.QrzUser.isEmpty()) {
        // No account, no service: the entry keeps showing what the lookup will do.
        m_w.mnuQrz_enable->setChecked(false);
        m_s.prompter().message(QStringLiteral("Type your user id and password of ") +
                                   m_s.platform.deployment.qrzName +
                                   QStringLiteral(" in the setup dialog first."),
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
