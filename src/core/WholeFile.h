#pragma once
// Writes a file whole or not at all: the new content is written beside the file and takes its name
// only once every byte is on the disk, so a full disk or a file size limit leaves an earlier file as
// it was.

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace WholeFile {

/// Replaces (or creates) the file at `path` with `bytes`. False with the system's reason in `error`
/// when any of it cannot be written; the earlier file is then untouched and nothing is left beside it.
/// The folder must exist.
bool write(const QString& path, const QByteArray& bytes, QString* error);

/// The system's reason for a failed write of `file` (`error` is errno just after it): Qt's own text
/// for a file being saved can be a bare "Unknown error", which tells the operator nothing.
QString reasonOf(const QFileDevice& file, int error);

} // namespace WholeFile
