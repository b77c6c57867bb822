#pragma once
// Every setting the program keeps, declared once: the name it is stored under, its type, what it
// reads when it is absent (or empty, which is the same) or cannot be read, and the text it is
// stored as. Read and write them with SettingsStore::get and SettingsStore::set; the texts ("1"/"0"
// for a switch, digits for a number, "yyyy-MM-dd" for a day) exist only in the settings file, which
// is read and written exactly as by earlier versions of the program.
//
// Keys whose names the program does not know in advance go through SettingsStore::read/write.

#include "core/Session.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <climits>
#include <variant>

namespace Setting {

/// Text kept as typed; an empty one reads as `absent`.
struct Text {
    using Type = QString;
    const char* key;
    const char* absent = "";

    QString name() const { return QLatin1StringView(key); }
    QString decode(const QString& stored) const;
    QString encode(const QString& value) const { return value; }
};

/// A switch stored as "1" or "0". None reads as `absent`; any other text as `unreadable`.
struct Flag {
    using Type = bool;
    const char* key;
    bool absent = false;
    bool unreadable = false;

    QString name() const { return QLatin1StringView(key); }
    bool decode(const QString& stored) const;
    QString encode(bool value) const;
};

/// A switch stored as "1", "0" or nothing at all: its readers tell "never set" apart.
struct TriFlag {
    using Type = TriState;
    const char* key;

    QString name() const { return QLatin1StringView(key); }
    TriState decode(const QString& stored) const;
    QString encode(TriState value) const;
};

/// A whole number stored as its digits; none, a text that is no number, or a number outside
/// [min, max] reads as `absent`.
struct Number {
    using Type = int;
    const char* key;
    int absent = 0;
    int min = INT_MIN;
    int max = INT_MAX;

    QString name() const { return QLatin1StringView(key); }
    int decode(const QString& stored) const;
    QString encode(int value) const { return QString::number(value); }
};

/// A day stored as "yyyy-MM-dd" (any form the date fields take is still read); none or an
/// unreadable one reads as the null date.
struct Day {
    using Type = QDate;
    const char* key;

    QString name() const { return QLatin1StringView(key); }
    QDate decode(const QString& stored) const;
    QString encode(const QDate& value) const;
};

/// Bytes (a window's saved geometry) stored as base64 text.
struct Bytes {
    using Type = QByteArray;
    const char* key;

    QString name() const { return QLatin1StringView(key); }
    QByteArray decode(const QString& stored) const;
    QString encode(const QByteArray& value) const;
};

/// An object of named entries stored as compact JSON text; none or unreadable JSON reads empty.
struct Json {
    using Type = QJsonObject;
    const char* key;

    QString name() const { return QLatin1StringView(key); }
    QJsonObject decode(const QString& stored) const;
    QString encode(const QJsonObject& value) const;
};

// The own station and the services (the setup dialog).
inline constexpr Text LogbookPath{"db_HRLOG"};
inline constexpr Text MyCall{"MY_CALL"};
inline constexpr Text MyLocator{"MY_GRIDSQUARE"};
inline constexpr Text MyName{"MY_NAME"};
inline constexpr Text QrzUser{"QRZ_userid"};
inline constexpr Text QrzPassword{"QRZ_password"};  // kept protected
inline constexpr Text QrzSessionKey{"QRZ_XML_key"}; // kept protected
// Also stored as "Internetmode" by earlier versions: the store matches names without case.
// A text other than "1" or "0" leaves the setup dialog's box unchecked, so it is kept as off.
inline constexpr Flag InternetMode{"InternetMode", true, false};
inline constexpr TriFlag QrzEnabled{"QrzEnabled"};
inline constexpr Text MapKey{"key"}; // empty: the deployment's own key
inline constexpr Text InitialDir{"InitialDir"};

// What the next contact starts from.
inline constexpr Text LastBand{"last_band", "2m"};
inline constexpr Text LastFrequency{"last_FREQ", "144.300"};
inline constexpr Text LastMode{"last_mode", "SSB"};
inline constexpr Text ContestName{"CONTEST_ID"};
inline constexpr Day LastDay{"last_day"};
inline constexpr Number LastDaySerial{"last_qso_day", 0, 0, 999999999};
inline constexpr Text RememberedRemark{"last_remark"};
inline constexpr Text RememberedCountry{"Memory_CONTRY"};
inline constexpr Text Banner{"display_locator"};
// The last bearing, for other programs turning an antenna; the program only writes it.
inline constexpr Number TrackedAzimuth{"azimuth", 0, 0, 360};

// The last text of each search.
inline constexpr Text LastCallSearch{"Last_call"};
inline constexpr Text LastLocatorSearch{"Last_call_locator"};
inline constexpr Text LastNameSearch{"Last_call_name"};
inline constexpr Text LastModeSearch{"last_mode_search"};

// The contest export's station data; empty: the dialog's own proposal.
inline constexpr Text ExportPower{"power"};
inline constexpr Text ExportRadio{"radio"};
inline constexpr Text ExportAntenna{"antenna"};
inline constexpr Text ExportSection{"code"};
inline constexpr Text ExportOperator{"operator"};
inline constexpr Text ExportResponsible{"operator_resp"};
inline constexpr Text ExportStreet{"street"};
inline constexpr Text ExportPostalCode{"posta_code"};
inline constexpr Text ExportCity{"city"};
inline constexpr Text ExportCountry{"country"};
inline constexpr Text ExportHeightAboveGround{"altezza_da_terra"};
inline constexpr Text ExportHeightAboveSea{"altezza_dal_mare"};

// The map page's tiles; empty: the program's own tile server and attribution.
inline constexpr Text MapTiles{"map_tiles"};
inline constexpr Text MapAttribution{"map_attribution"};
inline constexpr Text MapContact{"map_contact"};

// The main window's size and place.
inline constexpr Bytes MainGeometry{"main_geometry"};

// The log table window.
inline constexpr Bytes LogTableGeometry{"logtable_geometry"};
inline constexpr Bytes LogTableColumns{"logtable_columns"};
inline constexpr Json LogTableFilters{"logtable_filters"}; // the operator's filters by name

// Rig and rotator control through Hamlib.
inline constexpr Flag RigEnabled{"rig_enabled"};
inline constexpr Number RigModel{"rig_model"};
inline constexpr Text RigPort{"rig_port"};
inline constexpr Number RigSpeed{"rig_speed"};
// Below 50 ms a serial radio cannot answer.
inline constexpr Number RigPollMs{"rig_poll_ms", 1000, 50};
inline constexpr Flag RotatorEnabled{"rotator_enabled"};
inline constexpr Number RotatorModel{"rotator_model"};
inline constexpr Text RotatorPort{"rotator_port"};
inline constexpr Number RotatorSpeed{"rotator_speed"};
inline constexpr Flag RotatorFollows{"rotator_follow"};

// The KST chat; an empty server or user: the chat's own.
inline constexpr Text KstServer{"KST_server"};
inline constexpr Number KstPort{"KST_port", 23000, 1, 65535};
inline constexpr Text KstUser{"KST_user"};
inline constexpr Text KstPassword{"KST_password"}; // kept protected
inline constexpr Number KstRoom{"KST_room", 2, 1, 99};

// Logging from WSJT-X.
inline constexpr Flag WsjtxLogging{"wsjtx_logging"};
inline constexpr Text WsjtxAddress{"wsjtx_address", "127.0.0.1"};
inline constexpr Number WsjtxPort{"wsjtx_port", 2237, 1, 65535};
inline constexpr Text WsjtxSender{"wsjtx_sender"};
inline constexpr Text WsjtxInterface{"wsjtx_interface"};

/// One of the settings above, whatever its type.
using AnyKey = std::variant<const Text*, const Flag*, const TriFlag*, const Number*, const Day*, const Bytes*,
                            const Json*>;

/// Every setting above, in the order they are declared.
const QList<AnyKey>& all();

} // namespace Setting
