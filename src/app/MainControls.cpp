/*
 * Fills a flat table of widget pointers from the window's form. Menus, actions and outer frames
 * are copied straight from the form's members; the other controls are asked of the panel that owns
 * them, so a panel can rearrange its inside as long as its accessors stay. The table creates and
 * owns nothing: its pointers are good only while the window's widgets live.
 */
#include "app/MainControls.h"

#include "ui_FrmMain.h"

#include "app/InfoPanel.h"
#include "browse/ListMapArea.h"
#include "entry/ContactLine.h"
#include "entry/StationPanel.h"
#include "geo/DistancePanel.h"

namespace Ui {

// The form must have been through setupUi first: the panel pointers are followed here without a
// null check.
FrmMain mainControls(const FrmMainForm& form)
{
    // Each member starts as null, so a control added to the class but not assigned below still
    // compiles and stays null until something uses it.
    FrmMain c;
    c.mnuBlank_0 = form.mnuBlank_0;
    c.mnuInternet_mode = form.mnuInternet_mode;
    c.mnuGooogle_maps_API_key = form.mnuGooogle_maps_API_key;
    c.mnuQrz_enable = form.mnuQrz_enable;
    c.mnuQrz_manual_login = form.mnuQrz_manual_login;
    c.mnuQrz_manual_logout = form.mnuQrz_manual_logout;
    c.mnuBlank_1 = form.mnuBlank_1;
    c.mnuPrint_QSL_Stickers = form.mnuPrint_QSL_Stickers;
    c.mnuBlank_2 = form.mnuBlank_2;
    c.mnuExport_to_Excel = form.mnuExport_to_Excel;
    c.mnuExport_to_ADIF = form.mnuExport_to_ADIF;
    c.mnuExport_to_ADX = form.mnuExport_to_ADX;
    c.mnuExport_to_EDI = form.mnuExport_to_EDI;
    c.mnuBlank_3 = form.mnuBlank_3;
    c.mnuImport_from_ADIF = form.mnuImport_from_ADIF;
    c.mnuWaip_count = form.mnuWaip_count;
    c.mnuBlank_4 = form.mnuBlank_4;
    c.mnuInformazioni_su = form.mnuInformazioni_su;
    c.mnuBlank_5 = form.mnuBlank_5;
    c.mnuEsci = form.mnuEsci;
    c.mnuRig_control = form.mnuRig_control;
    c.mnuWSJT_X_logging = form.mnuWSJT_X_logging;
    c.mnuSearch_for_CALL = form.mnuSearch_for_CALL;
    c.mnuSearch_for_NAME = form.mnuSearch_for_NAME;
    c.mnuSearch_for_LOCATOR = form.mnuSearch_for_LOCATOR;
    c.mnuSearch_for_DATE = form.mnuSearch_for_DATE;
    // The form spells this name the same way, so renaming it means changing the form, the class
    // and this line together.
    c.mnuSearch_fo_MODE = form.mnuSearch_fo_MODE;
    c.mnuSearch_for_MODE_and_DATE = form.mnuSearch_for_MODE_and_DATE;
    c.centralwidget = form.centralwidget;
    c.Frame1 = form.Frame1;
    c.Label23 = form.infoPanel->ownCallLabel();
    c.Label14 = form.infoPanel->ownLocatorLabel();
    c.Label24 = form.infoPanel->bannerLabel();
    c.Label13 = form.infoPanel->scoreLabel();
    c.Frame6 = form.stationPanel->detailsFrame();
    c.Label9 = form.stationPanel->nameLabel();
    c.Text9 = form.stationPanel->nameEdit();
    c.Label8 = form.stationPanel->qthLabel();
    c.Text7 = form.stationPanel->qthEdit();
    c.Label15 = form.stationPanel->countryLabel();
    c.Text11 = form.stationPanel->countryEdit();
    c.Label4 = form.stationPanel->provinceLabel();
    c.Combo3 = form.stationPanel->provinceBox();
    c.Label10 = form.stationPanel->commentLabel();
    c.Text10 = form.stationPanel->commentEdit();
    c.Label11 = form.stationPanel->qslLabel();
    c.Combo2 = form.stationPanel->qslBox();
    c.Label12 = form.stationPanel->eqslReceivedLabel();
    c.Check1 = form.stationPanel->eqslReceivedCheck();
    c.Label25 = form.stationPanel->eqslSentLabel();
    c.Check2 = form.stationPanel->eqslSentCheck();
    c.Label26 = form.stationPanel->qslReceivedLabel();
    c.Check3 = form.stationPanel->qslReceivedCheck();
    // This one comes from the info panel, though its neighbours here come from the station panel;
    // txtLoc_1 further down belongs to the contact line.
    c.txtLoc_0 = form.infoPanel->ownLocatorEdit();
    c.Frame3 = form.stationPanel->contestFrame();
    c.Label22 = form.stationPanel->contestLabel();
    c.Combo5 = form.stationPanel->contestBox();
    c.Frame5 = form.stationPanel->radioFrame();
    c.Label3 = form.stationPanel->frequencyLabel();
    c.Text4 = form.stationPanel->frequencyEdit();
    c.Combo4 = form.stationPanel->bandBox();
    c.Combo1 = form.stationPanel->modeBox();
    c.Label20 = form.stationPanel->modeLabel();
    // The table keeps this only as a QGroupBox, which has no listView() or zoom buttons. The lines
    // below therefore go through the form's pointer, and the conversion needs the panel's full
    // header, not just a forward declaration.
    c.Frame2 = form.Frame2;
    c.List1 = form.Frame2->listView();
    c.Command2 = form.Frame2->zoomInButton();
    c.Command4 = form.Frame2->zoomOutButton();
    c.Frame4 = form.Frame4;
    c.Label18 = form.Frame4->dateLabel();
    c.Text1 = form.Frame4->dateEdit();
    c.Label19 = form.Frame4->timeLabel();
    c.Text2 = form.Frame4->timeEdit();
    c.Label1 = form.Frame4->callLabel();
    c.Text3 = form.Frame4->callEdit();
    c.Label5 = form.Frame4->sentReportLabel();
    c.Text5 = form.Frame4->sentReportEdit();
    c.Label6 = form.Frame4->receivedReportLabel();
    c.Text6 = form.Frame4->receivedReportEdit();
    c.Label7 = form.Frame4->locatorLabel();
    c.txtLoc_1 = form.Frame4->locatorEdit();
    c.Label21 = form.Frame4->contestNameLabel();
    c.Label2 = form.Frame4->serialSentLabel();
    c.Label17 = form.Frame4->serialReceivedLabel();
    c.Text12 = form.Frame4->serialReceivedEdit();
    c.Line2 = form.Frame4->distanceSeparator();
    // Two steps here: the contact line hands out its distance panel, and that panel hands out the
    // two labels.
    c.labDistance = form.Frame4->distancePanel()->distanceLabel();
    c.Label16 = form.Frame4->distancePanel()->bearingLabel();
    c.Line1 = form.Frame4->buttonsSeparator();
    // The numbers do not follow the place: Command3 and Command1 are in the contact line, while
    // Command2 and Command4 are the zoom buttons of Frame2.
    c.Command3 = form.Frame4->newOrClearButton();
    c.Command1 = form.Frame4->viewOrSaveButton();
    c.menubar = form.menubar;
    c.mnuOption = form.mnuOption;
    c.mnuSearch = form.mnuSearch;
    return c;
}

} // namespace Ui
