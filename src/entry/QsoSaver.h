#pragma once
// Saving the contact in the form: one INSERT for a new contact, one UPDATE of the shown contact.

#include <QDate>
#include <QObject>
#include <QTime>

class FrmMain;

class QsoSaver : public QObject {
    Q_OBJECT
public:
    explicit QsoSaver(FrmMain& main);
    /// Saves the form and returns it to Idle. False when nothing was saved (the operator doubted
    /// the locator, a date or time could not be read, or the logbook refused the row): the form
    /// then keeps its content.
    bool UpdateDB();

    /// The date field's day: "YYYY-MM-DD", or day first "DD/MM/YYYY"; invalid otherwise.
    static QDate readDate(const QString& text);
    /// The time field's time: "hh:mm" (or "h:mm", "hh:mm:ss"); invalid otherwise.
    static QTime readTime(const QString& text);

private:
    FrmMain& m;
};
