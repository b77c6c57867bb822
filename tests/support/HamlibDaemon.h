#pragma once
// A Hamlib daemon (rigctld, rotctld) serving its dummy device (model 1) on a free loopback port, for as
// long as the object lives, with a control connection of the test's own to it, as another program
// sharing the device would have.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>

class HamlibDaemon {
public:
    /// `program`: "rigctld" or "rotctld"; `extraArgs` follow the model, address and port.
    HamlibDaemon(QString program, QStringList extraArgs = {});
    ~HamlibDaemon();
    HamlibDaemon(const HamlibDaemon&) = delete;
    HamlibDaemon& operator=(const HamlibDaemon&) = delete;

    /// Starts the daemon (again, on the same port); false, with the reason in error(), if it did not answer.
    bool start();
    /// Ends the daemon at once, as a crash would.
    void kill();
    /// "127.0.0.1:<port>": the port text of Hamlib's NET models.
    QString address() const;
    QString error() const { return m_error; }

protected:
    /// The control connection, made again when it was lost; false (and error() says so) without one.
    bool controlReady();
    QTcpSocket m_control;
    QString m_error;
    const QString m_program;

private:
    bool connectControl();
    const QStringList m_extraArgs;
    quint16 m_port = 0;
    QProcess m_process;
};
