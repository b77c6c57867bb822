#pragma once
// While a DesktopLocale lives, the process runs as the program runs on a desktop of that locale
// ("it_IT.UTF-8"): the C library's locale is the desktop's, as QApplication takes it at start, then
// the program's own start step for numbers (useCNumericLocale) has run, and QLocale's default is the
// desktop's. The tests' environment is C.UTF-8, so the locale is set here and restored after.
#include "core/NumericLocale.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <clocale>

class DesktopLocale {
public:
    explicit DesktopLocale(const char* name) : m_oldDefault(QLocale())
    {
        if (const char* old = std::setlocale(LC_ALL, nullptr))
            m_old = old;
        m_taken = std::setlocale(LC_ALL, name) != nullptr;
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        useCNumericLocale();
    }
    ~DesktopLocale()
    {
        std::setlocale(LC_ALL, m_old.isEmpty() ? "C" : m_old.constData());
        QLocale::setDefault(m_oldDefault);
    }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;

    /// False when the system has no such locale (scripts/install-deps.sh --tests makes them).
    bool taken() const { return m_taken; }

private:
    QByteArray m_old;
    QLocale m_oldDefault;
    bool m_taken = false;
};

/// Skips the test when the locale is missing, else names the variable that holds it.
#define DESKTOP_LOCALE(var, name)                                                                            \
    const DesktopLocale var(name);                                                                           \
    if (!var.taken())                                                                                        \
        QSKIP(qPrintable(QStringLiteral("the locale %1 is not installed here; scripts/install-deps.sh "      \
                                        "--tests makes it")                                                  \
                             .arg(QLatin1String(name))));
