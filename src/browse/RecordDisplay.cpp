#include "browse/RecordDisplay.h"

#include "browse/LogList.h"
#include "core/ContestBand.h"
#include "core/LogbookStore.h"
#include "core/TextForms.h"
#include "entry/EntryForm.h"
#include "entry/EntryModel.h"
#include "entry/FrequencyText.h"
#include "entry/QsoSaver.h"
#include "seams/ComboText.h"
#include "seams/ViewServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>

RecordDisplay::RecordDisplay(QListView* List1, ViewServices& services, const Views& views)
    : QObject(nullptr), m_listView(List1), m_s(services), m_v(views)
{
    // The selection, not the current row: the list taking the focus makes a row current without
    // selecting it, and emptying the list selects nothing; neither picks a line.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_v.list.selectedLine())
            onSelectionChanged();
    });
}

QString RecordDisplay::storedDateText(const LogbookRow& row, const QString& column)
{
    return EntryModel::storedDateText(row, column);
}

void RecordDisplay::onSelectionChanged()
{
    if (m_s.draft.inserting())
        return;
    const std::optional<LogLine> line = m_v.list.selectedLine();
    display(line ? LogLines::contactOf(*line) : std::nullopt);
}

bool RecordDisplay::showContact(qint64 key)
{
    if (m_s.draft.inserting())
        return false;
    display(key);
    return true;
}

void RecordDisplay::display(std::optional<qint64> picked)
{
    using Field = EntryModel::Field;
    EntryModel& model = m_v.model;
    const bool wasIdle = m_s.draft.isIdle();
    const QString dateShown = model.text(Field::Date);
    const QString timeShown = model.text(Field::Time);
    m_v.entry.clearContact();

    if (!picked) {
        // A line that stands for no contact leaves the form idle, whatever it showed before. The
        // date field decides the next serial number, so it is never left empty: an idle form keeps
        // the date and time it showed (perhaps typed by the operator), a contact that was being
        // edited gives way to the current ones.
        model.setState(EntryModel::State::Idle);
        if (wasIdle) {
            model.setText(Field::Date, dateShown);
            model.setText(Field::Time, timeShown);
        }
        return;
    }
    const qint64 key = *picked;
    model.setText(Field::Date, QString());
    model.setText(Field::Time, QString());
    m_v.entry.startEditing();

    // A contact deleted by another program since the list was filled: the form stays in update
    // mode with its reset values.
    if (model.load(key)) {
        model.setShownSerial(tr("stx nr.") + QString::number(qint64(m_s.draft.qsoSerial)));
        const int bonus = model.bonus();
        if (IsIAC2018(model.text(Field::Contest)) && bonus > 0)
            model.setBanner(model.text(Field::Locator).trimmed().left(4) + tr(" = bonus ") +
                            TextForms::signedNumber(qint64(bonus)) + tr(" punti"));
    }
    emit contactShown();
}
