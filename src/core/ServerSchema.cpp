/*
 * Composes the SQL text that creates the logbook table on a MariaDB or MySQL server; running it is
 * left to the caller. Two lists meet here: HrdColumns decides which columns the table gets and in
 * what order, and the type table below supplies each one's SQL type, looked up by name. The keys
 * and indexes follow the columns in the same statement, so the table comes into being complete.
 */
#include "core/ServerSchema.h"

#include "core/HrdColumns.h"

#include <QStringList>

namespace {

// The column types of TABLE_HRD_CONTACTS_V01 as HRD creates the table on a MySQL server, in table
// order. A text longer than its column is refused by the server (strict mode), never cut short.
struct ServerColumn {
    // Compared whole and without regard to case, so "col_freq" finds COL_FREQ and never
    // COL_FREQ_RX.
    const char* name;
    // Goes into the statement word for word, without quoting. It holds the bare type: the NULL and
    // default clauses are added when the statement is built.
    const char* type;
};
// The number means different things by type. In VARCHAR(32) it is a limit in characters, not
// bytes; in INT(11) or INT(6) it is only a display width, and both hold values up to 2147483647.
// The two frequency columns are BIGINT because a value such as 10368000000 is beyond that.
// Widening an indexed text column also lengthens its index key: at up to 4 bytes a character in
// utf8mb4, VARCHAR(64) takes up to 256 bytes and VARCHAR(255) up to 1020, more than the 767 bytes
// older InnoDB row formats allow for one column.
constexpr ServerColumn kServerColumns[] = {
    {"COL_PRIMARY_KEY", "INT(11)"},
    {"COL_ADDRESS", "VARCHAR(255)"},
    {"COL_AGE", "INT(11)"},
    {"COL_A_INDEX", "DOUBLE"},
    {"COL_ANT_AZ", "DOUBLE"},
    {"COL_ANT_EL", "DOUBLE"},
    {"COL_ANT_PATH", "VARCHAR(2)"},
    {"COL_ARRL_SECT", "VARCHAR(10)"},
    {"COL_BAND", "VARCHAR(10)"},
    {"COL_BAND_RX", "VARCHAR(10)"},
    {"COL_BIOGRAPHY", "LONGTEXT"},
    {"COL_CALL", "VARCHAR(32)"},
    {"COL_CHECK", "VARCHAR(8)"},
    {"COL_CLASS", "VARCHAR(8)"},
    {"COL_CNTY", "VARCHAR(32)"},
    {"COL_COMMENT", "LONGTEXT"},
    {"COL_CONT", "VARCHAR(6)"},
    {"COL_CONTACTED_OP", "VARCHAR(32)"},
    {"COL_CONTEST_ID", "VARCHAR(32)"},
    {"COL_COUNTRY", "VARCHAR(64)"},
    {"COL_CQZ", "INT(11)"},
    {"COL_DISTANCE", "DOUBLE"},
    {"COL_DXCC", "VARCHAR(6)"},
    {"COL_EMAIL", "VARCHAR(32)"},
    {"COL_EQ_CALL", "VARCHAR(32)"},
    {"COL_EQSL_QSLRDATE", "DATETIME"},
    {"COL_EQSL_QSLSDATE", "DATETIME"},
    {"COL_EQSL_QSL_RCVD", "VARCHAR(2)"},
    {"COL_EQSL_QSL_SENT", "VARCHAR(2)"},
    {"COL_EQSL_STATUS", "VARCHAR(255)"},
    {"COL_FORCE_INIT", "INT(11)"},
    {"COL_FREQ", "BIGINT(13)"},
    {"COL_FREQ_RX", "BIGINT(13)"},
    {"COL_GRIDSQUARE", "VARCHAR(12)"},
    {"COL_HEADING", "DOUBLE"},
    {"COL_IOTA", "VARCHAR(10)"},
    {"COL_ITUZ", "INT(11)"},
    {"COL_K_INDEX", "DOUBLE"},
    {"COL_LAT", "DOUBLE"},
    {"COL_LON", "DOUBLE"},
    {"COL_LOTW_QSLRDATE", "DATETIME"},
    {"COL_LOTW_QSLSDATE", "DATETIME"},
    {"COL_LOTW_QSL_RCVD", "VARCHAR(2)"},
    {"COL_LOTW_QSL_SENT", "VARCHAR(2)"},
    {"COL_LOTW_STATUS", "VARCHAR(255)"},
    {"COL_MAX_BURSTS", "INT(11)"},
    {"COL_MODE", "VARCHAR(10)"},
    {"COL_MS_SHOWER", "VARCHAR(32)"},
    {"COL_MY_CITY", "VARCHAR(32)"},
    {"COL_MY_CNTY", "VARCHAR(32)"},
    {"COL_MY_COUNTRY", "VARCHAR(64)"},
    {"COL_MY_CQ_ZONE", "INT(11)"},
    {"COL_MY_GRIDSQUARE", "VARCHAR(12)"},
    {"COL_MY_IOTA", "VARCHAR(10)"},
    {"COL_MY_ITU_ZONE", "INT(11)"},
    {"COL_MY_LAT", "DOUBLE"},
    {"COL_MY_LON", "DOUBLE"},
    {"COL_MY_NAME", "VARCHAR(64)"},
    {"COL_MY_POSTAL_CODE", "VARCHAR(24)"},
    {"COL_MY_RIG", "VARCHAR(255)"},
    {"COL_MY_SIG", "VARCHAR(32)"},
    {"COL_MY_SIG_INFO", "VARCHAR(64)"},
    {"COL_MY_STATE", "VARCHAR(32)"},
    {"COL_MY_STREET", "VARCHAR(64)"},
    {"COL_NAME", "VARCHAR(128)"},
    {"COL_NOTES", "LONGTEXT"},
    {"COL_NR_BURSTS", "INT(11)"},
    {"COL_NR_PINGS", "INT(11)"},
    {"COL_OPERATOR", "VARCHAR(32)"},
    {"COL_OWNER_CALLSIGN", "VARCHAR(32)"},
    {"COL_PFX", "VARCHAR(32)"},
    {"COL_PRECEDENCE", "VARCHAR(32)"},
    {"COL_PROP_MODE", "VARCHAR(8)"},
    {"COL_PUBLIC_KEY", "VARCHAR(255)"},
    {"COL_QSLMSG", "VARCHAR(255)"},
    {"COL_QSLRDATE", "DATETIME"},
    {"COL_QSLSDATE", "DATETIME"},
    {"COL_QSL_RCVD", "VARCHAR(2)"},
    {"COL_QSL_RCVD_VIA", "VARCHAR(2)"},
    {"COL_QSL_SENT", "VARCHAR(2)"},
    {"COL_QSL_SENT_VIA", "VARCHAR(2)"},
    {"COL_QSL_VIA", "VARCHAR(255)"},
    {"COL_QSO_COMPLETE", "VARCHAR(6)"},
    {"COL_QSO_RANDOM", "INT(11)"},
    {"COL_QTH", "VARCHAR(64)"},
    {"COL_RIG", "VARCHAR(255)"},
    {"COL_RST_RCVD", "VARCHAR(32)"},
    {"COL_RST_SENT", "VARCHAR(32)"},
    {"COL_RX_PWR", "DOUBLE"},
    {"COL_SAT_MODE", "VARCHAR(32)"},
    {"COL_SAT_NAME", "VARCHAR(32)"},
    {"COL_SFI", "DOUBLE"},
    {"COL_SIG", "VARCHAR(32)"},
    {"COL_SIG_INFO", "VARCHAR(64)"},
    {"COL_SRX", "INT(11)"},
    {"COL_SRX_STRING", "VARCHAR(32)"},
    {"COL_STATE", "VARCHAR(32)"},
    {"COL_STATION_CALLSIGN", "VARCHAR(32)"},
    {"COL_STX", "INT(11)"},
    {"COL_STX_STRING", "VARCHAR(32)"},
    {"COL_SWL", "INT(11)"},
    {"COL_TEN_TEN", "INT(11)"},
    {"COL_TIME_OFF", "DATETIME"},
    {"COL_TIME_ON", "DATETIME"},
    {"COL_TX_PWR", "DOUBLE"},
    {"COL_WEB", "VARCHAR(128)"},
    {"COL_USER_DEFINED_0", "VARCHAR(64)"},
    {"COL_USER_DEFINED_1", "VARCHAR(64)"},
    {"COL_USER_DEFINED_2", "VARCHAR(64)"},
    {"COL_USER_DEFINED_3", "VARCHAR(64)"},
    {"COL_USER_DEFINED_4", "VARCHAR(64)"},
    {"COL_USER_DEFINED_5", "VARCHAR(64)"},
    {"COL_USER_DEFINED_6", "VARCHAR(64)"},
    {"COL_USER_DEFINED_7", "VARCHAR(64)"},
    {"COL_USER_DEFINED_8", "VARCHAR(64)"},
    {"COL_USER_DEFINED_9", "VARCHAR(64)"},
    {"COL_CREDIT_GRANTED", "VARCHAR(64)"},
    {"COL_CREDIT_SUBMITTED", "VARCHAR(64)"},
    {"COL_ADDRESS_INTL", "VARCHAR(255)"},
    {"COL_AWARD_GRANTED", "VARCHAR(255)"},
    {"COL_AWARD_SUMMITED", "VARCHAR(255)"},
    {"COL_CLUBLOG_QSO_UPLOAD_DATE", "DATETIME"},
    {"COL_CLUBLOG_QSO_UPLOAD_STATUS", "VARCHAR(20)"},
    {"COL_COMMENT_INTL", "VARCHAR(255)"},
    {"COL_COUNTRY_INTL", "VARCHAR(255)"},
    {"COL_SILENT_KEY", "VARCHAR(2)"},
    {"COL_SKCC", "VARCHAR(255)"},
    {"COL_DARC_DOK", "VARCHAR(10)"},
    {"COL_FISTS", "INT(10)"},
    {"COL_FISTS_CC", "INT(10)"},
    {"COL_HRDLOG_QSO_UPLOAD_DATE", "DATETIME"},
    {"COL_HRDLOG_QSO_UPLOAD_STATUS", "VARCHAR(10)"},
    {"COL_MY_ANTENNA", "VARCHAR(255)"},
    {"COL_MY_ANTENNA_INTL", "VARCHAR(255)"},
    {"COL_MY_CITY_INTL", "VARCHAR(255)"},
    {"COL_MY_COUNTRY_INTL", "INT(6)"},
    {"COL_MY_DXCC", "INT(6)"},
    {"COL_MY_FISTS", "INT(10)"},
    {"COL_MY_IOTA_ISLAND_ID", "VARCHAR(10)"},
    {"COL_MY_NAME_INTL", "VARCHAR(255)"},
    {"COL_MY_POSTCODE_INTL", "VARCHAR(255)"},
    {"COL_MY_RIG_INTL", "VARCHAR(255)"},
    {"COL_MY_SIG_INTL", "VARCHAR(255)"},
    {"COL_MY_SIG_INFO_INTL", "VARCHAR(255)"},
    {"COL_MY_SOTA_REF", "VARCHAR(50)"},
    {"COL_MY_STREET_INTL", "VARCHAR(255)"},
    {"COL_MY_USACA_COUNTIES", "VARCHAR(255)"},
    {"COL_MY_VUCC_GRIDS", "VARCHAR(50)"},
    {"COL_NAME_INTL", "VARCHAR(255)"},
    {"COL_NOTES_INTL", "LONGTEXT"},
    {"COL_QRZCOM_QSO_UPLOAD_DATE", "DATETIME"},
    {"COL_QRZCOM_QSO_UPLOAD_STATUS", "VARCHAR(10)"},
    {"COL_QSO_DATE", "DATE"},
    {"COL_QSO_DATE_OFF", "DATE"},
    {"COL_QTH_INTL", "VARCHAR(255)"},
    {"COL_REGION", "VARCHAR(25)"},
    {"COL_RIG_INTL", "VARCHAR(255)"},
    {"COL_SIG_INTL", "VARCHAR(255)"},
    {"COL_SIG_INFO_INTL", "VARCHAR(255)"},
    {"COL_SOTA_REF", "VARCHAR(30)"},
    {"COL_SUBMODE", "VARCHAR(25)"},
    {"COL_UKSMG", "VARCHAR(64)"},
    {"COL_USACA_COUNTIES", "VARCHAR(255)"},
    {"COL_VUCC_GRIDS", "VARCHAR(255)"},
};

} // namespace

// Scans the table from the top and returns the first match, so a second entry under the same name
// would have no effect. A name that is not listed gives a null string, which callers have to tell
// apart from a type.
QString ServerSchema::columnType(const QString& column)
{
    for (const ServerColumn& c : kServerColumns) {
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.type);
    }
    return {};
}

// Each column becomes one definition, for example "COL_BAND VARCHAR(10) NULL DEFAULT NULL". The
// statement has no IF NOT EXISTS, so the server refuses it when the table is already there and
// leaves that table as it is. Both placeholders are filled by a single arg() call, which does not
// search the inserted text for further placeholders.
QString ServerSchema::createTableSql()
{
    // Columns, primary key and indexes are gathered as separate pieces and joined with commas at
    // the end, so none has to know whether it is the last.
    QStringList defs;
    // A column added to HrdColumns needs an entry in the type table too: without one its
    // definition would have no type, and the server would reject the whole statement. An entry
    // that HrdColumns does not list is simply not created.
    for (const HrdColumn& col : HrdColumns::all()) {
        const QString name = col.qname();
        // The key is the one column that may not be NULL. AUTO_INCREMENT makes the server number a
        // row whose insert leaves the key out. Its definition is written in full here, so changing
        // the type in the table above does not change the created key.
        if (name == QLatin1String("COL_PRIMARY_KEY"))
            defs << QStringLiteral("COL_PRIMARY_KEY INT(11) NOT NULL AUTO_INCREMENT");
        else
            defs << name + QLatin1Char(' ') + columnType(name) + QStringLiteral(" NULL DEFAULT NULL");
    }
    // The server accepts an AUTO_INCREMENT column only if it is a key, so this piece cannot be
    // dropped while the column numbers itself. InnoDB also stores the rows in the order of this
    // key and keeps its value in every other index.
    defs << QStringLiteral("PRIMARY KEY (COL_PRIMARY_KEY)");
    // The same indexes as an Orvalog file logbook: each carries the second column its query narrows by.
    defs << QStringLiteral("INDEX IDX_HRD_TIME_ON (COL_TIME_ON)")
         << QStringLiteral("INDEX IDX_HRD_CALL (COL_CALL, COL_TIME_ON)")
         << QStringLiteral("INDEX IDX_HRD_USER_DEFINED_0 (COL_USER_DEFINED_0, COL_TIME_ON)")
         << QStringLiteral("INDEX IDX_HRD_USER_DEFINED_2 (COL_USER_DEFINED_2, COL_TEN_TEN)")
         << QStringLiteral("INDEX IDX_HRD_CNTY (COL_CNTY)")
         << QStringLiteral("INDEX IDX_HRD_BAND_SQUARE (COL_BAND, COL_USER_DEFINED_2, COL_USER_DEFINED_0)");
    // Texts compare without regard to case, as Jet compared them; utf8mb4 holds every character.
    return QStringLiteral(
               "CREATE TABLE %1 (%2) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci")
        .arg(QLatin1String(kContactsTable), defs.join(QStringLiteral(", ")));
}
