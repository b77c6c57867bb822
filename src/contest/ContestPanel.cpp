#include "contest/ContestPanel.h"

#include "app/FrmMain.h"
#include "contest/ContestCatalogue.h"
#include "core/LogbookStore.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "geo/LocatorPanel.h"
#include "ui_FrmMain.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

ContestPanel::ContestPanel(FrmMain& main) : QObject(nullptr), m(main)
{
    QComboBox* contest = m.ui()->Combo5;
    contest->installEventFilter(this);
    if (contest->lineEdit())
        contest->lineEdit()->installEventFilter(this);
    connect(contest, &QComboBox::activated, this, [this] { Display_Contest(); });
}

void ContestPanel::Display_Contest()
{
    const QString contest = m.ui()->Combo5->currentText();
    const bool shown = !contest.isEmpty();
    m.ui()->Label21->setText(shown ? contest : QString());
    m.ui()->Label2->setVisible(shown);
    m.ui()->Label17->setVisible(shown);
    m.ui()->Text12->setVisible(shown);
}

bool ContestPanel::daySums(LogbookStore& store, const QDate& day, const QString& contest, DaySums& sums)
{
    sums = {};
    const bool iac = IsIAC2018(contest);
    QString sql = QStringLiteral("SELECT sum(int(COL_DISTANCE))");
    if (iac)
        sql += QStringLiteral(", sum(int(COL_TEN_TEN))");
    sql += QStringLiteral(" FROM TABLE_HRD_CONTACTS_V01 WHERE COL_time_on between ? and ?");
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    QVariantList binds{date + QStringLiteral(" 00:00:00"), date + QStringLiteral(" 23:59:00")};
    if (!contest.isEmpty()) {
        sql += QStringLiteral(" AND COL_USER_DEFINED_0 = ?");
        binds << contest;
    }
    const LogbookResult r = store.query(sql, binds);
    if (!r.ok())
        return false;
    if (!r.isEmpty()) {
        // A sum over no contact, or over empty columns, is NULL: it counts 0.
        sums.distance = r.first().value(0).toLongLong();
        if (iac)
            sums.bonus = r.first().value(1).toLongLong();
    }
    return true;
}

void ContestPanel::Display_QRB()
{
    const QString contest = m.ui()->Combo5->currentText();
    const QString dateText = m.ui()->Text1->text().trimmed();
    QDate day = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        day = QDate::fromString(dateText, QStringLiteral("d/M/yyyy"));
    DaySums sums;
    if (!day.isValid()) {
        // An empty or unreadable date field has no day to sum.
        m.ui()->Label13->clear();
    } else if (daySums(m.store(), day, contest, sums)) {
        if (contest.isEmpty())
            m.ui()->Label13->setText(QStringLiteral("QRB for this day : ") +
                                     day.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" : ") +
                                     TextForms::signedNumber(qint64(sums.distance)) + QStringLiteral(" km."));
        else
            m.ui()->Label13->setText(QStringLiteral("Score for this contest : ") +
                                     TextForms::signedNumber(qint64(sums.distance + sums.bonus)) +
                                     QStringLiteral(" km."));
    }
    if (m.txtLoc(1)->text().size() == 6)
        m.locator().CalcolaQRB();
    Display_Contest();
}

bool ContestPanel::squareBonusTaken(LogbookStore& store, const QString& square, qint64 except, bool* ok)
{
    QString sql = QStringLiteral("SELECT top 1 COL_PRIMARY_KEY FROM TABLE_HRD_CONTACTS_V01 "
                                 "WHERE COL_USER_DEFINED_2 = ? AND COL_TEN_TEN > 0");
    QVariantList binds{square};
    if (except != 0) {
        sql += QStringLiteral(" AND COL_PRIMARY_KEY <> ?");
        binds << except;
    }
    const LogbookResult r = store.query(sql, binds);
    if (ok)
        *ok = r.ok();
    return r.ok() && !r.isEmpty();
}

void ContestPanel::CalcolaBonus()
{
    m.state.BonusPoints = QStringLiteral("0");
    if (!IsIAC2018(m.ui()->Combo5->currentText()))
        return;
    const QString square = m.txtLoc(1)->text().trimmed().left(4);
    // The bonus of a square is earned once. The contact being edited may be the one that earned
    // it: it keeps it, so it is left out of the search.
    const qint64 self = m.state.EditMode == QLatin1String("update") ? qint64(m.state.RecordKey) : 0;
    bool ok = true;
    if (squareBonusTaken(m.store(), square, self, &ok) || !ok)
        return;
    const int bonus = BonusForSquare(square);
    m.state.BonusPoints = QString::number(bonus);
    m.ui()->Label24->setText(square + QStringLiteral(" - bonus ") + TextForms::signedNumber(qint64(bonus)));
    m.pumpEvents();
}

void ContestPanel::contestFieldLeft()
{
    QComboBox* combo = m.ui()->Combo5;
    QString text = combo->currentText();
    if (text.contains(QLatin1Char('\''))) {
        text.replace(QLatin1Char('\''), QLatin1Char(' '));
        combo->setEditText(text);
    }
    if (text != m_textOnFocus)
        m.settings().write(QStringLiteral("CONTEST_ID"), text);
    if (text.isEmpty())
        return;
    const QString message =
        IsIAC2018(text) ? QStringLiteral("Il punteggio di questo contest\r\nverrà calcolato secondo il\r\n"
                                         "regolamento IAC 2018")
                        : QStringLiteral("Il punteggio di questo contest\r\nverrà calcolato 1 punto al Km.");
    // The operator is already typing the next field: the notice must not take those keys.
    m.prompter().notice(message, m.title(), Prompter::Icon::Information);
}

bool ContestPanel::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* combo = m.ui()->Combo5;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Commas and apostrophes would break the contest's name in the exported files.
        if (t == QLatin1String(",") || t == QLatin1String("'"))
            return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (watched != combo)
            break;
        // A message box or the list's own pop-up taking the focus for a moment is no move.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (event->type() == QEvent::FocusIn)
            m_textOnFocus = combo->currentText();
        else
            contestFieldLeft();
        break;
    }
    default:
        break;
    }
    return false;
}
