#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

/// The per-user text settings of application "Orvalog", section "Properties".
///
/// Every value is text; a key never written reads "". Keys are matched without regard to case, so
/// "Internetmode" and "InternetMode" are one setting. Each write goes to the file at once.
/// "QRZ_password" and "QRZ_XML_key" are protected: stored encrypted ("enc1:" + base64 of nonce and
/// secretbox), with the key kept outside the settings file; a plain value already stored is still
/// read, and a value that cannot be decrypted reads "". The chat's "KST_password" is protected too.
/// The settings file and the key file are this user's alone (0600), in folders made 0700: a key file
/// found readable by others is made private when it is first used, and takeNotes() says so once. A
/// key file that cannot be used (another user's, or not a key) is never replaced: protected values
/// read "", their writes fail, and takeNotes() and error() name the file.
class SettingsStore {
public:
    /// `iniPath` empty: the user's own settings file. `keyPath` empty: the user's own key file.
    explicit SettingsStore(const QString& iniPath = {}, const QString& keyPath = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString read(const QString& key) const;
    /// A setting of core/ProgramSettings.h, as its type.
    template <typename Key> typename Key::Type get(const Key& key) const
    {
        return key.decode(read(key.name()));
    }
    /// Stores a setting of core/ProgramSettings.h in its stored form; false as write() says.
    template <typename Key> bool set(const Key& key, const typename Key::Type& value)
    {
        return write(key.name(), key.encode(value));
    }
    /// False when the value is not kept: the file cannot be written (a full disk, a folder that is
    /// not one), or a protected value cannot be encrypted. error() then says why and where.
    bool write(const QString& key, const QString& value);
    /// Why the last write failed, naming the file and the system's reason.
    QString error() const { return m_error; }
    /// What the store did by itself that the operator should hear once (a key file made private).
    QStringList takeNotes();

    QString fileName() const;
    /// The key file of the protected values (the user's data folder unless given).
    QString keyFileName() const { return m_keyPath; }

    /// Makes `path` and each missing folder above it readable by this user alone (0700), whatever
    /// the umask; folders already there are left as they are. False when one cannot be made.
    static bool makePrivateFolders(const QString& path);

private:
    QString storedSpelling(const QString& key) const;
    QByteArray secretKey(bool create, QString* problem) const;
    QString keyFileProblem(const QString& why) const;
    void addNote(const QString& note) const;

    bool makeFilePrivate();

    std::unique_ptr<QSettings> m_settings;
    QString m_keyPath;
    QString m_error;
    mutable QStringList m_notes;
    mutable QStringList m_said; // every note given, so each is given once
};
