#pragma once
// The form's note of a new square: while a call and a locator are typed in a new contact, the line under
// the fields says whether the locator's square (and its field) is new on the contact's band, in the
// chosen contest or else in the whole log. It asks the logbook only when the square, the band or the
// contest changes, and takes no key.

#include <QObject>
#include <QString>

class EntryForm;
class EntryModel;
struct ViewServices;

class SquareNote : public QObject {
    Q_OBJECT
public:
    /// Follows the contact's call and locator in `model`, its band and contest through `entry`.
    SquareNote(ViewServices& services, EntryModel& model, EntryForm& entry);

    /// Asks again (the contact's call, locator, band or contest changed).
    void refresh();
    /// The note shown, "" for none.
    QString text() const { return m_text; }

private:
    void show(const QString& text);
    ViewServices& m_s;
    EntryModel& m_model;
    EntryForm& m_entry;
    QString m_asked; // square, band and contest of the last answer
    QString m_text;
};
