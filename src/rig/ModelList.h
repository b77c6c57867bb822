#pragma once
// The list of Hamlib's models in the rig and rotator dialogs: each line a model's caption with its
// number beside it, narrowed by what the operator types (part of the maker or name, or the number).

#include <QList>
#include <QString>

class QListWidget;
struct RigModel;

namespace ModelList {

/// The role of a line that holds its model's number.
constexpr int kModelRole = 0x0100; // Qt::UserRole

/// One line a model, the `current` model's line current and in the middle of the view.
void fill(QListWidget& list, const QList<RigModel>& models, int current);
/// True when `text` is a number alone (a Hamlib model number typed into the search).
bool allDigits(const QString& text);
/// Shows the lines whose caption holds `text` (any case), or the one model numbered `text`; the
/// current line moves to the first shown when it is hidden, and none is current when none is shown.
void filter(QListWidget& list, const QString& text);
/// The number of the current line's model; 0 when there is none or it is hidden.
int picked(const QListWidget& list);

} // namespace ModelList
