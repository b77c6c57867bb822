#include "app/InfoPanel.h"

#include "ui_InfoPanel.h"

#include <QEvent>

InfoPanel::InfoPanel(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::InfoPanel>())
{
    m_ui->setupUi(this);
    // The own call and locator keep the old columns (192 and 153 px of the panel's 361).
    m_ui->infoLayout->setColumnStretch(0, 192);
    m_ui->infoLayout->setColumnStretch(1, 153);
    // The banner and the score line change with every contact: their texts take the panel's width
    // and never widen it (a text too long for the window is cut, as it always was).
    for (QLabel* l : {m_ui->Label24, m_ui->Label13}) {
        QSizePolicy policy = l->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        l->setSizePolicy(policy);
    }
    fitToFont();
}

void InfoPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void InfoPanel::fitToFont()
{
    // Empty at the start, their lines keep their height: a text coming moves nothing below.
    for (QLabel* l : {m_ui->Label24, m_ui->Label13})
        l->setMinimumHeight(l->fontMetrics().height());
}

InfoPanel::~InfoPanel() = default;

QLabel* InfoPanel::ownCallLabel() const
{
    return m_ui->Label23;
}

QLabel* InfoPanel::ownLocatorLabel() const
{
    return m_ui->Label14;
}

QLineEdit* InfoPanel::ownLocatorEdit() const
{
    return m_ui->txtLoc_0;
}

QLabel* InfoPanel::bannerLabel() const
{
    return m_ui->Label24;
}

QLabel* InfoPanel::scoreLabel() const
{
    return m_ui->Label13;
}
