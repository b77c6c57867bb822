#pragma once
#include <QString>

/// The run's own-station and service values, filled by the setup dialog and read everywhere.
/// Flags are the texts "1"/"0" exactly as stored; every test compares texts.
struct Session {
    QString MyCall;
    QString MyLocator;
    QString MyName;
    QString LogbookPath;
    QString QrzUser;
    QString QrzPassword;
    QString InternetMode; // "1" or "0"
    QString QrzEnabled;   // "1", "0" or empty
    QString MapKey;
};
