#pragma once
// The callsign service client: the online step of the call lookup (XML login and lookup, the
// station's name, address and country, the province guess, the locator from the detail page), the
// service's login page in the web view, and the four menu commands of the service and Internet mode.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class EntryModel;
class LocatorPanel;
class MapView;
class QAction;
class QLineEdit;
class WaitCursor;
class WebView;
struct ViewServices;

/// What the service's lookup says of a station, as the contact takes it.
struct QrzStation {
    QString name; // the first name, a blank, the last name: "Anna Rossi", "Anna "
    QString qth;  // the address's second line
    QString country;
    QString province; // as the province box lists it ("CN - Cuneo"); empty when the QTH names none
};

class QrzClient : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QLineEdit* Text3; // the call looked up: the caret goes back there when the service knows none
        QAction* mnuQrz_enable;
        QAction* mnuInternet_mode;
        QAction* mnuQrz_manual_login;
        QAction* mnuQrz_manual_logout;
    };
    /// The lookup is for the call in `contact`, and compares the service's locator with the
    /// contact's; what it finds is handed over (stationFound, locatorChosen), never written into the
    /// form. The service's pages show in `web`; `showSetupAgain` reopens the setup when the service
    /// refuses the credentials.
    QrzClient(const Widgets& widgets, ViewServices& services, const EntryModel& contact, WebView& web,
              LocatorPanel& locator, MapView& map, std::function<void()> showSetupAgain);
    ~QrzClient() override;

    /// Starts the online step of RecuperaCall for the contact's call and returns at
    /// once; lookupDone() follows when the service has answered. A lookup still under way is
    /// dropped first. False when there is no user id to log in with: nothing is asked, and no
    /// lookupDone() follows.
    bool onlineLookup();
    /// Whether a lookup is under way.
    bool lookupPending() const { return m_lookup != nullptr; }
    /// Drops the lookup under way (the form was cleared) and forgets the locator found: no answer
    /// that comes after is written into the form.
    void dropLookup();
    /// True when the online step may run: Internet mode and the service not switched off, and a
    /// user id to log in with.
    bool serviceOn() const;
    /// The Internet mode entry checked as the session has it; the service-enable entry checked when
    /// the service is on and has a user id.
    void showServiceState();
    /// How long the login page in the web view may take to load (30 s).
    void setPageWait(int ms) { m_pageWaitMs = ms; }

    /// Opens the service's login page in the web view, in front, and fills in user id and password
    /// once it has loaded; returns at once.
    void loginInWebView();

    // Menu commands.
    void toggleQrzEnabled(bool checked);
    void toggleInternetMode(bool checked);
    void manualLogin();
    void manualLogout();

    /// The session key of the XML data service in use.
    QString sessionKey() const { return m_sessionKey; }
    /// The service's answers of the last lookup, from its XML lookup on.
    QString response() const { return m_response; }
    /// The value of the last tag read from the answers.
    QString tagValue() const { return m_tagValue; }
    /// The locator the service's detail page gave at the last lookup ("" when none).
    QString locatorFound() const { return m_locatorFound; }

Q_SIGNALS:
    /// The service's data of the station looked up, which replaces what the log had. The lookup
    /// goes on (the detail page) after it.
    void stationFound(const QrzStation& station);
    /// The detail page's square is the contact's: the contact had no locator, only the "JN" start
    /// the lookup proposes, or the operator agreed to replace his. The distance and the map are
    /// worked out from the contact right after it.
    void locatorChosen(const QString& locator);
    /// The online step is over. `ended`: it ended the lookup itself (station not found, credentials
    /// refused); otherwise the lookup's final step follows. Not emitted for a dropped lookup.
    void lookupDone(bool ended);

private:
    using Then = void (QrzClient::*)(const QString& answer);
    /// Asks for `address`; `then` gets the answer (appended to QrzResponse first), unless the lookup
    /// was dropped or the call in the form changed meanwhile. A failure ends the lookup with a message.
    void fetch(const QUrl& address, Then then);
    void login();
    void onLogin(const QString& answer);
    void lookup();
    void onLookup(const QString& answer);
    void onDetailPage(const QString& answer);
    void finish(bool ended);
    /// TagValue <- the text between the first `tag` and its closing tag in QrzResponse, or "".
    void Tag_Value(const QString& tag);
    void refuseCredentials();
    void reportUnreachable(const QString& failure);
    /// Polls the web view until its page is complete, then fills the login form; a page that does
    /// not complete in time is told.
    void fillLoginPage(quint64 page);

    Widgets m_w;
    ViewServices& m_s;
    const EntryModel& m_contact;
    WebView& m_web;
    LocatorPanel& m_locator;
    MapView& m_map;
    std::function<void()> m_showSetupAgain;
    int m_pageWaitMs = 30000;

    QString m_sessionKey;   // QrzSessionKey
    QString m_response;     // QrzResponse
    QString m_tagValue;     // TagValue
    QString m_locatorFound; // QrzLocator

    /// The lookup under way: its requests end with it. Null when none.
    QObject* m_lookup = nullptr;
    QString m_call;     // the contact's call the lookup is for
    QString m_baseCall; // and its base call, asked of the service
    bool m_freshKey = false;
    std::unique_ptr<WaitCursor> m_wait;
    quint64 m_loginPage = 0; // counts the login pages asked: only the newest is filled
    QElapsedTimer m_pageWaited;
};

Q_DECLARE_METATYPE(QrzStation)
