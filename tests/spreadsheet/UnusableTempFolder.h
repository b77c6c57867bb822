#pragma once
// Points the system's temporary folder ($TMPDIR) where no file can be made, as when it is full,
// for as long as it lives.
#include <QByteArray>
#include <QtGlobal>

class UnusableTempFolder {
public:
    UnusableTempFolder() : m_old(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", "/nonexistent/orvalog-no-temp");
    }
    ~UnusableTempFolder()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }
    UnusableTempFolder(const UnusableTempFolder&) = delete;
    UnusableTempFolder& operator=(const UnusableTempFolder&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};
