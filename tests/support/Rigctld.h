#pragma once
// Hamlib's rigctld serving its dummy rig (model 1) on a free loopback port, for as long as the object
// lives. The radio's frequency and mode are changed through the same daemon, as another program
// sharing the radio would.
#include <QProcess>
#include <QString>
#include <QTcpSocket>

class Rigctld {
public:
    Rigctld();
    ~Rigctld();
    Rigctld(const Rigctld&) = delete;
    Rigctld& operator=(const Rigctld&) = delete;

    /// Starts the daemon (again, on the same port); false, with the reason in error(), if it did not answer.
    bool start();
    /// Ends the daemon at once, as a crash would.
    void kill();
    /// "127.0.0.1:<port>": the port text of Hamlib's NET rigctl model.
    QString address() const;
    /// Sends one rigctl command ("F 7074000", "M USB 0"); true when the daemon answers "RPRT 0".
    bool command(const QString& line);
    QString error() const { return m_error; }

private:
    bool connectControl();
    quint16 m_port = 0;
    QProcess m_process;
    QTcpSocket m_control;
    QString m_error;
};
