#include "contest/ContestPanel.h"

#include "app/FrmMain.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestScore.h"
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

void ContestPanel::Display_QRB()
{
    const QString contest = m.ui()->Combo5->currentText();
    const QDate day = ContestScore::scoreDay(m.ui()->Text1->text());
    ContestScore::DaySums sums;
    if (!day.isValid()) {
        // An empty or unreadable date field has no day to sum.
        m.ui()->Label13->clear();
    } else if (ContestScore::daySums(m.store(), day, contest, sums)) {
        m.ui()->Label13->setText(ContestScore::scoreLine(contest, day, sums));
    }
    if (m.txtLoc(1)->text().size() == 6)
        m.locator().CalcolaQRB();
    Display_Contest();
}

void ContestPanel::CalcolaBonus()
{
    QsoDraft& draft = m.draft();
    // The bonus of a square is earned once. The contact being edited may be the one that earned
    // it: it keeps it, so it is left out of the search.
    const std::optional<int> bonus =
        ContestScore::bonusEarned(m.store(), m.ui()->Combo5->currentText(), m.txtLoc(1)->text(),
                                  draft.updating() ? draft.recordKey : 0);
    draft.bonusPoints = bonus.value_or(0);
    if (!bonus)
        return;
    const QString square = m.txtLoc(1)->text().trimmed().left(4);
    m.ui()->Label24->setText(square + QStringLiteral(" - bonus ") +
                             TextForms::signedNumber(qint64(draft.bonusPoints)));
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
