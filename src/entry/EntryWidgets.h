#pragma once
// The main window's controls that the entry form and its saving own, by their control names.

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

struct EntryWidgets {
    QWidget* window;       // the main window: its keys (Escape, Ctrl+Return) reach the form
    QPushButton* Command1; // "log view" / "save data"
    QPushButton* Command3; // "new QSO" / "clear"
    QLineEdit* Text1;      // date
    QLineEdit* Text2;      // time
    QLineEdit* Text3;      // call
    QLineEdit* Text4;      // frequency
    QLineEdit* Text5;      // report sent
    QLineEdit* Text6;      // report received
    QLineEdit* Text7;      // QTH
    QLineEdit* Text9;      // name
    QLineEdit* Text10;     // comment
    QLineEdit* Text11;     // country
    QLineEdit* Text12;     // received serial
    QComboBox* Combo1;     // mode
    QComboBox* Combo2;     // QSL sent
    QComboBox* Combo3;     // province
    QComboBox* Combo4;     // band
    QComboBox* Combo5;     // contest
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3; // QSL received
    QLabel* Label2;    // "stx nr."
    QLabel* Label24;   // banner
    QGroupBox* Frame6;
    QLineEdit* txtLoc_0; // own locator
    QLineEdit* txtLoc_1; // the other station's
    QMenu* mnuSearch;    // the right button's menu on Command1
};

/// What the entry form asks of the log list beside it.
class EntryList {
public:
    virtual ~EntryList() = default;
    /// In front of the web view, where the map or a service's page may have been shown.
    virtual void raise() = 0;
    virtual void clear() = 0;
    virtual void enable() = 0;
    /// Whether a line of the list is picked.
    virtual bool hasSelection() const = 0;
    /// The newest contacts ("log view", and after a save).
    virtual void showNewest() = 0;
    /// The search menu at the mouse, its choice shown in the list.
    virtual void openSearchMenu() = 0;
};
