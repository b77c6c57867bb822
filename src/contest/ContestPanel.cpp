#include "contest/ContestPanel.h"

#include "contest/ContestCatalogue.h"
#include "contest/ContestScore.h"
#include "core/ContestBand.h"
#include "core/LogbookStore.h"
#include "core/ProgramSettings.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "entry/FormValues.h"
#include "geo/LocatorPanel.h"
#include "seams/ViewServices.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

ContestPanel::ContestPanel(const Widgets& widgets, ViewServices& services, LocatorPanel& locator)
    : QObject(nullptr), m_w(widgets), m_s(services), m_locator(locator), m_score(widgets.Label13->text())
{
    QComboBox* contest = m_w.Combo5;
    contest->installEventFilter(this);
    if (contest->lineEdit())
        contest->lineEdit()->installEventFilter(this);
    connect(contest, &QComboBox::activated, this, [this] { Display_Contest(); });
}

void ContestPanel::Display_Contest()
{
    Display_Contest(m_w.Combo5->currentText());
}

void ContestPanel::Display_Contest(const QString& contest)
{
    const bool shown = !contest.isEmpty();
    m_w.Label21->setText(shown ? contest : QString());
    Q_EMIT serialsShown(shown);
    m_w.Label17->setVisible(shown);
}

void ContestPanel::Display_QRB()
{
    Display_QRB(m_w.Combo5->currentText());
}

void ContestPanel::Display_QRB(const QString& contest)
{
    const QDate day = ContestScore::scoreDay(m_w.Text1->text());
    ContestScore::DaySums sums;
    if (!contest.isEmpty()) {
        // A contest is scored whole, across midnight and whatever day the date field shows: the
        // contest of the date field's year (of the clock's, while the field holds no date).
        const int year = day.isValid() ? day.year() : m_s.utcNow().date().year();
        if (ContestScore::contestSums(m_s.store, contest, year, sums)) {
            // The squares of the contest's own band, else of the band the form shows.
            QString band = BandOfContest(contest);
            if (band.isEmpty() && m_w.Combo4)
                band = FormValues::withoutPlaceholder(m_w.Combo4->currentText(), FormValues::kBandPlaceholder)
                           .trimmed();
            ContestScore::BandSquareCount squares;
            squares.multiplier = SquareMultiplier(contest);
            if (!band.isEmpty()) {
                squares.band = band;
                squares.squares = ContestScore::contestSquaresOnBand(m_s.store, contest, band, year);
            }
            showScore(ContestScore::scoreLine(contest, day, sums, squares));
        }
    } else if (!day.isValid()) {
        // An empty or unreadable date field has no day to sum.
        showScore(QString());
    } else if (ContestScore::daySums(m_s.store, day, contest, sums)) {
        showScore(ContestScore::scoreLine(contest, day, sums));
    }
    if (m_w.txtLoc_1->text().size() == 6)
        m_locator.CalcolaQRB();
    Display_Contest();
}

void ContestPanel::showScore(const QString& score)
{
    m_score = score;
    m_w.Label13->setText(m_score + m_scoreNote);
}

void ContestPanel::setScoreNote(const QString& note, const QString& tip)
{
    if (m_w.Label13->toolTip() != tip)
        m_w.Label13->setToolTip(tip);
    if (note == m_scoreNote)
        return;
    m_scoreNote = note;
    m_w.Label13->setText(m_score + m_scoreNote);
}

QString ContestPanel::bonusBanner(const QString& locator, int points)
{
    return locator.trimmed().left(4) + tr(" - bonus ") + TextForms::signedNumber(qint64(points));
}

void ContestPanel::contestFieldLeft()
{
    QComboBox* combo = m_w.Combo5;
    QString text = combo->currentText();
    if (text.contains(QLatin1Char('\''))) {
        text.replace(QLatin1Char('\''), QLatin1Char(' '));
        Q_EMIT contestCorrected(text);
    }
    // A contest that cannot be remembered would give the next contact the one before, with its
    // serials: the operator hears it without the keys being taken.
    if (text != m_textOnFocus && !m_s.settings.set(Setting::ContestName, text))
        m_s.prompter().notice(tr("The contest cannot be remembered for the next contact:\r\n") +
                                  m_s.settings.error(),
                              m_s.title(), Prompter::Icon::Critical);
    if (text.isEmpty())
        return;
    const QString message = IsIAC2018(text)
                                ? tr("Il punteggio di questo contest\r\nverrà calcolato secondo il\r\n"
                                     "regolamento IAC 2018")
                                : tr("Il punteggio di questo contest\r\nverrà calcolato 1 punto al Km.");
    // The operator is already typing the next field: the notice must not take those keys.
    m_s.prompter().notice(message, m_s.title(), Prompter::Icon::Information);
}

bool ContestPanel::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* combo = m_w.Combo5;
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
