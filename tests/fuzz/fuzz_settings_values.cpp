// The settings file as the program reads it, whatever a hand or a damaged disk left in it: any INI
// text, every key read (the protected ones through their decoder, the program's own settings as
// their types); no fault, and a protected value written is read back as it was.
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& folder()
{
    static const QString path = [] {
        QString p = QDir::tempPath() + QStringLiteral("/orvalog-fuzz-settings-%1").arg(::getpid());
        QDir().mkpath(p);
        // A fixed key, so that seeds may hold values protected with it.
        QFile key(p + QStringLiteral("/settings.key"));
        if (key.open(QIODevice::WriteOnly)) {
            QByteArray bytes(32, '\0');
            for (int i = 0; i < 32; ++i)
                bytes[i] = char(i + 1);
            key.write(bytes);
            key.close();
            key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        return p;
    }();
    // Gone with the program.
    static const struct Remover {
        ~Remover() { QDir(path).removeRecursively(); }
    } remover;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A new file name each time: QSettings keeps what it read of a file it has seen.
    static int round = 0;
    const QString ini = folder() + QStringLiteral("/s%1.ini").arg(++round);
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    const QString keyFile = folder() + QStringLiteral("/settings.key");
    {
        SettingsStore store(ini, keyFile);
        QStringList keys{QStringLiteral("QRZ_password"), QStringLiteral("QRZ_XML_key"),
                         QStringLiteral("MY_CALL"), QStringLiteral("InternetMode"),
                         QStringLiteral("last_qso_day")};
        QSettings raw(ini, QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Properties"));
        keys << raw.childKeys();
        for (const QString& key : std::as_const(keys))
            (void)store.read(key);
        // Every setting of the program as its type: a damaged text reads as the setting's default.
        for (const Setting::AnyKey& key : Setting::all())
            std::visit([&store](auto* k) { (void)store.get(*k); }, key);

        // The input's text as a password: stored protected, read back the same.
        const QString text = QString::fromUtf8(bytes).left(512);
        if (store.write(QStringLiteral("QRZ_password"), text) &&
            store.read(QStringLiteral("QRZ_password")) != text)
            std::abort();
        (void)store.takeNotes();
    }
    QFile::remove(ini);
    return 0;
}
