#include "calendar/FrmCalendar.h"

#include "ui_FrmCalendar.h"

#include "core/Twips.h"
#include "seams/Platform.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

/// Shape1: a rounded blue ring, transparent inside and to the mouse, so the day under it is clickable.
class RingShape : public QWidget {
public:
    explicit RingShape(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Shape1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(twips(270), twips(270));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::blue, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

FrmCalendar::FrmCalendar(const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::FrmCalendar>()),
      m_clock(clock)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size());

    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    for (int i = 0; i < CellCount; ++i) {
        m_cells[i] = findChild<QLabel*>(QStringLiteral("G_%1").arg(i));
        m_cells[i]->setFont(tahoma);
        m_cells[i]->installEventFilter(this);
    }
    m_ui->lstMESI->setFont(tahoma);
    // The weekday header was drawn for the small font of the cells under it: it takes the largest
    // size, up to the cells', that shows all seven days within its width.
    QFont header = tahoma;
    header.setUnderline(true);
    for (qreal size = header.pointSizeF(); size > 5; size -= 0.25) {
        header.setPointSizeF(size);
        if (QFontMetrics(header).horizontalAdvance(m_ui->Label4->text()) <= m_ui->Label4->width())
            break;
    }
    m_ui->Label4->setFont(header);
    m_ring = new RingShape(m_ui->pctCAL);
    m_ui->lblANNO->setCursor(Qt::PointingHandCursor);
    m_ui->lblANNO->installEventFilter(this);
    m_ui->lblMESE->installEventFilter(this);

    // Year: the bar is drawn upside down (the later years at the top) and its arrows and page
    // clicks turned round with it, so that the upper arrow raises the year.
    QScrollBar* bar = m_ui->VScroll1;
    connect(bar, &QAbstractSlider::actionTriggered, this, [bar](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            bar->setSliderPosition(bar->value() - bar->singleStep());
            break;
        case QAbstractSlider::SliderSingleStepSub:
            bar->setSliderPosition(bar->value() + bar->singleStep());
            break;
        case QAbstractSlider::SliderPageStepAdd:
            bar->setSliderPosition(bar->value() - bar->pageStep());
            break;
        case QAbstractSlider::SliderPageStepSub:
            bar->setSliderPosition(bar->value() + bar->pageStep());
            break;
        default:
            break;
        }
    });
    connect(bar, &QAbstractSlider::valueChanged, this, [this](int value) {
        m_ui->lblANNO->setText(QString::number(value));
        if (!m_noPass)
            DrawMonth();
    });

    connect(m_ui->lstMESI, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        m_ui->lblMESE->setText(m_ui->lstMESI->item(row)->text());
        m_ui->lstMESI->hide();
        if (!m_noPass)
            DrawMonth();
    });
    // Choosing the month already chosen changes no row but still closes the list.
    connect(m_ui->lstMESI, &QListWidget::itemClicked, this, [this] { m_ui->lstMESI->hide(); });

    // The month names in the system's language, each with a capital first letter.
    const QLocale locale = QLocale::system();
    for (int mon = 1; mon <= 12; ++mon) {
        QString name = locale.standaloneMonthName(mon, QLocale::LongFormat);
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        m_ui->lstMESI->addItem(name);
    }
    m_ui->lstMESI->resize(m_ui->lstMESI->width(), twips(2370));
    // The keys go to the calendar itself, whichever of its parts was clicked last.
    setFocusPolicy(Qt::StrongFocus);
    m_ui->lstMESI->setFocusPolicy(Qt::NoFocus);
    m_ui->VScroll1->setFocusPolicy(Qt::NoFocus);
    m_ui->lstMESI->hide();
    m_ui->lstMESI->raise();

    m_noPass = true;
    GoToToday();
    m_noPass = false;
}

FrmCalendar::~FrmCalendar() = default;

int FrmCalendar::year() const
{
    return m_ui->VScroll1->value();
}

int FrmCalendar::month() const
{
    return qMax(0, m_ui->lstMESI->currentRow()) + 1;
}

void FrmCalendar::setMonth(int month)
{
    m_ui->lstMESI->setCurrentRow(month - 1);
}

void FrmCalendar::setYear(int year)
{
    m_ui->VScroll1->setValue(year);
}

QLabel* FrmCalendar::cell(int index) const
{
    return index >= 0 && index < CellCount ? m_cells[index] : nullptr;
}

void FrmCalendar::GoToToday()
{
    const QDate today = m_clock.utcNow().toUTC().date();
    m_ui->VScroll1->setValue(today.year());
    m_ui->lblANNO->setText(QString::number(m_ui->VScroll1->value()));
    m_ui->lstMESI->setCurrentRow(today.month() - 1);
    m_giorno = today.day();
    DrawMonth();
}

void FrmCalendar::DrawMonth()
{
    const QDate first(year(), month(), 1);
    const int days = first.daysInMonth();
    const int offset = first.dayOfWeek() - 1; // Monday 0 .. Sunday 6

    for (QLabel* c : m_cells) {
        c->clear();
        c->unsetCursor();
    }
    for (int d = 1; d <= days; ++d) {
        QLabel* c = m_cells[offset + d - 1];
        c->setText(QString::number(d));
        c->setCursor(Qt::PointingHandCursor);
    }
    // A day kept from a longer month leaves the ring on the empty cell after the month's end.
    moveRing(qMin(offset + m_giorno - 1, CellCount - 1));
}

void FrmCalendar::moveRing(int index)
{
    m_ringCell = index;
    const QPoint at = m_cells[index]->pos() - QPoint(twips(30), twips(30));
    m_ring->move(at);
    m_ring->raise();
    m_ui->lstMESI->raise();
}

bool FrmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && widget &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (watched == m_ui->lblANNO) {
                m_ui->VScroll1->setValue(m_clock.utcNow().toUTC().date().year());
                return true;
            }
            if (watched == m_ui->lblMESE) {
                m_ui->lstMESI->setVisible(!m_ui->lstMESI->isVisible());
                m_ui->lstMESI->raise();
                return true;
            }
            for (int i = 0; i < CellCount; ++i)
                if (watched == m_cells[i]) {
                    cellClicked(i);
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCalendar::cellClicked(int index)
{
    bool isDay = false;
    const int d = m_cells[index]->text().toInt(&isDay);
    if (isDay) {
        moveRing(index);
        m_giorno = d;
        writeDate(QDate(year(), month(), d));
    }
    close();
}

void FrmCalendar::writeDate(QDate day)
{
    Q_EMIT picked(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QDate FrmCalendar::ringDate() const
{
    const QDate first(year(), month(), 1);
    return first.addDays(qMin(m_giorno, first.daysInMonth()) - 1);
}

void FrmCalendar::goTo(QDate day)
{
    const QDate earliest(m_ui->VScroll1->minimum(), 1, 1);
    const QDate latest(m_ui->VScroll1->maximum(), 12, 31);
    day = qBound(earliest, day, latest);
    m_noPass = true;
    setYear(day.year());
    setMonth(day.month());
    m_noPass = false;
    m_giorno = day.day();
    DrawMonth();
}

void FrmCalendar::keyPressEvent(QKeyEvent* event)
{
    const QDate at = ringDate();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        goTo(at.addDays(-1));
        break;
    case Qt::Key_Right:
        goTo(at.addDays(1));
        break;
    case Qt::Key_Up:
        goTo(at.addDays(-7));
        break;
    case Qt::Key_Down:
        goTo(at.addDays(7));
        break;
    case Qt::Key_PageUp:
        goTo(ctrl ? at.addYears(-1) : at.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        goTo(ctrl ? at.addYears(1) : at.addMonths(1));
        break;
    case Qt::Key_Home:
        goTo(QDate(at.year(), at.month(), 1));
        break;
    case Qt::Key_End:
        goTo(QDate(at.year(), at.month(), at.daysInMonth()));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        writeDate(at);
        close();
        break;
    case Qt::Key_Escape:
        // An open month list closes first; then the calendar, leaving the date field as it was.
        if (m_ui->lstMESI->isVisible())
            m_ui->lstMESI->hide();
        else
            close();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
