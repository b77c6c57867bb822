#pragma once
// The line under the entry fields that tells the operator, while he goes on typing, what the form
// found out about the contact: a call worked before in a way that makes this contact a duplicate
// (red, waiting for his decision), a band that is not the contest's (red), or when the station was
// last worked (plain). Nothing here takes a typed character: the duplicate is decided with Return
// (keep) or Escape (drop the call), or with the line's two buttons, and every other key goes on into
// the field that has the focus.

#include <QObject>
#include <QString>

class QLabel;
class QRect;
class QPushButton;
class QWidget;

class FormWarning : public QObject {
    Q_OBJECT
public:
    /// The line is laid in `frame` at `line`, its two buttons at `buttons` (side by side); the
    /// window's Return and Escape that no field took come to it through `window`.
    FormWarning(QWidget* frame, QWidget* window, const QRect& line, const QRect& buttons);
    ~FormWarning() override;

    /// A duplicate waits for the operator's decision; `text` says when and where it was worked.
    void showDuplicate(const QString& text);
    bool duplicatePending() const { return m_duplicatePending; }
    /// The operator keeps the contact (Return, the "keep" button, or saving it).
    void keep();
    /// The operator drops the call (Escape or the "drop" button).
    void drop();
    /// The contact is no duplicate any more (its band or contest changed): no decision is waited for.
    void withdrawDuplicate();

    /// The band does not match the contest; "" when it does (or the contest names no band).
    void setBandMismatch(const QString& text);
    /// A plain note about the station (its last contact); "" for none.
    void setNote(const QString& text);
    /// A plain note about the locator's square (new on the band); "" for none. Shown beside the rest.
    void setSquareNote(const QString& text);
    /// What was found for the call is gone (another call, a new contact): the duplicate and the note.
    void clearCall();
    /// Everything gone (the form idle).
    void clearAll();

    /// The text of the line (shown as far as its width holds, whole in its tooltip).
    QString text() const;
    /// True while the line is red.
    bool alarming() const;

Q_SIGNALS:
    /// The operator kept the contact of a duplicate.
    void kept();
    /// The operator dropped the call of a duplicate.
    void dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QLabel* m_line;
    QPushButton* m_keep;
    QPushButton* m_drop;
    QString m_duplicate;
    QString m_band;
    QString m_note;
    QString m_square;
    QString m_text;
    bool m_duplicatePending = false;
};
