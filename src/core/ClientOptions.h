#pragma once
// The MariaDB client option file of the user (~/.my.cnf), read as MariaDB's own clients read it:
// groups [client], [client-server], [client-mariadb] and the program's own [orvalog]; options in the
// order the file gives them, a later one replacing an earlier one; "!include" and "!includedir"
// followed (each file once); '-' and '_' alike in names; "loose-" prefixes dropped; values quoted or not,
// with the client's escapes (\n \t \r \b \s \\ \" \'); '#' and ';' comments. A file anybody may write is
// ignored, as the clients ignore it.

#include <QString>
#include <QStringList>

struct ClientOptions {
    QString user;
    QString password;
    QString socket;
    int port = 0;
    QString sslCa;
    QString sslCert;
    QString sslKey;
    /// Seconds the client waits to connect, and then for each answer read or request sent
    /// ("connect-timeout", "read-timeout", "write-timeout"); 0 when the file gives none.
    int connectTimeout = 0;
    int readTimeout = 0;
    int writeTimeout = 0;
    /// Why a file was skipped (e.g. one anybody may write); shown with a failed connection.
    QStringList notes;
    /// The files read, by their canonical paths, in order. Each is read once however often it is
    /// included, so folders that include each other cost one read per file.
    QStringList files;

    /// The options of ~/.my.cnf under `homePath` (and the files it includes).
    static ClientOptions read(const QString& homePath);
    /// The options of one file's text; includes are found from `folder`, the file's own.
    void parse(const QString& text, const QString& folder, int depth = 0);
    /// Reads one file into these options.
    void readFile(const QString& path, int depth = 0);
};
