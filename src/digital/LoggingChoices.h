#pragma once
// What the window's thread lets the threads that receive and store WSJT-X's contacts know: the
// contest box while a new contact is typed, the station's locator and the logbook. Written on the
// window's thread whenever they change, read by the other two without ever waiting for the window.

#include <QMutex>
#include <QMutexLocker>
#include <QString>

class LoggingChoices {
public:
    struct Values {
        QString contestBox;  // the contest field's text
        bool typing = false; // a new contact is being typed in the form
        QString ownLocator;
        QString logbookPath;
        bool operator==(const Values&) const = default;
    };

    Values values() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_values;
    }
    void set(const Values& values)
    {
        const QMutexLocker lock(&m_mutex);
        m_values = values;
    }

private:
    mutable QMutex m_mutex;
    Values m_values;
};
