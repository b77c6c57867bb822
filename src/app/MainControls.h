#pragma once
// The main window's controls under their control names (Text3, Combo5, List1, mnuOption, ...): a map
// of pointers into the panels that own the widgets and into the window's menus. The tests find every
// control of the window by its control name here (FrmMain::ui()), and the window wires its menus
// through it; the views take their widgets from the panels that own them.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

namespace Ui {
class FrmMainForm;

class FrmMain {
public:
    QAction* mnuBlank_0 = nullptr;
    QAction* mnuInternet_mode = nullptr;
    QAction* mnuGooogle_maps_API_key = nullptr;
    QAction* mnuQrz_enable = nullptr;
    QAction* mnuQrz_manual_login = nullptr;
    QAction* mnuQrz_manual_logout = nullptr;
    QAction* mnuBlank_1 = nullptr;
    QAction* mnuPrint_QSL_Stickers = nullptr;
    QAction* mnuBlank_2 = nullptr;
    QAction* mnuExport_to_Excel = nullptr;
    QAction* mnuExport_to_ADIF = nullptr;
    QAction* mnuExport_to_ADX = nullptr;
    QAction* mnuExport_to_EDI = nullptr;
    QAction* mnuBlank_3 = nullptr;
    QAction* mnuImport_from_ADIF = nullptr;
    QAction* mnuWaip_count = nullptr;
    QAction* mnuBlank_4 = nullptr;
    QAction* mnuInformazioni_su = nullptr;
    QAction* mnuBlank_5 = nullptr;
    QAction* mnuEsci = nullptr;
    QAction* mnuRig_control = nullptr;
    QAction* mnuWSJT_X_logging = nullptr;
    QAction* mnuSearch_for_CALL = nullptr;
    QAction* mnuSearch_for_NAME = nullptr;
    QAction* mnuSearch_for_LOCATOR = nullptr;
    QAction* mnuSearch_for_DATE = nullptr;
    QAction* mnuSearch_fo_MODE = nullptr;
    QAction* mnuSearch_for_MODE_and_DATE = nullptr;
    QWidget* centralwidget = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label13 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* Text11 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label12 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label25 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label26 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLineEdit* txtLoc_0 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label22 = nullptr;
    QComboBox* Combo5 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label20 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListView* List1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtLoc_1 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* Text12 = nullptr;
    QFrame* Line2 = nullptr;
    QLabel* labDistance = nullptr;
    QLabel* Label16 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QMenuBar* menubar = nullptr;
    QMenu* mnuOption = nullptr;
    QMenu* mnuSearch = nullptr;
};

/// The controls of a window built from the form, under their control names.
FrmMain mainControls(const FrmMainForm& form);

} // namespace Ui
