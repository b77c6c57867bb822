#include "browse/RowDeleter.h"

#include "app/ComboText.h"
#include "app/FrmMain.h"
#include "browse/LogList.h"
#include "contest/ContestPanel.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "entry/EntryForm.h"
#include "ui_FrmMain.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>

RowDeleter::RowDeleter(FrmMain& main) : QObject(nullptr), m(main)
{
    m.ui()->List1->installEventFilter(this);
    m.ui()->List1->viewport()->installEventFilter(this);
    m.ui()->Label2->installEventFilter(this);
}

bool RowDeleter::eventFilter(QObject* watched, QEvent* event)
{
    auto* ui = m.ui();
    if (watched == ui->List1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Delete_row();
        return true;
    }
    if (watched == ui->List1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The right button deletes the line selected before; it does not move the selection.
        Delete_row();
        return true;
    }
    if (watched == ui->Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        renumber();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void RowDeleter::Delete_row()
{
    auto* ui = m.ui();
    LogList& list = m.logList();
    const std::optional<int> index = list.selectedRow();
    const std::optional<LogLine> line = list.selectedLine();
    const std::optional<qint64> picked = line ? LogLines::contactOf(*line) : std::nullopt;
    if (!index || !picked)
        return;
    const qint64 key = *picked;
    m.draft().recordKey = key;

    if (key > 0) {
        const bool yes =
            m.prompter().question(QStringLiteral("confirm the deletion of the record with ID: ") +
                                      QString::number(key) + QStringLiteral(" ?"),
                                  QStringLiteral("deleting records"));
        if (!yes)
            return;
        if (!m.store().execute(QStringLiteral("delete FROM TABLE_HRD_CONTACTS_V01 where COL_PRIMARY_KEY=?;"),
                               {key}))
            return; // the engine's message has been shown; nothing was deleted
    }

    list.RichiamaLog();

    m.entry().Pulisci();
    setComboText(ui->Combo5, QString());
    m.entry().Pulisci2();
    m.contest().Display_Contest();
    ui->Command3->setText(QStringLiteral("new QSO"));
    ui->Command1->setText(QStringLiteral("log view"));
    m.draft().mode = EditMode::Idle;

    ui->List1->setFocus();
    // The line now standing at the deleted one's place is loaded, except after the first line.
    if (*index > 0 && *index < list.lineCount())
        list.selectRow(*index);
}

void RowDeleter::renumber()
{
    if (m.draft().nextSerial == 0)
        m.draft().nextSerial = m.draft().qsoSerial;
    const QString answer =
        m.prompter().input(QStringLiteral("renumbered QSO : "), QStringLiteral("renumbered QSO daily"),
                           QString::number(qint64(m.draft().nextSerial)));
    if (answer.isEmpty())
        return;
    const double n = TextForms::leadingNumber(answer);
    if (!(n > 0))
        return;
    m.draft().qsoSerial = int(n);
    m.ui()->Label2->setText(QStringLiteral("stx nr.") + TextForms::signedNumber(double(m.draft().qsoSerial)));
    if (m.draft().inserting())
        m.draft().nextSerial = m.draft().qsoSerial;
}
