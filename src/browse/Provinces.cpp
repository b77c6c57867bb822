#include "browse/Provinces.h"

#include "browse/LogList.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

Provinces::Provinces(const Widgets& widgets, LogList& list, std::function<void()> showList)
    : QObject(nullptr), m_w(widgets), m_list(list), m_showList(std::move(showList))
{
    connect(m_w.mnuWaip_count, &QAction::triggered, this, &Provinces::CalcolaWaip);
    m_w.Label4->installEventFilter(this);
}

bool Provinces::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_w.Label4 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        CalcolaWaip();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QString Provinces::waipQuery()
{
    // A contact saved without a province holds an empty text: that is no province worked.
    return QStringLiteral(
        "SELECT distinct COL_CNTY FROM TABLE_HRD_CONTACTS_V01 where COL_CNTY is not null and "
        "trim(COL_CNTY) <> '' order by COL_CNTY;");
}

void Provinces::CalcolaWaip()
{
    m_showList();
    LogList& list = m_list;
    list.query() = {waipQuery(), {}, ListMode::Provinces};
    list.Popola_Lista();
    // Selecting the count line also resets the entry form (it stands for no contact).
    if (list.lineCount() > 1)
        list.selectRow(list.lineCount() - 1);
    Q_EMIT countShown();
}
