// Any bytes as an entry of the WSJT-X spool (a file a later or damaged run may have left): the entry
// is refused or read without a crash, reads back the same once written again, and becomes a row.
// The same bytes as a contest's name give a band, or none, without a crash.
#include "core/ContestBand.h"
#include "digital/ContactSpool.h"
#include "digital/WsjtxContact.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    (void)WsjtxContacts::contestFor(text, true, BandOfContest(text));
    SpooledContact e;
    if (!ContactSpool::decode(bytes, &e))
        return 0;
    const QByteArray again = ContactSpool::encode(e);
    SpooledContact back;
    if (!ContactSpool::decode(again, &back) || ContactSpool::encode(back) != again)
        std::abort();
    (void)WsjtxContacts::rowValues(e.contact, e.ownLocator, e.contest, QStringLiteral("0"));
    return 0;
}
