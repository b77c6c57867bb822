#pragma once
#include <QObject>
#include <QString>

class ContestPanel;
class EntryForm;
class EntryModel;
class LocatorPanel;
class MapView;
class QComboBox;
class QLabel;
class QLineEdit;
class QrzClient;
struct ViewServices;
class QDateTime;
class QLocale;

/// The look at a station's earlier contacts as soon as its callsign is typed (RecuperaCall), with
/// the duplicate warning in the form's line; owns the callsign field's key filter and its triggers.
class CallHistory : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QLineEdit* Text3;    // the call
        QLabel* Label1;      // "Call": a lookup without the history
        QLineEdit* txtLoc_1; // where the caret goes on after a lookup
    };
    /// The views a lookup fills or asks: the entry form's defaults, the contest controls, the
    /// distance, the map and the callsign service.
    struct Views {
        EntryModel& model; // the contact: what a lookup finds goes there
        EntryForm& entry;
        ContestPanel& contest;
        LocatorPanel& locator;
        MapView& map;
        QrzClient& qrz;
    };
    CallHistory(const Widgets& widgets, ViewServices& services, const Views& views);
    void RecuperaCall();

    /// The station's own call inside a call with a prefix or suffix: "QQ1AB/P", "I/QQ1AB" give
    /// "QQ1AB".
    static QString BaseCallOf(const QString& call);
    /// The base call of the last lookup (the history query and the online lookup use it).
    QString BaseCall() const { return m_baseCall; }
    /// A one-shot request to skip the history step at the next lookup ("Call" label).
    void setFreshLookup() { m_freshLookup = true; }
    bool freshLookup() const { return m_freshLookup; }
    /// The callsign last looked up: leaving the field with the same text looks nothing up again.
    QString lastLookedUpCall() const;
    void setLastLookedUpCall(const QString& call);
    /// The history query: the newest contact whose COL_CALL is the bound call.
    static QString historyQuery();
    /// The date and time of an earlier contact in the system's general date-time form: the
    /// locale's short date with the year in full, then the time with its seconds.
    static QString generalDateTime(const QDateTime& when, const QLocale& locale);
    /// True for a key the callsign field accepts while typing.
    static bool acceptsCallKey(const QString& keyText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The last step of a lookup: "JN" for an Italian call without a locator, the caret to the
    /// locator. True when it put the "JN".
    bool finalStep();
    /// Enter and leaving the field: a lookup when the text differs from the last one looked up.
    void lookupIfChanged();
    /// The history step: what the log knows of the call copied into the form, when it was last
    /// worked and whether this contact is a duplicate told in the form's line.
    void fromHistory(const QString& call);
    /// The operator dropped the call of a duplicate: the form is a fresh new contact again.
    void dropCall();
    /// The duplicate check of the call looked up, again for the band and contest now in the form:
    /// told in the line unless the operator already kept that very duplicate.
    void checkDuplicate();

    Widgets m_w;
    ViewServices& m_s;
    Views m_v;
    QString m_baseCall;
    bool m_freshLookup = false;
    bool m_prefixPut = false;    // the "JN" put while the service is asked, not typed by the operator
    qint64 m_duplicateShown = 0; // the stored contact the line names as the duplicate
    qint64 m_duplicateKept = 0;  // and the one the operator chose to log again
};
