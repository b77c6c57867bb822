#include "calendar/FrmCalendar.h"

#include "ui_FrmCalendar.h"

#include "core/Twips.h"
#include "seams/Platform.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

/// Shape1: a rounded blue ring, transparent inside and to the mouse, so the day under it is clickable.
class RingShape : public QWidget {
public:
    explicit RingShape(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Shape1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::blue, 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the path, so pulling the path in by 1 on each side
        // keeps the whole stroke inside the widget.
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

    for (int i = 0; i < CellCount; ++i) {
        m_cells[i] = findChild<QLabel*>(QStringLiteral("G_%1").arg(i));
        m_cells[i]->installEventFilter(this);
    }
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
    // The keys go to the calendar itself, whichever of its parts was clicked last.
    setFocusPolicy(Qt::StrongFocus);
    m_ui->lstMESI->setFocusPolicy(Qt::NoFocus);
    m_ui->VScroll1->setFocusPolicy(Qt::NoFocus);
    m_ui->lstMESI->hide();
    m_ui->lstMESI->raise();

    applyFonts();
    m_noPass = true;
    GoToToday();
    m_noPass = false;
}

void FrmCalendar::applyFonts()
{
    // The day cells and the month list are drawn in Tahoma 8.25 beside the desktop's usual font,
    // and grow with a larger one.
    QFont small(QStringLiteral("Tahoma"));
    const qreal desktop = font().pointSizeF();
    small.setPointSizeF(8.25 * qMax(1.0, desktop > 0 ? desktop / kUsualPointSize : 1.0));
    // Every cell is as wide as the widest day with a gap before it, so no number is cut and the grid
    // does not move when the month changes.
    QLabel widest(QStringLiteral("88"));
    widest.setFont(small);
    const QSize cellSize(qMax(twips(180), widest.sizeHint().width() +
                                              QFontMetrics(small).horizontalAdvance(QLatin1Char('8')) / 2),
                         qMax(twips(195), widest.sizeHint().height()));
    for (QLabel* c : m_cells) {
        c->setFont(small);
        c->setMinimumSize(cellSize);
    }
    // The rows keep the form's spacing at any font: at least the room of its closest rows (16 pixels
    // for cells of 13); the last row only as high as its cells, the calendar's margin follows it.
    QGridLayout* grid = m_ui->layDays;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const int cells = r + 1 < grid->rowCount() ? cellSize.height() * 16 / 13 : cellSize.height();
        grid->setRowMinimumHeight(r, qMax(twips(kRowPitch[r]), cells));
    }
    m_ui->lstMESI->setFont(small);
    // A font set on the window does not reach widgets styled by a style sheet: handed on here.
    m_ui->lblMESE->setFont(font());
    m_ui->lblANNO->setFont(font());

    // The weekday header spans the seven columns, which were drawn for the cells: it takes the largest
    // size, up to the cells', that shows all seven days within them, and never less than three
    // quarters of it; where even that is too wide, the columns widen under it.
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        columns += qMax(grid->columnMinimumWidth(c), cellSize.width());
    QFont header = small;
    header.setUnderline(true);
    const qreal full = small.pointSizeF();
    for (qreal size = full; size >= full * 0.75; size -= 0.25) {
        header.setPointSizeF(size);
        if (QFontMetrics(header).horizontalAdvance(m_ui->Label4->text()) <= columns)
            break;
    }
    m_ui->Label4->setFont(header);

    layout()->activate();
    resize(sizeHint());
    placeMonthList();
}

void FrmCalendar::placeMonthList()
{
    // Over the right of the calendar from its top, as tall as the twelve months or the window.
    QListWidget* list = m_ui->lstMESI;
    const int frame = 2 * list->frameWidth();
    const int top = m_ui->lblMESE->y();
    const int room = m_ui->pctCAL->height() - top - twips(45);
    const int rows = list->count() * qMax(1, list->sizeHintForRow(0)) + frame;
    int width = qMax(twips(1095), list->sizeHintForColumn(0) + frame + twips(60));
    if (rows > room)
        width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    width = qMin(width, m_ui->pctCAL->width());
    list->setGeometry(m_ui->pctCAL->width() - width, top, width, qMin(rows, room));
}

void FrmCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMonthList();
}

void FrmCalendar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_cells[0])
        applyFonts();
}

FrmCalendar::~FrmCalendar() = default;

int FrmCalendar::year() const
{
    return m_ui->VScroll1->value();
}

int FrmCalendar::month() const
{
    // With no row chosen, currentRow() is -1 and the month reads as 1, so the result is a valid
    // month even before the list is set.
    return qMax(0, m_ui->lstMESI->currentRow()) + 1;
}

void FrmCalendar::setMonth(int month)
{
    // Redraws through currentRowChanged, so choosing the month already shown does nothing.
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
    // The day is taken in UTC, so around local midnight it can differ from the day on the system's
    // clock.
    const QDate today = m_clock.utcNow().toUTC().date();
    m_ui->VScroll1->setValue(today.year());
    // The bar sends no valueChanged when it already stands on this year, so the heading is written
    // here as well.
    m_ui->lblANNO->setText(QString::number(m_ui->VScroll1->value()));
    m_ui->lstMESI->setCurrentRow(today.month() - 1);
    // Setting the year or month may already have drawn the grid with the previous day; the draw
    // below puts the ring on today.
    m_giorno = today.day();
    DrawMonth();
}

void FrmCalendar::DrawMonth()
{
    const QDate first(year(), month(), 1);
    const int days = first.daysInMonth();
    // If the 1st is a Friday, dayOfWeek() is 5 and the offset 4: day 1 goes to cell 4 and day 31
    // to cell 34. The worst case, 31 days from a Sunday, ends at 6 + 31 - 1 = 36, the last cell.
    const int offset = first.dayOfWeek() - 1; // Monday 0 .. Sunday 6

    // Cells outside the new month must end up empty, because cellClicked() takes a number in a
    // cell as a day that can be picked.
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
    // 30 twips left of and above the cell, and as far past its right and lower edges.
    const int d = twips(30);
    m_ring->setGeometry(m_cells[index]->geometry().adjusted(-d, -d, d + 1, d + 1));
    m_ring->raise();
    m_ui->lstMESI->raise();
}

bool FrmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // The layout moves the cells (a new font, a new size): the ring goes with its cell.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_ring &&
        watched == m_cells[m_ringCell])
        moveRing(m_ringCell);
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
                placeMonthList();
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
