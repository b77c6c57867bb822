#pragma once
// What the entry form's texts mean as values of a contact, apart from the widgets that show them.

#include <QString>
#include <QStringList>
#include <QTime>

class LogbookRow;

namespace FormValues {

/// The words the idle form shows in the empty band and mode boxes. They are never a value.
inline const QString kBandPlaceholder = QStringLiteral("band");
inline const QString kModePlaceholder = QStringLiteral("mode");

/// The value of a box that may show a placeholder: the text, or "" for the placeholder itself.
QString withoutPlaceholder(const QString& shown, const QString& placeholder);

/// The time field's time: "hh:mm" (or "h:mm", "hh:mm:ss", "hhmm"); invalid otherwise.
QTime readTime(const QString& text);

/// The caption an operator knows a logbook column by ("name", "frequency"), or the column's name.
QString columnCaption(const QString& column);
/// The columns among `columns` whose value differs between two reads of one contact, one line
/// each: "caption: old -> new" (an empty value shows as "(empty)").
QStringList storedChanges(const LogbookRow& before, const LogbookRow& now, const QStringList& columns);

} // namespace FormValues
