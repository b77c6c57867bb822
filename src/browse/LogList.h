#pragma once
// The log list: one line per contact of ListQuery's result, the empty line and the count line.
// Every caller refreshes it the same way: set m.ListQuery (and m.ListMode), run Popola_Lista.

#include <QObject>
#include <QString>

class FrmMain;
class LogbookRow;

class LogList : public QObject {
    Q_OBJECT
public:
    explicit LogList(FrmMain& main);
    /// Refreshes List1 from m.ListQuery in m.ListMode ("" contact lines, "CNTY" province lines).
    void Popola_Lista();
    /// The newest 24 contacts.
    void RichiamaLog();

    /// The statement of the newest 24 contacts, used by "log view", saving and deleting.
    static QString newestQuery();
    /// "2m - SSB - 2020-12-20 14:05 - QQ1AB -  - Torino | 1234": NULL columns give nothing.
    static QString contactLine(const LogbookRow& row);
    /// The province text of the row; NULL gives "".
    static QString provinceLine(const LogbookRow& row);
    /// "### end of query, nr. 24 QSO" or "... italian provinces" in mode "CNTY".
    static QString countLine(const QString& mode, int count);

private:
    FrmMain& m;
};
