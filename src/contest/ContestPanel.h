#pragma once
// The contest part of the main window: the contest field (Combo5) and its scoring notice, the
// contest controls, the day's QRB or contest score (Label13) and the IAC 2018 bonus of a save.

#include <QDate>
#include <QObject>
#include <QString>

class FrmMain;

class ContestPanel : public QObject {
    Q_OBJECT
public:
    explicit ContestPanel(FrmMain& main);
    /// Label21 shows the contest, and the serial controls show while a contest is chosen.
    void Display_Contest();
    /// Label13: the day's QRB, or the contest's score for the day of the date field.
    void Display_QRB();
    /// Sets the draft's bonus points for the contact being saved (0 outside IAC 2018 contests or when
    /// the square's bonus was already earned) and shows the bonus banner.
    void CalcolaBonus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contestFieldLeft();
    FrmMain& m;
    QString m_textOnFocus;
};
