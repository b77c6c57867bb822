/*
 * Keeps the entry form's note of a new square in step with what is typed. Changes of call,
 * locator, band or contest and the start of a contact all lead to refresh(), which builds a key
 * from the question and goes to the logbook only when that key differs from the last. Clearing the
 * form empties the key, so the next contact asks again even for the same square.
 */
#include "contest/SquareNote.h"

#include "contest/Squares.h"
#include "entry/EntryForm.h"
#include "entry/EntryModel.h"
#include "entry/FormWarning.h"
#include "geo/ContestSquares.h"
#include "seams/ViewServices.h"

SquareNote::SquareNote(ViewServices& services, EntryModel& model, EntryForm& entry)
    : QObject(nullptr), m_s(services), m_model(model), m_entry(entry)
{
    connect(&m_model, &EntryModel::textChanged, this, [this](EntryModel::Field field) {
        if (field == EntryModel::Field::Call || field == EntryModel::Field::Locator)
            refresh();
    });
    connect(&m_entry, &EntryForm::bandOrContestChanged, this, &SquareNote::refresh);
    connect(&m_entry, &EntryForm::contactStarted, this, &SquareNote::refresh);
    connect(&m_entry, &EntryForm::cleared, this, [this] {
        // A contact saved or dropped: the next one asks afresh, the logbook has changed.
        m_asked.clear();
        show(QString());
    });
}

void SquareNote::refresh()
{
    const QString square = ContestSquares::squareOf(m_model.text(EntryModel::Field::Locator));
    const QString band = m_entry.contactBand();
    const QString contest = m_entry.contactContest();
    // A stored contact shown for editing is in the log itself: only a new contact is told.
    if (!m_s.draft.inserting() || m_model.text(EntryModel::Field::Call).trimmed().isEmpty() ||
        square.isEmpty() || band.isEmpty()) {
        m_asked.clear();
        show(QString());
        return;
    }
    // The line break keeps the parts apart, and the band is lowered so that 2M and 2m are one
    // question. The call is left out: it must be there, but the answer does not depend on it.
    const QString asked = square + QLatin1Char('\n') + band.toLower() + QLatin1Char('\n') + contest;
    if (asked == m_asked)
        return;
    // Kept before the answer is known, so a refused query is not repeated at the next key typed.
    m_asked = asked;
    const std::optional<Squares::News> news = Squares::news(m_s.store, square, band, contest);
    show(news ? Squares::noteText(*news, band, !contest.isEmpty()) : QString());
}

void SquareNote::show(const QString& text)
{
    m_text = text;
    m_entry.warning().setSquareNote(text);
}
