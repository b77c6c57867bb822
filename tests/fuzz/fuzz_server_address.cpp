// The server address of the logbook field: any text in, no fault, and a refused address never shows
// the password typed into it (mysql://user:password@host/db, whatever else is wrong with it).
#include "core/ServerAddress.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Every fixed text a message can hold, gathered from addresses with no password at all: a password
// that happens to be one of these words is not a leak.
const QString& fixedTexts()
{
    static const QString texts = [] {
        QString all;
        for (const char* address : {"", "mysql://", "mysql://h", "mysql://h:99999/db", "mysql://h/",
                                    "mysql://h/d-b", "mysql://h/db?x", "mysql://u@h/db", "mysql://h:x/db",
                                    "mysql://[/db", "mysql://h /db", "mysql://h/db#x"}) {
            ServerAddress a;
            QString error;
            ServerAddress::parse(QString::fromLatin1(address), &a, &error);
            all += error;
        }
        return all;
    }();
    return texts;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ServerAddress address;
    QString error;
    if (ServerAddress::parse(text, &address, &error))
        return 0;
    // The password: from the first ':' after the user name up to the last '@'.
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return 0;
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    const qsizetype colon = text.indexOf(QLatin1Char(':'), scheme + 3);
    if (at < 0 || colon < 0 || colon > at)
        return 0;
    // Its core: the '@' and the blank around it may be shown by the message's own "…@" and words next
    // to the host part ("@_____ " is found in "…@_____ cannot be used").
    QString password = text.mid(colon + 1, at - colon - 1);
    while (!password.isEmpty() && (password.front() == QLatin1Char('@') || password.front().isSpace()))
        password.remove(0, 1);
    while (!password.isEmpty() && (password.back() == QLatin1Char('@') || password.back().isSpace()))
        password.chop(1);
    // Short ones are found by chance in any text; what follows the '@' may legitimately be shown.
    if (password.size() < 6 || text.mid(at + 1).contains(password) || text.left(colon).contains(password) ||
        fixedTexts().contains(password))
        return 0;
    if (error.contains(password))
        std::abort();
    return 0;
}
