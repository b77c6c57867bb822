/*
 * Checks SettingsStore against real files and UtcNow against clocks that run in other zones. Each
 * settings test works in its own temporary folder, with an INI file for the settings and a
 * separate key file that protects passwords. A typical test writes through one store, then looks
 * at the outcome through a second store, raw QSettings, file bytes or file modes, so a value
 * merely remembered by the first store does not pass. Others damage or block one of the files in
 * between, and check what is refused, what is reported and what stays untouched on disk.
 */
#include "support/Fakes.h"
#include "support/TestMain.h"

#include "core/SettingsStore.h"
#include "core/UtcNow.h"

#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that is missing or cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value as it stands in the INI file, whatever its key's spelling.
QString rawValue(const QString& ini, const QString& key)
{
    QSettings s(ini, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Properties"));
    for (const QString& k : s.childKeys()) {
        // The match is made key by key without case; the first spelling found wins, and no match
        // gives a null string.
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return s.value(k).toString();
    }
    return {};
}

// The mask keeps the set-id and sticky bits as well, so a stray one makes a comparison with 0700
// or 0600 fail. A path that cannot be examined gives -1, which equals no mode.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void missingKeyReadsEmpty()
    {
        QTemporaryDir dir;
        SettingsStore s(dir.filePath(QStringLiteral("s.ini")), dir.filePath(QStringLiteral("s.key")));
        // A plain setting and a protected one both read as empty when absent, and an empty text
        // that was written reads the same as a setting never written.
        QCOMPARE(s.read(QStringLiteral("last_band")), QString());
        QCOMPARE(s.read(QStringLiteral("QRZ_password")), QString());
        s.write(QStringLiteral("last_band"), QString());
        QCOMPARE(s.read(QStringLiteral("last_band")), QString());
    }

    void keysMatchWithoutCase_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("Internetmode -> InternetMode") << "Internetmode"
                                                      << "InternetMode";
        QTest::newRow("InternetMode -> Internetmode") << "InternetMode"
                                                      << "Internetmode";
        QTest::newRow("last_FREQ -> LAST_freq") << "last_FREQ"
                                                << "LAST_freq";
        QTest::newRow("QRZ_password -> qrz_PASSWORD") << "QRZ_password"
                                                      << "qrz_PASSWORD";
    }
    void keysMatchWithoutCase()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        {
            SettingsStore s(ini, dir.filePath(QStringLiteral("s.key")));
            // The first write uses the spelling that is read later, the second the other one. The
            // second must replace the first: if both stood in the file, a read could still return
            // "old".
            s.write(read, QStringLiteral("old"));
            s.write(written, QStringLiteral("1"));
            QCOMPARE(s.read(read), QStringLiteral("1"));
        }
        // Written at once, one setting in the file, seen by a new store.
        SettingsStore again(ini, dir.filePath(QStringLiteral("s.key")));
        QCOMPARE(again.read(read), QStringLiteral("1"));
        QSettings raw(ini, QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Properties"));
        // Counts the keys in the file that differ from the wanted one only in case; a write that
        // added its own spelling would make this 2.
        int spellings = 0;
        for (const QString& k : raw.childKeys())
            spellings += k.compare(read, Qt::CaseInsensitive) == 0;
        QCOMPARE(spellings, 1);
    }

    void twoStoredSpellingsBecomeOneOnWrite()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        {
            // The block ends before the store is made, because QSettings writes its changes out at
            // the latest when it is destroyed.
            QSettings raw(ini, QSettings::IniFormat);
            raw.setValue(QStringLiteral("Properties/InternetMode"), QStringLiteral("0"));
            raw.setValue(QStringLiteral("Properties/Internetmode"), QStringLiteral("0"));
        }
        SettingsStore s(ini, dir.filePath(QStringLiteral("s.key")));
        // A third spelling is written over the two in the file. Reading by either old one must
        // give 1, so neither stale 0 may win.
        s.write(QStringLiteral("INTERNETMODE"), QStringLiteral("1"));
        QCOMPARE(s.read(QStringLiteral("InternetMode")), QStringLiteral("1"));
        QCOMPARE(s.read(QStringLiteral("Internetmode")), QStringLiteral("1"));
    }

    void textsKeepTheirForm_data()
    {
        QTest::addColumn<QString>("value");
        // QSettings reads an unquoted comma in an INI value as the separator of a list, which
        // would not come back as one text.
        QTest::newRow("comma") << "Mario, Rossi";
        // A leading @ introduces QSettings' own notation for typed values, so it has to be escaped
        // in the file.
        QTest::newRow("at sign") << "@home";
        QTest::newRow("accents") << "Città di Cuneo àèìòù";
        // Blanks around an unquoted INI value are dropped on reading, so they last only if the
        // value is written in quotes.
        QTest::newRow("blanks") << "  spaced  ";
        QTest::newRow("path") << "/home/op/HRD Logbook/log.sqlite";
    }
    void textsKeepTheirForm()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        SettingsStore(ini, dir.filePath(QStringLiteral("k"))).write(QStringLiteral("last_remark"), value);
        QCOMPARE(SettingsStore(ini, dir.filePath(QStringLiteral("k"))).read(QStringLiteral("last_remark")),
                 value);
    }

    void protectedValuesNeverStandInTheClear_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("password") << "QRZ_password";
        QTest::newRow("xml key") << "QRZ_XML_key";
        // Which settings are protected must be decided without case too, or this spelling would be
        // stored as plain text.
        QTest::newRow("password, other case") << "qrz_PassWord";
    }
    void protectedValuesNeverStandInTheClear()
    {
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        // The folder "sub" does not exist yet; the store has to make it before it can write the
        // key.
        const QString keyFile = dir.filePath(QStringLiteral("sub/s.key"));
        const QString secret = QStringLiteral("Sup3rSecretPw");
        {
            SettingsStore s(ini, keyFile);
            s.write(key, secret);
            QCOMPARE(s.read(key), secret);
        }
        QVERIFY(!fileBytes(ini).contains(secret.toUtf8()));
        QVERIFY(!fileBytes(ini).toBase64().contains(secret.toUtf8().toBase64()));
        // The prefix marks a protected value in the file; a value without it is read as plain
        // text, as the next test shows.
        QVERIFY(rawValue(ini, key).startsWith(QStringLiteral("enc1:")));
        QVERIFY(!fileBytes(keyFile).contains(secret.toUtf8()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // A new store has only the two files to go by, so this shows that the key was saved and
        // fits the stored value.
        QCOMPARE(SettingsStore(ini, keyFile).read(key), secret);
        // Two writes of the same value give different texts (a fresh nonce each time).
        const QString first = rawValue(ini, key);
        SettingsStore(ini, keyFile).write(key, secret);
        QVERIFY(rawValue(ini, key) != first);
    }

    void plainValueIsReadThenProtectedAtNextWrite()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        const QString keyFile = dir.filePath(QStringLiteral("s.key"));
        {
            QSettings raw(ini, QSettings::IniFormat);
            raw.setValue(QStringLiteral("Properties/QRZ_Password"), QStringLiteral("plainpw"));
        }
        SettingsStore s(ini, keyFile);
        QCOMPARE(s.read(QStringLiteral("QRZ_password")), QStringLiteral("plainpw"));
        // Reading alone leaves the plain text in the file; writing the same value back protects
        // it. The file spells the key QRZ_Password, so the write must also replace that entry and
        // not leave it beside the new one.
        s.write(QStringLiteral("QRZ_password"), s.read(QStringLiteral("QRZ_password")));
        QVERIFY(!fileBytes(ini).contains("plainpw"));
        QCOMPARE(SettingsStore(ini, keyFile).read(QStringLiteral("qrz_password")), QStringLiteral("plainpw"));
    }

    void undecryptableValueReadsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("otherKey");
        // This row leaves the stored value as written and reads it with another key. The other
        // rows keep the right key and replace the value.
        QTest::newRow("other user's key") << QString() << true;
        QTest::newRow("damaged base64") << "enc1:!!!not base64!!!" << false;
        // Correct base64, but its four characters decode to only three bytes, so the length has to
        // be checked before the content is taken apart.
        QTest::newRow("too short") << "enc1:AAAA" << false;
        QTest::newRow("empty box") << "enc1:" << false;
    }
    void undecryptableValueReadsEmpty()
    {
        QFETCH(QString, stored);
        QFETCH(bool, otherKey);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        SettingsStore(ini, dir.filePath(QStringLiteral("mine.key")))
            .write(QStringLiteral("QRZ_password"), QStringLiteral("pw"));
        if (!stored.isEmpty()) {
            QSettings raw(ini, QSettings::IniFormat);
            raw.setValue(QStringLiteral("Properties/QRZ_password"), stored);
        }
        const QString keyFile =
            dir.filePath(otherKey ? QStringLiteral("other.key") : QStringLiteral("mine.key"));
        // Writing a protected value through another INI file makes other.key a proper key file.
        // The read below then fails because the key is the wrong one, not because there is none.
        if (otherKey)
            SettingsStore(dir.filePath(QStringLiteral("o.ini")), keyFile)
                .write(QStringLiteral("QRZ_XML_key"), QStringLiteral("x"));
        QCOMPARE(SettingsStore(ini, keyFile).read(QStringLiteral("QRZ_password")), QString());
    }

    // A key file that is there but cannot be used is refused by name and never replaced: once the
    // file is mended, the password stored with it reads again.
    void unusableKeyFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a line end added by an editor") << "line end";
        QTest::newRow("cut short") << "short";
        QTest::newRow("another user's") << "owner";
    }
    void unusableKeyFileIsRefusedAndKept()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        const QString keyFile = dir.filePath(QStringLiteral("s.key"));
        QVERIFY(SettingsStore(ini, keyFile).write(QStringLiteral("QRZ_password"), QStringLiteral("pw")));
        const QByteArray key = fileBytes(keyFile);
        // The key is exactly 32 raw bytes. The added line end makes it 33 and "short" leaves 5, so
        // the length alone gives both away.
        QCOMPARE(key.size(), 32);
        if (damage == QLatin1String("owner")) {
            if (::geteuid() != 0)
                QSKIP("only the superuser can give the key file to another user");
            // The content and its length stay right, and the superuser can still read the file, so
            // only a check of the owner can refuse it.
            QVERIFY(::chown(QFile::encodeName(keyFile).constData(), 65534, 65534) == 0);
        } else {
            QFile f(keyFile);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(damage == QLatin1String("short") ? QByteArray("short") : key + '\n');
        }
        // Both files are recorded after the damage, so that the checks below can show that no read
        // or write changed either of them.
        const QByteArray damaged = fileBytes(keyFile);
        const QString storedBefore = rawValue(ini, QStringLiteral("QRZ_password"));

        SettingsStore s(ini, keyFile);
        QCOMPARE(s.read(QStringLiteral("QRZ_password")), QString());
        const QStringList notes = s.takeNotes();
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().contains(keyFile) && notes.first().contains(QStringLiteral("cannot be used")),
                 qPrintable(notes.first()));
        if (damage == QLatin1String("owner"))
            QVERIFY2(notes.first().contains(QStringLiteral("another user")), qPrintable(notes.first()));
        // Accepting this would need a new key in place of the damaged one, and the password
        // already stored could then never be read again.
        QVERIFY(!s.write(QStringLiteral("QRZ_password"), QStringLiteral("newpw")));
        QVERIFY2(s.error().contains(keyFile), qPrintable(s.error()));
        // The refusal holds for any protected setting, also one that has no stored value to lose.
        QVERIFY(!s.write(QStringLiteral("QRZ_XML_key"), QStringLiteral("0123456789abcdef0123456789abcdef")));
        QVERIFY(s.takeNotes().isEmpty()); // said once
        QCOMPARE(fileBytes(keyFile), damaged);
        QCOMPARE(rawValue(ini, QStringLiteral("QRZ_password")), storedBefore);
        QVERIFY(!fileBytes(ini).contains("newpw"));

        // Mended, the file gives back what was stored with it.
        if (damage == QLatin1String("owner")) {
            QVERIFY(::chown(QFile::encodeName(keyFile).constData(), 0, 0) == 0);
        } else {
            QFile f(keyFile);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(key);
        }
        QCOMPARE(SettingsStore(ini, keyFile).read(QStringLiteral("QRZ_password")), QStringLiteral("pw"));
    }

    // The folders the store makes for its files are this user's alone, whatever the umask.
    void madeFoldersArePrivateWhateverTheUmask()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("config/Orvalog/s.ini"));
        const QString keyFile = dir.filePath(QStringLiteral("data/Orvalog/s.key"));
        // With a umask of 0 the system takes no permission away, so private modes can only come
        // from the store itself. The umask belongs to the whole process; the guard puts it back
        // even when a failing check returns early.
        const mode_t previous = ::umask(0);
        const auto restore = qScopeGuard([&] { ::umask(previous); });
        SettingsStore s(ini, keyFile);
        // The password makes the store create the key file and its folders, the call sign goes
        // only to the INI file; both folder trees are then checked at each level.
        QVERIFY(s.write(QStringLiteral("QRZ_password"), QStringLiteral("pw")));
        QVERIFY(s.write(QStringLiteral("MY_CALL"), QStringLiteral("QQ0ORV")));
        for (const char* folder : {"config", "config/Orvalog", "data", "data/Orvalog"})
            QCOMPARE(modeOf(dir.filePath(QString::fromLatin1(folder))), 0700);
        QCOMPARE(modeOf(keyFile), 0600);
        QCOMPARE(modeOf(ini), 0600);
        QCOMPARE(modeOf(dir.path()), 0700); // a folder already there is left as it was
        // The path given is itself a folder to make, not a file whose parents are wanted.
        QVERIFY(SettingsStore::makePrivateFolders(dir.filePath(QStringLiteral("logs/new"))));
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("logs/new"))), 0700);
    }

    // Settings and key are this user's alone, whatever mode an older file was left with.
    void filesArePrivate_data()
    {
        QTest::addColumn<bool>("iniExistedOpen");
        QTest::newRow("new files") << false;
        QTest::newRow("settings file found 0644") << true;
    }
    void filesArePrivate()
    {
        QFETCH(bool, iniExistedOpen);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        const QString keyFile = dir.filePath(QStringLiteral("s.key"));
        if (iniExistedOpen) {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Properties]\nMY_CALL=QQ0ORV\n");
            f.close();
            // Set explicitly, so the file starts as 0644 whatever the umask of the test run.
            QVERIFY(::chmod(QFile::encodeName(ini).constData(), 0644) == 0);
        }
        SettingsStore s(ini, keyFile);
        QVERIFY(s.write(QStringLiteral("QRZ_password"), QStringLiteral("pw")));
        // A second write follows so that the modes are checked after the INI file has been written
        // again, not just after it was first made.
        QVERIFY(s.write(QStringLiteral("MY_NAME"), QStringLiteral("Op")));
        QCOMPARE(modeOf(ini), 0600);
        QCOMPARE(modeOf(keyFile), 0600);
        // A settings file found open to others is made private without a word; only a key file
        // found that way is worth a note, as the next test shows.
        QVERIFY(s.takeNotes().isEmpty());
    }

    void keyFileReadableByOthersIsMadePrivateAndSaidOnce()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        const QString keyFile = dir.filePath(QStringLiteral("s.key"));
        QVERIFY(SettingsStore(ini, keyFile).write(QStringLiteral("QRZ_password"), QStringLiteral("pw")));
        // Others could have read the key, but it is still the right one. So it goes on being used,
        // its mode is corrected and the user is told, unlike the unusable files above.
        QVERIFY(::chmod(QFile::encodeName(keyFile).constData(), 0644) == 0);
        SettingsStore s(ini, keyFile);
        QCOMPARE(s.read(QStringLiteral("QRZ_password")), QStringLiteral("pw"));
        QCOMPARE(modeOf(keyFile), 0600);
        const QStringList notes = s.takeNotes();
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().contains(keyFile), qPrintable(notes.first()));
        QCOMPARE(s.read(QStringLiteral("QRZ_password")), QStringLiteral("pw"));
        // The second read finds the mode already corrected and adds no note; takeNotes() also
        // handed over the first one for good.
        QVERIFY(s.takeNotes().isEmpty());
    }

    // A write that does not reach the file says so, naming the file; what is read stays what the
    // file holds. (A folder that is a file fails for every user, root included, like a full disk.)
    void failedWriteIsReported()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
        {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString ini = blocker + QStringLiteral("/s.ini");
        // The key file's path is usable and MY_CALL is not a protected setting, so the failure can
        // only come from the INI file.
        SettingsStore s(ini, dir.filePath(QStringLiteral("s.key")));
        QVERIFY(!s.write(QStringLiteral("MY_CALL"), QStringLiteral("QQ0ORV")));
        QVERIFY2(s.error().contains(ini), qPrintable(s.error()));
        // The refused value must not linger in memory, where the program would take it as saved.
        QCOMPARE(s.read(QStringLiteral("MY_CALL")), QString());
    }

    void protectedValueWithoutKeyIsRefused()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
        {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        // Here the INI file can be written and only the key cannot be made, since its folder is a
        // plain file.
        SettingsStore s(ini, blocker + QStringLiteral("/s.key"));
        QVERIFY(s.write(QStringLiteral("QRZ_password"), QString())); // nothing to protect
        // Without a key the value is refused; it must not fall back to plain text, which the last
        // check confirms from the file's bytes.
        QVERIFY(!s.write(QStringLiteral("QRZ_password"), QStringLiteral("pw")));
        QVERIFY2(s.error().contains(QStringLiteral("QRZ_password")) && s.error().contains(blocker),
                 qPrintable(s.error()));
        QVERIFY(!fileBytes(ini).contains("pw"));
    }

    void otherKeysAreNotProtected()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        SettingsStore s(ini, dir.filePath(QStringLiteral("s.key")));
        // The name begins like that of the protected password, yet it is stored as it is. The key
        // file is made only when a value needs it, so none may appear here.
        s.write(QStringLiteral("QRZ_userid"), QStringLiteral("QQ0ORV"));
        QCOMPARE(rawValue(ini, QStringLiteral("QRZ_userid")), QStringLiteral("QQ0ORV"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("s.key"))));
    }
};
ORVALOG_TEST(TestSettingsStore)

class TestUtcNow : public QObject {
    Q_OBJECT
private slots:
    void utcFieldsWhateverTheClockZone_data()
    {
        QTest::addColumn<int>("offsetSeconds");
        // The offsets move the test instant across midnight: 23:59:59 UTC plus 7200 seconds is
        // 01:59:59 on 1 January 2021, and minus 36000 seconds is 13:59:59 on 31 December. Fields
        // taken without conversion would give a wrong time in both, and a wrong year in the first.
        QTest::newRow("UTC") << 0;
        QTest::newRow("Rome summer") << 7200;
        QTest::newRow("far west") << -36000;
    }
    void utcFieldsWhateverTheClockZone()
    {
        QFETCH(int, offsetSeconds);
        FakeClock clock;
        const QDateTime utc(QDate(2020, 12, 31), QTime(23, 59, 59, 250), Qt::UTC);
        // The same instant, expressed in another zone by the clock.
        struct ZonedClock : Clock {
            QDateTime t;
            // Even utcNow() returns the time with its offset, so UtcNow has to convert the value
            // and cannot rely on the clock for that.
            QDateTime utcNow() const override { return t; }
            QDateTime localNow() const override { return t; }
        } zoned;
        zoned.t = utc.toOffsetFromUtc(offsetSeconds);
        const QDateTime now = UtcNow(zoned);
        // QDateTime compares instants, so a result left in another zone would still equal the
        // expected one. The zone, date and time are therefore checked one by one.
        QCOMPARE(now.timeSpec(), Qt::UTC);
        QCOMPARE(now.date(), QDate(2020, 12, 31));
        QCOMPARE(now.time(), QTime(23, 59, 59, 250));
        clock.set(utc);
        // The second check uses the shared fake clock, where only the local offset differs; it
        // must not influence the result.
        clock.setLocalOffset(offsetSeconds);
        QCOMPARE(UtcNow(clock), utc);
    }
};
ORVALOG_TEST(TestUtcNow)

#include "tst_settings.moc"
