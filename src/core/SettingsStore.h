#pragma once
#include <QString>
#include <memory>

class QSettings;

/// The per-user text settings of application "Orvalog", section "Properties".
///
/// Every value is text; a key never written reads "". Keys are matched without regard to case, so
/// "Internetmode" and "InternetMode" are one setting. Each write goes to the file at once.
/// "QRZ_password" and "QRZ_XML_key" are protected: stored encrypted ("enc1:" + base64 of nonce and
/// secretbox), with the key kept outside the settings file; a plain value already stored is still
/// read, and a value that cannot be decrypted reads "".
class SettingsStore {
public:
    /// `iniPath` empty: the user's own settings file. `keyPath` empty: the user's own key file.
    explicit SettingsStore(const QString& iniPath = {}, const QString& keyPath = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    QString read(const QString& key) const;
    void write(const QString& key, const QString& value);

    QString fileName() const;

private:
    QString storedSpelling(const QString& key) const;
    QByteArray secretKey(bool create) const;

    std::unique_ptr<QSettings> m_settings;
    QString m_keyPath;
};
