#pragma once
// The callsign service client: the online step of the call lookup (XML login and lookup, the
// station's name, address and country, the province guess, the locator from the detail page), the
// service's login page in the web view, and the four menu commands of the service and Internet mode.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class LocatorPanel;
class MapView;
class QAction;
class QComboBox;
class QLineEdit;
class WebView;
struct ViewServices;

class QrzClient : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QLineEdit* Text3;  // the call looked up
        QLineEdit* Text9;  // name
        QLineEdit* Text7;  // QTH
        QLineEdit* Text11; // country
        QComboBox* Combo3; // province
        QLineEdit* txtLoc_1;
        QAction* mnuQrz_enable;
        QAction* mnuInternet_mode;
        QAction* mnuQrz_manual_login;
        QAction* mnuQrz_manual_logout;
    };
    /// The service's pages show in `web`; `showSetupAgain` reopens the setup when the service
    /// refuses the credentials.
    QrzClient(const Widgets& widgets, ViewServices& services, WebView& web, LocatorPanel& locator,
              MapView& map, std::function<void()> showSetupAgain);

    /// The online step of RecuperaCall. True when it ended the lookup itself (station not found,
    /// credentials refused); false to go on with the lookup's final step.
    bool onlineLookup();
    /// True when the online step may run: Internet mode and the service not switched off, and a
    /// user id to log in with.
    bool serviceOn() const;
    /// The service-enable entry checked when the service is on and has a user id.
    void showServiceState();
    /// How long the login page in the web view may take to load (30 s).
    void setPageWait(int ms) { m_pageWaitMs = ms; }

    /// Fetches `address` and appends the answer to QrzResponse; returns the whole QrzResponse.
    QString Web_Get(const QUrl& address);
    /// TagValue <- the text between the first `tag` and its closing tag in QrzResponse, or "".
    void Tag_Value(const QString& tag);

    /// Opens the service's login page in the web view, in front, and fills in user id and password.
    void loginInWebView();

    // Menu commands.
    void toggleQrzEnabled(bool checked);
    void toggleInternetMode(bool checked);
    void manualLogin();
    void manualLogout();

    QString QrzSessionKey;
    QString QrzResponse;
    QString TagValue;
    /// The locator the service's detail page gave at the last lookup ("" when none).
    QString QrzLocator;

private:
    /// Fetches `address`, appends the answer to QrzResponse and returns this answer alone.
    QString fetch(const QUrl& address);
    bool refuseCredentials();
    void reportUnreachable();
    /// False, with a message naming the service, when the page is not complete in time.
    bool waitForPage();

    Widgets m_w;
    ViewServices& m_s;
    WebView& m_web;
    LocatorPanel& m_locator;
    MapView& m_map;
    std::function<void()> m_showSetupAgain;
    bool m_running = false;
    QString m_failure; // of the last fetch
    int m_pageWaitMs = 30000;
};
