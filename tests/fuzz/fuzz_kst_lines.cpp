// The chat's lines as the server may send them: any bytes in, split into lines and read, no fault;
// no line longer than the cap, and a chat or user event always names a call.
#include "chat/KstProtocol.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    KstProtocol::LineSplitter splitter;
    // Fed in two parts, as reads from a socket come.
    const qsizetype half = bytes.size() / 2;
    QList<QByteArray> lines = splitter.feed(bytes.left(half));
    lines += splitter.feed(bytes.mid(half));
    for (const QByteArray& line : lines) {
        if (line.size() > KstProtocol::kMaxLineBytes)
            std::abort();
        const QString text = KstProtocol::decodeLine(line);
        const KstProtocol::Event e = KstProtocol::parseLine(text, QStringLiteral("QQ9ZZ"));
        if ((e.kind == KstProtocol::EventKind::Chat || e.kind == KstProtocol::EventKind::User) &&
            e.call.isEmpty())
            std::abort();
        (void)KstProtocol::privateMessage(e.call, e.text);
    }
    return 0;
}
