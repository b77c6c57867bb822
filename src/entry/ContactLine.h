#pragma once
// The contact line along the bottom of the main window (Frame4): date, UTC time, call, the reports,
// the other station's locator, the contest's name and serials, the distance and bearing, and the two
// buttons that drive the entry form. The widgets keep their control names as object names (Text1 ...
// Text12, txtLoc_1, Command3, Command1); a third row under the fields holds the form's notes.

#include <QGroupBox>
#include <memory>

namespace Ui {
class ContactLine;
}
class DistancePanel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class ContactLine : public QGroupBox {
    Q_OBJECT
public:
    explicit ContactLine(QWidget* parent = nullptr);
    ~ContactLine() override;

    QLabel* dateLabel() const;
    QLineEdit* dateEdit() const;
    QLabel* timeLabel() const;
    QLineEdit* timeEdit() const;
    QLabel* callLabel() const;
    QLineEdit* callEdit() const;
    QLabel* sentReportLabel() const;
    QLineEdit* sentReportEdit() const;
    QLabel* receivedReportLabel() const;
    QLineEdit* receivedReportEdit() const;
    QLabel* locatorLabel() const;
    QLineEdit* locatorEdit() const;
    QLabel* contestNameLabel() const;
    QLabel* serialSentLabel() const;
    QLabel* serialReceivedLabel() const;
    QLineEdit* serialReceivedEdit() const;
    QFrame* distanceSeparator() const;
    DistancePanel* distancePanel() const;
    QFrame* buttonsSeparator() const;
    QPushButton* newOrClearButton() const;
    QPushButton* viewOrSaveButton() const;
    /// Takes into the notes row what the entry form and the rotator put under the fields: the
    /// warning line and its two buttons (labWarning, cmdKeepDuplicate, cmdDropDuplicate) under the
    /// fields and the entry buttons, the antenna's state (labAntenna) under the bearing.
    void adoptNotes();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToFont();
    std::unique_ptr<Ui::ContactLine> m_ui;
};
