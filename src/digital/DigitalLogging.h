#pragma once
// WSJT-X logging in the main window: the "&WSJT-X logging" entry of the Option menu, its address
// and port, and the contacts the listener hands out, stored by the entry form's rules. A contact
// is stored at once; the log list and the day's QRB or contest score follow it as soon as the
// entry form is idle, so an operator typing a contact is never disturbed.

#include "digital/WsjtxListener.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

class ContestPanel;
class LogList;
class QAction;
class QComboBox;
struct ViewServices;

class DigitalLogging : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 2237;

    struct Widgets {
        QAction* mnuWSJT_X_logging;
        QComboBox* Combo5; // the contest the contacts are stored in
    };
    /// The list and the day's score follow the contacts stored.
    DigitalLogging(const Widgets& widgets, ViewServices& services, LogList& list, ContestPanel& contest);
    ~DigitalLogging() override;

    /// Starts listening when the setting says so (at the window's creation).
    void start();
    WsjtxListener& listener() { return m_listener; }
    /// Contacts stored since the window opened.
    int storedCount() const { return m_stored; }
    /// Contacts that arrived a second time (a resend, or both message types) and were not stored.
    int repeatedCount() const { return m_repeated; }

    /// Stores one announced contact, unless the logbook already holds it. True when stored.
    bool store(const WsjtxContact& contact);

    /// "address:port" ("127.0.0.1:2237", "[::1]:2237", "224.0.0.1:2237"); false when not one.
    static bool parseEndpoint(const QString& text, QHostAddress& address, quint16& port);

private:
    void menuToggled(bool on);
    /// Listens on the address and port of the settings; a failure is told to the operator.
    bool listenAsSet();
    void refreshWhenIdle();
    void refresh();
    QString currentContest() const;

    Widgets m_w;
    ViewServices& m_s;
    LogList& m_list;
    ContestPanel& m_contest;
    WsjtxListener m_listener;
    QTimer m_idleCheck;
    bool m_refreshPending = false;
    int m_stored = 0;
    int m_repeated = 0;
};
