#pragma once
// The callsign service client: the online step of the call lookup (XML login and lookup, the
// station's name, address and country, the province guess, the locator from the detail page), the
// service's login page in the web view, and the four menu commands of the service and Internet mode.
#include <QObject>
#include <QString>
#include <QUrl>

class FrmMain;

class QrzClient : public QObject {
    Q_OBJECT
public:
    explicit QrzClient(FrmMain& main);

    /// The online step of RecuperaCall. True when it ended the lookup itself (station not found,
    /// credentials refused); false to go on with the lookup's final step.
    bool onlineLookup();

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

private:
    /// Fetches `address`, appends the answer to QrzResponse and returns this answer alone.
    QString fetch(const QUrl& address);
    bool refuseCredentials();
    void waitForPage();

    FrmMain& m;
    bool m_running = false;
};
