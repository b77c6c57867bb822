#pragma once
#include <QObject>
#include <QString>

class FrmMain;
class LogbookRow;

/// Picking a line of the log list: a contact line loads that contact into the form for editing,
/// any other line resets the form.
class RecordDisplay : public QObject {
    Q_OBJECT
public:
    explicit RecordDisplay(FrmMain& main);
    /// Runs on every change of List1's selection, by click or by code.
    void onSelectionChanged();

    /// A stored QSL date as the state keeps it for writing back: "YYYY-MM-DD", "00:00:00" for
    /// the logbook's "no date", "" for NULL.
    static QString storedDateText(const LogbookRow& row, const QString& column);

private:
    void fill(const LogbookRow& row);
    FrmMain& m;
};
