#include "browse/ListMapArea.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>

ListMapArea::ListMapArea(QWidget* parent)
    : QGroupBox(parent), m_list(new QListView(this)), m_zoomIn(new QPushButton(QStringLiteral("+"), this)),
      m_zoomOut(new QPushButton(QStringLiteral("-"), this))
{
    setObjectName(QStringLiteral("Frame2"));
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    // The list keeps its place while the map hides it: the web view lies where the list is laid.
    QSizePolicy listPolicy = m_list->sizePolicy();
    listPolicy.setRetainSizeWhenHidden(true);
    m_list->setSizePolicy(listPolicy);
    m_zoomIn->setObjectName(QStringLiteral("Command2"));
    m_zoomOut->setObjectName(QStringLiteral("Command4"));
    for (QPushButton* b : {m_zoomIn, m_zoomOut}) {
        b->setAutoDefault(false);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    m_grid = new QGridLayout(this);
    QGridLayout* grid = m_grid;
    grid->setObjectName(QStringLiteral("areaLayout"));
    grid->setContentsMargins(8, 2, 8, 5);
    grid->addWidget(m_list, 0, 0);
    // The zoom buttons over the list's (and so the map's) lower right corner, clear of its scroll bar.
    auto* zoom = new QHBoxLayout;
    zoom->setObjectName(QStringLiteral("zoomLayout"));
    zoom->setContentsMargins(0, 0, 35, 19);
    zoom->setSpacing(2);
    zoom->addWidget(m_zoomIn);
    zoom->addWidget(m_zoomOut);
    grid->addLayout(zoom, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    fitToFont();
}

void ListMapArea::shareListPlace(QWidget* widget)
{
    // Laid in the list's own cell: the layout gives both one place, shown or hidden.
    m_grid->addWidget(widget, 0, 0);
    widget->setGeometry(m_list->geometry());
}

void ListMapArea::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void ListMapArea::fitToFont()
{
    // Small square buttons, as large as their sign needs at the window's font.
    const int side = std::max(25, fontMetrics().height() + 10);
    for (QPushButton* b : {m_zoomIn, m_zoomOut})
        b->setFixedSize(std::max(30, side + 5), side);
}
