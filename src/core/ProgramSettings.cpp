/*
 * Converts settings between the text kept in the settings file and the typed values the program
 * works with, and lists the declared settings for code that has to walk through them. Decoding has
 * no way to report an error: empty or unreadable text turns into the fallback given in the
 * declaration, or into whatever the type's parser yields. The encoders write forms that the
 * matching decoders take back, so both sides of a type must change together.
 */
#include "core/ProgramSettings.h"

#include "core/TextForms.h"

#include <QJsonDocument>

namespace Setting {

namespace {
// Matched exactly by the decoders: "true" or "1 " is neither of them.
const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");
} // namespace

QString Text::decode(const QString& stored) const
{
    return stored.isEmpty() ? QString(QLatin1StringView(absent)) : stored;
}

// Empty text is tested first because it has its own fallback: InternetMode (true, false) reads ""
// as on but "yes" as off.
bool Flag::decode(const QString& stored) const
{
    if (stored.isEmpty())
        return absent;
    if (stored == kOn)
        return true;
    if (stored == kOff)
        return false;
    return unreadable;
}

QString Flag::encode(bool value) const
{
    return value ? kOn : kOff;
}

// Unreadable text counts as never set, unlike in Flag, which has a separate fallback for it.
TriState TriFlag::decode(const QString& stored) const
{
    if (stored == kOn)
        return TriState::On;
    if (stored == kOff)
        return TriState::Off;
    return TriState::Unset;
}

QString TriFlag::encode(TriState value) const
{
    switch (value) {
    case TriState::On:
        return kOn;
    case TriState::Off:
        return kOff;
    // Unset leaves the switch for the empty text below, which decodes to Unset again.
    case TriState::Unset:
        break;
    }
    return {};
}

int Number::decode(const QString& stored) const
{
    bool ok = false;
    // Parsed as 64 bits so that the range is checked before narrowing to int. A number out of
    // range is replaced, not clamped: "70000" for KstPort gives 23000, not 65535.
    const qlonglong n = stored.toLongLong(&ok);
    return ok && n >= min && n <= max ? int(n) : absent;
}

QDate Day::decode(const QString& stored) const
{
    // Earlier versions stored the day as the date field showed it.
    return TextForms::readDate(stored);
}

QString Day::encode(const QDate& value) const
{
    // An invalid date is stored as empty text, which reads back as the null date.
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QByteArray Bytes::decode(const QString& stored) const
{
    // fromBase64 skips characters outside its alphabet, so damaged text gives other bytes rather
    // than a failure.
    return QByteArray::fromBase64(stored.toLatin1());
}

QString Bytes::encode(const QByteArray& value) const
{
    return QString::fromLatin1(value.toBase64());
}

QJsonObject Json::decode(const QString& stored) const
{
    // Text that does not parse gives a null document, and a top-level array has no object: both
    // end as an empty object.
    return QJsonDocument::fromJson(stored.toUtf8()).object();
}

QString Json::encode(const QJsonObject& value) const
{
    return QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact));
}

const QList<AnyKey>& all()
{
    // Built on the first call. The pointers stay valid because the settings are namespace-scope
    // constants. A newly declared setting has to be added here by hand, at its declared place.
    static const QList<AnyKey> keys{
        &LogbookPath,
        &MyCall,
        &MyLocator,
        &MyName,
        &QrzUser,
        &QrzPassword,
        &QrzSessionKey,
        &InternetMode,
        &QrzEnabled,
        &MapKey,
        &InitialDir,
        &LastBand,
        &LastFrequency,
        &LastMode,
        &ContestName,
        &LastDay,
        &LastDaySerial,
        &RememberedRemark,
        &RememberedCountry,
        &Banner,
        &TrackedAzimuth,
        &LastCallSearch,
        &LastLocatorSearch,
        &LastNameSearch,
        &LastModeSearch,
        &ExportPower,
        &ExportRadio,
        &ExportAntenna,
        &ExportSection,
        &ExportOperator,
        &ExportResponsible,
        &ExportStreet,
        &ExportPostalCode,
        &ExportCity,
        &ExportCountry,
        &ExportHeightAboveGround,
        &ExportHeightAboveSea,
        &MapTiles,
        &MapAttribution,
        &MapContact,
        &MainGeometry,
        &LogTableGeometry,
        &LogTableColumns,
        &LogTableFilters,
        &RigEnabled,
        &RigModel,
        &RigPort,
        &RigSpeed,
        &RigPollMs,
        &RotatorEnabled,
        &RotatorModel,
        &RotatorPort,
        &RotatorSpeed,
        &RotatorFollows,
        &KstServer,
        &KstPort,
        &KstUser,
        &KstPassword,
        &KstRoom,
        &WsjtxLogging,
        &WsjtxAddress,
        &WsjtxPort,
        &WsjtxSender,
        &WsjtxInterface,
    };
    return keys;
}

} // namespace Setting
