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
    m_zoomIn->setObjectName(QStringLiteral("Command2"));
    m_zoomOut->setObjectName(QStringLiteral("Command4"));
    for (QPushButton* b : {m_zoomIn, m_zoomOut}) {
        b->setAutoDefault(false);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    auto* grid = new QGridLayout(this);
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
    m_list->installEventFilter(this);
    fitToFont();
}

void ListMapArea::shareListPlace(QWidget* widget)
{
    m_sharing.removeAll(nullptr);
    if (!m_sharing.contains(widget))
        m_sharing.append(widget);
    widget->setGeometry(m_list->geometry());
}

bool ListMapArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        for (const QPointer<QWidget>& w : std::as_const(m_sharing))
            if (w)
                w->setGeometry(m_list->geometry());
    }
    return QGroupBox::eventFilter(watched, event);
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
