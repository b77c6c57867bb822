#pragma once
// Whether a logbook can take rows right now, asked without waiting.

#include <QString>

/// True while another connection holds the write lock of the SQLite logbook at `path` (an import
/// in its one transaction, another program's save). False for a server or Access logbook, and for a
/// file that cannot be opened: the store itself then says why when it is used.
bool LogbookWriteLocked(const QString& path);
