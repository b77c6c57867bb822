#pragma once
// What the setup dialog reads before it shows: HRD's data-source registration in unixODBC's user
// file and HRD's station profile. Pure functions over files, so they can be tested on their own.

#include "seams/SelectFile.h"

#include <QString>
#include <QStringList>

/// The section and key under which HRD registers its Access logbook as an ODBC data source.
inline constexpr const char* kHrdDataSource = "HRD My Logbook - Access";
inline constexpr const char* kStationProfileFile = "ClientMyStationProfile_000.xml";
/// The station profile is read up to this many lines; anything after is ignored.
inline constexpr int kStationProfileMaxLines = 1000;

/// The value of `key` in `[section]` of an INI file (sections and keys without regard to case,
/// ";" and "#" start comments), or "" when the file, the section or the key is missing.
QString readIniValue(const QString& iniPath, const QString& section, const QString& key);

/// The database path of HRD's data source in `home`/.odbc.ini, or "" when there is none.
QString readHrdDataSourcePath(const QString& home);

/// The three values a station profile may give. A value is set only when its key was found.
struct StationProfile {
    bool hasCall = false;
    bool hasLocator = false;
    bool hasName = false;
    QString call;    // upper case
    QString locator; // upper case
    QString name;    // as it stands
};

/// Looks for "Callsign=", "Locator=" and "Name=" on each line; a later line overrides an earlier one.
/// The character after a key is taken as the opening quote and the value runs to the next '"'.
StationProfile parseStationProfile(const QStringList& lines);

/// Reads at most kStationProfileMaxLines lines of the file and parses them. A missing or unreadable
/// file gives an empty profile.
StationProfile readStationProfile(const QString& path);

/// The logbook proposed on a machine without HRD: the per-user data folder + "/Orvalog/logbook.sqlite".
QString defaultLogbookPath();

/// True for the file kinds the program keeps in its own SQLite logbook (".sqlite", ".db").
bool isSqliteLogbookPath(const QString& path);
