#include "geo/DistancePanel.h"

#include "ui_DistancePanel.h"

#include "geo/Locator.h"
#include "seams/FieldWidth.h"

#include <QEvent>

DistancePanel::DistancePanel(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::DistancePanel>())
{
    m_ui->setupUi(this);
    fitToFont();
}

DistancePanel::~DistancePanel() = default;

QLabel* DistancePanel::distanceLabel() const
{
    return m_ui->labDistance;
}

QLabel* DistancePanel::bearingLabel() const
{
    return m_ui->Label16;
}

void DistancePanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void DistancePanel::fitToFont()
{
    // Room for the longest distance and bearing from the start: a new value moves nothing beside it.
    reserveLabelWidth(m_ui->labDistance, {DistanceText(20038)});
    reserveLabelWidth(m_ui->Label16, {BearingText(360)});
}
