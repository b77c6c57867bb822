/*
 * Drives the entry model's save as a loop of attempts and questions. Each result either ends the
 * save or, once the operator agrees, changes what the next attempt starts from. The model does the
 * saving; this class shows the messages and puts the focus on the field to correct.
 */
#include "entry/QsoSaver.h"

#include "contest/ContestPanel.h"
#include "entry/EntryModel.h"
#include "seams/ViewServices.h"

#include <QComboBox>
#include <QLineEdit>

// There is no parent, so the creator owns this object, and the services and the model must outlive
// it.
QsoSaver::QsoSaver(const EntryWidgets& widgets, ViewServices& services, EntryModel& model)
    : QObject(nullptr), m_w(widgets), m_s(services), m_model(model)
{
}

bool QsoSaver::UpdateDB(bool timeTyped, bool dateTyped)
{
    if (m_model.draft().isIdle())
        return false;
    m_s.pumpEvents();

    // Filled once, before the loop: every attempt uses the same clock reading, however long a
    // question stays open, and a confirmed locator stays confirmed if a conflict follows.
    EntryModel::SaveContext context;
    context.utcNow = m_s.utcNow();
    context.localToday = m_s.localNow().date();
    context.timeTyped = timeTyped;
    context.dateTyped = dateTyped;
    using Kind = EntryModel::SaveResult::Kind;
    for (;;) {
        const EntryModel::SaveResult r = m_model.save(context);
        if (m_model.bonusEarned()) {
            m_model.setBanner(
                ContestPanel::bonusBanner(m_model.text(EntryModel::Field::Locator), m_model.bonus()));
            m_s.pumpEvents();
        }
        switch (r.kind) {
        case Kind::Saved:
            if (!r.message.isEmpty())
                m_s.prompter().message(r.message, m_s.title(), Prompter::Icon::Critical);
            return true;
        case Kind::LocatorDoubt:
            if (!m_s.prompter().question(r.message, tr("warning on locator"))) {
                m_w.txtLoc_1->setFocus(Qt::OtherFocusReason);
                return false;
            }
            context.locatorConfirmed = true;
            // Leaves only the switch; the loop then saves again.
            break;
        case Kind::Conflict:
            if (!m_s.prompter().question(r.message, m_s.title()))
                return false;
            // Without this the next attempt would start from the same remembered contact as the
            // one that met the conflict.
            m_model.acceptStoredChanges();
            break;
        case Kind::Refused:
            // A refusal without a message ends the save silently and leaves the focus where it is.
            if (!r.message.isEmpty()) {
                m_s.prompter().message(r.message, m_s.title(), Prompter::Icon::Critical);
                if (r.field == EntryModel::Field::Date)
                    m_w.Text1->setFocus(Qt::OtherFocusReason);
                else if (r.field == EntryModel::Field::Time)
                    m_w.Text2->setFocus(Qt::OtherFocusReason);
            }
            return false;
        case Kind::Gone:
            m_s.prompter().message(r.message, m_s.title(), Prompter::Icon::Critical);
            return false;
        case Kind::EngineRefused:
            return false; // the engine's message has been shown; the form keeps the contact
        }
    }
}

void QsoSaver::rememberShown(const LogbookRow& row)
{
    m_model.rememberShown(row);
}

void QsoSaver::forgetShown()
{
    m_model.forgetShown();
}

bool QsoSaver::restored() const
{
    return m_model.restored();
}
