#include "entry/ContactLine.h"

#include "ui_ContactLine.h"

#include "seams/FieldWidth.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr int kNotesRow = 2;

// The width a button needs for the widest of the captions it takes.
int buttonWidthFor(QPushButton* button, const QStringList& captions)
{
    const QString shown = button->text();
    int widest = 0;
    for (const QString& caption : captions) {
        button->setText(caption);
        widest = std::max(widest, button->sizeHint().width());
    }
    button->setText(shown);
    return widest;
}

} // namespace

ContactLine::ContactLine(QWidget* parent) : QGroupBox(parent), m_ui(std::make_unique<Ui::ContactLine>())
{
    m_ui->setupUi(this);
    // The fields take the room the line gains, the call most; the serials, the distance and the
    // buttons keep their width.
    const int stretch[] = {2, 1, 3, 1, 1, 2};
    for (int column = 0; column < 6; ++column)
        m_ui->contactLayout->setColumnStretch(column, stretch[column]);
    // The contest's controls keep their place while hidden (no contest chosen): nothing beside them
    // moves when a contest is chosen.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->Label2), static_cast<QWidget*>(m_ui->Label17),
                       static_cast<QWidget*>(m_ui->Text12)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    QSizePolicy name = m_ui->Label21->sizePolicy();
    name.setHorizontalPolicy(QSizePolicy::Ignored);
    m_ui->Label21->setSizePolicy(name);
    fitToFont();
}

ContactLine::~ContactLine() = default;

QLabel* ContactLine::dateLabel() const
{
    return m_ui->Label18;
}

QLineEdit* ContactLine::dateEdit() const
{
    return m_ui->Text1;
}

QLabel* ContactLine::timeLabel() const
{
    return m_ui->Label19;
}

QLineEdit* ContactLine::timeEdit() const
{
    return m_ui->Text2;
}

QLabel* ContactLine::callLabel() const
{
    return m_ui->Label1;
}

QLineEdit* ContactLine::callEdit() const
{
    return m_ui->Text3;
}

QLabel* ContactLine::sentReportLabel() const
{
    return m_ui->Label5;
}

QLineEdit* ContactLine::sentReportEdit() const
{
    return m_ui->Text5;
}

QLabel* ContactLine::receivedReportLabel() const
{
    return m_ui->Label6;
}

QLineEdit* ContactLine::receivedReportEdit() const
{
    return m_ui->Text6;
}

QLabel* ContactLine::locatorLabel() const
{
    return m_ui->Label7;
}

QLineEdit* ContactLine::locatorEdit() const
{
    return m_ui->txtLoc_1;
}

QLabel* ContactLine::contestNameLabel() const
{
    return m_ui->Label21;
}

QLabel* ContactLine::serialSentLabel() const
{
    return m_ui->Label2;
}

QLabel* ContactLine::serialReceivedLabel() const
{
    return m_ui->Label17;
}

QLineEdit* ContactLine::serialReceivedEdit() const
{
    return m_ui->Text12;
}

QFrame* ContactLine::distanceSeparator() const
{
    return m_ui->Line2;
}

DistancePanel* ContactLine::distancePanel() const
{
    return m_ui->distancePanel;
}

QFrame* ContactLine::buttonsSeparator() const
{
    return m_ui->Line1;
}

QPushButton* ContactLine::newOrClearButton() const
{
    return m_ui->Command3;
}

QPushButton* ContactLine::viewOrSaveButton() const
{
    return m_ui->Command1;
}

void ContactLine::adoptNotes()
{
    QGridLayout* grid = m_ui->contactLayout;
    if (auto* line = findChild<QLabel*>(QStringLiteral("labWarning"))) {
        QSizePolicy policy = line->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        policy.setRetainSizeWhenHidden(true);
        line->setSizePolicy(policy);
        grid->addWidget(line, kNotesRow, 0, 1, 9);
    }
    // The notes come and go: their places are kept while they are hidden, so nothing moves then.
    const auto keepPlace = [](QWidget* w, bool ignoreWidth) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        if (ignoreWidth)
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
        w->setSizePolicy(policy);
    };
    const int notesHeight = fontMetrics().height() + 4;
    if (auto* keep = findChild<QPushButton*>(QStringLiteral("cmdKeepDuplicate"))) {
        keepPlace(keep, false);
        keep->setMaximumHeight(notesHeight);
        grid->addWidget(keep, kNotesRow, 12);
    }
    if (auto* drop = findChild<QPushButton*>(QStringLiteral("cmdDropDuplicate"))) {
        keepPlace(drop, false);
        drop->setMaximumHeight(notesHeight);
        grid->addWidget(drop, kNotesRow, 13);
    }
    if (auto* antenna = findChild<QLabel*>(QStringLiteral("labAntenna"))) {
        keepPlace(antenna, true);
        grid->addWidget(antenna, kNotesRow, 10);
    }
}

void ContactLine::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void ContactLine::fitToFont()
{
    fitFieldToChars(m_ui->Text1, 10); // 2020-12-20
    fitFieldToChars(m_ui->Text2, 5);  // 14:05
    fitFieldToChars(m_ui->Text3, 10); // the call
    fitFieldToChars(m_ui->Text5, 6);  // a report and a serial
    fitFieldToChars(m_ui->Text6, 6);
    fitFieldToChars(m_ui->txtLoc_1, 7);
    fitFieldToChars(m_ui->Text12, 4, false);
    reserveLabelWidth(m_ui->Label2,
                      {QCoreApplication::translate("EntryModel", "stx nr.") + QStringLiteral(" 0000")});
    // The notes row keeps its height empty, so a note coming or going moves nothing.
    m_ui->contactLayout->setRowMinimumHeight(kNotesRow, fontMetrics().height() + 2);
    // The entry buttons take the captions of the form's states without changing their width.
    m_ui->Command3->setMinimumWidth(
        buttonWidthFor(m_ui->Command3, {QCoreApplication::translate("EntryModel", "new QSO"),
                                        QCoreApplication::translate("EntryModel", "clear")}));
    m_ui->Command1->setMinimumWidth(
        buttonWidthFor(m_ui->Command1, {QCoreApplication::translate("EntryModel", "log view"),
                                        QCoreApplication::translate("EntryModel", "save data")}));
}
