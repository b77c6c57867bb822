#pragma once
// The ON4KST chat beside the log: the login and the room, the room's messages with their time and
// call, a line to type into, and the room's users with their locator, distance and bearing from the
// own station and whether they are already worked on the band of the form. A double click on a user
// asks for a new contact with that call and locator (userChosen); a message to the own call is
// highlighted and said in a small notice that takes no focus from the form.
#include "chat/KstClient.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class SettingsStore;
namespace Ui {
class FrmChat;
}

class FrmChat : public QWidget {
    Q_OBJECT
public:
    /// What the window asks of the log: the own locator, and whether a call is worked on the band
    /// of the form (in its contest, else on the form's day).
    struct Station {
        std::function<QString()> ownLocator;
        std::function<bool(const QString& call)> worked;
    };
    enum Column { CallColumn, LocatorColumn, DistanceColumn, BearingColumn, WorkedColumn, NameColumn };

    FrmChat(SettingsStore& settings, Station station, QWidget* parent = nullptr);
    ~FrmChat() override;

    KstClient& client() { return m_client; }
    /// Reads the distance, bearing and worked mark of every user again (the band, contest or
    /// logbook changed).
    void refreshUsers();
    /// Connects with the fields' settings, keeping them (the password protected).
    void connectToChat();

signals:
    void userChosen(const QString& call, const QString& locator);

private:
    void showState(KstClient::State state);
    void addMessage(const KstProtocol::Event& e);
    void send();
    void applyFilter();
    KstClient::Settings fieldSettings() const;

    std::unique_ptr<Ui::FrmChat> m_ui;
    SettingsStore& m_settings;
    Station m_station;
    KstClient m_client;
    QLabel* m_notice;
    QTimer m_noticeTimer;
};
