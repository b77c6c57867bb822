#include "entry/FormWarning.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int kLineHeight = 17;
constexpr int kButtonWidth = 52;

const QString kSeparator = QStringLiteral(" \u2014 ");

} // namespace

FormWarning::FormWarning(QWidget* frame, QWidget* window, int left, int top, int width)
    : QObject(frame), m_line(new QLabel(frame)), m_keep(new QPushButton(QStringLiteral("keep"), frame)),
      m_drop(new QPushButton(QStringLiteral("drop"), frame))
{
    m_line->setObjectName(QStringLiteral("labWarning"));
    m_keep->setObjectName(QStringLiteral("cmdKeepDuplicate"));
    m_drop->setObjectName(QStringLiteral("cmdDropDuplicate"));
    const int buttons = 2 * (kButtonWidth + 4);
    m_line->setGeometry(left, top, width - buttons, kLineHeight);
    m_keep->setGeometry(left + width - buttons + 4, top, kButtonWidth, kLineHeight);
    m_drop->setGeometry(left + width - kButtonWidth, top, kButtonWidth, kLineHeight);
    m_keep->setToolTip(QStringLiteral("Return keeps the contact"));
    m_drop->setToolTip(QStringLiteral("Escape drops the call"));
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
    show();
}

FormWarning::~FormWarning() = default;

void FormWarning::showDuplicate(const QString& text)
{
    m_duplicate = text;
    m_duplicatePending = true;
    show();
}

void FormWarning::keep()
{
    if (!m_duplicatePending)
        return;
    m_duplicatePending = false;
    // What was found stays as a plain note: the operator knows, and logs it again.
    m_note = m_duplicate + QStringLiteral(" (kept)");
    m_duplicate.clear();
    show();
}

void FormWarning::drop()
{
    if (!m_duplicatePending)
        return;
    m_duplicatePending = false;
    m_duplicate.clear();
    m_note.clear();
    show();
    Q_EMIT dropped();
}

void FormWarning::setBandMismatch(const QString& text)
{
    if (m_band == text)
        return;
    m_band = text;
    show();
}

void FormWarning::setNote(const QString& text)
{
    m_note = text;
    show();
}

void FormWarning::clearCall()
{
    m_duplicatePending = false;
    m_duplicate.clear();
    m_note.clear();
    show();
}

void FormWarning::clearAll()
{
    m_band.clear();
    clearCall();
}

QString FormWarning::text() const
{
    return m_line->text();
}

bool FormWarning::alarming() const
{
    return m_duplicatePending || !m_band.isEmpty();
}

void FormWarning::show()
{
    QStringList parts;
    if (m_duplicatePending)
        parts << m_duplicate + QStringLiteral(": Return keeps, Escape drops the call");
    if (!m_band.isEmpty())
        parts << m_band;
    if (!m_duplicatePending && !m_note.isEmpty())
        parts << m_note;
    const QString text = parts.join(kSeparator);
    m_line->setText(text);
    m_line->setToolTip(text);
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
