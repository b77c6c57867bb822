/*
 * Turns a filled NewContactRow into the column and value pairs of an INSERT, passing the texts on
 * unchecked, so an empty field goes out as an empty value.
 */
#include "entry/ContactRow.h"

// Three values do not come from the row: both QSL routes are fixed to "B" and the contact is
// marked complete with "Y".
QList<ColumnValue> newContactValues(const NewContactRow& r)
{
    // The locator is trimmed before the cut, or a leading blank would use up one of the four
    // characters: " JN61ab" gives the square "JN61" and the locator "JN61ab". A locator shorter
    // than four characters goes whole into both columns.
    return {
        {QStringLiteral("COL_TEN_TEN"), r.bonusPoints},
        {QStringLiteral("COL_USER_DEFINED_2"), r.locator.trimmed().left(4)},
        {QStringLiteral("COL_QSL_RCVD_VIA"), QStringLiteral("B")},
        {QStringLiteral("COL_QSL_SENT_VIA"), QStringLiteral("B")},
        {QStringLiteral("COL_QSLSDATE"), r.qslSentDate},
        {QStringLiteral("COL_QSLRDATE"), r.qslRcvdDate},
        {QStringLiteral("COL_QSO_COMPLETE"), QStringLiteral("Y")},
        {QStringLiteral("COL_MY_GRIDSQUARE"), r.myLocator},
        {QStringLiteral("COL_DISTANCE"), r.distance},
        {QStringLiteral("COL_GRIDSQUARE"), r.locator.trimmed()},
        {QStringLiteral("COL_USER_DEFINED_0"), r.contest},
        {QStringLiteral("COL_srx"), r.srx},
        {QStringLiteral("COL_CNTY"), r.province},
        {QStringLiteral("COL_time_on"), r.timeOn},
        {QStringLiteral("COL_time_off"), r.timeOff},
        {QStringLiteral("COL_stx"), r.stx},
        {QStringLiteral("COL_CALL"), r.call},
        {QStringLiteral("COL_FREQ"), r.freqDigits},
        {QStringLiteral("COL_mode"), r.mode},
        {QStringLiteral("COL_band"), r.band},
        {QStringLiteral("COL_rst_sent"), r.rstSent},
        {QStringLiteral("COL_rst_rcvd"), r.rstRcvd},
        {QStringLiteral("COL_QTH"), r.qth},
        {QStringLiteral("COL_NAME"), r.name},
        {QStringLiteral("COL_COMMENT"), r.comment},
        {QStringLiteral("COL_COUNTRY"), r.country},
        {QStringLiteral("COL_QSL_SENT"), r.qslSentFlag},
        {QStringLiteral("COL_QSL_RCVD"), r.qslRcvdFlag},
    };
}
