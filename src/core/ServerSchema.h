#pragma once
// TABLE_HRD_CONTACTS_V01 as a new logbook on a MariaDB/MySQL server gets it: HRD's column types and
// the indexes the program's queries need.

#include "core/LogbookRows.h"

#include <QString>

namespace ServerSchema {
/// The server type of a column of the table ("VARCHAR(32)", "DATETIME", ...); empty for none.
QString columnType(const QString& column);
/// The CREATE TABLE statement of the table with its indexes.
QString createTableSql();
} // namespace ServerSchema
