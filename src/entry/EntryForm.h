#pragma once
// The entry form: the entry widgets bound to the entry model (an edit goes into the model, the
// model's changes are shown, the two buttons' captions follow its state), what the two buttons do,
// and the small behaviours of the individual fields.

#include "core/ProgramSettings.h"
#include "entry/EntryWidgets.h"
#include "entry/SaveRules.h"

#include <QLineEdit>

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QRect>

#include <functional>

class CalendarOpener;
class ContestPanel;
class EntryModel;
class FormWarning;
class QsoSaver;
struct ViewServices;

class EntryForm : public QObject {
    Q_OBJECT
public:
    struct Views {
        EntryModel& model;
        QsoSaver& saver;
        ContestPanel& contest;
        CalendarOpener& calendar;
        EntryList& list;
    };
    EntryForm(const EntryWidgets& widgets, ViewServices& services, const Views& views);
    /// Back to Idle: date and time from the clock, call/frequency/band/mode/contest disabled.
    void Pulisci();
    /// Empties the other station's details and the distance and bearing.
    void Pulisci2();
    /// The defaults of a new contact: reports, the serial number of the day, band, frequency,
    /// mode and contest from the settings.
    void Default();
    /// The contact dropped: Idle (unless a stored contact's line stays picked), no contest, the
    /// other station's details gone.
    void clearContact();
    /// A stored contact is shown for editing: call, frequency, band, mode and contest enabled.
    void startEditing();

    /// Command3 pressed: "new QSO" starts a contact, "clear" drops it.
    void onCommand3();
    /// Command1 pressed with the left button: "save data" checks and saves, "log view" refreshes.
    void onCommand1Left();
    /// Command1 pressed with the right button: the search menu.
    void onCommand1Right();

    /// The operator typed in the time field since the program last put the clock's time there:
    /// a new contact then keeps that time instead of being stamped when it is saved.
    bool timeTyped() const { return m_timeTyped; }
    /// The date field holds another text than the clock's date the program last put there (typed,
    /// or picked in the calendar): a new contact keeps that date.
    bool dateTyped() const { return m_w.Text1->text() != m_stampedDate; }

    /// The remark and country the right button remembers, and a double click puts back.
    void setRemembered(const QString& remark, const QString& country)
    {
        m_rememberedRemark = remark;
        m_rememberedCountry = country;
    }
    QString rememberedRemark() const { return m_rememberedRemark; }
    QString rememberedCountry() const { return m_rememberedCountry; }

    /// A radio's frequency (field text), band and mode for the contact being entered. Only a new
    /// contact follows the radio, and a value the operator set by hand in it stays until the next
    /// "new QSO"; frequency and band go together. An empty band or mode is left as it is.
    void offerFromRadio(const QString& frequencyText, const QString& band, const QString& mode);

    /// The line under the fields that warns without taking keys (duplicates, a band not the
    /// contest's) and notes when a station was last worked.
    FormWarning& warning() const { return *m_warning; }
    /// The contact in the form as the duplicate rule sees it: its UTC day (the date field's, or
    /// the clock's while that holds no date), its band and its contest.
    QDate contactDay() const;
    QString contactBand() const;
    QString contactContest() const;

Q_SIGNALS:
    /// The form went back to Idle: what was looked up for the last call is forgotten.
    void cleared();
    /// "new QSO" has filled the defaults of a new contact.
    void contactStarted();
    /// The other station's details are gone: so are its distance and bearing.
    void otherStationCleared();
    /// The band or the contest of the contact changed (by the operator, the radio, a shown contact).
    void bandOrContestChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Every field's widget and the model's text stay one: an edit (by the operator or by a view)
    /// goes into the model, a change the model makes is shown.
    void bindFields();
    void showText(int field, const QString& text);
    void setCallHighlight(bool on);
    /// The serial of a new contact in the contest box on the date field's day, shown in Label2.
    void proposeSerial();
    void contestOrDayChanged();
    void dateChanged();
    /// The clock's date put into the date field by the program.
    void stampDate(const QString& date)
    {
        m_stampedDate = date;
        m_restampedFrom.clear();
        m_stamping = true;
        m_w.Text1->setText(date);
        m_stamping = false;
    }
    void frequencyLeft();
    /// The frequency field's check, on leaving it and on saving: a text that is no frequency of an
    /// amateur band is refused (said when `say`), and the focus goes back into the field.
    bool frequencyRefused(bool say);
    void bandChosen();
    /// The mode box's mode, "" for its placeholder.
    QString shownMode() const;
    /// Both reports take the one proposed for the mode shown, unless the operator typed them.
    void proposeReports();
    /// Warns in the line while the band of the contact is not the band the contest's name gives.
    void checkContestBand();
    /// A text the right button remembers: its prompt and its setting.
    struct Memory {
        QString prompt;
        Setting::Text key;
    };
    void rememberPrompt(QLineEdit* field, const Memory& memory, QString& remembered);

    // Each watched widget's events, by its own handler; true takes the event.
    void onEvents(QObject* watched, std::function<bool(QEvent*)> handler);
    bool buttonEvent(QPushButton* button, QEvent* event);
    bool windowEvent(QEvent* event); // Escape drops the contact
    bool dateEvent(QEvent* event);   // a click opens the calendar
    bool timeEvent(QEvent* event);   // a double click takes the clock's time; "1234" becomes "12:34"
    bool frequencyEvent(QEvent* event);
    bool reportEvent(QLineEdit* field, bool& typed, QEvent* event); // a double click: the usual report
    static bool freeTextEvent(QEvent* event);                       // no commas
    bool memoryEvent(QLineEdit* field, const Memory& memory, QString& remembered, QEvent* event);
    bool provinceEvent(QEvent* event); // wide while in use
    QHash<QObject*, std::function<bool(QEvent*)>> m_handlers;
    /// After a save: the list shows the newest contacts, the score is summed again, the form idle.
    void contactSaved();
    /// The field a refused save names.
    QWidget* missingField(SaveRules::Missing missing) const;
    QLineEdit* txtLoc(int index) const { return index == 0 ? m_w.txtLoc_0 : m_w.txtLoc_1; }
    EntryWidgets m_w;
    ViewServices& m_s;
    Views m_v;
    QPalette m_callPalette;
    QRect m_provinceNarrow; // the province box's place when not in use
    bool m_timeTyped = false;
    QString m_stampedDate;
    QString m_restampedFrom; // the clock's date the last idle stamp replaced, until the field changes
    bool m_stamping = false; // the program puts the clock's date in: no serial follows it by itself
    bool m_saving = false;   // the contact in the form is being saved
    QString m_rememberedRemark;
    QString m_rememberedCountry;
    FormWarning* m_warning = nullptr; // owned by its frame

    // What the operator set by hand in the contact being entered: the radio leaves it alone.
    bool m_handFrequency = false;
    bool m_handMode = false;
    // A report typed (or double-clicked) in the contact being entered: a change of mode leaves it.
    bool m_typedReportSent = false;
    bool m_typedReportRcvd = false;
    bool m_frequencySaid = false; // leaving the field refused its text, unchanged since
};
