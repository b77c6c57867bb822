#pragma once
// The setup dialog: the first window of every run. It finds the logbook and the station data,
// lets the operator confirm them with the callsign-service credentials and the Internet-mode switch,
// stores them, fills the Session and opens the main window. It is shown again over the running
// main window when the callsign service refuses the stored credentials.

#include "seams/Platform.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class FrmSetup;
}
class FrmMain;
class SettingsStore;
class LogbookStore;
struct Session;

class FrmSetup : public QDialog {
    Q_OBJECT
public:
    FrmSetup(Platform& platform, SettingsStore& settings, Session& session, LogbookStore& store,
             QWidget* parent = nullptr);
    ~FrmSetup() override;

    Ui::FrmSetup* ui() const { return m_ui.get(); }
    /// The main window, once a right OK has made it.
    FrmMain* mainWindow() const { return m_main.get(); }

    /// Loads the dialog anew (Form_Load) and shows it, in front of the main window when there is one.
    void showSetup();
    /// The loading steps: data source, logbook path, station profile, settings, then the controls.
    void Form_Load();
    /// The OK button: stores the entries, checks them, and opens (or brings forward) the main window.
    void Command1_Click();
    /// The click in the logbook path: the file chooser.
    void Text4_Click();

    /// Ends the program when the dialog is closed before any main window exists (tests replace it).
    std::function<void()> endProgram;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    bool entriesAreRight() const;
    bool prepareLogbook();
    bool offerAccessCopy();
    bool prepareServerLogbook();
    void useLogbook(const QString& path);
    void alignCaptionColumns();

    Platform& m_platform;
    SettingsStore& m_settings;
    Session& m_session;
    LogbookStore& m_store;
    std::unique_ptr<Ui::FrmSetup> m_ui;
    std::unique_ptr<FrmMain> m_main;
};
