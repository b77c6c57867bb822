/*
 * Joins the chat client to the window's widgets. The fields become the client's settings in
 * connectToChat, typed lines leave through send, and the client's signals come back to showState,
 * addMessage and refreshUsers. refreshUsers rebuilds the table from the client's user list and the
 * two station callbacks, then ends in applyFilter, which hides rows by the worked mark just stored
 * in them. Either callback may be empty, so each is tested before it is called.
 */
#include "chat/FrmChat.h"

#include "core/SettingsStore.h"
#include "geo/Locator.h"
#include "ui_FrmChat.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>

namespace {

/// A cell that sorts by a number (distance, bearing) rather than by its text.
class NumberItem : public QTableWidgetItem {
public:
    // The text is what the cell shows, the value what it sorts by. As text, "1000" would come
    // before "95".
    explicit NumberItem(double value, const QString& text) : QTableWidgetItem(text), m_value(value) {}
    bool operator<(const QTableWidgetItem& other) const override
    {
        // Against a plain item there is no number to compare, so the base class compares as usual.
        if (const auto* n = dynamic_cast<const NumberItem*>(&other))
            return m_value < n->m_value;
        return QTableWidgetItem::operator<(other);
    }

private:
    double m_value;
};

// Reads the room from the first one or two digits of the text: "2 abc" gives 2, " 12" gives 12,
// and "123" also gives 12. Text that does not start with a number gives 0, which fieldSettings
// raises to 1.
int roomOf(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d{1,2})"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

FrmChat::FrmChat(SettingsStore& settings, Station station, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::FrmChat>()), m_settings(settings),
      m_station(std::move(station))
{
    // Creates the widgets that all the lines below reach through m_ui, so it has to come first.
    m_ui->setupUi(this);
    // A message to the own call brings the window up, never the focus away from the form.
    m_notice = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    m_notice->setObjectName(QStringLiteral("kstNotice"));
    m_notice->setAttribute(Qt::WA_ShowWithoutActivating);
    m_notice->setFocusPolicy(Qt::NoFocus);
    m_notice->setStyleSheet(
        QStringLiteral("background: #ffe080; color: black; border: 1px solid #b08000; padding: 6px;"));
    // Hides the notice 15 seconds after the latest message. Being single-shot, it stays idle until
    // addMessage starts it again.
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(15000);
    connect(&m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
    m_ui->tblUsers->verticalHeader()->hide();
    m_ui->tblUsers->horizontalHeader()->setStretchLastSection(true);
    // Sets the sort indicator while the table has no users yet. refreshUsers reads the indicator
    // back, so the first list comes out nearest first.
    m_ui->tblUsers->sortByColumn(DistanceColumn, Qt::AscendingOrder);
    m_ui->splitter->setStretchFactor(0, 3);
    m_ui->splitter->setStretchFactor(1, 2);

    // The stored settings only fill the fields here. Nothing connects until connectToChat reads
    // the fields back.
    const KstClient::Settings s = KstClient::readSettings(m_settings);
    m_ui->txtServer->setText(s.host);
    m_ui->spnPort->setValue(s.port);
    m_ui->txtUser->setText(s.user);
    m_ui->txtPassword->setText(s.password);
    // The trailing space keeps room 1 from matching an entry that starts with "10". A stored room
    // without an entry is shown as bare text, which roomOf can read just as well.
    const int index =
        m_ui->cmbRoom->findText(QString::number(s.room) + QStringLiteral(" "), Qt::MatchStartsWith);
    if (index >= 0)
        m_ui->cmbRoom->setCurrentIndex(index);
    else
        m_ui->cmbRoom->setEditText(QString::number(s.room));

    connect(m_ui->cmdConnect, &QPushButton::clicked, this, &FrmChat::connectToChat);
    connect(m_ui->cmdDisconnect, &QPushButton::clicked, &m_client, &KstClient::disconnectFromServer);
    connect(m_ui->cmdSend, &QPushButton::clicked, this, &FrmChat::send);
    connect(m_ui->txtSay, &QLineEdit::returnPressed, this, &FrmChat::send);
    connect(m_ui->cmdUsers, &QPushButton::clicked, &m_client, [this] { m_client.requestUsers(); });
    connect(m_ui->chkNotWorked, &QCheckBox::toggled, this, &FrmChat::applyFilter);
    // Takes the row's items as they stand after sorting, so the row number must not be used as an
    // index into the client's users. A row without a locator item still gives its call, with an
    // empty locator.
    connect(m_ui->tblUsers, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QTableWidgetItem* call = m_ui->tblUsers->item(row, CallColumn);
        const QTableWidgetItem* locator = m_ui->tblUsers->item(row, LocatorColumn);
        if (call)
            emit userChosen(call->text(), locator ? locator->text() : QString());
    });
    connect(&m_client, &KstClient::stateChanged, this, &FrmChat::showState);
    connect(&m_client, &KstClient::chatMessage, this, &FrmChat::addMessage);
    connect(&m_client, &KstClient::usersChanged, this, &FrmChat::refreshUsers);
    // The message pane takes HTML, so the server's text is escaped and a "<" in it shows as a
    // character.
    connect(&m_client, &KstClient::serverLine, this, [this](const QString& text) {
        m_ui->txtMessages->append(
            QStringLiteral("<span style=\"color:#707070\">%1</span>").arg(text.toHtmlEscaped()));
    });
    connect(&m_client, &KstClient::problem, this,
            [this](const QString& text) { m_ui->labState->setText(text); });
    // setState signals only changes, so the label and the buttons get their first state from this
    // direct call.
    showState(KstClient::State::Disconnected);
}

FrmChat::~FrmChat() = default;

KstClient::Settings FrmChat::fieldSettings() const
{
    KstClient::Settings s;
    s.host = m_ui->txtServer->text().trimmed();
    s.port = quint16(m_ui->spnPort->value());
    s.user = m_ui->txtUser->text().trimmed().toUpper();
    s.password = m_ui->txtPassword->text();
    // Text without a leading number gives 0 from roomOf and so falls back to room 1.
    s.room = qMax(1, roomOf(m_ui->cmbRoom->currentText()));
    s.locator = m_station.ownLocator ? m_station.ownLocator().trimmed().toUpper() : QString();
    // An invalid own locator is sent on as empty, and the client then skips the command that sets
    // it on entering the room.
    if (!Locator_Valid(s.locator))
        s.locator.clear();
    return s;
}

void FrmChat::connectToChat()
{
    const KstClient::Settings s = fieldSettings();
    // Only the user and the host are required. The check comes before anything is stored or a
    // running connection is cut.
    if (s.user.isEmpty() || s.host.isEmpty()) {
        m_ui->labState->setText(tr("Give the chat's server and your user name first."));
        return;
    }
    // A failed save does not stop the connection: the client gets its settings from s, not from
    // the store.
    if (!KstClient::writeSettings(m_settings, s))
        m_ui->labState->setText(tr("The chat settings are not kept: %1").arg(m_settings.error()));
    // connectToServer returns at once while the socket is in use, so the old connection has to go
    // first. The new settings must be in place before the connection starts, as it takes host and
    // port from them.
    m_client.disconnectFromServer();
    m_client.setSettings(s);
    m_client.connectToServer();
}

void FrmChat::showState(KstClient::State state)
{
    switch (state) {
    case KstClient::State::Disconnected:
        m_ui->labState->setText(tr("Not connected"));
        break;
    case KstClient::State::Connecting:
        m_ui->labState->setText(tr("Connecting to %1...").arg(m_client.settings().host));
        break;
    case KstClient::State::LoggingIn:
        m_ui->labState->setText(tr("Logging in..."));
        break;
    case KstClient::State::InRoom:
        m_ui->labState->setText(
            tr("In room %1 as %2").arg(m_client.settings().room).arg(m_client.settings().user));
        break;
    case KstClient::State::WaitingToReconnect:
        break; // the problem's text stays
    }
    // Waiting to reconnect counts as on, so the Disconnect button can still call off the next
    // attempt.
    const bool on = state != KstClient::State::Disconnected;
    m_ui->cmdConnect->setEnabled(!on);
    m_ui->cmdDisconnect->setEnabled(on);
    m_ui->cmdSend->setEnabled(state == KstClient::State::InRoom);
    m_ui->cmdUsers->setEnabled(state == KstClient::State::InRoom);
}

void FrmChat::addMessage(const KstProtocol::Event& e)
{
    // All four values go into one arg call, which replaces the places in a single pass. With
    // chained calls, a "%2" typed by a user would be taken for a place to fill.
    const QString line =
        QStringLiteral("%1 <b>%2</b> %3&gt; %4")
            .arg(e.time, e.call.toHtmlEscaped(), e.name.toHtmlEscaped(), e.text.toHtmlEscaped());
    if (!e.toOwnCall) {
        m_ui->txtMessages->append(line);
        return;
    }
    m_ui->txtMessages->append(QStringLiteral("<span style=\"background:#ffe080\">%1</span>").arg(line));
    const QString notice = tr("%1 %2 wrote to you: %3").arg(e.time, e.call, e.text);
    m_ui->labNotice->setText(notice);
    // Said in a small window of the tool tip's kind: it never takes the focus, on any desktop, and
    // the window that has it keeps it; the task bar flashes where the desktop can.
    m_notice->setText(notice);
    // The move below uses the notice's width, so it must first be fitted to the new text.
    m_notice->adjustSize();
    // The notice goes to the top right of the parent window, or of this one when the parent is
    // missing or hidden. With neither visible, an 800 by 600 area at the origin stands in: its
    // right edge is 799, so a notice 300 wide starts at 799 - 300 - 16 = 483.
    const QWidget* anchor = parentWidget() && parentWidget()->isVisible() ? parentWidget() : this;
    const QRect frame = anchor->isVisible() ? anchor->frameGeometry() : QRect(QPoint(0, 0), QSize(800, 600));
    m_notice->move(frame.right() - m_notice->width() - 16, frame.top() + 48);
    m_notice->show();
    // Starting a running timer begins it anew, so a second message gets its full 15 seconds.
    m_noticeTimer.start();
    QApplication::alert(this);
}

void FrmChat::send()
{
    const QString text = m_ui->txtSay->text();
    if (text.trimmed().isEmpty())
        return;
    // The line is cleared only once the client has accepted it; a refused one stays for another
    // try. Outside the room the reason is given here, while a full queue has already been reported
    // through the client's problem signal.
    if (m_client.sendText(text))
        m_ui->txtSay->clear();
    else if (m_client.state() != KstClient::State::InRoom)
        m_ui->labState->setText(tr("Not in the chat: connect first."));
}

void FrmChat::refreshUsers()
{
    QTableWidget* t = m_ui->tblUsers;
    // Remembers the column and order the user chose, to be restored once the rows are filled.
    const int sortColumn = t->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = t->horizontalHeader()->sortIndicatorOrder();
    // With sorting on, setting an item could move its row at once, and the rest of that user's
    // items would land in another user's row.
    t->setSortingEnabled(false);
    t->clearContents();
    const QList<KstUser>& users = m_client.users();
    t->setRowCount(int(users.size()));
    const QString own = m_station.ownLocator ? m_station.ownLocator().trimmed() : QString();
    const bool ownValid = Locator_Valid(own);
    for (int row = 0; row < users.size(); ++row) {
        const KstUser& u = users[row];
        t->setItem(row, CallColumn, new QTableWidgetItem(u.call));
        t->setItem(row, LocatorColumn, new QTableWidgetItem(u.locator));
        if (ownValid && Locator_Valid(u.locator)) {
            // Index 0 is the own station and index 1 the user.
            double lat[2];
            double lon[2];
            Locator_LatLon(own, lat[0], lon[0]);
            Locator_LatLon(u.locator, lat[1], lon[1]);
            const QrbResult r = QRB_Bearing(lat, lon);
            // Shows whole kilometres but sorts by the exact value: 412.3 and 412.4 both read 412
            // and still keep their order.
            t->setItem(row, DistanceColumn,
                       new NumberItem(r.distanceKm, QString::number(qRound(r.distanceKm))));
            t->setItem(row, BearingColumn, new NumberItem(r.bearing, QString::number(r.bearing)));
        } else {
            // No distance sorts after every distance.
            t->setItem(row, DistanceColumn, new NumberItem(1e9, QString()));
            t->setItem(row, BearingColumn, new NumberItem(1e9, QString()));
        }
        const bool worked = m_station.worked && m_station.worked(u.call);
        auto* mark = new QTableWidgetItem(worked ? tr("yes") : QString());
        // The filter reads this flag rather than the cell's text, which changes with the
        // translation.
        mark->setData(Qt::UserRole, worked);
        t->setItem(row, WorkedColumn, mark);
        t->setItem(row, NameColumn, new QTableWidgetItem(u.name));
    }
    t->setSortingEnabled(true);
    t->sortByColumn(sortColumn, order);
    // New rows have new marks, so the filter must run again even when its box has not changed.
    applyFilter();
}

// Sets every row either way, so clearing the box brings hidden rows back. A row without a mark
// stays visible.
void FrmChat::applyFilter()
{
    QTableWidget* t = m_ui->tblUsers;
    const bool onlyNew = m_ui->chkNotWorked->isChecked();
    for (int row = 0; row < t->rowCount(); ++row) {
        const QTableWidgetItem* mark = t->item(row, WorkedColumn);
        t->setRowHidden(row, onlyNew && mark && mark->data(Qt::UserRole).toBool());
    }
}
