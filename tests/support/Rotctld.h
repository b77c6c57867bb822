#pragma once
// Hamlib's rotctld serving its dummy rotator (model 1) on a free loopback port, for as long as the object
// lives, as Rigctld does for the rig. The antenna's azimuth is read through the same daemon, as another
// program sharing the rotator would.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <optional>

class Rotctld {
public:
    /// `conf`: the daemon's -C settings ("min_az=0,max_az=180"), none when empty.
    explicit Rotctld(QString conf = QString());
    ~Rotctld();
    Rotctld(const Rotctld&) = delete;
    Rotctld& operator=(const Rotctld&) = delete;

    /// Starts the daemon (again, on the same port); false, with the reason in error(), if it did not answer.
    bool start();
    /// Ends the daemon at once, as a crash would.
    void kill();
    /// "127.0.0.1:<port>": the port text of Hamlib's NET rotctl model.
    QString address() const;
    /// The antenna's azimuth as the daemon reads it, nothing when it does not answer.
    std::optional<double> azimuth();
    QString error() const { return m_error; }

private:
    bool connectControl();
    QString m_conf;
    quint16 m_port = 0;
    QProcess m_process;
    QTcpSocket m_control;
    QString m_error;
};
