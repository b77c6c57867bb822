/*
 * Builds the panel from its designer form, hands the form's widgets out to callers and keeps
 * caption and field widths matched to the font. The constructor runs setupUi first, since the
 * steps after it work on widgets that call creates; fitToFont then measures them. A later font
 * change arrives in changeEvent and runs the same fitting again. Values are not read or written
 * here: callers do that through the pointers they get.
 */
#include "entry/StationPanel.h"

#include "ui_StationPanel.h"

#include "seams/FieldWidth.h"

#include <QEvent>

StationPanel::StationPanel(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::StationPanel>())
{
    m_ui->setupUi(this);
    // The fields take the room the panel gains; the province box stays narrow (its code shows).
    m_ui->detailsLayout->setColumnStretch(1, 3);
    // Columns 1 and 3 share spare width 3 to 1: of 200 extra pixels about 150 go to column 1 and
    // 50 to column 3.
    m_ui->detailsLayout->setColumnStretch(3, 1);
    m_ui->contestLayout->setStretch(1, 1);
    m_ui->radioLayout->setStretch(1, 2);
    m_ui->radioLayout->setStretch(2, 1);
    m_ui->radioLayout->setStretch(3, 1);
    fitToFont();
}

// Defined here, where the generated header makes Ui::StationPanel complete; unique_ptr could not
// delete the type that is only declared in the header.
StationPanel::~StationPanel() = default;

// The widgets handed out here and below are children of the panel: callers must not delete them,
// and the pointers end with the panel.
QGroupBox* StationPanel::detailsFrame() const
{
    return m_ui->Frame6;
}

QLabel* StationPanel::nameLabel() const
{
    return m_ui->Label9;
}

QLineEdit* StationPanel::nameEdit() const
{
    return m_ui->Text9;
}

QLabel* StationPanel::qthLabel() const
{
    return m_ui->Label8;
}

// Caption and field numbers do not run in step: Label8 belongs to Text7.
QLineEdit* StationPanel::qthEdit() const
{
    return m_ui->Text7;
}

QLabel* StationPanel::countryLabel() const
{
    return m_ui->Label15;
}

QLineEdit* StationPanel::countryEdit() const
{
    return m_ui->Text11;
}

QLabel* StationPanel::provinceLabel() const
{
    return m_ui->Label4;
}

QComboBox* StationPanel::provinceBox() const
{
    return m_ui->Combo3;
}

QLabel* StationPanel::commentLabel() const
{
    return m_ui->Label10;
}

QLineEdit* StationPanel::commentEdit() const
{
    return m_ui->Text10;
}

QLabel* StationPanel::qslLabel() const
{
    return m_ui->Label11;
}

QComboBox* StationPanel::qslBox() const
{
    return m_ui->Combo2;
}

QLabel* StationPanel::eqslReceivedLabel() const
{
    return m_ui->Label12;
}

QCheckBox* StationPanel::eqslReceivedCheck() const
{
    return m_ui->Check1;
}

QLabel* StationPanel::eqslSentLabel() const
{
    return m_ui->Label25;
}

QCheckBox* StationPanel::eqslSentCheck() const
{
    return m_ui->Check2;
}

QLabel* StationPanel::qslReceivedLabel() const
{
    return m_ui->Label26;
}

QCheckBox* StationPanel::qslReceivedCheck() const
{
    return m_ui->Check3;
}

QGroupBox* StationPanel::contestFrame() const
{
    return m_ui->Frame3;
}

QLabel* StationPanel::contestLabel() const
{
    return m_ui->Label22;
}

QComboBox* StationPanel::contestBox() const
{
    return m_ui->Combo5;
}

QGroupBox* StationPanel::radioFrame() const
{
    return m_ui->Frame5;
}

QLabel* StationPanel::frequencyLabel() const
{
    return m_ui->Label3;
}

QLineEdit* StationPanel::frequencyEdit() const
{
    return m_ui->Text4;
}

QComboBox* StationPanel::bandBox() const
{
    return m_ui->Combo4;
}

QComboBox* StationPanel::modeBox() const
{
    return m_ui->Combo1;
}

QLabel* StationPanel::modeLabel() const
{
    return m_ui->Label20;
}

void StationPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

void StationPanel::fitToFont()
{
    // The fields of the details and the contest start in one column, after the widest caption.
    const QList<QLabel*> captions{m_ui->Label9,  m_ui->Label8,  m_ui->Label15, m_ui->Label10,
                                  m_ui->Label11, m_ui->Label26, m_ui->Label22};
    int widest = 0;
    // One width serves all: with hints of 40, 62 and 55 pixels, each caption gets a minimum of 62.
    for (QLabel* l : captions) {
        l->setMinimumWidth(0);
        widest = std::max(widest, l->sizeHint().width());
    }
    for (QLabel* l : captions)
        l->setMinimumWidth(widest);
    fitFieldToChars(m_ui->Text9, 14);
    fitFieldToChars(m_ui->Text7, 14);
    fitFieldToChars(m_ui->Text11, 8);
    fitFieldToChars(m_ui->Text10, 14);
    fitFieldToChars(m_ui->Text4, 11); // 144.300.000
}
