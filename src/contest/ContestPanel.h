#pragma once
// The contest part of the main window: the contest field (Combo5) and its scoring notice, the
// contest controls, the day's QRB or contest score (Label13) and the IAC 2018 bonus of a save.

#include <QDate>
#include <QObject>
#include <QString>

class LocatorPanel;
class QComboBox;
class QLabel;
class QLineEdit;
struct ViewServices;

class ContestPanel : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QComboBox* Combo5; // the contest
        QLabel* Label21;   // the contest's name beside the serials
        QLabel* Label17;   // "srx nr."
        QLineEdit* Text1;  // the date: the day scored, the contest's year
        QLabel* Label13;   // the day's QRB or score
        QLineEdit* txtLoc_1;
        QComboBox* Combo4; // the band, whose squares the score counts when the contest names none
    };
    ContestPanel(const Widgets& widgets, ViewServices& services, LocatorPanel& locator);
    /// Label21 shows the contest, and the serial controls show while a contest is chosen.
    void Display_Contest();
    /// The same for `contest`, whatever the contest field shows.
    void Display_Contest(const QString& contest);
    /// Label13: the day's QRB, or the whole contest's score with its duplicates.
    void Display_QRB();
    /// Label13 for `contest` (the day's QRB when empty), whatever the contest field shows.
    void Display_QRB(const QString& contest);
    /// A note shown after the day's QRB or the score (contacts waiting to be logged), with its tip.
    void setScoreNote(const QString& note, const QString& tip);
    /// The banner's text for the bonus a contact saved in `locator`'s square earned.
    static QString bonusBanner(const QString& locator, int points);

Q_SIGNALS:
    /// The contest's name as the field should hold it (its apostrophes turned into blanks).
    void contestCorrected(const QString& text);
    /// The serials (sent and received) are shown while a contest is chosen.
    void serialsShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contestFieldLeft();
    /// Label13: the day's QRB or the score, and the note after it.
    void showScore(const QString& score);
    Widgets m_w;
    ViewServices& m_s;
    LocatorPanel& m_locator;
    QString m_textOnFocus;
    QString m_score;     // the day's QRB or the score Label13 shows
    QString m_scoreNote; // and the note after it
};
