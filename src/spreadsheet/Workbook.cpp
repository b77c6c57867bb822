/*
 * Builds a workbook of one sheet in memory with libxlsxwriter and puts it at its final path only
 * once it is complete. Column and range styles are collected first and resolved as each cell is
 * written, so they must be set before the cells they are meant for. Errors of the library do not
 * stop the writing: the first is remembered and makes save() fail. save() also adds what needs the
 * finished sheet, the borders of empty cells and the column widths, and then closes, flushes and
 * renames the file; it can do so once.
 */
#include "spreadsheet/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// The longest text a cell holds (Excel's limit).
constexpr int kMaxCellText = 32767;
// Formats given to date-times and dates that neither their column nor their cell formats.
const QString kDateTimeFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");
const QString kDateFormat = QStringLiteral("yyyy-mm-dd");
// Text of this size is measured at one width unit per character; other sizes are scaled against it
// in measure().
constexpr double kDefaultFontSize = 11;

// The row fills the upper 32 bits and the column the lower: row 2, column 1 gives 0x200000001. The
// inner casts keep a negative column from spreading its sign bits over the row.
quint64 cellKey(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// An unset value leaves the lower layer alone, but a set false counts as a value, so an upper
// style can switch bold off again.
template <typename T> void take(std::optional<T>& mine, const std::optional<T>& theirs)
{
    if (theirs)
        mine = theirs;
}

// Date and time are taken as they read, without a change of zone, since a cell stores none.
// Milliseconds become a fraction: 5 s and 250 ms give 5.25.
lxw_datetime toLxw(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// Turns "B3" into row 2, column 1, both counted from 0. "A0" gives row -1 and is refused, as is a
// number too large for an int, which toInt() reads as 0. The outputs may have been changed even
// when the result is false.
bool parseCell(const QString& text, int* row, int* col)
{
    static const QRegularExpression cell(QStringLiteral("^([A-Za-z]+)([0-9]+)$"));
    const auto m = cell.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    *col = Workbook::columnIndex(m.captured(1));
    *row = m.captured(2).toInt() - 1;
    return *col >= 0 && *row >= 0;
}

} // namespace

// Lays `over` on top of this style, field by field. For the two texts a null string means unset;
// for the others an empty optional does.
Workbook::Style Workbook::Style::merged(const Style& over) const
{
    Style s = *this;
    if (!over.fontName.isNull())
        s.fontName = over.fontName;
    take(s.fontSize, over.fontSize);
    take(s.bold, over.bold);
    if (!over.numberFormat.isNull())
        s.numberFormat = over.numberFormat;
    take(s.wrap, over.wrap);
    take(s.border, over.border);
    take(s.hAlign, over.hAlign);
    take(s.vAlign, over.vAlign);
    return s;
}

// The key decides which cells share a format, so each field that format() reads has to be in it,
// or two different looks would become one. Unset fields take the default's value: bold unset and
// bold false both give "0" and need only one format. The separator keeps neighbouring fields from
// running together.
QString Workbook::Style::key() const
{
    QStringList k;
    k << fontName << QString::number(fontSize.value_or(0)) << QString::number(bold.value_or(false))
      << numberFormat << QString::number(wrap.value_or(false))
      << QString::number(int(border.value_or(Border::None)))
      << QString::number(int(hAlign.value_or(HAlign::General)))
      << QString::number(int(vAlign.value_or(VAlign::Bottom)));
    return k.join(QChar(0x1f));
}

QString Workbook::columnLetters(int index)
{
    // Bijective base 26: A..Z, AA..AZ, BA.., as the spreadsheet names its columns.
    QString letters;
    // Index 27 starts with n = 28: 27 % 26 gives B, n becomes 1, and that gives A in front, so
    // "AB". The n - 1 is there because these digits run from 1 to 26, with no zero.
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(QLatin1Char('A').unicode() + (n - 1) % 26));
    return letters;
}

// The inverse of columnLetters(), in either case of letter. It gives -1 for an empty text or a
// character outside A to Z, and the callers use that to skip the column.
int Workbook::columnIndex(const QString& letters)
{
    if (letters.isEmpty())
        return -1;
    int n = 0;
    for (const QChar c : letters) {
        const QChar u = c.toUpper();
        if (u < QLatin1Char('A') || u > QLatin1Char('Z'))
            return -1;
        // "AB" goes 1, then 1 * 26 + 2 = 28, which is index 27.
        n = n * 26 + (u.unicode() - 'A' + 1);
    }
    return n - 1;
}

namespace {

// The system's words for the last failure of a file call.
QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Makes the finished file's content reach the disk before it replaces the old one.
bool flushToDisk(const QString& path, int* code)
{
    // A new descriptor will do, even a read-only one: fsync() flushes the file's data, whoever
    // wrote it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        *code = errno;
        // The error number is taken before close(), which could overwrite it.
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

Workbook::Workbook(QString path) : m_path(std::move(path))
{
    // A name of its own beside the final one: on the same file system, so the rename is atomic.
    const QFileInfo target(m_path);
    // The random part keeps two runs with the same target from writing into one unfinished file.
    // 64 bits take at most 13 characters in base 36.
    const QString token = QString::number(QRandomGenerator::system()->generate64(), 36);
    m_partPath = target.dir().filePath(QLatin1Char('.') + target.fileName() + QLatin1Char('.') + token +
                                       QStringLiteral(".part"));
    // The library's working files go into the same folder: the system's temporary folder may be
    // full, or small, while the export folder has room.
    m_workFolder = QFile::encodeName(target.absolutePath());
    lxw_workbook_options options{};
    // The option is a bare pointer, so the bytes sit in a member that lives as long as the book,
    // not in a local.
    options.tmpdir = m_workFolder.data();
    m_book = workbook_new_opt(QFile::encodeName(m_partPath).constData(), &options);
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, nullptr);
    // Without a book there is no sheet either, so this one test covers both failures. The writing
    // methods then do nothing, and save() reports that it failed.
    if (!m_sheet)
        noteError(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

// workbook_close() frees the book itself, so after save() freeing it here would be a second time.
// A workbook that was not saved is dropped without a file.
Workbook::~Workbook()
{
    if (m_book && !m_saved)
        lxw_workbook_free(m_book);
}

// Later errors do not replace the first one, so save() names where the trouble began.
void Workbook::noteError(int code)
{
    if (code != LXW_NO_ERROR && m_firstError == LXW_NO_ERROR)
        m_firstError = code;
}

// LXW_FALSE keeps rows without content visible.
void Workbook::setDefaultRowHeight(double points)
{
    if (m_sheet)
        worksheet_set_default_row(m_sheet, points, LXW_FALSE);
}

// The width is only noted here and applied in save(), where it wins over a fitted one. An
// unreadable first or last column gives -1, and the loop does not run.
void Workbook::setColumnWidth(const QString& first, const QString& last, double width)
{
    for (int c = columnIndex(first); c >= 0 && c <= columnIndex(last); ++c)
        m_fixedWidths.insert(c, width);
}

void Workbook::autoFitColumns(const QString& first, const QString& last)
{
    for (int c = columnIndex(first); c >= 0 && c <= columnIndex(last); ++c) {
        // 0 marks a column to be fitted that has no text yet. A column already being fitted keeps
        // what it has measured; cells written before it was named are not counted.
        if (!m_fitted.contains(c))
            m_fitted.insert(c, 0);
    }
}

// A further call for the same column adds to its style rather than replacing it: a font set after
// a number format keeps that format.
void Workbook::setColumnStyle(const QString& first, const QString& last, const Style& style)
{
    for (int c = columnIndex(first); c >= 0 && c <= columnIndex(last); ++c)
        m_columnStyles[c] = m_columnStyles.value(c).merged(style);
}

// Takes "A1:B3" or a single cell, which becomes a range of one. An address that cannot be read
// leaves the list of ranges unchanged.
void Workbook::setRangeStyle(const QString& range, const Style& style)
{
    const QStringList ends = range.split(QLatin1Char(':'));
    RangeStyle r{};
    if (!parseCell(ends.first(), &r.firstRow, &r.firstCol))
        return;
    r.lastRow = r.firstRow;
    r.lastCol = r.firstCol;
    if (ends.size() == 2 && !parseCell(ends.last(), &r.lastRow, &r.lastCol))
        return;
    // Corners may come in either order: "B3:A1" ends as rows 0 to 2 and columns 0 to 1, as the
    // loops and tests on ranges expect.
    if (r.lastRow < r.firstRow)
        std::swap(r.lastRow, r.firstRow);
    if (r.lastCol < r.firstCol)
        std::swap(r.lastCol, r.firstCol);
    r.style = style;
    m_ranges.append(r);
}

// The layers go from weakest to strongest: the column, the ranges in the order they were set, then
// the cell's own style. Row and column both count from 0 here.
Workbook::Style Workbook::effectiveStyle(int row, int col, const Style& own) const
{
    Style s = m_columnStyles.value(col);
    for (const RangeStyle& r : m_ranges) {
        if (row >= r.firstRow && row <= r.lastRow && col >= r.firstCol && col <= r.lastCol)
            s = s.merged(r.style);
    }
    return s.merged(own);
}

// The book keeps each format until it is freed, so one is made per distinct style and reused;
// otherwise a long export would add one for each cell. It needs an open book, which the callers
// have checked.
lxw_format* Workbook::format(const Style& s)
{
    const QString key = s.key();
    if (lxw_format* f = m_formats.value(key))
        return f;
    lxw_format* f = workbook_add_format(m_book);
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize)
        format_set_font_size(f, *s.fontSize);
    if (s.bold.value_or(false))
        format_set_bold(f);
    if (!s.numberFormat.isEmpty())
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    if (s.wrap.value_or(false))
        format_set_text_wrap(f);
    // The None, General and Bottom cases set nothing because a new format already starts with
    // them.
    switch (s.border.value_or(Border::None)) {
    case Border::None:
        break;
    case Border::Thin:
        format_set_border(f, LXW_BORDER_THIN);
        break;
    case Border::Dotted:
        format_set_border(f, LXW_BORDER_DOTTED);
        break;
    }
    switch (s.hAlign.value_or(HAlign::General)) {
    case HAlign::General:
        break;
    case HAlign::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case HAlign::Center:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case HAlign::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    }
    switch (s.vAlign.value_or(VAlign::Bottom)) {
    case VAlign::Bottom:
        break;
    case VAlign::Center:
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        break;
    case VAlign::Top:
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        break;
    }
    m_formats.insert(key, f);
    return f;
}

// An estimate of what the cell will show, used only to fit the column; the cell itself gets the
// value and the format code.
QString Workbook::displayText(const QVariant& value, const Style& style) const
{
    const QString fmt = style.numberFormat;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        // A date-time shows as wide as its format code ("hh:mm" is five characters).
        return fmt.isEmpty() ? (value.typeId() == QMetaType::QDate ? kDateFormat : kDateTimeFormat) : fmt;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        const qsizetype point = fmt.indexOf(QLatin1Char('.'));
        // The decimals are counted from the code: "0.0000" has 6 characters with the point at 1,
        // so 6 - 1 - 1 = 4, and 144.3 is measured as "144.3000".
        if (fmt.startsWith(QLatin1Char('0')))
            return QString::number(v, 'f', point < 0 ? 0 : int(fmt.size() - point - 1));
        // Numbers without such a code are measured with up to 11 significant digits.
        return QString::number(v, 'g', 11);
    }
    default:
        return value.toString();
    }
}

// Only columns named in autoFitColumns() are measured, and their width only grows. Six bold
// characters at 24 points give 6 * 24 / 11 * 1.1 + 1, about 15.4.
void Workbook::measure(int col, const QString& text, const Style& style)
{
    auto it = m_fitted.find(col);
    if (it == m_fitted.end())
        return;
    // Line breaks stack the lines, so the longest line sets the width, not the whole text.
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    const double scale = style.fontSize.value_or(kDefaultFontSize) / kDefaultFontSize;
    // Bold glyphs are about a tenth wider; one character of margin like the spreadsheet's own fitting.
    const double width = double(longest) * scale * (style.bold.value_or(false) ? 1.1 : 1.0) + 1.0;
    *it = std::max(*it, width);
}

namespace {

// The library takes texts as C strings: a NUL inside one would end the cell's text there. A NUL
// carries nothing a reader of the sheet can see, so it is dropped and the text after it kept.
QString cellText(QString text)
{
    text.remove(QChar(u'\0'));
    // The cut comes after the removal, so dropped characters use up none of the limit. A longer
    // text would be refused by the library and make save() fail.
    return text.left(kMaxCellText);
}

} // namespace

void Workbook::write(const QString& column, int row, const QVariant& value, const Style& style)
{
    write(columnIndex(column), row, value, style);
}

void Workbook::write(int col, int row, const QVariant& value, const Style& own)
{
    if (!m_sheet || col < 0 || row < 1)
        return;
    const int r = row - 1;
    const Style s = effectiveStyle(r, col, own);
    // A null value leaves the cell unwritten; within a styled range save() still gives it a blank
    // with the style.
    if (value.isNull() || !value.isValid())
        return;
    m_written.insert(cellKey(r, col), true);
    lxw_error err = LXW_NO_ERROR;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const bool dateOnly = value.typeId() == QMetaType::QDate;
        const QDateTime dt = dateOnly ? value.toDate().startOfDay() : value.toDateTime();
        if (!dt.isValid())
            return;
        // A date is stored as a serial number and would show as one without a date format.
        Style withFormat = s;
        if (withFormat.numberFormat.isEmpty())
            withFormat.numberFormat = dateOnly ? kDateFormat : kDateTimeFormat;
        lxw_datetime lx = toLxw(dt);
        err = worksheet_write_datetime(m_sheet, lxw_row_t(r), lxw_col_t(col), &lx, format(withFormat));
        measure(col, displayText(value, withFormat), withFormat);
        break;
    }
    case QMetaType::Bool:
        err = worksheet_write_boolean(m_sheet, lxw_row_t(r), lxw_col_t(col), value.toBool(), format(s));
        measure(col, value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), s);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Cells hold doubles, so whole numbers are exact up to 2^53.
        err = worksheet_write_number(m_sheet, lxw_row_t(r), lxw_col_t(col), value.toDouble(), format(s));
        measure(col, displayText(value, s), s);
        break;
    default: {
        const QString text = cellText(value.toString());
        // A blank cell carries the format without a text.
        if (text.isEmpty())
            err = worksheet_write_blank(m_sheet, lxw_row_t(r), lxw_col_t(col), format(s));
        else
            err = worksheet_write_string(m_sheet, lxw_row_t(r), lxw_col_t(col), text.toUtf8().constData(),
                                         format(s));
        measure(col, text, s);
        break;
    }
    }
    noteError(err);
}

// Writes one cell whose parts have fonts of their own. Parts left empty are dropped, because the
// library refuses them, and it also wants at least two, so fewer go through write().
void Workbook::writeRuns(const QString& column, int row, const QList<Run>& runs, const Style& own)
{
    const int col = columnIndex(column);
    if (!m_sheet || col < 0 || row < 1)
        return;
    const int r = row - 1;
    const Style cell = effectiveStyle(r, col, own);
    QList<Run> pieces;
    QString whole;
    for (const Run& run : runs) {
        Run piece = run;
        piece.text.remove(QChar(u'\0'));
        if (piece.text.isEmpty())
            continue;
        whole += piece.text;
        pieces.append(std::move(piece));
    }
    if (pieces.size() < 2) {
        // One run is a plain text in that run's font.
        write(col, row, whole, pieces.isEmpty() ? own : own.merged(pieces.first().style));
        return;
    }
    m_written.insert(cellKey(r, col), true);
    // The fragments' texts must live until the call returns.
    std::vector<QByteArray> texts;
    std::vector<lxw_rich_string_tuple> tuples;
    texts.reserve(size_t(pieces.size()));
    tuples.reserve(size_t(pieces.size()));
    double widest = 0;
    for (const Run& run : pieces) {
        // A fragment carries only a font; wrapping, border and alignment belong to the cell's
        // format, given at the end. A run with an empty style gets the cell's font.
        Style font;
        const Style base = cell.merged(run.style);
        font.fontName = base.fontName;
        font.fontSize = base.fontSize;
        font.bold = base.bold;
        texts.push_back(run.text.toUtf8());
        tuples.push_back(lxw_rich_string_tuple{format(font), const_cast<char*>(texts.back().constData())});
        widest = std::max(widest, font.fontSize.value_or(kDefaultFontSize));
    }
    std::vector<lxw_rich_string_tuple*> list;
    // The addresses are taken after the last tuple was added, since adding could move them.
    for (auto& t : tuples)
        list.push_back(&t);
    // The library finds the end of the list by this null.
    list.push_back(nullptr);
    noteError(worksheet_write_rich_string(m_sheet, lxw_row_t(r), lxw_col_t(col), list.data(), format(cell)));
    Style measured = cell;
    // The whole text is measured at its largest font size, so the column comes out rather too wide
    // than too narrow.
    measured.fontSize = widest;
    measure(col, whole, measured);
}

bool Workbook::save(QString* error)
{
    // A second call fails here: the first one has already closed and freed the book.
    if (!m_book || m_saved) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        return false;
    }
    // The cells of styled ranges that nothing was written into still get their borders.
    for (const RangeStyle& r : std::as_const(m_ranges)) {
        for (int row = r.firstRow; row <= r.lastRow; ++row) {
            for (int col = r.firstCol; col <= r.lastCol; ++col) {
                // A blank would replace the content of a cell already written, so those are passed
                // over.
                if (!m_written.contains(cellKey(row, col)))
                    noteError(worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col),
                                                    format(effectiveStyle(row, col, {}))));
            }
        }
    }
    // A column can be in more than one of the maps. Sorting puts equal numbers side by side for
    // unique(), so each column is set once, with width and format together.
    QList<int> columns = m_columnStyles.keys() + m_fixedWidths.keys() + m_fitted.keys();
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    for (const int c : columns) {
        // A fixed width wins over a measured one. A column to be fitted that got no text is still
        // at 0 and keeps the default; 255 is the widest a spreadsheet column can be.
        double width = LXW_DEF_COL_WIDTH;
        if (m_fixedWidths.contains(c))
            width = m_fixedWidths.value(c);
        else if (m_fitted.value(c) > 0)
            width = std::min(255.0, m_fitted.value(c));
        lxw_format* f = m_columnStyles.contains(c) ? format(m_columnStyles.value(c)) : nullptr;
        noteError(worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), width, f));
    }
    const int writeError = m_firstError;
    // Cleared so that a value left by some earlier call is not taken for the reason of a failing
    // close.
    errno = 0;
    const lxw_error closed = workbook_close(m_book);
    const int closeReason = errno;
    // Set whatever the result was, since closing frees the book on failure too and the destructor
    // must not free it again.
    m_saved = true;
    // An error remembered from the writing counts even when the file closed well: a sheet with a
    // refused cell does not replace the old one.
    const int code = closed != LXW_NO_ERROR ? int(closed) : writeError;
    QString failure;
    if (code != LXW_NO_ERROR) {
        failure = QString::fromUtf8(lxw_strerror(lxw_error(code)));
        if (closed != LXW_NO_ERROR && closeReason != 0)
            failure += QStringLiteral(" (") + systemReason(closeReason) + QLatin1Char(')');
    } else {
        // The flush comes before the rename, or a power cut could leave the final name on a file
        // with missing content. std::rename() replaces an existing file, which QFile::rename()
        // refuses to do.
        int reason = 0;
        if (!flushToDisk(m_partPath, &reason))
            failure = systemReason(reason);
        else if (std::rename(QFile::encodeName(m_partPath).constData(),
                             QFile::encodeName(m_path).constData()) != 0)
            failure = systemReason(errno);
    }
    if (!failure.isEmpty()) {
        // Only the unfinished copy goes; a workbook already at the final name stays as it was.
        QFile::remove(m_partPath);
        if (error)
            *error = failure;
        return false;
    }
    return true;
}
