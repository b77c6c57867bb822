#pragma once
// Access logbooks on this system: read fully, never written.
//
// No library here writes Jet files safely, so an HRD logbook in an .mdb file is opened read-only and
// its contacts table is copied into a private SQLite logbook in a temporary folder; every query of the
// program then runs there unchanged. The copy is made again when the Access file changes. The same
// copy, written next to the .mdb file, is how an operator moves his Access logbook to Orvalog's own.

#include <QHash>
#include <QString>

namespace AccessMirror {

/// True for a logbook path that names an Access file.
bool isAccessPath(const QString& path);

/// The path of an up-to-date private SQLite copy of the HRD table of `mdbPath`, made now or earlier
/// in this run. Empty, with a message naming the file and the problem in `error`, when the file is
/// not a usable HRD Access logbook.
QString mirrorFor(const QString& mdbPath, QString* error);

/// Copies the HRD table of the Access logbook `mdbPath` into a new Orvalog logbook at `sqlitePath`
/// (see copyTable). Refuses, with a message naming the file and the problem, a file that is not an
/// Access database, one in the Access 97 format (HRD logbooks are Access 2000 or later) and one without
/// the HRD table.
bool copyToLogbook(const QString& mdbPath, const QString& sqlitePath, qint64* rows, QString* error);

/// Copies every row of `table` of the Access file into a new Orvalog logbook at `sqlitePath`: every
/// column the HRD table also has (by name without regard to case, or by the name `renamed` gives it),
/// values converted faithfully (dates as stored, NULLs kept, the zero date as no date). The copy is
/// written under a temporary name and renamed only when complete; an existing `sqlitePath` is never
/// replaced. `rows` gets the number of rows copied. False with a message in `error`.
bool copyTable(const QString& mdbPath, const QString& sqlitePath, const QString& table,
               const QHash<QString, QString>& renamed, qint64* rows, QString* error);

/// The Orvalog logbook proposed for an Access logbook: the same folder and name, ending ".sqlite".
QString proposedCopyPath(const QString& mdbPath);

/// The message shown when something tries to write into an Access logbook.
QString readOnlyMessage(const QString& mdbPath);

} // namespace AccessMirror
