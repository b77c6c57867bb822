#pragma once
// Drives the entry form of a MainFixture the way an operator does: buttons pressed with the mouse,
// texts typed, fields left by moving the focus.
#include "support/MainFixture.h"

#include "ui_FrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace entrydriver {

inline void activate(MainFixture& f)
{
    f.main->activateWindow();
    QApplication::setActiveWindow(f.main.get());
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
}

inline void newQso(MainFixture& f)
{
    QTest::mousePress(f.ui()->Command3, Qt::LeftButton);
    QTest::mouseRelease(f.ui()->Command3, Qt::LeftButton);
}

inline void saveData(MainFixture& f)
{
    QTest::mousePress(f.ui()->Command1, Qt::LeftButton);
    QTest::mouseRelease(f.ui()->Command1, Qt::LeftButton);
}

/// Types into a field that has the focus, then leaves it for `next` (the focus moves as on a Tab).
inline void typeInto(QWidget* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, text);
}

inline void leave(QWidget* field, QWidget* next)
{
    Q_UNUSED(field);
    next->setFocus(Qt::TabFocusReason);
}

inline void setCombo(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    if (combo->isEditable())
        combo->setEditText(text);
}

/// "new QSO", a call (Enter runs its lookup, which clears the other station's details) and a
/// locator (Enter computes the distance).
inline void startContact(MainFixture& f, const QString& call, const QString& locator)
{
    newQso(f);
    f.ui()->Text3->setText(call);
    QTest::keyClick(f.ui()->Text3, Qt::Key_Return);
    f.main->txtLoc(1)->setText(locator);
    if (!locator.isEmpty())
        QTest::keyClick(f.main->txtLoc(1), Qt::Key_Return);
}

} // namespace entrydriver
