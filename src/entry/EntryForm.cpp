#include "entry/EntryForm.h"

#include "app/ComboText.h"
#include "app/ViewServices.h"
#include "calendar/CalendarOpener.h"
#include "contest/ContestPanel.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "core/Twips.h"
#include "core/WaitCursor.h"
#include "entry/FormValues.h"
#include "entry/FrequencyText.h"
#include "entry/QsoSaver.h"
#include "entry/SaveRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString kNewQso = QStringLiteral("new QSO");
const QString kClear = QStringLiteral("clear");
const QString kLogView = QStringLiteral("log view");
const QString kSaveData = QStringLiteral("save data");
const QString kNoDate = QStringLiteral("00:00:00");

/// A real move of the focus inside the window, not a message box or a pop-up taking it a moment.
bool realFocusMove(QEvent* event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

/// The character a key press types, or a null QChar for keys that type nothing (arrows, Ctrl+C).
QChar typedChar(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString t = e->text();
    if (t.size() != 1)
        return {};
    return t.at(0);
}

} // namespace

EntryForm::EntryForm(const EntryWidgets& widgets, ViewServices& services, const Views& views)
    : QObject(nullptr), m_w(widgets), m_s(services), m_v(views)
{
    const EntryWidgets* ui = &m_w;
    m_callPalette = ui->Text3->palette();
    m_provinceNarrow = ui->Combo3->geometry();
    for (QObject* w : std::initializer_list<QObject*>{ui->Command3, ui->Command1, ui->Text1, ui->Text2,
                                                      ui->Text4, ui->Text5, ui->Text6, ui->Text7, ui->Text9,
                                                      ui->Text10, ui->Text11, ui->Text12, ui->Combo3})
        w->installEventFilter(this);
    // The right button on the comment and country fields opens the memory prompt instead.
    ui->Text10->setContextMenuPolicy(Qt::NoContextMenu);
    ui->Text11->setContextMenuPolicy(Qt::NoContextMenu);
    connect(ui->Combo4, &QComboBox::activated, this, [this] { bandChosen(); });
    connect(ui->Combo1, &QComboBox::activated, this,
            [this] { m_s.settings.write(QStringLiteral("last_mode"), m_w.Combo1->currentText()); });
    // Typing in the time field (not the program putting the clock's time there) makes it the
    // contact's time.
    connect(ui->Text2, &QLineEdit::textEdited, this, [this] { m_timeTyped = true; });

    // The two buttons from the keyboard, whatever has the focus: Ctrl+Return presses the right
    // one ("save data"/"log view"); Escape drops the contact in the form ("clear", below).
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, m_w.window);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // As a click does, the button takes the focus first: the field being typed in is left,
            // and what leaving it does (the locator's distance) is done before the button acts.
            m_w.Command1->setFocus(Qt::ShortcutFocusReason);
            onCommand1Left();
        });
    }
    // Escape reaches the window only when no field, open list or menu took it (a list closes with
    // its own Escape and leaves the contact alone).
    m_w.window->installEventFilter(this);
    ui->Command1->setToolTip(QStringLiteral("Ctrl+Return"));
    ui->Command3->setToolTip(QStringLiteral("Escape clears the contact"));

    // Hand-made values: the band decides the frequency, so choosing it counts for both.
    connect(ui->Text4, &QLineEdit::textEdited, this, [this] { m_handFrequency = true; });
    connect(ui->Combo4, &QComboBox::activated, this, [this] { m_handFrequency = true; });
    connect(ui->Combo1, &QComboBox::activated, this, [this] { m_handMode = true; });
    if (ui->Combo4->lineEdit())
        connect(ui->Combo4->lineEdit(), &QLineEdit::textEdited, this, [this] { m_handFrequency = true; });
    if (ui->Combo1->lineEdit())
        connect(ui->Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_handMode = true; });
}

void EntryForm::offerFromRadio(const QString& frequencyText, const QString& band, const QString& mode)
{
    const EntryWidgets* ui = &m_w;
    if (!m_s.draft.inserting())
        return;
    if (!m_handFrequency && !frequencyText.isEmpty()) {
        if (ui->Text4->text() != frequencyText)
            ui->Text4->setText(frequencyText);
        // A band the list does not hold leaves the band empty, so saving asks for it.
        const QString listed = ui->Combo4->findText(band) >= 0 ? band : QString();
        if (ui->Combo4->currentText() != listed)
            setComboText(ui->Combo4, listed);
    }
    if (!m_handMode && !mode.isEmpty() && ui->Combo1->currentText() != mode)
        setComboText(ui->Combo1, mode);
}

void EntryForm::setCallHighlight(bool on)
{
    QPalette p = m_callPalette;
    if (on)
        p.setColor(QPalette::Base, QColor(255, 255, 192));
    m_w.Text3->setPalette(p);
}

void EntryForm::Pulisci()
{
    const EntryWidgets* ui = &m_w;
    m_v.list.enable();
    const QDateTime now = m_s.utcNow();
    ui->Text1->setText(TextForms::dateText(now));
    ui->Text2->setText(TextForms::timeText(now));
    m_timeTyped = false;
    m_v.saver.forgetShown();
    Q_EMIT cleared();
    ui->Text3->clear();
    setCallHighlight(false);
    ui->Text3->setEnabled(false);
    ui->Text4->setText(QStringLiteral("000.000"));
    ui->Text4->setEnabled(false);
    ui->Combo4->setEnabled(false);
    ui->Combo5->setEnabled(false);
    ui->Combo1->setEnabled(false);
    ui->Text5->clear();
    ui->Text6->clear();
    ui->Text11->clear();
    ui->Text12->setText(QStringLiteral("0"));
    setComboText(ui->Combo1, FormValues::kModePlaceholder);
    setComboText(ui->Combo4, FormValues::kBandPlaceholder);
    txtLoc(1)->clear();
    ui->Check1->setChecked(false);
    ui->Check2->setChecked(false);
    ui->Check3->setChecked(false);
    if (!m_v.list.hasSelection() || !m_s.draft.updating()) {
        ui->Command3->setText(kNewQso);
        ui->Command1->setText(kLogView);
    }
    m_s.draft.mode = EditMode::Idle;
}

void EntryForm::Pulisci2()
{
    const EntryWidgets* ui = &m_w;
    ui->Text9->clear();
    ui->Text7->clear();
    ui->Text11->clear();
    setComboText(ui->Combo3, QString());
    ui->Text10->clear();
    setComboText(ui->Combo2, QString());
    ui->Check1->setChecked(false);
    ui->Check2->setChecked(false);
    ui->Check3->setChecked(false);
    ui->Label16->clear();
    ui->labDistance->clear();
    ui->Frame6->setTitle(QString());
    ui->Frame6->setPalette(QPalette());
    m_s.pumpEvents();
}

void EntryForm::Default()
{
    const EntryWidgets* ui = &m_w;
    SettingsStore& s = m_s.settings;
    txtLoc(0)->setText(m_s.session.MyLocator);
    ui->Text5->setText(QStringLiteral("59"));
    ui->Text6->setText(QStringLiteral("59"));
    // The serial number runs per day: it continues only while the date field still shows the day
    // of the last contact saved, as text, so an edited date form starts again at 1.
    m_s.draft.nextSerial = SaveRules::nextSerial(s.read(QStringLiteral("last_day")),
                                                 s.read(QStringLiteral("last_qso_day")), ui->Text1->text());
    ui->Label2->setText(QStringLiteral("stx nr.") + TextForms::signedNumber(double(m_s.draft.nextSerial)));
    const auto orDefault = [&s](const char* key, const char* fallback) {
        const QString v = s.read(QLatin1String(key));
        return v.isEmpty() ? QLatin1String(fallback) : v;
    };
    setComboText(ui->Combo4, orDefault("last_band", "2m"));
    ui->Text4->setText(orDefault("last_FREQ", "144.300"));
    setComboText(ui->Combo1, orDefault("last_mode", "SSB"));
    setComboText(ui->Combo5, s.read(QStringLiteral("CONTEST_ID")));
    m_s.pumpEvents();
}

void EntryForm::onCommand3()
{
    const EntryWidgets* ui = &m_w;
    WaitCursor::restoreAll();
    m_v.list.raise();
    m_v.list.clear();
    m_s.draft.mode = EditMode::Idle;
    m_s.pumpEvents();
    if (ui->Command3->text() == kNewQso) {
        m_s.draft.mode = EditMode::Insert;
        m_v.saver.forgetShown();
        txtLoc(1)->clear();
        m_s.draft.qsl = QslState{QString(), kNoDate, m_s.draft.qsl.rcvdFlag, kNoDate};
        Default();
        m_v.contest.Display_Contest();
        ui->Command3->setText(kClear);
        ui->Label24->setText(m_s.settings.read(QStringLiteral("display_locator")));
        ui->Command1->setText(kSaveData);
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui->Text4, ui->Combo4, ui->Combo5, ui->Combo1, ui->Text3})
            w->setEnabled(true);
        setCallHighlight(true);
        ui->Text3->setFocus(Qt::OtherFocusReason);
        m_s.draft.qsoSerial = m_s.draft.nextSerial;
        m_s.platform.beeper->beep(750, 120);
        m_handFrequency = false;
        m_handMode = false;
        Q_EMIT contactStarted();
    } else {
        Pulisci();
        setComboText(ui->Combo5, QString());
        Pulisci2();
        m_v.contest.Display_Contest();
        ui->Text3->clear();
        m_s.pumpEvents();
    }
}

void EntryForm::onCommand1Left()
{
    const EntryWidgets* ui = &m_w;
    m_v.list.raise();
    const bool saving = ui->Command1->text() == kSaveData;
    if (saving) {
        // A contact stored without band or mode shows the placeholder words: they count as empty.
        SaveRules::SaveFields fields;
        fields.call = ui->Text3->text();
        fields.band = FormValues::withoutPlaceholder(ui->Combo4->currentText(), FormValues::kBandPlaceholder);
        fields.mode = FormValues::withoutPlaceholder(ui->Combo1->currentText(), FormValues::kModePlaceholder);
        fields.frequency = ui->Text4->text();
        fields.contest = ui->Combo5->currentText();
        fields.receivedSerial = ui->Text12->text();
        const SaveRules::Missing missing = SaveRules::missingBeforeSave(fields);
        if (missing != SaveRules::Missing::Nothing) {
            m_s.prompter().message(SaveRules::missingMessage(missing), m_s.title(), Prompter::Icon::Critical);
            return;
        }
    }
    if (saving && !ui->Text3->text().isEmpty() && m_v.saver.UpdateDB(m_timeTyped))
        contactSaved();
    if (ui->Command1->text() == kLogView) {
        Pulisci();
        Pulisci2();
        m_v.list.showNewest();
    }
}

void EntryForm::onCommand1Right()
{
    m_v.list.raise();
    m_v.list.openSearchMenu();
}

void EntryForm::contactSaved()
{
    m_v.list.showNewest();
    m_v.contest.Display_QRB();
    m_v.contest.Display_Contest();

    Pulisci();
    Pulisci2();
    m_w.Combo5->setCurrentIndex(-1);
    m_w.Combo5->setEditText(QString());
    m_s.platform.beeper->beep(750, 120);
    m_s.platform.beeper->beep(1750, 120);
    m_s.draft.mode = EditMode::Idle;
}

void EntryForm::frequencyLeft()
{
    const EntryWidgets* ui = &m_w;
    ui->Text4->setText(FrequencyFieldText(ui->Text4->text()));
    m_s.settings.write(QStringLiteral("last_band"), ui->Combo4->currentText());
    m_s.settings.write(QStringLiteral("last_FREQ"), ui->Text4->text());
}

void EntryForm::bandChosen()
{
    const EntryWidgets* ui = &m_w;
    const QString band = ui->Combo4->currentText();
    ui->Text4->clear();
    QString freq;
    if (band == QLatin1String("6m"))
        freq = QStringLiteral("50.150.000");
    else if (band == QLatin1String("2m"))
        freq = QStringLiteral("144.300.000");
    else if (band == QLatin1String("70cm"))
        freq = QStringLiteral("432.300.000");
    if (!freq.isEmpty()) {
        ui->Text4->setText(freq);
        setComboText(ui->Combo1, QStringLiteral("SSB"));
    }
    m_s.settings.write(QStringLiteral("last_band"), band);
    m_s.settings.write(QStringLiteral("last_FREQ"), ui->Text4->text());
}

void EntryForm::rememberPrompt(QWidget* field, const QString& prompt, QString& remembered, const QString& key)
{
    const QString answer = m_s.prompter().input(prompt, m_s.title(), remembered);
    if (answer.isEmpty())
        return;
    remembered = answer;
    static_cast<QLineEdit*>(field)->setText(answer);
    m_s.settings.write(key, answer);
}

bool EntryForm::eventFilter(QObject* watched, QEvent* event)
{
    const EntryWidgets* ui = &m_w;
    const QEvent::Type type = event->type();

    if (type == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (watched == ui->Command3) {
            onCommand3();
        } else if (watched == ui->Command1) {
            if (button == Qt::LeftButton)
                onCommand1Left();
            else if (button == Qt::RightButton)
                onCommand1Right();
        } else if (button == Qt::RightButton && watched == ui->Text10) {
            rememberPrompt(ui->Text10, QStringLiteral("memory remark"), m_rememberedRemark,
                           QStringLiteral("last_remark"));
        } else if (button == Qt::RightButton && watched == ui->Text11) {
            rememberPrompt(ui->Text11, QStringLiteral("memory COUNTRY"), m_rememberedCountry,
                           QStringLiteral("Memory_CONTRY"));
        }
        return false;
    }

    if (type == QEvent::MouseButtonRelease) {
        if (watched == ui->Text1 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_v.calendar.open();
        return false;
    }

    if (type == QEvent::MouseButtonDblClick) {
        if (watched == ui->Text2) {
            const QDateTime now = m_s.utcNow();
            ui->Text1->setText(TextForms::dateText(now));
            ui->Text2->setText(TextForms::timeText(now));
            m_timeTyped = false;
        } else if (watched == ui->Text5 || watched == ui->Text6) {
            static_cast<QLineEdit*>(watched)->setText(QStringLiteral("59"));
        } else if (watched == ui->Text10 && !m_rememberedRemark.isEmpty()) {
            ui->Text10->setText(m_rememberedRemark);
        } else if (watched == ui->Text11 && !m_rememberedCountry.isEmpty()) {
            ui->Text11->setText(m_rememberedCountry);
        }
        return false;
    }

    if (type == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const QChar c = typedChar(e);
        if (watched == m_w.window) {
            if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier)
                return false;
            if (ui->Command3->text() == kClear && !e->isAutoRepeat())
                onCommand3();
            return true;
        }
        if (watched == ui->Command3 || watched == ui->Command1) {
            // A focused button is pressed with Space or Return, as the mouse presses it.
            const bool press =
                e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
            if (!press || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            if (!e->isAutoRepeat()) {
                if (watched == ui->Command3)
                    onCommand3();
                else
                    onCommand1Left();
            }
            return true;
        }
        if (watched == ui->Text4) {
            // Any separator typed becomes ","; leaving the field turns it into ".".
            if (!c.isNull() && c.unicode() >= 0x20 && c.unicode() != 0x7f && !c.isDigit()) {
                ui->Text4->insert(QStringLiteral(","));
                return true;
            }
        } else if (watched == ui->Text12) {
            if (e->key() == Qt::Key_Delete)
                return false;
            if (e->key() == Qt::Key_Backspace)
                return true;
            // Only digits are typed here; Tab, Return and the other control keys pass.
            if (!c.isNull() && c.unicode() >= 0x20 && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                return true;
        } else if (watched == ui->Text7 || watched == ui->Text9 || watched == ui->Text10 ||
                   watched == ui->Text11) {
            // Commas have always been kept out of these free texts. Apostrophes are typed as in
            // "L'Aquila" and "O'Brien": every value reaches the logbook bound, never inside SQL text.
            if (c == QLatin1Char(','))
                return true;
        }
        return false;
    }

    if (type == QEvent::FocusOut && realFocusMove(event)) {
        if (watched == ui->Text2) {
            const QString t = ui->Text2->text();
            if (t.size() == 4)
                ui->Text2->setText(t.left(2) + QLatin1Char(':') + t.mid(2));
        } else if (watched == ui->Text4) {
            frequencyLeft();
        } else if (watched == ui->Combo3) {
            ui->Combo3->setGeometry(m_provinceNarrow);
        }
        return false;
    }

    if (type == QEvent::FocusIn && realFocusMove(event) && watched == ui->Combo3) {
        // Wide while in use, so the full province names show. Passing through keeps the province:
        // only a choice from the list or typing changes it.
        const QRect g = ui->Combo3->geometry();
        ui->Combo3->setGeometry(twips(2880), g.y(), twips(2175), g.height());
        ui->Combo3->raise();
        return false;
    }
    return false;
}
