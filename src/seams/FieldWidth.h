#pragma once
// The width a text field needs for a number of characters of its font, for the panels' layouts: a
// field starts as wide as what it usually holds and grows with the window (its own size hint, the
// same for every field, is ignored).

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <QLineEdit>
#include <QSizePolicy>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

/// A field `chars` digits wide at its font, with room for its frame; where it `grows`, it takes a
/// share of the room its layout gains (its column or place needs a stretch factor for that).
inline void fitFieldToChars(QLineEdit* field, int chars, bool grows = true)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QFontMetrics fm = field->fontMetrics();
    const QSize text(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 6, fm.height());
    const QSize need = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field);
    if (!grows) {
        field->setFixedWidth(need.width());
        return;
    }
    field->setMinimumWidth(need.width());
    QSizePolicy policy = field->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    field->setSizePolicy(policy);
}

/// A label as wide as the widest of `texts` at its font, so that changing among them moves nothing.
inline void reserveLabelWidth(QWidget* label, const QStringList& texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(text));
    label->setMinimumWidth(widest + 2 * label->contentsMargins().left() + 2);
}
