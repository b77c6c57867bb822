#include "app/FrmMain.h"

#include "ui_FrmMain.h"

#include "adif/AdifCommands.h"
#include "browse/LogList.h"
#include "browse/RecordDisplay.h"
#include "browse/RowDeleter.h"
#include "browse/Searches.h"
#include "calendar/CalendarOpener.h"
#include "contest/ContestPanel.h"
#include "contest/Provinces.h"
#include "edi/EdiCommands.h"
#include "entry/EntryForm.h"
#include "entry/QsoSaver.h"
#include "geo/LocatorPanel.h"
#include "geo/MapView.h"
#include "lookup/CallHistory.h"
#include "lookup/QrzClient.h"
#include "spreadsheet/SpreadsheetCommands.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>

FrmMain::FrmMain(Platform& platform, SettingsStore& settings, Session& session, LogbookStore& store,
                 QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_settings(settings), m_session(session), m_store(store),
      m_ui(std::make_unique<Ui::FrmMain>())
{
    m_ui->setupUi(this);
    m_webView = m_platform.makeWebView(m_ui->List1->parentWidget());
    m_entry = std::make_unique<EntryForm>(*this);
    m_saver = std::make_unique<QsoSaver>(*this);
    m_logList = std::make_unique<LogList>(*this);
    m_recordDisplay = std::make_unique<RecordDisplay>(*this);
    m_searches = std::make_unique<Searches>(*this);
    m_rowDeleter = std::make_unique<RowDeleter>(*this);
    m_callHistory = std::make_unique<CallHistory>(*this);
    m_qrz = std::make_unique<QrzClient>(*this);
    m_locator = std::make_unique<LocatorPanel>(*this);
    m_map = std::make_unique<MapView>(*this);
    m_contest = std::make_unique<ContestPanel>(*this);
    m_provinces = std::make_unique<Provinces>(*this);
    m_calendar = std::make_unique<CalendarOpener>(*this);
    m_adif = std::make_unique<AdifCommands>(*this);
    m_edi = std::make_unique<EdiCommands>(*this);
    m_spreadsheet = std::make_unique<SpreadsheetCommands>(*this);
    create();
}

FrmMain::~FrmMain() = default;

QLineEdit* FrmMain::txtLoc(int index) const
{
    return findChild<QLineEdit*>(QStringLiteral("txtLoc_%1").arg(index));
}

QDateTime FrmMain::utcNow() const
{
    return m_platform.clock->utcNow();
}

QDateTime FrmMain::localNow() const
{
    return m_platform.clock->localNow();
}

void FrmMain::create() {}

void FrmMain::bringListToFront()
{
    m_ui->List1->show();
    m_ui->List1->raise();
}

void FrmMain::bringWebViewToFront()
{
    m_webView->widget()->raise();
}

void FrmMain::showMapBehindButtons()
{
    m_ui->List1->hide();
    m_webView->widget()->lower();
}

void FrmMain::pumpEvents()
{
    QCoreApplication::processEvents();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    m_platform.ender->endAllCopies();
    event->accept();
}
