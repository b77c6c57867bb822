/*
 * Fills the entry form once a call has been typed: first from the newest logged contact with the
 * same base call, then from the online service if there is still no six-character locator. Enter
 * or leaving the call field starts a lookup when the text has changed, while a click on Label1
 * forces one that skips the log. Both ways end in RecuperaCall, which remembers the call in
 * m_lastLookedUp so that the focus changes it causes don't start it again. A contact already made
 * today needs the operator's consent before anything is copied.
 */
#include "lookup/CallHistory.h"

#include "app/ComboText.h"
#include "app/ViewServices.h"
#include "contest/ContestPanel.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/WaitCursor.h"
#include "entry/EntryForm.h"
#include "geo/LocatorPanel.h"
#include "geo/MapView.h"
#include "lookup/QrzClient.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>

CallHistory::CallHistory(const Widgets& widgets, ViewServices& services, const Views& views)
    : QObject(nullptr), m_w(widgets), m_s(services), m_v(views)
{
    m_w.Text3->installEventFilter(this);
    m_w.Label1->installEventFilter(this);
}

QString CallHistory::BaseCallOf(const QString& call)
{
    // Keeps what stands before the first slash: "CALL/P" gives "CALL", and a call without a slash
    // comes back whole.
    return call.section(QLatin1Char('/'), 0, 0);
}

QString CallHistory::historyQuery()
{
    // Only the newest earlier contact is looked at.
    return QStringLiteral(
        "SELECT top 1 * FROM TABLE_HRD_CONTACTS_V01 where COL_CALL = ? order by COL_time_on desc;");
}

QString CallHistory::generalDateTime(const QDateTime& when, const QLocale& locale)
{
    // Qt's short forms drop the century and, for the time, the seconds; the general form keeps both.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // The pattern matches exactly two y's, so "dd/MM/yy" becomes "dd/MM/yyyy" while a format that
    // already has four is left alone.
    date.replace(shortYear, QStringLiteral("yyyy"));
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (!time.contains(QLatin1String("ss"))) {
        static const QRegularExpression minutes(QStringLiteral("(?<!m)mm(?!m)"));
        time.replace(minutes, QStringLiteral("mm:ss"));
    }
    return locale.toString(when.date(), date) + QLatin1Char(' ') + locale.toString(when.time(), time);
}

bool CallHistory::acceptsCallKey(const QString& keyText)
{
    if (keyText.isEmpty())
        return true; // not a character: arrows, Delete, Home ... edit as usual
    const char16_t c = keyText.at(0).unicode();
    if (c < 0x20)
        return true; // Backspace, Enter, Escape and the other control characters
    // Lower-case letters pass because RecuperaCall upper-cases the whole text later. A blank or a
    // hyphen is refused.
    return c == u'.' || c == u'/' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
           (c >= u'a' && c <= u'z');
}

bool CallHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_w.Text3) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                lookupIfChanged();
                // Returning true swallows the key, so Enter does nothing in the field beyond
                // starting the lookup; a refused character is dropped in the same way.
                return true;
            }
            if (!acceptsCallKey(key->text()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field for another control; a window or menu taking the focus is not that.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                lookupIfChanged();
        }
    } else if (watched == m_w.Label1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Forgetting the last call gets an unchanged text past the comparison in RecuperaCall,
            // and the flag makes that one run leave out the log and its duplicate question.
            m_lastLookedUp.clear();
            m_freshLookup = true;
            RecuperaCall();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CallHistory::lookupIfChanged()
{
    // Compared exactly, case included; RecuperaCall compares again after upper-casing.
    if (m_w.Text3->text() != m_lastLookedUp)
        RecuperaCall();
}

void CallHistory::RecuperaCall()
{
    // The flag is read and lowered before any return, so a click with an empty call field can't
    // make a later lookup skip the log.
    const bool fresh = m_freshLookup;
    m_freshLookup = false;

    QLineEdit* call = m_w.Text3;
    QLineEdit* locator = m_w.txtLoc_1;
    const QString text = call->text().toUpper();
    if (call->text() != text)
        call->setText(text);
    // The second comparison is needed after upper-casing: a known call retyped in lower case
    // differs in lookupIfChanged but is equal here.
    if (text.isEmpty() || text == m_lastLookedUp)
        return;
    m_baseCall = BaseCallOf(text);
    // Set before the prompt, the event pumping and the focus change below, since each may let the
    // call field lose the focus while this run is still going on.
    m_lastLookedUp = text;

    m_v.entry.Pulisci2();

    if (!fresh) {
        const LogbookResult r = m_s.store.query(historyQuery(), {m_baseCall});
        // A failed query is treated like a call that was never worked: nothing is copied and the
        // lookup goes on.
        if (r.ok() && !r.isEmpty()) {
            const LogbookRow& last = r.first();
            const QDateTime timeOn = last.value(QStringLiteral("COL_time_on")).toDateTime();
            // The day of the stored (UTC) time against the local calendar day: the operator thinks
            // of "today" on his own clock.
            if (timeOn.isValid() && timeOn.date() == m_s.localNow().date()) {
                const bool again = m_s.prompter().question(
                    QStringLiteral("already connected today \r\nI'd like to reconnect?"),
                    QStringLiteral("duplicate QSOs in the day"));
                if (!again) {
                    m_v.entry.Default();
                    m_v.contest.Display_Contest();
                    // With the remembered call and the field both empty, leaving the field starts
                    // nothing, and the same call can be typed again and gets the question again.
                    m_lastLookedUp.clear();
                    call->clear();
                    return;
                }
            }
            m_w.Text10->setText(QStringLiteral("last QSO ") + generalDateTime(timeOn, QLocale::system()));
            auto copy = [&last](const char* column, auto setter) {
                // An empty column is skipped, so it doesn't overwrite what its field shows.
                const QString value = last.text(QLatin1String(column));
                if (!value.isEmpty())
                    setter(value);
            };
            copy("COL_GRIDSQUARE", [locator](const QString& v) { locator->setText(v); });
            copy("COL_QTH", [this](const QString& v) { m_w.Text7->setText(v); });
            copy("COL_COUNTRY", [this](const QString& v) { m_w.Text11->setText(v); });
            copy("COL_CNTY", [this](const QString& v) { setComboText(m_w.Combo3, v); });
            copy("COL_NAME", [this](const QString& v) { m_w.Text9->setText(v); });
            // The distance comes before the map because CalcolaQRB sets the point the map is
            // centred on.
            if (locator->text().size() == 6)
                m_v.locator.CalcolaQRB();
            if (m_s.session.InternetMode == QLatin1String("1"))
                m_v.map.Display_Map();
            m_s.pumpEvents();
        }
        // Tested even when the log gave nothing. A full locator ends the lookup without an online
        // request and without moving the focus; a four-character one goes on to the service.
        if (locator->text().size() == 6)
            return;
    }

    if (m_v.qrz.serviceOn()) {
        // A false result continues to the locator field below, as does a service that is off.
        if (m_v.qrz.onlineLookup())
            return; // the service ended the lookup itself (not found, wrong password)
    }

    WaitCursor::restoreAll();
    if (call->text().startsWith(QLatin1Char('I')) && locator->text().isEmpty())
        locator->setText(QStringLiteral("JN"));
    locator->setFocus();
    // The cursor goes behind what is already there: after "JN" it stands at position 2, ready for
    // the remaining four characters.
    locator->setCursorPosition(int(locator->text().size()));
}
