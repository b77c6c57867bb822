#pragma once
// WSJT-X logging in the main window: the "&WSJT-X logging" entry of the Option menu, its address
// and port, and the contacts the listener hands out. The window's thread does no work for a
// contact: the listener's thread writes it to the spool as it arrives, the storer's thread moves it
// into the logbook in batches. The log list and the day's QRB or contest score follow the contacts
// stored as soon as the entry form is idle, so an operator typing a contact is never disturbed;
// while contacts wait for the logbook, the score label says how many, and its tip why.

#include "digital/LoggingChoices.h"
#include "digital/WsjtxListener.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <memory>

class ContactStorer;
class ContestPanel;
class LogList;
class QAction;
class QComboBox;
class QLabel;
class QThread;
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

    /// Starts listening when the setting says so (at the window's creation), and stores what the
    /// spool still holds from an earlier run.
    void start();
    WsjtxListener& listener() { return m_listener; }
    /// Contacts stored since the window opened.
    int storedCount() const { return m_stored; }
    /// Contacts that arrived a second time (a resend, or both message types) and were not stored.
    int repeatedCount() const { return m_repeated; }
    /// Contacts received and not yet in the logbook, as the storer last counted them.
    qint64 waitingCount() const { return m_waiting; }
    QString spoolPath() const { return m_spoolPath; }

    /// Tells the listening and storing threads the contest box, the form's state, the locator and
    /// the logbook as they are now. Done at each change of the contest box and every 200 ms; the
    /// window's owner may call it at once after changing the session's logbook.
    void updateChoices();

    /// "address:port" ("127.0.0.1:2237", "[::1]:2237", "224.0.0.1:2237"); false when not one.
    static bool parseEndpoint(const QString& text, QHostAddress& address, quint16& port);
    /// What the score label's tip says while contacts wait ("" when none waits).
    static QString waitingNote(qint64 waiting, qint64 refused, const QString& problem);

private:
    void menuToggled(bool on);
    /// Listens on the address and port of the settings; a failure is told to the operator.
    bool listenAsSet();
    void startStorer();
    void stopStorer();
    void progress(int stored, int repeated, qint64 waiting, qint64 refused, const QString& problem);
    /// Puts the count of waiting contacts after the score label's text (again, when the label was
    /// rewritten), and why they wait in its tip.
    void showWaiting();
    void refreshWhenIdle();
    void refresh();

    Widgets m_w;
    ViewServices& m_s;
    LogList& m_list;
    ContestPanel& m_contest;
    // Shared with the storer, which may outlive the window when a logbook does not answer at the end.
    std::shared_ptr<LoggingChoices> m_choices = std::make_shared<LoggingChoices>();
    QString m_spoolPath;
    WsjtxListener m_listener;
    QThread* m_storeThread = nullptr;  // left running at the end when a logbook does not answer in time
    ContactStorer* m_storer = nullptr; // lives in m_storeThread
    QTimer m_idleCheck;
    QTimer m_choiceCheck;
    QElapsedTimer m_lastRefresh;
    bool m_refreshPending = false;
    int m_stored = 0;
    int m_repeated = 0;
    qint64 m_waiting = 0;
    QString m_noteToShow; // why contacts wait, in the label's tip
};
