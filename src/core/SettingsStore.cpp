#include "core/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kGroup = QStringLiteral("Properties");
const QString kProtectedPrefix = QStringLiteral("enc1:");
constexpr int kKeyBytes = crypto_secretbox_KEYBYTES;

bool isProtectedKey(const QString& key)
{
    return key.compare(QLatin1String("QRZ_password"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("QRZ_XML_key"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("KST_password"), Qt::CaseInsensitive) == 0;
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QString defaultKeyPath()
{
    // Beside the logbook in the user's data folder, never inside the settings file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvalog/settings.key");
}

// The key, made readable by this user alone first when it was not (`tightened` then true): a key
// others can read lets them decrypt the stored password. `problem` says why a key file that is there
// cannot be used (empty when there is none, or when it is fine): such a file is never replaced, since
// the values stored with it would be lost for good.
QByteArray readKeyFile(const QString& path, bool* tightened, QString* problem)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) // not there: a first key is made
            *problem = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *problem = QCoreApplication::translate("SettingsStore", "it is not a plain file");
        return {};
    }
    // Whoever owns the key can read every value protected with it.
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        *problem =
            QCoreApplication::translate("SettingsStore", "it belongs to another user of this computer");
        return {};
    }
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0)
        *tightened = true;
    QByteArray key(kKeyBytes + 1, '\0');
    const ssize_t n = ::read(fd, key.data(), size_t(key.size()));
    ::close(fd);
    if (n == kKeyBytes)
        return key.left(kKeyBytes);
    // Changed by hand (an editor adds a line end) or cut short: the key is no longer what it was.
    *problem = n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                     : QCoreApplication::translate("SettingsStore", "it does not hold a key of %1 bytes")
                           .arg(kKeyBytes);
    return {};
}

// Writes a fresh random key readable by this user only. The file is made 0600 from its first byte
// (O_EXCL into a temporary name, then renamed), so the key is never readable by others.
QByteArray createKeyFile(const QString& path)
{
    if (!sodiumReady())
        return {};
    const QFileInfo info(path);
    if (!SettingsStore::makePrivateFolders(info.absolutePath()))
        return {};
    QByteArray key(kKeyBytes, '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    const QByteArray tmp = QFile::encodeName(path + QStringLiteral(".new"));
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return {};
    const bool written = ::write(fd, key.constData(), size_t(key.size())) == key.size();
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced || ::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(tmp.constData());
        return {};
    }
    return key;
}

QString encrypt(const QString& plain, const QByteArray& key)
{
    const QByteArray message = plain.toUtf8();
    QByteArray box(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(
        nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
        quint64(message.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    return kProtectedPrefix + QString::fromLatin1(box.toBase64());
}

// "" for anything that does not open with this key: another user's file, a damaged value.
QString decrypt(const QString& stored, const QByteArray& key)
{
    if (key.size() != kKeyBytes || !sodiumReady())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kProtectedPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    const QByteArray& box = *decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead)
        return {};
    QByteArray message(box.size() - overhead, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return {};
    return QString::fromUtf8(message);
}

QByteArray fileBytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString asText(const QVariant& v)
{
    // An INI value written by hand with a comma reads back as a list; it is still one text.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

} // namespace

bool SettingsStore::makePrivateFolders(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute && !SettingsStore::makePrivateFolders(parent))
        return false;
    const QByteArray name = QFile::encodeName(absolute);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    // The umask may have taken bits off the mode mkdir was given.
    return ::chmod(name.constData(), S_IRWXU) == 0 || QFileInfo(absolute).isDir();
}

SettingsStore::SettingsStore(const QString& iniPath, const QString& keyPath)
    : m_keyPath(keyPath.isEmpty() ? defaultKeyPath() : keyPath)
{
    if (iniPath.isEmpty())
        m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                 QStringLiteral("Orvalog"), QStringLiteral("Orvalog"));
    else
        m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    m_settings->beginGroup(kGroup);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

QString SettingsStore::storedSpelling(const QString& key) const
{
    const QStringList keys = m_settings->childKeys();
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    }
    return {};
}

QByteArray SettingsStore::secretKey(bool create, QString* problem) const
{
    bool tightened = false;
    QString why;
    QByteArray key = readKeyFile(m_keyPath, &tightened, &why);
    if (tightened)
        addNote(QCoreApplication::translate(
                    "SettingsStore",
                    "The key file %1 could be read by other users of this computer; it has been "
                    "made readable by you alone.")
                    .arg(QDir::toNativeSeparators(m_keyPath)));
    if (!why.isEmpty()) {
        const QString text = keyFileProblem(why);
        addNote(text);
        if (problem)
            *problem = text;
        return {};
    }
    if (key.isEmpty() && create)
        key = createKeyFile(m_keyPath);
    return key;
}

QString SettingsStore::keyFileProblem(const QString& why) const
{
    return QCoreApplication::translate(
               "SettingsStore",
               "The key file %1 cannot be used: %2. The password and session key kept with it "
               "cannot be read, and none is stored until the file is mended or moved away (a "
               "new key is then made, and the password must be typed again).")
        .arg(QDir::toNativeSeparators(m_keyPath), why);
}

void SettingsStore::addNote(const QString& note) const
{
    if (!m_notes.contains(note) && !m_said.contains(note)) {
        m_notes << note;
        m_said << note;
    }
}

QString SettingsStore::read(const QString& key) const
{
    if (key.isEmpty())
        return {};
    const QString spelling = storedSpelling(key);
    if (spelling.isEmpty())
        return {};
    const QString value = asText(m_settings->value(spelling));
    if (isProtectedKey(key) && value.startsWith(kProtectedPrefix))
        return decrypt(value, secretKey(false, nullptr));
    return value;
}

bool SettingsStore::write(const QString& key, const QString& value)
{
    if (key.isEmpty())
        return true;
    // One setting whatever the spelling: write under the spelling already stored, and drop any
    // other spellings an older file may hold so they can never disagree.
    const QStringList keys = m_settings->childKeys();
    QString spelling;
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (spelling.isEmpty())
            spelling = k;
        else
            m_settings->remove(k);
    }
    if (spelling.isEmpty())
        spelling = key;

    QString stored = value;
    m_error.clear();
    if (isProtectedKey(key) && !value.isEmpty()) {
        QString problem;
        const QByteArray secret = sodiumReady() ? secretKey(true, &problem) : QByteArray();
        if (!problem.isEmpty()) {
            m_error = problem;
            return false;
        }
        // Without a key the value is not kept at all rather than kept in the clear.
        if (secret.isEmpty()) {
            m_error = QCoreApplication::translate(
                          "SettingsStore",
                          "The %1 cannot be stored encrypted: the key file %2 cannot be made (%3).")
                          .arg(key, QDir::toNativeSeparators(m_keyPath),
                               sodiumReady()
                                   ? QString::fromLocal8Bit(std::strerror(errno))
                                   : QCoreApplication::translate("SettingsStore", "no cryptography library"));
            return false;
        }
        stored = encrypt(value, secret);
    }
    // A new settings file is made private before anything is written into it; QSettings keeps the
    // permissions of the file it replaces.
    const QString path = m_settings->fileName();
    if (!QFileInfo::exists(path) && makePrivateFolders(QFileInfo(path).absolutePath())) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0)
            ::close(fd);
    }
    const bool hadValue = m_settings->contains(spelling);
    const QVariant previous = m_settings->value(spelling);
    m_settings->setValue(spelling, stored);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        // QSettings gives no reason: the one a plain write into the same folder meets is the system's.
        QString reason = QCoreApplication::translate("SettingsStore", "it cannot be written");
        const QByteArray probe = QFile::encodeName(path + QStringLiteral(".probe"));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) {
            reason = QString::fromLocal8Bit(std::strerror(errno));
        } else {
            const QByteArray bytes = fileBytesOf(path) + QByteArray(4096, ' ');
            if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
                reason = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            ::unlink(probe.constData());
        }
        m_error = QCoreApplication::translate("SettingsStore", "The settings cannot be saved in %1: %2.")
                      .arg(QDir::toNativeSeparators(path), reason);
        // Back to what the file holds, so what is read is what is kept.
        if (hadValue)
            m_settings->setValue(spelling, previous);
        else
            m_settings->remove(spelling);
        // QSettings keeps its first error for good: a fresh object lets the next write say its own.
        m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        m_settings->beginGroup(kGroup);
        return false;
    }
    makeFilePrivate();
    return true;
}

bool SettingsStore::makeFilePrivate()
{
    const QString path = m_settings->fileName();
    constexpr auto kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions now = QFile::permissions(path);
    return (now & ~(kPrivate | QFileDevice::ReadUser | QFileDevice::WriteUser)) == 0 ||
           QFile::setPermissions(path, kPrivate);
}

QStringList SettingsStore::takeNotes()
{
    QStringList notes;
    notes.swap(m_notes);
    return notes;
}
