#include "app/FrmMain.h"

#include "ui_FrmMain.h"

#include "adif/AdifCommands.h"
#include "app/DeferredWebView.h"
#include "app/InfoPanel.h"
#include "app/LogbookReports.h"
#include "browse/ListMapArea.h"
#include "browse/LogList.h"
#include "browse/LogTableWindow.h"
#include "browse/Provinces.h"
#include "browse/RecordDisplay.h"
#include "browse/RowDeleter.h"
#include "browse/Searches.h"
#include "calendar/CalendarOpener.h"
#include "chat/FrmChat.h"
#include "contest/ContestCatalogue.h"
#include "contest/ContestPanel.h"
#include "contest/ProvinceTable.h"
#include "contest/SquareNote.h"
#include "contest/SquaresCommand.h"
#include "core/AmateurBands.h"
#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/UtcNow.h"
#include "digital/DigitalLogging.h"
#include "edi/EdiCommands.h"
#include "entry/ContactLine.h"
#include "entry/EntryForm.h"
#include "entry/EntryModel.h"
#include "entry/QsoSaver.h"
#include "entry/StationPanel.h"
#include "geo/DistancePanel.h"
#include "geo/Locator.h"
#include "geo/LocatorPanel.h"
#include "geo/MapView.h"
#include "lookup/CallHistory.h"
#include "lookup/QrzClient.h"
#include "lookup/WorkedBefore.h"
#include "rig/RigControl.h"
#include "rig/RotatorControl.h"
#include "spreadsheet/SpreadsheetCommands.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// What the start of the window takes, for the start-up benchmark
// (QT_LOGGING_RULES="orvalog.startup.info=true").
Q_LOGGING_CATEGORY(lcStartup, "orvalog.startup", QtWarningMsg)

// Fills a list the way the old combo boxes did: adding entries neither fires the box's handlers nor
// replaces the text already shown (the "mode"/"band" placeholders the entry form puts there).
void fillList(QComboBox* box, const QStringList& entries)
{
    const QSignalBlocker blocker(box);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

} // namespace

/// The log list as the entry form sees it.
class FrmMain::ListBesideEntry : public EntryList {
public:
    explicit ListBesideEntry(FrmMain& main) : m(main) {}
    void raise() override { m.raiseList(); }
    void clear() override { m.logList().model().clear(); }
    void enable() override { m.listArea().listView()->setEnabled(true); }
    bool hasSelection() const override { return m.logList().selectedLine().has_value(); }
    void showNewest() override { m.logList().RichiamaLog(); }
    void openSearchMenu() override { m.m_ui->mnuSearch->exec(QCursor::pos()); }

private:
    FrmMain& m;
};

FrmMain::FrmMain(Platform& platform, SettingsStore& settings, Session& session, LogbookStore& store,
                 QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_settings(settings), m_session(session), m_store(store),
      m_form(std::make_unique<Ui::FrmMainForm>()), m_ui(std::make_unique<Ui::FrmMain>()),
      m_model(std::make_unique<EntryModel>(store, settings, session)), m_services{platform, settings, session,
                                                                                  store, m_model->draft()}
{
    // The logbook's errors are shown from here, whichever part of the window met them.
    showLogbookReports(m_store, prompter(), title());
    m_form->setupUi(this);
    *m_ui = Ui::mainControls(*m_form);
    placeWindow();
    // The panels own the controls; each view takes its widgets from them.
    InfoPanel& info = infoPanel();
    StationPanel& station = stationPanel();
    ListMapArea& area = listArea();
    ContactLine& line = contactLine();
    DistancePanel& distance = *line.distancePanel();

    // The web view lies exactly on the log list; the list starts in front of it. The program makes it
    // once the window is on screen (showEvent); until then a placeholder holds its place.
    m_webView = std::make_unique<DeferredWebView>(area.listView()->parentWidget(), m_platform.makeWebView);
    m_webView->onCaughtUp = [] { qCInfo(lcStartup, "web view ready"); };
    if (!m_platform.webViewAfterShow)
        m_webView->make();
    QWidget* view = m_webView->widget();
    view->setObjectName(QStringLiteral("WebBrowser1"));
    area.shareListPlace(view);
    view->lower();
    view->show();

    // The service's name is the deployment's, so the three entries take their keys from their own
    // words, which no other entry of the menu uses; an "&" in the name is shown as written.
    const QString service =
        QString(m_platform.deployment.qrzName).replace(QLatin1Char('&'), QStringLiteral("&&"));
    m_ui->mnuQrz_enable->setText(service + tr(" - e&nable"));
    m_ui->mnuQrz_manual_login->setText(service + tr(" - manual &login"));
    m_ui->mnuQrz_manual_logout->setText(service + tr(" - manual logo&ut"));
    // A box that is not being typed in shows the start of its text (for a province its code), not
    // its end.
    for (QComboBox* box : m_form->centralwidget->findChildren<QComboBox*>()) {
        connect(box, &QComboBox::editTextChanged, this, [box] {
            if (box->lineEdit() && !box->lineEdit()->hasFocus())
                box->lineEdit()->setCursorPosition(0);
        });
    }

    connect(m_ui->mnuInformazioni_su, &QAction::triggered, this, [this] {
        prompter().message(tr("Version ") + m_platform.deployment.version, title(), Prompter::Icon::None);
    });
    connect(m_ui->mnuEsci, &QAction::triggered, this, &QWidget::close);

    // The log list from the keyboard: Ctrl+L shows it in front and gives it the focus; the arrow
    // keys then move along its lines and Return picks one, as a click does.
    auto* toList = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(toList, &QShortcut::activated, this, [this] {
        bringListToFront();
        if (logList().lineCount() == 0)
            logList().RichiamaLog();
        listArea().listView()->setFocus(Qt::ShortcutFocusReason);
    });
    area.listView()->setToolTip(tr("Ctrl+L: the list from the keyboard (arrows, Return picks)"));
    m_form->Frame1->installEventFilter(this);

    m_map = std::make_unique<MapView>(MapView::Widgets{area.zoomInButton(), area.zoomOutButton(),
                                                       m_ui->mnuGooogle_maps_API_key, m_ui->mnuOption,
                                                       station.contestBox()},
                                      m_services, *m_webView, [this] { showMapBehindButtons(); });
    m_locator = std::make_unique<LocatorPanel>(
        LocatorPanel::Widgets{info.ownLocatorEdit(), line.locatorEdit(), line.locatorLabel(),
                              distance.distanceLabel(), distance.bearingLabel(), info.bannerLabel()},
        m_services, *m_map);
    m_contest = std::make_unique<ContestPanel>(
        ContestPanel::Widgets{station.contestBox(), line.contestNameLabel(), line.serialReceivedLabel(),
                              line.dateEdit(), info.scoreLabel(), line.locatorEdit(), station.bandBox()},
        m_services, *m_locator);
    m_calendar = std::make_unique<CalendarOpener>(line.dateEdit(), *m_platform.clock, this);
    connect(m_calendar.get(), &CalendarOpener::datePicked, m_model.get(),
            [this](const QString& date) { m_model->setText(EntryModel::Field::Date, date); });

    const EntryWidgets entryWidgets{this,
                                    line.viewOrSaveButton(),
                                    line.newOrClearButton(),
                                    line.dateEdit(),
                                    line.timeEdit(),
                                    line.callEdit(),
                                    station.frequencyEdit(),
                                    line.sentReportEdit(),
                                    line.receivedReportEdit(),
                                    station.qthEdit(),
                                    station.nameEdit(),
                                    station.commentEdit(),
                                    station.countryEdit(),
                                    line.serialReceivedEdit(),
                                    station.modeBox(),
                                    station.qslBox(),
                                    station.provinceBox(),
                                    station.bandBox(),
                                    station.contestBox(),
                                    station.eqslReceivedCheck(),
                                    station.eqslSentCheck(),
                                    station.qslReceivedCheck(),
                                    line.serialSentLabel(),
                                    info.bannerLabel(),
                                    station.detailsFrame(),
                                    info.ownLocatorEdit(),
                                    line.locatorEdit(),
                                    m_ui->mnuSearch};
    // What the locator and contest panels work out goes into the contact, which the form shows.
    connect(m_locator.get(), &LocatorPanel::distanceShown, m_model.get(), &EntryModel::setDistance);
    connect(m_locator.get(), &LocatorPanel::locatorCorrected, m_model.get(),
            [this](int index, const QString& text) {
                m_model->setText(index == 0 ? EntryModel::Field::OwnLocator : EntryModel::Field::Locator,
                                 text);
            });
    connect(m_locator.get(), &LocatorPanel::displayLocatorChosen, m_model.get(), &EntryModel::setBanner);
    connect(m_contest.get(), &ContestPanel::contestCorrected, m_model.get(),
            [this](const QString& text) { m_model->setText(EntryModel::Field::Contest, text); });
    m_saver = std::make_unique<QsoSaver>(entryWidgets, m_services, *m_model);
    m_entryList = std::make_unique<ListBesideEntry>(*this);
    m_entry = std::make_unique<EntryForm>(
        entryWidgets, m_services,
        EntryForm::Views{*m_model, *m_saver, *m_contest, *m_calendar, *m_entryList});
    connect(m_entry.get(), &EntryForm::otherStationCleared, m_locator.get(), &LocatorPanel::clearDistance);
    m_squareNote = std::make_unique<SquareNote>(m_services, *m_model, *m_entry);
    m_qrz = std::make_unique<QrzClient>(QrzClient::Widgets{line.callEdit(), m_ui->mnuQrz_enable,
                                                           m_ui->mnuInternet_mode, m_ui->mnuQrz_manual_login,
                                                           m_ui->mnuQrz_manual_logout},
                                        m_services, *m_model, *m_webView, *m_locator, *m_map, [this] {
                                            if (showSetupAgain)
                                                showSetupAgain();
                                        });
    m_callHistory = std::make_unique<CallHistory>(
        CallHistory::Widgets{line.callEdit(), line.callLabel(), line.locatorEdit()}, m_services,
        CallHistory::Views{*m_model, *m_entry, *m_contest, *m_locator, *m_map, *m_qrz});
    connect(m_entry.get(), &EntryForm::cleared, this, [this] {
        m_callHistory->setLastLookedUpCall(QString());
        m_qrz->dropLookup();
    });

    m_logList = std::make_unique<LogList>(*area.listView(), m_store);
    m_recordDisplay = std::make_unique<RecordDisplay>(area.listView(), m_services,
                                                      RecordDisplay::Views{*m_logList, *m_model, *m_entry});
    connect(m_recordDisplay.get(), &RecordDisplay::contactShown, m_contest.get(),
            [this] { m_contest->Display_QRB(); });
    m_searches = std::make_unique<Searches>(
        Searches::Widgets{m_ui->mnuSearch_for_CALL, m_ui->mnuSearch_for_NAME, m_ui->mnuSearch_for_LOCATOR,
                          m_ui->mnuSearch_for_DATE, m_ui->mnuSearch_fo_MODE,
                          m_ui->mnuSearch_for_MODE_and_DATE, area.listView(), line.callEdit()},
        m_services, *m_logList);
    // The search menu opens at the right button and, from the keyboard, in the menu bar (Alt+S).
    // Either way a choice that set a query shows its contacts (each entry's own handler, connected
    // first, has run); one that set none leaves the list as it was.
    connect(m_ui->mnuSearch, &QMenu::aboutToShow, this, [this] { logList().query() = {}; });
    for (QAction* entry : m_ui->mnuSearch->actions()) {
        connect(entry, &QAction::triggered, this, [this] {
            if (logList().query().isEmpty())
                return;
            logList().query().mode = ListMode::Contacts;
            raiseList();
            logList().Popola_Lista();
        });
    }
    m_rowDeleter =
        std::make_unique<RowDeleter>(RowDeleter::Widgets{area.listView(), line.serialSentLabel()}, m_services,
                                     RowDeleter::Views{*m_logList, *m_model, *m_entry});
    m_provinces =
        std::make_unique<Provinces>(Provinces::Widgets{m_ui->mnuWaip_count, station.provinceLabel()},
                                    *m_logList, [this] { bringListToFront(); });
    connect(m_provinces.get(), &Provinces::countShown, m_model.get(), &EntryModel::offerLogView);
    m_adif = std::make_unique<AdifCommands>(
        AdifCommands::Widgets{m_ui->mnuExport_to_ADIF, m_ui->mnuImport_from_ADIF, m_ui->mnuExport_to_ADX},
        m_services, AdifCommands::Views{*m_searches, *m_entry, *m_logList});
    m_edi = std::make_unique<EdiCommands>(m_ui->mnuExport_to_EDI, m_services, *m_searches, this);
    connect(m_edi.get(), &EdiCommands::imported, this, [this] { logList().RichiamaLog(); });
    m_spreadsheet = std::make_unique<SpreadsheetCommands>(
        SpreadsheetCommands::Widgets{m_ui->mnuExport_to_Excel, m_ui->mnuPrint_QSL_Stickers}, m_services,
        SpreadsheetCommands::Views{*m_searches, *m_logList});
    m_digital = std::make_unique<DigitalLogging>(
        DigitalLogging::Widgets{m_ui->mnuWSJT_X_logging, station.contestBox()}, m_services, *m_logList,
        *m_contest);
    // The log table: beside the entry, over the whole logbook.
    auto* mnuLog_table = new QAction(tr("Log ta&ble"), this);
    mnuLog_table->setObjectName(QStringLiteral("mnuLog_table"));
    mnuLog_table->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    m_ui->mnuOption->insertAction(m_ui->mnuBlank_4, mnuLog_table);
    connect(mnuLog_table, &QAction::triggered, this, [this] {
        logTable().show();
        logTable().raise();
        logTable().activateWindow();
    });
    // The ON4KST chat beside the log ("K" is the EDI check's).
    auto* mnuKst_chat = new QAction(tr("ON&4KST chat..."), this);
    mnuKst_chat->setObjectName(QStringLiteral("mnuKst_chat"));
    m_ui->mnuOption->insertAction(m_ui->mnuBlank_4, mnuKst_chat);
    connect(mnuKst_chat, &QAction::triggered, this, [this] {
        chat().show();
        chat().raise();
        chat().activateWindow();
    });
    create();
    // The radio is read once the form is idle and its lists are filled.
    m_rig = std::make_unique<RigControl>(
        RigControl::Widgets{menuBar(), m_ui->mnuRig_control, station.modeBox()}, m_settings, *m_entry, this);
    m_squares = std::make_unique<SquaresCommand>(
        SquaresCommand::Widgets{m_ui->mnuOption, m_ui->mnuWaip_count, station.contestBox()}, m_services,
        this);
    m_rotator = std::make_unique<RotatorControl>(
        RotatorControl::Widgets{m_ui->mnuOption, m_ui->mnuRig_control, distance.bearingLabel()}, m_settings,
        *m_locator, this);
    // The notes the views put under the fields take their row in the contact line.
    line.adoptNotes();
}

FrmMain::~FrmMain()
{
    // The wait for the operator's pause ends with the window: its views go before the window does.
    qApp->removeEventFilter(this);
}

QsoDraft& FrmMain::draft()
{
    return m_model->draft();
}

LogTableWindow& FrmMain::logTable()
{
    if (!m_logTable) {
        m_logTable = std::make_unique<LogTableWindow>(
            m_services, *m_recordDisplay,
            [this](const QString& sql, const QVariantList& binds, const QString& file) {
                m_spreadsheet->Export(sql, binds, file);
            },
            this);
        m_logTable->setEdiExport(
            [this](const QString& where, const QVariantList& binds, const QString& contest, qint64 count) {
                m_edi->exportContacts(where, binds, contest, count);
            });
        connect(m_logTable.get(), &LogTableWindow::logbookChanged, this,
                [this] { m_logList->RichiamaLog(); });
    }
    return *m_logTable;
}

FrmChat& FrmMain::chat()
{
    if (!m_chat) {
        FrmChat::Station station;
        station.ownLocator = [this] { return m_model->text(EntryModel::Field::OwnLocator); };
        // Worked as the duplicate rule has it: on the form's band, in its contest, else its day.
        station.worked = [this](const QString& call) {
            WorkedBefore::NewContact next;
            next.call = call;
            next.band = m_entry->contactBand();
            next.contest = m_entry->contactContest();
            next.day = m_entry->contactDay();
            return WorkedBefore::findDuplicate(m_store, next).has_value();
        };
        m_chat = std::make_unique<FrmChat>(m_settings, station, this);
        connect(m_chat.get(), &FrmChat::userChosen, this, &FrmMain::contactFromChat);
        // The worked marks follow the form's band and contest, and each contact saved.
        for (auto signal :
             {&EntryForm::bandOrContestChanged, &EntryForm::cleared, &EntryForm::contactStarted})
            connect(m_entry.get(), signal, m_chat.get(), &FrmChat::refreshUsers);
    }
    return *m_chat;
}

void FrmMain::contactFromChat(const QString& call, const QString& locator)
{
    // A stored contact being edited keeps its call.
    if (draft().mode == EditMode::Update)
        return;
    if (draft().isIdle())
        m_entry->onCommand3();
    m_model->setText(EntryModel::Field::Call, call);
    m_callHistory->RecuperaCall();
    // The chat's locator is the one the station gives now.
    if (Locator_Valid(locator)) {
        m_model->setText(EntryModel::Field::Locator, locator);
        m_locator->CalcolaQRB();
        m_rotator->turnToBearing();
    }
    activateWindow();
    contactLine().callEdit()->setFocus(Qt::OtherFocusReason);
}

void FrmMain::placeWindow()
{
    // The window opens where and as large as it was left; the first time at the old program's size
    // (or larger, where the desktop's font needs more), centred on the screen.
    const QByteArray kept = m_settings.get(Setting::MainGeometry);
    if (!kept.isEmpty() && restoreGeometry(kept))
        return;
    resize(QSize(969, 554 + menuBar()->sizeHint().height()).expandedTo(minimumSizeHint()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A window larger than the screen (a very large font) starts at its top left corner, so its
        // menus and first fields are in sight.
        const QRect room = screen->availableGeometry();
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(room.center());
        move(std::max(frame.left(), room.left()), std::max(frame.top(), room.top()));
    }
}

void FrmMain::keepGeometry()
{
    m_settings.set(Setting::MainGeometry, saveGeometry());
}

void FrmMain::create()
{
    StationPanel& station = stationPanel();

    // 1. Caption.
    setWindowTitle(title() + tr(" - Ver.") + m_platform.deployment.version);

    // 2. The web view holds a complete blank page before anything is shown in it: the view keeps what
    // is asked of it until then, so the window does not wait for it.
    m_webView->applyDisplaySettings();
    m_webView->navigate(QStringLiteral("about:blank"));

    // 3.
    bringListToFront();

    // 4.
    m_model->setText(EntryModel::Field::OwnLocator, m_session.MyLocator);
    infoPanel().ownLocatorEdit()->hide();

    // 5.
    m_entry->setRemembered(m_settings.get(Setting::RememberedRemark),
                           m_settings.get(Setting::RememberedCountry));

    // 6. The service switch is also off when never set, and without a user id to log in with.
    qrz().showServiceState();

    // 7. The entry form takes its idle state.
    entry().Pulisci();
    entry().Pulisci2();

    // 8.
    m_map->setZoom(MapView::kStartZoom);

    // 9. The label captions come with the form.
    for (QGroupBox* frame :
         {m_form->Frame1, static_cast<QGroupBox*>(&listArea()), station.contestFrame(),
          static_cast<QGroupBox*>(&contactLine()), station.radioFrame(), station.detailsFrame()})
        frame->setTitle(QString());

    // 10.
    m_session.MyCall = m_settings.get(Setting::MyCall);
    m_session.MyLocator = m_settings.get(Setting::MyLocator);
    m_model->setBanner(m_settings.get(Setting::Banner));
    infoPanel().ownLocatorLabel()->setText(m_session.MyLocator);
    infoPanel().ownCallLabel()->setText(m_session.MyCall);

    // 11. The fixed lists.
    fillList(station.modeBox(),
             {QStringLiteral("SSB"), QStringLiteral("FM"), QStringLiteral("CW"), QStringLiteral("RTTY"),
              QStringLiteral("FSK441"), QStringLiteral("ISCAT"), QStringLiteral("JT65"),
              QStringLiteral("PSK31"), QStringLiteral("PSK63"), QStringLiteral("FT8"), QStringLiteral("FT4"),
              QStringLiteral("MSK144"), QStringLiteral("Q65")});
    fillList(station.qslBox(), {QStringLiteral("Queued"), QStringLiteral("Sent"), QString()});
    fillList(station.provinceBox(), ProvinceTable());
    fitListToEntries(station.provinceBox());
    // The bands the radio, WSJT-X and the frequency check know, from one table.
    fillList(station.bandBox(), AmateurBandNames());
    fillList(station.contestBox(), ContestCatalogue(localNow().date()));

    // 12. The first real contest shows the contest controls; shown once more with the field empty,
    // the window has no contest chosen and those controls hidden.
    contest().Display_Contest(station.contestBox()->itemText(1));
    contest().Display_Contest();

    // 13.
    station.eqslReceivedCheck()->setEnabled(false);
    station.eqslSentCheck()->setEnabled(false);
    station.qslReceivedCheck()->setEnabled(false);
    listArea().zoomInButton()->setText(QStringLiteral("+"));
    listArea().zoomOutButton()->setText(QStringLiteral("-"));

    // 14. In Internet mode the window opens on the map of the own square.
    if (m_session.InternetMode) {
        m_model->setText(EntryModel::Field::Locator, m_session.MyLocator);
        locator().CalcolaQRB();
        map().Display_Map();
    }

    // WSJT-X logging resumes as it was left.
    m_digital->start();
}

QLineEdit* FrmMain::txtLoc(int index) const
{
    switch (index) {
    case 0:
        return infoPanel().ownLocatorEdit();
    case 1:
        return contactLine().locatorEdit();
    default:
        return nullptr;
    }
}

InfoPanel& FrmMain::infoPanel() const
{
    return *m_form->infoPanel;
}

StationPanel& FrmMain::stationPanel() const
{
    return *m_form->stationPanel;
}

ListMapArea& FrmMain::listArea() const
{
    return *m_form->Frame2;
}

ContactLine& FrmMain::contactLine() const
{
    return *m_form->Frame4;
}

QDateTime FrmMain::utcNow() const
{
    return UtcNow(*m_platform.clock);
}

QDateTime FrmMain::localNow() const
{
    return m_platform.clock->localNow();
}

void FrmMain::bringListToFront()
{
    listArea().listView()->show();
    listArea().listView()->raise();
}

void FrmMain::raiseList()
{
    listArea().listView()->raise();
}

void FrmMain::fitListToEntries(QComboBox* box)
{
    // A province text is longer than even the widened box: the open list is made wide enough for
    // the longest entry, with room for its scroll bar and frame.
    QAbstractItemView* list = box->view();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(box->itemText(i)));
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const int margins = 2 * list->frameWidth() + 16; // the item's own padding, both sides
    list->setMinimumWidth(widest + scrollBar + margins);
}

void FrmMain::bringWebViewToFront()
{
    m_webView->widget()->raise();
}

void FrmMain::showMapBehindButtons()
{
    listArea().listView()->hide();
    // Lowest in the area: the zoom buttons stay above the map.
    m_webView->widget()->lower();
}

void FrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_webView->isMade() || m_webViewTimer)
        return;
    // The web view is made once the window has been drawn and the operator has paused: starting the
    // web engine holds the window for a moment, which must not come between the first keys typed.
    m_webViewTimer = new QTimer(this);
    m_webViewTimer->setSingleShot(true);
    m_webViewTimer->setInterval(kWebViewQuietMs);
    connect(m_webViewTimer, &QTimer::timeout, this, &FrmMain::makeWebViewNow);
    qApp->installEventFilter(this);
    m_webViewTimer->start();
}

void FrmMain::makeWebViewNow()
{
    if (m_webView->isMade())
        return;
    qApp->removeEventFilter(this);
    qCInfo(lcStartup, "making the web view");
    m_webView->make();
    listArea().shareListPlace(m_webView->widget());
    qCInfo(lcStartup, "web view made");
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (m_webViewTimer && !m_webView->isMade()) {
        switch (event->type()) {
        case QEvent::Expose: // the window is drawn now: the pause counts from here
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            m_webViewTimer->start();
            break;
        default:
            break;
        }
    }
    // A double click on the panel itself (not on one of its controls or frames) brings the log list
    // back; the panels inside it are its surface.
    if (watched == m_form->Frame1 && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QWidget* hit = m_form->Frame1->childAt(mouse->position().toPoint());
        if (!hit || hit == m_form->infoPanel || hit == m_form->stationPanel)
            bringListToFront();
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // Every way of closing ends the program and its other running copies; nothing is asked. The
    // radio is closed first, so it is left free for the next program.
    keepGeometry();
    m_rig->shutdown();
    m_rotator->shutdown();
    m_platform.ender->endAllCopies();
    event->accept();
}
