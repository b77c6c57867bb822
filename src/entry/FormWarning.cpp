/*
 * Collects what the form found out into one line of text and takes the decision on a duplicate.
 * The setters store their text and end in refresh(), which rebuilds the line, its colour and the
 * buttons from the stored state. A waiting duplicate is settled by keep() or drop(), reached from
 * the buttons or from the window's key events through eventFilter(). Both do nothing unless a
 * duplicate is pending, so the signals go out at most once per duplicate.
 */
#include "entry/FormWarning.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace {

const QString kSeparator = QStringLiteral(" \u2014 ");

} // namespace

FormWarning::FormWarning(QWidget* frame, QWidget* window, const QRect& line, const QRect& buttons)
    : QObject(frame), m_line(new QLabel(frame)), m_keep(new QPushButton(tr("Return keeps"), frame)),
      m_drop(new QPushButton(tr("Esc drops"), frame))
{
    m_line->setObjectName(QStringLiteral("labWarning"));
    m_keep->setObjectName(QStringLiteral("cmdKeepDuplicate"));
    m_drop->setObjectName(QStringLiteral("cmdDropDuplicate"));
    m_line->setGeometry(line);
    // The two buttons share the width with a gap of at least 6 pixels: a width of 206 gives 100
    // each, the second starting at x + 106. An odd width adds its spare pixel to the gap.
    const int half = (buttons.width() - 6) / 2;
    m_keep->setGeometry(buttons.x(), buttons.y(), half, buttons.height());
    m_drop->setGeometry(buttons.right() + 1 - half, buttons.y(), half, buttons.height());
    m_keep->setToolTip(tr("keep the contact: it is logged again"));
    m_drop->setToolTip(tr("drop the call: the form is ready for the next one"));
    // The buttons never take the focus: the field being typed in keeps it.
    for (QPushButton* b : {m_keep, m_drop}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->hide();
    }
    m_line->setTextFormat(Qt::PlainText);
    connect(m_keep, &QPushButton::clicked, this, [this] { keep(); });
    connect(m_drop, &QPushButton::clicked, this, [this] { drop(); });
    window->installEventFilter(this);
    refresh();
}

FormWarning::~FormWarning() = default;

void FormWarning::showDuplicate(const QString& text)
{
    m_duplicate = text;
    m_duplicatePending = true;
    refresh();
}

void FormWarning::keep()
{
    if (!m_duplicatePending)
        return;
    m_duplicatePending = false;
    // What was found stays as a plain note: the operator knows, and logs it again.
    m_note = m_duplicate + tr(" (kept)");
    m_duplicate.clear();
    refresh();
    // Emitted last, so a slot already sees the duplicate settled.
    Q_EMIT kept();
}

void FormWarning::withdrawDuplicate()
{
    if (!m_duplicatePending)
        return;
    // A note stored earlier is left alone, so refresh() shows it again.
    m_duplicatePending = false;
    m_duplicate.clear();
    refresh();
}

void FormWarning::drop()
{
    if (!m_duplicatePending)
        return;
    m_duplicatePending = false;
    m_duplicate.clear();
    m_note.clear();
    refresh();
    Q_EMIT dropped();
}

void FormWarning::setBandMismatch(const QString& text)
{
    if (m_band == text)
        return;
    m_band = text;
    refresh();
}

void FormWarning::setNote(const QString& text)
{
    m_note = text;
    refresh();
}

void FormWarning::setSquareNote(const QString& text)
{
    if (m_square == text)
        return;
    m_square = text;
    refresh();
}

void FormWarning::clearCall()
{
    m_duplicatePending = false;
    m_duplicate.clear();
    m_note.clear();
    refresh();
}

void FormWarning::clearAll()
{
    // These two need no refresh of their own: clearCall() ends with one.
    m_band.clear();
    m_square.clear();
    clearCall();
}

QString FormWarning::text() const
{
    return m_text;
}

bool FormWarning::alarming() const
{
    return m_duplicatePending || !m_band.isEmpty();
}

void FormWarning::refresh()
{
    QStringList parts;
    if (m_duplicatePending)
        parts << m_duplicate;
    if (!m_band.isEmpty())
        parts << m_band;
    if (!m_square.isEmpty())
        parts << m_square;
    // While a duplicate waits, the note stays stored but hidden.
    if (!m_duplicatePending && !m_note.isEmpty())
        parts << m_note;
    m_text = parts.join(kSeparator);
    // The whole text in the tooltip; the line shows what its width holds.
    m_line->setText(m_line->fontMetrics().elidedText(m_text, Qt::ElideRight, m_line->width()));
    m_line->setToolTip(m_text);
    // The label keeps its last colour, so the plain one is taken from the parent; otherwise red
    // would stay.
    QPalette p = m_line->palette();
    p.setColor(QPalette::WindowText,
               alarming() ? QColor(Qt::red) : m_line->parentWidget()->palette().color(QPalette::WindowText));
    m_line->setPalette(p);
    m_keep->setVisible(m_duplicatePending);
    m_drop->setVisible(m_duplicatePending);
}

bool FormWarning::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    // Only the Return and Escape that no field took reach the window; a letter never does.
    if (!m_duplicatePending || event->type() != QEvent::KeyPress)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries KeypadModifier, which is masked out so that it counts like
    // Return. Auto-repeat is ignored, so a key still held down cannot decide.
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || e->isAutoRepeat())
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        keep();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        drop();
        return true;
    }
    return false;
}
