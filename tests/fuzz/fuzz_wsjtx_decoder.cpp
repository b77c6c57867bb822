// Any bytes as one WSJT-X datagram: the decoder must refuse or read them without a crash, and a
// contact it reads must turn into a row without one either.
#include "digital/WsjtxContact.h"
#include "digital/WsjtxMessage.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    const Wsjtx::Message message = Wsjtx::decode(datagram);
    if (!message.ok())
        return 0;
    std::optional<WsjtxContact> contact;
    if (message.qsoLogged)
        contact = WsjtxContacts::fromQsoLogged(*message.qsoLogged);
    else if (message.loggedAdif)
        contact = WsjtxContacts::fromLoggedAdif(message.loggedAdif->adif);
    if (contact)
        (void)WsjtxContacts::rowValues(*contact, QStringLiteral("JN44XK"),
                                       QStringLiteral("IAC 144 MHz - 2018 05"), QStringLiteral("250"));
    return 0;
}
