#pragma once
#include <QString>

/// A switch that may never have been set, for readers that tell that apart from off.
enum class TriState { Unset, On, Off };

/// The run's own-station and service values, filled by the setup dialog and read everywhere.
struct Session {
    QString MyCall;
    QString MyLocator;
    QString MyName;
    QString LogbookPath;
    QString QrzUser;
    QString QrzPassword;
    /// The map view and the online lookup may be used.
    bool InternetMode = false;
    /// The callsign service's switch. Never set, it counts as on for the lookup, yet the menu
    /// entry shows it unchecked.
    TriState QrzEnabled = TriState::Unset;
    QString MapKey;
};
