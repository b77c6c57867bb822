#include "contest/Provinces.h"

#include "app/FrmMain.h"
#include "browse/LogList.h"
#include "ui_FrmMain.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

Provinces::Provinces(FrmMain& main) : QObject(nullptr), m(main)
{
    connect(m.ui()->mnuWaip_count, &QAction::triggered, this, &Provinces::CalcolaWaip);
    m.ui()->Label4->installEventFilter(this);
}

bool Provinces::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m.ui()->Label4 && event->type() == QEvent::MouseButtonRelease &&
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
    m.bringListToFront();
    m.listQuery = {waipQuery(), {}, ListMode::Provinces};
    LogList& list = m.logList();
    list.Popola_Lista();
    // Selecting the count line also resets the entry form (it stands for no contact).
    if (list.lineCount() > 1)
        list.selectRow(list.lineCount() - 1);
    m.ui()->Command1->setText(QStringLiteral("log view"));
}
