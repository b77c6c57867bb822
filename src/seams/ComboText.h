#pragma once
// Putting a text into a combo box the way every view of the main window does it.

#include <QString>

class QComboBox;

/// Puts a text into a combo box's field, a list entry or not ("band" and "mode" are placeholders).
/// A text that is an entry makes that entry current: a box showing an entry's text while no entry
/// is current takes the first moment it is left (a Tab, its list opened) for a choice of it.
/// A box that cannot be edited shows the entry, or nothing.
void setComboText(QComboBox* combo, const QString& text);
