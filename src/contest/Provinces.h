#pragma once
#include <QObject>

class FrmMain;

/// The count of Italian provinces worked (WAIP), shown in the log list.
class Provinces : public QObject {
    Q_OBJECT
public:
    explicit Provinces(FrmMain& main);
    /// Lists the distinct provinces of the log with their count, and selects the count line.
    void CalcolaWaip();
    /// The distinct province texts of the log, in order; an empty or blank text is no province.
    static QString waipQuery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmMain& m;
};
