/*
 * Fills, narrows and reads a model list for both dialogs. Each line carries its model number under
 * kModelRole, which filter() and picked() rely on; filtering hides lines and never removes them.
 */
#include "rig/ModelList.h"

#include "rig/RigModel.h"

#include <QListWidget>
#include <QRegularExpression>

namespace ModelList {

static_assert(kModelRole == Qt::UserRole);

void fill(QListWidget& list, const QList<RigModel>& models, int current)
{
    for (const RigModel& model : models) {
        // Constructing the item with the list as parent also adds it and gives the list its
        // ownership.
        auto* item = new QListWidgetItem(model.caption(), &list);
        item->setData(kModelRole, model.number);
        if (model.number == current)
            list.setCurrentItem(item);
    }
    list.scrollToItem(list.currentItem(), QAbstractItemView::PositionAtCenter);
}

bool allDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(text).hasMatch();
}

void filter(QListWidget& list, const QString& text)
{
    const QString wanted = text.trimmed();
    // "120" matches only model 120, not 1200 or a name holding 120. Empty text is not digits, and
    // every caption contains it, so clearing the search shows all lines.
    const bool byNumber = allDigits(wanted);
    QListWidgetItem* firstShown = nullptr;
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        const bool shown = byNumber ? item->data(kModelRole).toInt() == wanted.toInt()
                                    : item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    QListWidgetItem* current = list.currentItem();
    if (!current || current->isHidden())
        list.setCurrentItem(firstShown);
    if (!firstShown)
        list.setCurrentRow(-1);
}

int picked(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    return item && !item->isHidden() ? item->data(kModelRole).toInt() : 0;
}

} // namespace ModelList
