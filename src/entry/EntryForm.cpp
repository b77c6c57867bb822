#include "entry/EntryForm.h"

#include "calendar/CalendarOpener.h"
#include "contest/ContestPanel.h"
#include "core/ContestBand.h"
#include "core/LogbookStore.h"
#include "core/ProgramSettings.h"
#include "core/Session.h"
#include "core/SettingsStore.h"
#include "core/TextForms.h"
#include "core/Twips.h"
#include "core/WaitCursor.h"
#include "entry/EntryModel.h"
#include "entry/FormValues.h"
#include "entry/FormWarning.h"
#include "entry/FrequencyText.h"
#include "entry/ModeRules.h"
#include "entry/QsoSaver.h"
#include "entry/SaveRules.h"
#include "seams/ComboText.h"
#include "seams/ViewServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTimer>

#include <utility>

namespace {

const QString kNoDate = QStringLiteral("00:00:00");

/// A real move of the focus inside the window, not a message box or a pop-up taking it a moment.
bool realFocusMove(QEvent* event)
{
    // Both excluded reasons give the focus back shortly afterwards. Without this test, opening the
    // province list would count as leaving the box and shrink it while the list is open.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

/// The character a key press types, or a null QChar for keys that type nothing (arrows, Ctrl+C).
QChar typedChar(QKeyEvent* e)
{
    // Shift and the keypad modifier are let through, since they still type a character.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString t = e->text();
    // Tab, Return and Backspace can also carry a one-character text, a control code below 0x20, so
    // callers that want printable characters have to test the range themselves.
    if (t.size() != 1)
        return {};
    return t.at(0);
}

} // namespace

EntryForm::EntryForm(const EntryWidgets& widgets, ViewServices& services, const Views& views)
    : QObject(nullptr), m_w(widgets), m_s(services), m_v(views)
{
    const EntryWidgets* ui = &m_w;
    // First of the form's own connections: its handlers read the model the edit has just reached.
    bindFields();
    m_callPalette = ui->Text3->palette();
    // Each field's own events go to its own handler.
    onEvents(ui->Command3, [this](QEvent* e) { return buttonEvent(m_w.Command3, e); });
    onEvents(ui->Command1, [this](QEvent* e) { return buttonEvent(m_w.Command1, e); });
    onEvents(ui->Text1, [this](QEvent* e) { return dateEvent(e); });
    onEvents(ui->Text2, [this](QEvent* e) { return timeEvent(e); });
    onEvents(ui->Text4, [this](QEvent* e) { return frequencyEvent(e); });
    onEvents(ui->Text5, [this](QEvent* e) { return reportEvent(m_w.Text5, m_typedReportSent, e); });
    onEvents(ui->Text6, [this](QEvent* e) { return reportEvent(m_w.Text6, m_typedReportRcvd, e); });
    onEvents(ui->Text7, [](QEvent* e) { return freeTextEvent(e); });
    onEvents(ui->Text9, [](QEvent* e) { return freeTextEvent(e); });
    onEvents(ui->Text10, [this](QEvent* e) {
        return memoryEvent(m_w.Text10, {tr("memory remark"), Setting::RememberedRemark}, m_rememberedRemark,
                           e);
    });
    onEvents(ui->Text11, [this](QEvent* e) {
        return memoryEvent(m_w.Text11, {tr("memory COUNTRY"), Setting::RememberedCountry},
                           m_rememberedCountry, e);
    });
    onEvents(ui->Combo3, [this](QEvent* e) { return provinceEvent(e); });
    // The right button on the comment and country fields opens the memory prompt instead.
    ui->Text10->setContextMenuPolicy(Qt::NoContextMenu);
    ui->Text11->setContextMenuPolicy(Qt::NoContextMenu);
    connect(ui->Combo4, &QComboBox::activated, this, [this] { bandChosen(); });
    connect(ui->Combo1, &QComboBox::activated, this,
            [this] { m_s.settings.set(Setting::LastMode, m_w.Combo1->currentText()); });
    // Typing in the time field (not the program putting the clock's time there) makes it the
    // contact's time.
    connect(ui->Text2, &QLineEdit::textEdited, this, [this] { m_timeTyped = true; });
    // Another contest, or another day (a year) for the contact being entered: another serial.
    connect(ui->Combo5, &QComboBox::currentTextChanged, this, [this] { contestOrDayChanged(); });
    connect(ui->Text1, &QLineEdit::textChanged, this, [this] { dateChanged(); });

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
    onEvents(m_w.window, [this](QEvent* e) { return windowEvent(e); });
    // The warning line lies under the entry fields from the date to the received serial, its
    // buttons under the form's own two. Its filter on the window comes after this one's, so it sees
    // Escape first while a duplicate waits for a decision.
    {
        const int top = ui->Text3->geometry().bottom() + 2;
        const QRect line(ui->Text1->x(), top, ui->Text12->geometry().right() + 1 - ui->Text1->x(), 17);
        const QRect buttons(ui->Command3->x(), top - 4,
                            ui->Command1->geometry().right() + 1 - ui->Command3->x(), 19);
        m_warning = new FormWarning(ui->Text3->parentWidget(), m_w.window, line, buttons);
    }
    ui->Command1->setToolTip(QStringLiteral("Ctrl+Return"));
    ui->Command3->setToolTip(tr("Escape clears the contact"));

    // Hand-made values: the band decides the frequency, so choosing it counts for both.
    connect(ui->Text4, &QLineEdit::textEdited, this, [this] { m_handFrequency = true; });
    connect(ui->Text4, &QLineEdit::textChanged, this, [this] { m_frequencySaid = false; });
    connect(ui->Combo4, &QComboBox::activated, this, [this] { m_handFrequency = true; });
    connect(ui->Combo1, &QComboBox::activated, this, [this] { m_handMode = true; });
    if (ui->Combo4->lineEdit())
        connect(ui->Combo4->lineEdit(), &QLineEdit::textEdited, this, [this] { m_handFrequency = true; });
    if (ui->Combo1->lineEdit())
        connect(ui->Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_handMode = true; });

    // The reports proposed follow the mode of a new contact, by hand or from the radio; typed ones stay.
    connect(ui->Text5, &QLineEdit::textEdited, this, [this] { m_typedReportSent = true; });
    connect(ui->Text6, &QLineEdit::textEdited, this, [this] { m_typedReportRcvd = true; });
    connect(ui->Combo1, &QComboBox::currentTextChanged, this, [this] {
        // Going idle disables the box before it takes its placeholder: that is no change of mode.
        if (m_s.draft.inserting() && m_w.Combo1->isEnabled())
            proposeReports();
    });

    // The band and the contest are checked against each other whoever changes them: the
    // operator, the radio, a stored contact shown.
    for (auto changed : {&QComboBox::currentTextChanged, &QComboBox::editTextChanged}) {
        for (QComboBox* box : {ui->Combo4, ui->Combo5})
            connect(box, changed, this, [this] {
                checkContestBand();
                Q_EMIT bandOrContestChanged();
            });
    }

    // The received serial is a number: every editing key works, only a character that would make
    // it something else is refused (typed or pasted).
    ui->Text12->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->Text12));
}

namespace {

using Field = EntryModel::Field;

} // namespace

void EntryForm::bindFields()
{
    EntryModel& model = m_v.model;
    const EntryWidgets* ui = &m_w;
    const std::pair<Field, QLineEdit*> edits[] = {
        {Field::Date, ui->Text1},
        {Field::Time, ui->Text2},
        {Field::Call, ui->Text3},
        {Field::Frequency, ui->Text4},
        {Field::ReportSent, ui->Text5},
        {Field::ReportRcvd, ui->Text6},
        {Field::Qth, ui->Text7},
        {Field::Name, ui->Text9},
        {Field::Comment, ui->Text10},
        {Field::Country, ui->Text11},
        {Field::ReceivedSerial, ui->Text12},
        {Field::OwnLocator, ui->txtLoc_0},
        {Field::Locator, ui->txtLoc_1},
    };
    for (const auto& bound : edits) {
        const Field field = bound.first;
        QLineEdit* edit = bound.second;
        model.setText(field, edit->text());
        connect(edit, &QLineEdit::textChanged, &model,
                [&model, field](const QString& text) { model.setText(field, text); });
    }
    const std::pair<Field, QComboBox*> boxes[] = {
        {Field::Mode, ui->Combo1}, {Field::QslBox, ui->Combo2},  {Field::Province, ui->Combo3},
        {Field::Band, ui->Combo4}, {Field::Contest, ui->Combo5},
    };
    for (const auto& bound : boxes) {
        const Field field = bound.first;
        QComboBox* box = bound.second;
        model.setText(field, box->currentText());
        for (auto changed : {&QComboBox::currentTextChanged, &QComboBox::editTextChanged})
            connect(box, changed, &model, [&model, field, box] { model.setText(field, box->currentText()); });
    }
    model.setQslReceived(ui->Check3->isChecked());
    connect(ui->Check3, &QCheckBox::toggled, &model, &EntryModel::setQslReceived);
    model.setBanner(m_w.Label24->text());
    model.setShownSerial(m_w.Label2->text());
    connect(&model, &EntryModel::bannerChanged, m_w.Label24, &QLabel::setText);
    connect(&model, &EntryModel::shownSerialChanged, m_w.Label2, &QLabel::setText);
    connect(&model, &EntryModel::eqslChanged, this, [this] {
        m_w.Check1->setChecked(m_v.model.eqslReceived());
        m_w.Check2->setChecked(m_v.model.eqslSent());
    });
    connect(&model, &EntryModel::qslReceivedChanged, this, [this](bool received) {
        if (m_w.Check3->isChecked() != received)
            m_w.Check3->setChecked(received);
    });
    // The serials show while a contest is chosen.
    connect(&m_v.contest, &ContestPanel::serialsShown, this, [this](bool shown) {
        m_w.Label2->setVisible(shown);
        m_w.Text12->setVisible(shown);
    });
    // The buttons say what they do in the form's state.
    const auto showCaptions = [this] {
        m_w.Command3->setText(m_v.model.leftCaption());
        m_w.Command1->setText(m_v.model.rightCaption());
    };
    showCaptions();
    connect(&model, &EntryModel::stateChanged, this, showCaptions);
    connect(&model, &EntryModel::textChanged, this,
            [this](EntryModel::Field field, const QString& text) { showText(int(field), text); });
}

void EntryForm::showText(int field, const QString& text)
{
    const EntryWidgets* ui = &m_w;
    QLineEdit* edit = nullptr;
    QComboBox* box = nullptr;
    switch (Field(field)) {
    case Field::Date:
        edit = ui->Text1;
        break;
    case Field::Time:
        edit = ui->Text2;
        break;
    case Field::Call:
        edit = ui->Text3;
        break;
    case Field::Frequency:
        edit = ui->Text4;
        break;
    case Field::ReportSent:
        edit = ui->Text5;
        break;
    case Field::ReportRcvd:
        edit = ui->Text6;
        break;
    case Field::Qth:
        edit = ui->Text7;
        break;
    case Field::Name:
        edit = ui->Text9;
        break;
    case Field::Comment:
        edit = ui->Text10;
        break;
    case Field::Country:
        edit = ui->Text11;
        break;
    case Field::ReceivedSerial:
        edit = ui->Text12;
        break;
    case Field::OwnLocator:
        edit = ui->txtLoc_0;
        break;
    case Field::Locator:
        edit = ui->txtLoc_1;
        break;
    case Field::Mode:
        box = ui->Combo1;
        break;
    case Field::QslBox:
        box = ui->Combo2;
        break;
    case Field::Province:
        box = ui->Combo3;
        break;
    case Field::Band:
        box = ui->Combo4;
        break;
    case Field::Contest:
        box = ui->Combo5;
        break;
    }
    if (edit && edit->text() != text)
        edit->setText(text);
    if (box && box->currentText() != text)
        setComboText(box, text);
}

QString EntryForm::shownMode() const
{
    return FormValues::withoutPlaceholder(m_w.Combo1->currentText(), FormValues::kModePlaceholder);
}

void EntryForm::proposeReports()
{
    const QString report = ProposedReport(shownMode());
    if (!m_typedReportSent && m_w.Text5->text() != report)
        m_w.Text5->setText(report);
    if (!m_typedReportRcvd && m_w.Text6->text() != report)
        m_w.Text6->setText(report);
}

QDate EntryForm::contactDay() const
{
    return m_v.model.contactDay(m_s.utcNow().date());
}

QString EntryForm::contactBand() const
{
    return m_v.model.contactBand();
}

QString EntryForm::contactContest() const
{
    return m_v.model.contactContest();
}

void EntryForm::checkContestBand()
{
    QString text;
    const QString band = contactBand();
    const QString contest = contactContest();
    const QString contestBand = BandOfContest(contest);
    if (!m_s.draft.isIdle() && !band.isEmpty() && !contestBand.isEmpty() &&
        band.compare(contestBand, Qt::CaseInsensitive) != 0)
        text = band + tr(" is not the contest's band (") + contestBand + QLatin1Char(')');
    m_warning->setBandMismatch(text);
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
    if (!m_handMode && !mode.isEmpty() && ui->Combo1->currentText() != mode) {
        setComboText(ui->Combo1, mode);
        // A reading can arrive while "new QSO" is still filling the form, before the mode box is
        // enabled and follows by itself: the reports follow the radio's mode here too.
        proposeReports();
    }
}

void EntryForm::setCallHighlight(bool on)
{
    // Starting from the saved palette rather than the current one makes switching off restore the
    // original colours exactly.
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
    // A view that empties the form to show it again (the log list's record display) may put back
    // the date it showed: a date the clock had put there is still the clock's, not the operator's.
    const QString shownStamp = dateTyped() ? QString() : ui->Text1->text();
    // Going idle disables the boxes before they take their placeholders: that is no change of mode.
    setCallHighlight(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->Text3, ui->Text4, ui->Combo4, ui->Combo5, ui->Combo1})
        w->setEnabled(false);
    // A stored contact whose line is still picked keeps the buttons; it is no longer being edited.
    const bool keepEdit = m_v.list.hasSelection() && m_s.draft.updating();
    stampDate(TextForms::dateText(now));
    m_restampedFrom = shownStamp;
    m_v.model.setText(EntryModel::Field::Time, TextForms::timeText(now));
    m_timeTyped = false;
    // What was looked up for the call goes while the form still shows the contact it was for.
    Q_EMIT cleared();
    m_v.model.reset(now, keepEdit);
    m_warning->clearAll();
}

void EntryForm::Pulisci2()
{
    const EntryWidgets* ui = &m_w;
    m_v.model.clearOtherStation();
    Q_EMIT otherStationCleared();
    ui->Frame6->setTitle(QString());
    ui->Frame6->setPalette(QPalette());
    m_warning->clearCall();
}

void EntryForm::clearContact()
{
    Pulisci();
    m_v.model.setText(EntryModel::Field::Contest, QString());
    Pulisci2();
    m_v.contest.Display_Contest();
}

void EntryForm::startEditing()
{
    const EntryWidgets* ui = &m_w;
    ui->Text3->setEnabled(true);
    m_v.model.setState(EntryModel::State::Edit);
    m_v.model.setBanner(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Text4, ui->Combo4, ui->Combo5, ui->Combo1})
        w->setEnabled(true);
}

void EntryForm::Default()
{
    m_typedReportSent = false;
    m_typedReportRcvd = false;
    m_v.model.fillDefaults();
    m_s.pumpEvents();
}

void EntryForm::proposeSerial()
{
    m_v.model.proposeSerial();
}

void EntryForm::dateChanged()
{
    if (!m_stamping) {
        if (!m_restampedFrom.isEmpty() && m_w.Text1->text() == m_restampedFrom)
            m_stampedDate = m_restampedFrom;
        m_restampedFrom.clear();
    }
    contestOrDayChanged();
}

void EntryForm::contestOrDayChanged()
{
    // A new contact follows the contest and the day it is put in; a stored or restored contact
    // keeps its own serial.
    if (m_stamping || !m_s.draft.inserting() || m_v.saver.restored())
        return;
    // A contest's serial has been shown to the operator, who sent it: saving stores that one,
    // even when it stamps the contact with the next day. Without a contest the serial is not
    // shown, and the contact counts in the day it is stamped with.
    if (m_saving && !m_w.Combo5->currentText().isEmpty())
        return;
    proposeSerial();
    m_s.draft.qsoSerial = m_s.draft.nextSerial;
}

void EntryForm::onCommand3()
{
    const EntryWidgets* ui = &m_w;
    WaitCursor::restoreAll();
    m_v.list.raise();
    m_v.list.clear();
    m_s.draft.mode = EditMode::Idle;
    m_s.pumpEvents();
    if (m_v.model.leftStartsContact()) {
        m_s.draft.mode = EditMode::Insert;
        const bool keepDate = dateTyped();
        m_typedReportSent = false;
        m_typedReportRcvd = false;
        // The program puts the clock's date in: no serial follows it by itself, the new contact's
        // own is proposed with its defaults.
        const QDateTime now = m_s.utcNow();
        if (!keepDate)
            stampDate(TextForms::dateText(now));
        m_stamping = true;
        m_v.model.newQso(now, true, m_timeTyped);
        m_stamping = false;
        m_s.pumpEvents();
        m_v.contest.Display_Contest();
        m_v.model.setBanner(m_s.settings.get(Setting::Banner));
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui->Text4, ui->Combo4, ui->Combo5, ui->Combo1, ui->Text3})
            w->setEnabled(true);
        setCallHighlight(true);
        ui->Text3->setFocus(Qt::OtherFocusReason);
        m_s.platform.beeper->beep(750, 120);
        m_handFrequency = false;
        m_handMode = false;
        checkContestBand();
        Q_EMIT contactStarted();
    } else {
        clearContact();
        ui->Text3->clear();
        m_s.pumpEvents();
    }
}

void EntryForm::onCommand1Left()
{
    const EntryWidgets* ui = &m_w;
    m_v.list.raise();
    const bool saving = m_v.model.rightSaves();
    if (saving) {
        // A contact stored without band or mode shows the placeholder words: they count as empty.
        const SaveRules::Missing missing = m_v.model.missingBeforeSave();
        if (missing != SaveRules::Missing::Nothing) {
            m_s.prompter().message(SaveRules::missingMessage(missing), m_s.title(), Prompter::Icon::Critical);
            // Straight on to the field the message names, to type it there.
            QWidget* field = missingField(missing);
            if (field && field->isEnabled() && field->isVisible())
                field->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Said once: leaving the field on the way to this button may just have said it.
        if (frequencyRefused(!std::exchange(m_frequencySaid, false)))
            return;
    }
    if (saving && !ui->Text3->text().isEmpty()) {
        m_saving = true;
        const bool saved = m_v.saver.UpdateDB(m_timeTyped, dateTyped());
        m_saving = false;
        if (saved)
            contactSaved();
    }
    if (!m_v.model.rightSaves()) {
        Pulisci();
        Pulisci2();
        m_v.list.showNewest();
    }
}

QWidget* EntryForm::missingField(SaveRules::Missing missing) const
{
    switch (missing) {
    case SaveRules::Missing::Nothing:
        break;
    case SaveRules::Missing::Call:
        return m_w.Text3;
    case SaveRules::Missing::Band:
        return m_w.Combo4;
    case SaveRules::Missing::Frequency:
        return m_w.Text4;
    case SaveRules::Missing::Mode:
        return m_w.Combo1;
    case SaveRules::Missing::ReceivedSerial:
        return m_w.Text12;
    }
    return nullptr;
}

void EntryForm::onCommand1Right()
{
    m_v.list.raise();
    m_v.list.openSearchMenu();
}

// The list and the contest panel are refreshed while the contact is still in the fields; only then
// is the form emptied.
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

bool EntryForm::frequencyRefused(bool say)
{
    QLineEdit* field = m_w.Text4;
    // Idle, the field shows its placeholder; an empty one is the save's "Verify ..." to ask for.
    if (m_s.draft.isIdle() || !field->isEnabled() || field->text().trimmed().isEmpty())
        return false;
    const QString problem = FrequencyProblem(field->text());
    if (problem.isEmpty())
        return false;
    if (say)
        m_s.prompter().message(problem, m_s.title(), Prompter::Icon::Critical);
    // Back into the field once the focus has settled where it was going.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    return true;
}

void EntryForm::frequencyLeft()
{
    const EntryWidgets* ui = &m_w;
    ui->Text4->setText(FrequencyFieldText(ui->Text4->text()));
    // Dropping the contact is no reason to hear about its frequency.
    if (QApplication::focusWidget() != ui->Command3 && frequencyRefused(true)) {
        m_frequencySaid = true;
        return; // a refused frequency is not remembered for the next contact
    }
    m_s.settings.set(Setting::LastBand, ui->Combo4->currentText());
    m_s.settings.set(Setting::LastFrequency, ui->Text4->text());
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
    m_s.settings.set(Setting::LastBand, band);
    m_s.settings.set(Setting::LastFrequency, ui->Text4->text());
}

void EntryForm::rememberPrompt(QLineEdit* field, const Memory& memory, QString& remembered)
{
    const QString answer = m_s.prompter().input(memory.prompt, m_s.title(), remembered);
    if (answer.isEmpty())
        return;
    remembered = answer;
    field->setText(answer);
    m_s.settings.set(memory.key, answer);
}

void EntryForm::onEvents(QObject* watched, std::function<bool(QEvent*)> handler)
{
    m_handlers.insert(watched, std::move(handler));
    watched->installEventFilter(this);
}

bool EntryForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto handler = m_handlers.constFind(watched);
    return handler != m_handlers.cend() && (*handler)(event);
}

bool EntryForm::buttonEvent(QPushButton* button, QEvent* event)
{
    const bool left = button == m_w.Command3;
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton pressed = static_cast<QMouseEvent*>(event)->button();
        if (left)
            onCommand3(); // any button
        else if (pressed == Qt::LeftButton)
            onCommand1Left();
        else if (pressed == Qt::RightButton)
            onCommand1Right();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // A focused button is pressed with Space or Return, as the mouse presses it.
    auto* e = static_cast<QKeyEvent*>(event);
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!press || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!e->isAutoRepeat()) {
        if (left)
            onCommand3();
        else
            onCommand1Left();
    }
    return true;
}

bool EntryForm::windowEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier)
        return false;
    if (!m_v.model.leftStartsContact() && !e->isAutoRepeat())
        onCommand3();
    return true;
}

bool EntryForm::dateEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        m_v.calendar.open();
    return false;
}

bool EntryForm::timeEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QDateTime now = m_s.utcNow();
        stampDate(TextForms::dateText(now));
        m_w.Text2->setText(TextForms::timeText(now));
        m_timeTyped = false;
        contestOrDayChanged();
    } else if (event->type() == QEvent::FocusOut && realFocusMove(event)) {
        const QString t = m_w.Text2->text();
        if (t.size() == 4)
            m_w.Text2->setText(t.left(2) + QLatin1Char(':') + t.mid(2));
    }
    return false;
}

bool EntryForm::frequencyEvent(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Any separator typed becomes ","; leaving the field turns it into ".".
        const QChar c = typedChar(static_cast<QKeyEvent*>(event));
        if (!c.isNull() && c.unicode() >= 0x20 && c.unicode() != 0x7f && !c.isDigit()) {
            m_w.Text4->insert(QStringLiteral(","));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && realFocusMove(event)) {
        frequencyLeft();
    }
    return false;
}

bool EntryForm::reportEvent(QLineEdit* field, bool& typed, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        field->setText(QuickReport(shownMode()));
        typed = true;
    }
    return false;
}

bool EntryForm::freeTextEvent(QEvent* event)
{
    // Commas have always been kept out of these free texts. Apostrophes are typed as in "L'Aquila"
    // and "O'Brien": every value reaches the logbook bound, never inside SQL text.
    return event->type() == QEvent::KeyPress && typedChar(static_cast<QKeyEvent*>(event)) == QLatin1Char(',');
}

bool EntryForm::memoryEvent(QLineEdit* field, const Memory& memory, QString& remembered, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        rememberPrompt(field, memory, remembered);
    } else if (event->type() == QEvent::MouseButtonDblClick && !remembered.isEmpty()) {
        field->setText(remembered);
    }
    return freeTextEvent(event);
}

bool EntryForm::provinceEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusOut && realFocusMove(event)) {
        m_w.Combo3->setGeometry(m_provinceNarrow);
    } else if (event->type() == QEvent::FocusIn && realFocusMove(event)) {
        // Wide while in use, so the full province names show. Passing through keeps the province:
        // only a choice from the list or typing changes it.
        // It grows to the left over its caption and goes back to its place in the panel afterwards.
        const QRect g = m_w.Combo3->geometry();
        m_provinceNarrow = g;
        const int wide = std::max(twips(2175), g.width());
        m_w.Combo3->setGeometry(g.right() + 1 - wide, g.y(), wide, g.height());
        m_w.Combo3->raise();
    }
    return false;
}
