#include "app/FrmSetup.h"

#include "core/AccessMirror.h"
#include "core/ProgramSettings.h"
#include "core/ServerAddress.h"
#include "core/WaitCursor.h"

#include "ui_FrmSetup.h"

#include "app/FrmMain.h"
#include "app/SetupInputs.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "lookup/QrzClient.h"
#include "seams/SelectFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {
QString title(const Platform& p)
{
    return p.deployment.title;
}
} // namespace

FrmSetup::FrmSetup(Platform& platform, SettingsStore& settings, Session& session, LogbookStore& store,
                   QWidget* parent)
    : QDialog(parent), m_platform(platform), m_settings(settings), m_session(session), m_store(store),
      m_ui(std::make_unique<Ui::FrmSetup>())
{
    m_ui->setupUi(this);
    // A fixed dialog with a close box only: no minimise, no maximise, no resizing. Its layout fixes
    // the size: the form's own at the usual font, larger where a larger font or scale needs it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    alignCaptionColumns();
    endProgram = [] { QCoreApplication::quit(); };

    m_ui->Text3->installEventFilter(this);
    m_ui->Text5->installEventFilter(this);
    m_ui->Text4->installEventFilter(this);
    connect(m_ui->Command1, &QPushButton::clicked, this, &FrmSetup::Command1_Click);
}

FrmSetup::~FrmSetup()
{
    // The main window goes first: it may still call back into this dialog while closing.
    m_main.reset();
}

void FrmSetup::showSetup()
{
    Form_Load();
    layout()->activate(); // the size it will have, to centre it
    if (QScreen* screen = m_main ? m_main->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void FrmSetup::Form_Load()
{
    Session& s = m_session;
    setWindowTitle(title(m_platform) + tr(" - setup"));

    // The HRD data source, as unixODBC registers it for this user.
    const QString dataSource = readHrdDataSourcePath(QDir::homePath());
    if (!dataSource.isEmpty())
        s.LogbookPath = dataSource;

    if (s.LogbookPath.isEmpty())
        s.LogbookPath = m_settings.get(Setting::LogbookPath);
    if (s.LogbookPath.isEmpty()) {
        // Neither HRD nor an earlier setup gives a logbook: propose the program's own.
        m_platform.prompter->message(tr("per usare correttamente questo software devi installare HRDlog "),
                                     title(m_platform), Prompter::Icon::Information);
        s.LogbookPath = defaultLogbookPath();
    }

    // A logbook on a server has no folder: the file chooser and the station profile keep theirs.
    const bool onServer = ServerAddress::isServer(s.LogbookPath);
    const QString folder = onServer ? QString() : folderOf(s.LogbookPath);
    if (!onServer)
        m_settings.set(Setting::InitialDir, folder);

    // HRD's station profile beside the logbook wins over the stored station data.
    if (!folder.isEmpty()) {
        const StationProfile profile = readStationProfile(folder + QString::fromLatin1(kStationProfileFile));
        if (profile.hasCall)
            s.MyCall = profile.call;
        if (profile.hasLocator)
            s.MyLocator = profile.locator;
        if (profile.hasName)
            s.MyName = profile.name;
    }

    s.MapKey = m_settings.get(Setting::MapKey);
    if (s.MapKey.isEmpty())
        s.MapKey = m_platform.deployment.mapDefaultKey;
    s.QrzUser = m_settings.get(Setting::QrzUser);
    s.QrzPassword = m_settings.get(Setting::QrzPassword);
    // The own callsign is proposed as the user id only beside a stored password: alone it would
    // make "ok" refuse the dialog (a user id needs its password) for an operator without an account.
    if (s.QrzUser.isEmpty() && !s.QrzPassword.isEmpty())
        s.QrzUser = s.MyCall.toUpper();
    s.InternetMode = m_settings.get(Setting::InternetMode);
    s.QrzEnabled = m_settings.get(Setting::QrzEnabled);

    m_ui->Check1->setChecked(s.InternetMode);

    if (s.MyCall.isEmpty())
        s.MyCall = m_settings.get(Setting::MyCall);
    if (s.MyLocator.isEmpty())
        s.MyLocator = m_settings.get(Setting::MyLocator);
    if (s.MyName.isEmpty())
        s.MyName = m_settings.get(Setting::MyName);

    m_ui->Frame1->setTitle(m_platform.deployment.qrzName);
    m_ui->Text1->setText(s.QrzUser);
    m_ui->Text2->setText(s.QrzPassword);
    m_ui->Text3->setText(s.MyCall.toUpper());
    m_ui->Text6->setText(s.MyName);
    m_ui->Text5->setText(s.MyLocator.toUpper());
    m_ui->Text4->setText(s.LogbookPath);

    // Said once: what the settings store mended by itself while reading (a key file made private).
    for (const QString& note : m_settings.takeNotes())
        m_platform.prompter->message(note, title(m_platform), Prompter::Icon::Information);
}

void FrmSetup::Text4_Click()
{
    const QString chosen = SelectFile(*m_platform.prompter, m_settings, QString());
    if (!chosen.isEmpty())
        m_ui->Text4->setText(chosen);
}

void FrmSetup::Command1_Click()
{
    // Enter presses "ok" without the focus leaving the field: upper-case it as leaving would.
    if (QWidget* focused = focusWidget(); focused == m_ui->Text3 || focused == m_ui->Text5) {
        auto* edit = static_cast<QLineEdit*>(focused);
        edit->setText(edit->text().toUpper());
    }
    Session& s = m_session;
    s.QrzUser = m_ui->Text1->text();
    s.QrzPassword = m_ui->Text2->text();
    s.MyLocator = m_ui->Text5->text();
    s.LogbookPath = m_ui->Text4->text();
    s.MyCall = m_ui->Text3->text();
    s.MyName = m_ui->Text6->text();

    // A server address is checked before anything is stored: one with a password in it must never
    // reach the settings file.
    if (ServerAddress::isServer(s.LogbookPath)) {
        ServerAddress address;
        QString error;
        if (!ServerAddress::parse(s.LogbookPath, &address, &error)) {
            m_platform.prompter->message(error, title(m_platform), Prompter::Icon::Critical);
            return;
        }
    }

    // Everything is stored before the check, so a refused entry is shown again at the next start.
    s.InternetMode = m_ui->Check1->isChecked();
    // An entry that is not kept would be lost at the next start: the dialog stays open.
    const bool kept = m_settings.set(Setting::MapKey, s.MapKey) &&
                      m_settings.set(Setting::QrzUser, m_ui->Text1->text()) &&
                      m_settings.set(Setting::QrzPassword, m_ui->Text2->text()) &&
                      m_settings.set(Setting::MyLocator, m_ui->Text5->text()) &&
                      m_settings.set(Setting::MyName, m_ui->Text6->text()) &&
                      m_settings.set(Setting::LogbookPath, m_ui->Text4->text()) &&
                      m_settings.set(Setting::MyCall, m_ui->Text3->text()) &&
                      m_settings.set(Setting::InternetMode, s.InternetMode);
    if (!kept) {
        m_platform.prompter->message(m_settings.error(), title(m_platform), Prompter::Icon::Critical);
        return;
    }

    if (!entriesAreRight()) {
        m_platform.prompter->message(tr("Wrong parameter, try again"), title(m_platform),
                                     Prompter::Icon::Warning);
        return;
    }
    if (!prepareLogbook())
        return;

    hide();
    if (m_main) {
        m_main->qrz().showServiceState();
        m_main->raise();
        m_main->activateWindow();
        return;
    }
    m_main = std::make_unique<FrmMain>(m_platform, m_settings, m_session, m_store);
    m_main->showSetupAgain = [this] { showSetup(); };
    m_main->show();
    // Shown again later, the dialog stays above the main window it belongs to.
    winId();
    if (QWindow* w = windowHandle())
        w->setTransientParent(m_main->windowHandle());
}

bool FrmSetup::entriesAreRight() const
{
    const Session& s = m_session;
    if (s.LogbookPath.isEmpty() || s.MyCall.isEmpty())
        return false;
    if (s.MyLocator.size() != 6)
        return false;
    return s.QrzUser.isEmpty() == s.QrzPassword.isEmpty();
}

bool FrmSetup::prepareLogbook()
{
    const QString path = m_session.LogbookPath;
    if (AccessMirror::isAccessPath(path))
        return offerAccessCopy();
    if (ServerAddress::isServer(path))
        return prepareServerLogbook();
    // A file is taken only when it is a logbook: otherwise every later action would fail with the
    // engine's "no such table". An empty database file gets the table, like a new logbook.
    QString detail;
    const QString shown = QDir::toNativeSeparators(path);
    auto refuse = [&](const QString& why) {
        m_platform.prompter->message(why, title(m_platform), Prompter::Icon::Critical);
        return false;
    };
    switch (LogbookStore::inspectLogbookFile(path, &detail)) {
    case LogbookStore::FileKind::Logbook:
        return true;
    case LogbookStore::FileKind::Folder:
        return refuse(tr("%1 is a folder, not a logbook file.\nChoose the logbook file in it.").arg(shown));
    case LogbookStore::FileKind::Unreadable:
        return refuse(tr("The logbook %1 cannot be read:\n%2").arg(shown, detail));
    case LogbookStore::FileKind::NotDatabase:
        return refuse(tr("%1 is not a logbook: it is not a database file.").arg(shown));
    case LogbookStore::FileKind::Damaged:
        return refuse(
            tr("%1 is a damaged database file and cannot be used as a logbook:\n%2").arg(shown, detail));
    case LogbookStore::FileKind::OtherDatabase:
        return refuse(tr("%1 is a database, but not a logbook: it has no table %2 (its tables: %3).")
                          .arg(shown, QLatin1String(kContactsTable), detail));
    case LogbookStore::FileKind::EmptyDatabase: {
        QString error;
        if (!LogbookStore::makeLogbookOfEmptyFile(path, &error))
            return refuse(tr("The logbook cannot be created in ") + path + QStringLiteral("\n") + error);
        m_platform.prompter->message(tr("A new, empty logbook has been created in ") + path,
                                     title(m_platform), Prompter::Icon::Information);
        return true;
    }
    case LogbookStore::FileKind::Missing:
        break;
    }
    // Server logbooks are opened by the store as they are; only the program's own SQLite logbook is
    // made here when it does not exist yet, so a first run can log at once.
    if (!isSqliteLogbookPath(path))
        return true;
    QString error;
    const QFileInfo info(path);
    if (!SettingsStore::makePrivateFolders(info.absolutePath()) ||
        !LogbookStore::createLogbook(path, &error)) {
        m_platform.prompter->message(tr("The logbook cannot be created in ") + path +
                                         (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
                                     title(m_platform), Prompter::Icon::Critical);
        return false;
    }
    m_platform.prompter->message(tr("A new, empty logbook has been created in ") + path, title(m_platform),
                                 Prompter::Icon::Information);
    return true;
}

// A logbook on a server is used as it is when its table is there (HRD's, or one made earlier); a
// database without the table gets it, as a first run gets its logbook file. A server that cannot be
// reached or refuses the login keeps the dialog open with the engine's words.
bool FrmSetup::prepareServerLogbook()
{
    const QString path = m_session.LogbookPath.trimmed();
    QString error;
    bool exists = false;
    bool reached = false;
    {
        WaitCursor wait;
        reached = LogbookStore::serverLogbookExists(path, &exists, &error);
        if (reached && !exists && !LogbookStore::createLogbook(path, &error))
            reached = false;
    }
    if (!reached) {
        m_platform.prompter->message(tr("The logbook %1 cannot be used:\n%2").arg(path, error),
                                     title(m_platform), Prompter::Icon::Critical);
        return false;
    }
    if (!exists)
        m_platform.prompter->message(tr("A new, empty logbook has been created in ") + path,
                                     title(m_platform), Prompter::Icon::Information);
    return true;
}

// An Access logbook can only be read here. The operator may move its contacts into an Orvalog logbook
// next to it and log there; the Access file itself is never touched.
bool FrmSetup::offerAccessCopy()
{
    const QString path = m_session.LogbookPath;
    if (!QFileInfo::exists(path))
        return true; // the store names the missing file at its first operation
    Prompter& prompter = *m_platform.prompter;
    const QString target = AccessMirror::proposedCopyPath(path);
    const QString nativePath = QDir::toNativeSeparators(path);
    const QString nativeTarget = QDir::toNativeSeparators(target);
    if (QFileInfo::exists(target)) {
        if (prompter.question(tr("The Access logbook %1 can only be read on this system.\n"
                                 "An Orvalog logbook is already next to it:\n%2\n"
                                 "Log into that one instead?")
                                  .arg(nativePath, nativeTarget),
                              title(m_platform)))
            useLogbook(target);
        return true;
    }
    if (!prompter.question(tr("The Access logbook %1 can only be read on this system.\n"
                              "Copy its contacts into a new Orvalog logbook\n%2\nand log there?")
                               .arg(nativePath, nativeTarget),
                           title(m_platform)))
        return true;
    qint64 rows = 0;
    QString error;
    bool copied = false;
    {
        WaitCursor wait;
        copied = AccessMirror::copyToLogbook(path, target, &rows, &error);
    }
    if (!copied) {
        prompter.message(error, title(m_platform), Prompter::Icon::Critical);
        return false;
    }
    prompter.message(tr("%1 contacts copied into %2").arg(rows).arg(nativeTarget), title(m_platform),
                     Prompter::Icon::Information);
    useLogbook(target);
    return true;
}

void FrmSetup::useLogbook(const QString& path)
{
    m_session.LogbookPath = path;
    m_ui->Text4->setText(path);
    m_settings.set(Setting::LogbookPath, path);
}

bool FrmSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_ui->Text3 || watched == m_ui->Text5)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        edit->setText(edit->text().toUpper());
    } else if (watched == m_ui->Text4 && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
               !ServerAddress::isServer(m_ui->Text4->text())) {
        // The chooser is for files; a server address is edited in the field itself.
        Text4_Click();
    }
    return QDialog::eventFilter(watched, event);
}

void FrmSetup::closeEvent(QCloseEvent* event)
{
    // Not QDialog's own handling, which would reject() and so close once more.
    event->accept();
    // At start nothing else is open: closing the dialog ends the program. Later it only goes away.
    if (!m_main && endProgram)
        endProgram();
}

void FrmSetup::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        alignCaptionColumns();
}

// The captions of both frames stand in one column, as wide as the widest of them and never narrower
// than the form's, so the fields of the two frames start and end together.
void FrmSetup::alignCaptionColumns()
{
    int width = 86;
    for (const QLabel* label :
         {m_ui->Label1, m_ui->Label2, m_ui->Label6, m_ui->Label3, m_ui->Label7, m_ui->Label5, m_ui->Label4})
        width = qMax(width, label->sizeHint().width());
    m_ui->layFrame1->setColumnMinimumWidth(0, width);
    m_ui->layFrame2->setColumnMinimumWidth(0, width);
}

void FrmSetup::reject()
{
    close();
}
