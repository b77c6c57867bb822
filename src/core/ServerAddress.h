#pragma once
// A logbook kept on a MariaDB or MySQL server, named by an address in the logbook field:
//   mysql://host[:port]/database
// The address never carries a user name or a password: those come from the client option files
// (core/ClientOptions.h), as for every MariaDB client.

#include <QString>

struct ServerAddress {
    QString host;
    int port = 0; // 0: none in the address (the option files or the engine's default decide)
    QString database;

    /// True for a logbook path written as a server address (whether or not it is a valid one).
    static bool isServer(const QString& path);
    /// Reads an address. False, with a message naming the address and the problem in `error`,
    /// for anything but mysql://host[:port]/database with a plain database name.
    static bool parse(const QString& path, ServerAddress* address, QString* error);
};
