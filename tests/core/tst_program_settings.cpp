// The program's settings as typed values: what each key reads when absent, stored or damaged, and the
// text it is stored as; a settings file written by the text-only store of earlier versions is read
// into the typed values and written back byte for byte.
#include "support/TestMain.h"

#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <optional>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::optional<Setting::AnyKey> keyNamed(const QString& name)
{
    for (const Setting::AnyKey& key : Setting::all()) {
        if (std::visit([](auto* k) { return k->name(); }, key) == name)
            return key;
    }
    return std::nullopt;
}

QString nameOf(const Setting::AnyKey& key)
{
    return std::visit([](auto* k) { return k->name(); }, key);
}

// The value as it stands in the file (a protected one as the store decrypts it).
QString storedText(const QString& ini, SettingsStore& store, const QString& key)
{
    QSettings raw(ini, QSettings::IniFormat);
    raw.beginGroup(QStringLiteral("Properties"));
    const QString value = raw.value(key).toString();
    return value.startsWith(QLatin1String("enc1:")) ? store.read(key) : value;
}

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Under an Italian locale for the program (decimal comma, day-first dates) and for the C library.
class ItalianLocale {
public:
    ItalianLocale() : m_c(setlocale(LC_ALL, nullptr))
    {
        setlocale(LC_ALL, "it_IT.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    ~ItalianLocale()
    {
        setlocale(LC_ALL, m_c.constData());
        QLocale::setDefault(m_qt);
    }
    ItalianLocale(const ItalianLocale&) = delete;
    ItalianLocale& operator=(const ItalianLocale&) = delete;

private:
    QByteArray m_c;
    QLocale m_qt;
};

} // namespace

Q_DECLARE_METATYPE(TriState)

class TestProgramSettings : public QObject {
    Q_OBJECT
private slots:
    void eachKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: the key is not in the file
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("written"); // the text the value read is stored as
        const QString absent;
        const auto row = [](const char* name, const QString& key, const QString& stored,
                            const QVariant& value, const QString& written) {
            QTest::newRow(name) << key << stored << value << written;
        };
        const auto on = QVariant(true);
        const auto off = QVariant(false);

        // Switches: "1" and "0"; InternetMode is on until the operator turns it off, and a damaged
        // value leaves the setup dialog's box unchecked as it always did.
        row("InternetMode absent", "InternetMode", absent, on, "1");
        row("InternetMode 1", "InternetMode", "1", on, "1");
        row("InternetMode 0", "InternetMode", "0", off, "0");
        row("InternetMode x", "InternetMode", "x", off, "0");
        row("Internetmode spelling", "InternetMode", "1", on, "1");
        for (const char* flag : {"rig_enabled", "rotator_enabled", "rotator_follow", "wsjtx_logging"}) {
            const QString key = QString::fromLatin1(flag);
            row(qPrintable(key + QStringLiteral(" absent")), key, absent, off, "0");
            row(qPrintable(key + QStringLiteral(" 1")), key, "1", on, "1");
            row(qPrintable(key + QStringLiteral(" 0")), key, "0", off, "0");
            row(qPrintable(key + QStringLiteral(" yes")), key, "yes", off, "0");
        }
        // The service switch keeps "never set": the lookup counts it as on, the menu as off.
        row("QrzEnabled absent", "QrzEnabled", absent, QVariant::fromValue(TriState::Unset), "");
        row("QrzEnabled 1", "QrzEnabled", "1", QVariant::fromValue(TriState::On), "1");
        row("QrzEnabled 0", "QrzEnabled", "0", QVariant::fromValue(TriState::Off), "0");
        row("QrzEnabled x", "QrzEnabled", "x", QVariant::fromValue(TriState::Unset), "");

        // Numbers: digits; a text that is none, or one out of range, reads as the default.
        row("last_qso_day absent", "last_qso_day", absent, 0, "0");
        row("last_qso_day 17", "last_qso_day", "17", 17, "17");
        row("last_qso_day x", "last_qso_day", "x", 0, "0");
        row("last_qso_day negative", "last_qso_day", "-3", 0, "0");
        row("azimuth 273", "azimuth", "273", 273, "273");
        row("azimuth 400", "azimuth", "400", 0, "0");
        for (const char* number : {"rig_model", "rig_speed", "rotator_model", "rotator_speed"}) {
            const QString key = QString::fromLatin1(number);
            row(qPrintable(key + QStringLiteral(" absent")), key, absent, 0, "0");
            row(qPrintable(key + QStringLiteral(" 9600")), key, "9600", 9600, "9600");
            row(qPrintable(key + QStringLiteral(" x")), key, "x", 0, "0");
        }
        row("rig_poll_ms absent", "rig_poll_ms", absent, 1000, "1000");
        row("rig_poll_ms 200", "rig_poll_ms", "200", 200, "200");
        row("rig_poll_ms too fast", "rig_poll_ms", "0", 1000, "1000");
        row("rig_poll_ms fast", "rig_poll_ms", "fast", 1000, "1000");
        row("KST_port absent", "KST_port", absent, 23000, "23000");
        row("KST_port 7300", "KST_port", "7300", 7300, "7300");
        row("KST_port 0", "KST_port", "0", 23000, "23000");
        row("KST_port 70000", "KST_port", "70000", 23000, "23000");
        row("KST_port x", "KST_port", "x", 23000, "23000");
        row("KST_room absent", "KST_room", absent, 2, "2");
        row("KST_room 3", "KST_room", "3", 3, "3");
        row("KST_room 100", "KST_room", "100", 2, "2");
        row("wsjtx_port absent", "wsjtx_port", absent, 2237, "2237");
        row("wsjtx_port 2238", "wsjtx_port", "2238", 2238, "2238");
        row("wsjtx_port x", "wsjtx_port", "x", 2237, "2237");

        // The day of the last contact, and the byte and JSON values of the log table.
        row("last_day absent", "last_day", absent, QDate(), "");
        row("last_day", "last_day", "2026-12-30", QDate(2026, 12, 30), "2026-12-30");
        row("last_day x", "last_day", "x", QDate(), "");
        row("logtable_geometry absent", "logtable_geometry", absent, QByteArray(), "");
        row("logtable_geometry", "logtable_geometry", "AdnQywAD", QByteArray::fromHex("01d9d0cb0003"),
            "AdnQywAD");
        row("main_geometry absent", "main_geometry", absent, QByteArray(), "");
        row("main_geometry", "main_geometry", "AdnQywAD", QByteArray::fromHex("01d9d0cb0003"), "AdnQywAD");
        row("logtable_filters absent", "logtable_filters", absent, QJsonObject(), "{}");
        row("logtable_filters", "logtable_filters", R"({"Lazio":{"call":"I*"}})",
            json(R"({"Lazio":{"call":"I*"}})"), R"({"Lazio":{"call":"I*"}})");
        row("logtable_filters damaged", "logtable_filters", "{\"Lazio\":", QJsonObject(), "{}");

        // Texts: as typed; the first contact's band, frequency and mode and WSJT-X's own address
        // when none is stored.
        for (const Setting::AnyKey& any : Setting::all()) {
            const auto* text = std::get_if<const Setting::Text*>(&any);
            if (!text)
                continue;
            const QString key = (*text)->name();
            const QString none = QString::fromLatin1((*text)->absent);
            row(qPrintable(key + QStringLiteral(" absent")), key, absent, none, none);
            row(qPrintable(key + QStringLiteral(" stored")), key, QStringLiteral("Forl\u00ec, 73"),
                QStringLiteral("Forl\u00ec, 73"), QStringLiteral("Forl\u00ec, 73"));
        }
        row("last_band default", "last_band", "", "2m", "2m");
        row("last_FREQ default", "last_FREQ", "", "144.300", "144.300");
        row("last_mode default", "last_mode", "", "SSB", "SSB");
        row("wsjtx_address default", "wsjtx_address", "", "127.0.0.1", "127.0.0.1");
    }

    void eachKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QVariant, value);
        QFETCH(QString, written);
        const std::optional<Setting::AnyKey> found = keyNamed(key);
        QVERIFY2(found, qPrintable(key));
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        SettingsStore store(ini, dir.filePath(QStringLiteral("s.key")));
        if (!stored.isNull())
            QVERIFY(store.write(QTest::currentDataTag() == QByteArray("Internetmode spelling")
                                    ? QStringLiteral("Internetmode")
                                    : key,
                                stored));
        std::visit(
            [&](auto* k) {
                const auto read = store.get(*k);
                QCOMPARE(QVariant::fromValue(read), value);
                QVERIFY(store.set(*k, read));
            },
            *found);
        if (QTest::currentTestFailed())
            return;
        // Under the spelling already in the file, so old files keep theirs.
        const QString spelling = QTest::currentDataTag() == QByteArray("Internetmode spelling")
                                     ? QStringLiteral("Internetmode")
                                     : key;
        QCOMPARE(storedText(ini, store, spelling), written);
    }

    // A file written by the text settings of the version before: every key it holds is one of
    // the program's, each reads as its type, and writing all of them back leaves the file as it was.
    void earlierFileReadAndWrittenBack()
    {
        const ItalianLocale italian;
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("settings.ini"));
        const QString keyFile = dir.filePath(QStringLiteral("settings.key"));
        QVERIFY(QFile::copy(QStringLiteral(ORVALOG_TEST_DATA "/settings/today.ini"), ini));
        QVERIFY(QFile::copy(QStringLiteral(ORVALOG_TEST_DATA "/settings/today.key"), keyFile));
        QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray before = fileBytes(ini);

        QSettings raw(ini, QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Properties"));
        QSet<QString> inFile;
        for (const QString& k : raw.childKeys())
            inFile.insert(k);
        QSet<QString> declared;
        for (const Setting::AnyKey& key : Setting::all())
            declared.insert(nameOf(key));
        QCOMPARE(declared.size(), Setting::all().size()); // each declared once
        QCOMPARE(inFile, declared);

        SettingsStore store(ini, keyFile);
        QCOMPARE(store.get(Setting::InternetMode), false);
        QCOMPARE(store.get(Setting::QrzEnabled), TriState::On);
        QCOMPARE(store.get(Setting::QrzPassword), QStringLiteral("segreto"));
        QCOMPARE(store.get(Setting::LastDay), QDate(2026, 12, 30));
        QCOMPARE(store.get(Setting::LastDaySerial), 17);
        QCOMPARE(store.get(Setting::LastFrequency), QStringLiteral("432.200"));
        QCOMPARE(store.get(Setting::ExportCity), QStringLiteral("Forl\u00ec"));
        QCOMPARE(store.get(Setting::RememberedRemark), QStringLiteral("tnx QSO, 73"));
        QCOMPARE(store.get(Setting::TrackedAzimuth), 273);
        QCOMPARE(store.get(Setting::RigEnabled), true);
        QCOMPARE(store.get(Setting::RigPollMs), 200);
        QCOMPARE(store.get(Setting::RotatorEnabled), false);
        QCOMPARE(store.get(Setting::RotatorSpeed), 9600);
        QCOMPARE(store.get(Setting::KstPort), 23000);
        QCOMPARE(store.get(Setting::KstPassword), QStringLiteral("chat"));
        QCOMPARE(store.get(Setting::WsjtxPort), 2237);
        QCOMPARE(store.get(Setting::LogTableGeometry),
                 QByteArray::fromHex("01d9d0cb000300000000006400000032000004af0000034b"));
        QCOMPARE(store.get(Setting::LogTableFilters)
                     .value(QStringLiteral("Lazio"))
                     .toObject()
                     .value(QStringLiteral("mode")),
                 QStringLiteral("SSB"));

        QStringList secrets;
        for (const Setting::AnyKey& key : Setting::all()) {
            std::visit([&](auto* k) { QVERIFY(store.set(*k, store.get(*k))); }, key);
            if (raw.value(nameOf(key)).toString().startsWith(QLatin1String("enc1:")))
                secrets << nameOf(key);
        }
        // Protected values are encrypted afresh at each write (a new nonce): they are compared as
        // read, every other line byte for byte.
        QCOMPARE(secrets.size(), 3);
        const auto withoutSecrets = [&secrets](const QByteArray& file) {
            QList<QByteArray> lines = file.split('\n');
            lines.removeIf([&secrets](const QByteArray& line) {
                for (const QString& s : secrets)
                    if (line.startsWith(s.toLatin1() + '='))
                        return true;
                return false;
            });
            return lines.join('\n');
        };
        const QByteArray after = fileBytes(ini);
        QCOMPARE(withoutSecrets(after), withoutSecrets(before));
        QCOMPARE(after.count('\n'), before.count('\n'));
        SettingsStore again(ini, keyFile);
        QCOMPARE(again.get(Setting::QrzPassword), QStringLiteral("segreto"));
        QCOMPARE(again.get(Setting::QrzSessionKey), QStringLiteral("0123456789abcdef0123456789abcdef"));
        QCOMPARE(again.get(Setting::KstPassword), QStringLiteral("chat"));
    }
};
ORVALOG_TEST(TestProgramSettings)

#include "tst_program_settings.moc"
