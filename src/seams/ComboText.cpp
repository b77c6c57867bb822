/*
 * Makes a matching entry current, or else clears the selection and writes free text.
 */
#include "seams/ComboText.h"

#include <QComboBox>

void setComboText(QComboBox* combo, const QString& text)
{
    const int entry = text.isEmpty() ? -1 : combo->findText(text);
    combo->setCurrentIndex(entry);
    if (entry < 0 && combo->isEditable())
        combo->setEditText(text);
}
