#pragma once
// The program's one working window. It builds the panels that own its widgets and lays them out
// (FrmMain.ui, with the menus), and holds the form-level values its procedures share; the procedures
// themselves live in small owner classes, one per subsystem, which connect their own handlers and
// reach the widgets and each other through this window.

#include "app/DeferredWebView.h"
#include "app/MainControls.h"
#include "browse/DateRange.h"
#include "browse/LogQuery.h"
#include "entry/QsoDraft.h"
#include "seams/Platform.h"
#include "seams/ViewServices.h"

#include <QMainWindow>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class FrmMainForm;
}
class QComboBox;
class QLineEdit;
class QTimer;
class SettingsStore;
class LogbookStore;
struct Session;

class InfoPanel;
class StationPanel;
class ListMapArea;
class ContactLine;

class EntryForm;
class EntryModel;
class QsoSaver;
class LogList;
class RecordDisplay;
class Searches;
class RowDeleter;
class CallHistory;
class QrzClient;
class LocatorPanel;
class MapView;
class ContestPanel;
class SquareNote;
class SquaresCommand;
class Provinces;
class CalendarOpener;
class AdifCommands;
class EdiCommands;
class SpreadsheetCommands;
class RigControl;
class RotatorControl;

class DigitalLogging;
class LogTableWindow;
class FrmChat;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    FrmMain(Platform& platform, SettingsStore& settings, Session& session, LogbookStore& store,
            QWidget* parent = nullptr);
    ~FrmMain() override;

    /// The controls under their control names, for the tests (see MainControls.h).
    Ui::FrmMain* ui() const { return m_ui.get(); }
    /// The control array txtLoc: 0 the own locator (hidden), 1 the other station's.
    QLineEdit* txtLoc(int index) const;

    Platform& platform() { return m_platform; }
    Prompter& prompter() { return *m_platform.prompter; }
    SettingsStore& settings() { return m_settings; }
    Session& session() { return m_session; }
    LogbookStore& store() { return m_store; }
    WebView& webView() { return *m_webView; }
    /// The program's title, the caption of every message box that names no other.
    QString title() const { return m_platform.deployment.title; }
    /// UtcNow, from the Clock seam.
    QDateTime utcNow() const;
    QDateTime localNow() const;

    /// The contact being entered or edited.
    QsoDraft& draft();
    /// The contact in the form, without its widgets.
    EntryModel& model() { return *m_model; }

    // The views.
    EntryForm& entry() { return *m_entry; }
    QsoSaver& saver() { return *m_saver; }
    LogList& logList() { return *m_logList; }
    RecordDisplay& recordDisplay() { return *m_recordDisplay; }
    Searches& searches() { return *m_searches; }
    RowDeleter& rowDeleter() { return *m_rowDeleter; }
    CallHistory& callHistory() { return *m_callHistory; }
    QrzClient& qrz() { return *m_qrz; }
    LocatorPanel& locator() { return *m_locator; }
    MapView& map() { return *m_map; }
    ContestPanel& contest() { return *m_contest; }
    SquareNote& squareNote() { return *m_squareNote; }
    SquaresCommand& squares() { return *m_squares; }
    Provinces& provinces() { return *m_provinces; }
    CalendarOpener& calendar() { return *m_calendar; }
    AdifCommands& adif() { return *m_adif; }
    EdiCommands& edi() { return *m_edi; }
    SpreadsheetCommands& spreadsheet() { return *m_spreadsheet; }
    RigControl& rig() { return *m_rig; }
    RotatorControl& rotator() { return *m_rotator; }

    DigitalLogging& digital() { return *m_digital; }
    /// The log table, opened by its menu entry (made at its first opening).
    LogTableWindow& logTable();
    /// The KST chat window, opened by its menu entry (made at its first opening).
    FrmChat& chat();
    /// A new contact in the form with the chat user's call and locator, the antenna turned to it.
    void contactFromChat(const QString& call, const QString& locator);

    /// The log list in front of the web view, and shown.
    void bringListToFront();
    /// The log list in front of the web view; a list the map has hidden stays hidden.
    void raiseList();
    /// The web view in front of the list (the service's login and logout pages).
    void bringWebViewToFront();
    /// The map: the list hidden, the web view behind the zoom buttons.
    void showMapBehindButtons();
    /// Shows the setup dialog again over this window (the service rejected the credentials).
    std::function<void()> showSetupAgain;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void create();
    void placeWindow();
    void keepGeometry();
    void fitListToEntries(QComboBox* box);
    // The panels that own the controls (FrmMain.ui places them).
    InfoPanel& infoPanel() const;
    StationPanel& stationPanel() const;
    ListMapArea& listArea() const;
    ContactLine& contactLine() const;

    Platform& m_platform;
    SettingsStore& m_settings;
    Session& m_session;
    LogbookStore& m_store;
    /// The window's form: its menus and the panels that own the controls.
    std::unique_ptr<Ui::FrmMainForm> m_form;
    /// The controls under their control names (see MainControls.h): the menus for the window's
    /// wiring, everything for the tests.
    std::unique_ptr<Ui::FrmMain> m_ui;
    std::unique_ptr<DeferredWebView> m_webView;
    /// Waits for the operator's pause before the web view is made; null where it is made at once.
    QTimer* m_webViewTimer = nullptr;
    static constexpr int kWebViewQuietMs = 250;
    void makeWebViewNow();
    std::unique_ptr<EntryModel> m_model;
    ViewServices m_services;

    class ListBesideEntry;
    std::unique_ptr<ListBesideEntry> m_entryList;
    std::unique_ptr<EntryForm> m_entry;
    std::unique_ptr<QsoSaver> m_saver;
    std::unique_ptr<LogList> m_logList;
    std::unique_ptr<RecordDisplay> m_recordDisplay;
    std::unique_ptr<Searches> m_searches;
    std::unique_ptr<RowDeleter> m_rowDeleter;
    std::unique_ptr<CallHistory> m_callHistory;
    std::unique_ptr<QrzClient> m_qrz;
    std::unique_ptr<LocatorPanel> m_locator;
    std::unique_ptr<MapView> m_map;
    std::unique_ptr<ContestPanel> m_contest;
    std::unique_ptr<SquareNote> m_squareNote;
    std::unique_ptr<SquaresCommand> m_squares;
    std::unique_ptr<Provinces> m_provinces;
    std::unique_ptr<CalendarOpener> m_calendar;
    std::unique_ptr<AdifCommands> m_adif;
    std::unique_ptr<EdiCommands> m_edi;
    std::unique_ptr<SpreadsheetCommands> m_spreadsheet;
    std::unique_ptr<RigControl> m_rig;
    std::unique_ptr<RotatorControl> m_rotator;

    std::unique_ptr<DigitalLogging> m_digital;
    std::unique_ptr<LogTableWindow> m_logTable;
    std::unique_ptr<FrmChat> m_chat;
};
