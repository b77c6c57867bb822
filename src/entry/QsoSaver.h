#pragma once
// Saving the contact in the form: one INSERT for a new contact, one UPDATE of the shown contact.

#include "core/LogbookStore.h"
#include "entry/EntryWidgets.h"

#include <QObject>
#include <QStringList>

class ContestPanel;
struct ViewServices;

class QsoSaver : public QObject {
    Q_OBJECT
public:
    QsoSaver(const EntryWidgets& widgets, ViewServices& services, ContestPanel& contest);
    /// Writes the contact in the form. False when nothing was saved (the operator doubted the
    /// locator, a date or time could not be read, or the logbook refused the row): the form then
    /// keeps its content. `timeTyped`: the operator typed the time field, which a new contact then
    /// keeps instead of the clock's time at saving; `dateTyped` the same for the date field (a new
    /// contact stamped with the clock's time takes the clock's UTC date with it).
    bool UpdateDB(bool timeTyped, bool dateTyped = false);

    /// The stored contact as read when it was shown for editing: saving compares it with the
    /// logbook, to notice a change made meanwhile by another position.
    void rememberShown(const LogbookRow& row);
    /// A contact to be edited or entered afresh: nothing shown is remembered, and the form holds
    /// no restored contact.
    void forgetShown();
    /// The form holds a contact that was gone from the logbook, to be stored afresh as it was.
    bool restored() const { return m_restored; }

private:
    /// Before an UPDATE: the stored contact is read again. Gone: says so and turns the form into a
    /// new contact. Changed since it was shown: asks before overwriting, and reads it again after
    /// the answer, asking once more about a change made meanwhile. False when not to write.
    bool storedContactStillOurs(const QStringList& columns);
    /// The contact being edited is no longer in the logbook: nothing is written, the form keeps
    /// its contents and becomes a new contact the operator can store as such.
    void contactGone();
    /// Whether the contact being edited is still in the logbook (true when that cannot be told).
    bool contactStillStored();
    /// The contact is stored but what the next one starts from could not be written to the settings.
    void settingsNotKept(const QString& reason);
    EntryWidgets m_w;
    ViewServices& m_s;
    ContestPanel& m_contest;
    LogbookRow m_shown; // no columns when no stored contact is shown
    /// The contact shown for editing was gone from the logbook and is now to be stored as a new
    /// one: it keeps its own date, time and serial, and moves no serial counter.
    bool m_restored = false;
};
