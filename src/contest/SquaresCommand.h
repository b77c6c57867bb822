#pragma once
// The Option menu's "Squares worked..." entry, which opens the window of the squares per band.

#include <QObject>
#include <QPointer>

class FrmSquares;
class QAction;
class QComboBox;
class QMenu;
class QWidget;
struct ViewServices;

class SquaresCommand : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QMenu* mnuOption;
        QAction* mnuWaip_count; // the entry follows it
        QComboBox* Combo5;      // the contest the window shows first
    };
    SquaresCommand(const Widgets& widgets, ViewServices& services, QWidget* window);
    ~SquaresCommand() override;
    /// Opens the window (or brings it up again).
    void open();
    FrmSquares* window() const;

private:
    Widgets m_w;
    ViewServices& m_s;
    QWidget* m_owner;
    QPointer<FrmSquares> m_window;
};
