#pragma once
// Saving the contact in the form: what the operator is asked and told around the entry model's save
// (one INSERT for a new contact, one UPDATE of the shown contact).

#include "core/LogbookRows.h"
#include "entry/EntryWidgets.h"

#include <QObject>

class EntryModel;
struct ViewServices;

class QsoSaver : public QObject {
    Q_OBJECT
public:
    QsoSaver(const EntryWidgets& widgets, ViewServices& services, EntryModel& model);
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
    bool restored() const;

private:
    EntryWidgets m_w;
    ViewServices& m_s;
    EntryModel& m_model;
};
