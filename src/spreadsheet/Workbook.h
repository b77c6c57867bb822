#pragma once
// A small .xlsx writer over libxlsxwriter with what the log export and the QSL stickers need of a
// spreadsheet: cells by column letters and row, typed values, styles by column, by range and by cell,
// character runs in another font, the default row height, fixed and fitted column widths.
//
// Cells are handed to libxlsxwriter as they are written, so a large export is not held twice. Column
// and range styles therefore apply to the cells written after they are set; cells of a styled range
// that stay empty get the range's style when the workbook is saved (the borders of an empty sticker).

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class Workbook {
public:
    enum class Border { None, Thin, Dotted };
    enum class HAlign { General, Left, Center, Right };
    enum class VAlign { Bottom, Center, Top };

    /// A set of cell properties; unset ones leave those underneath (column, range) in force.
    struct Style {
        QString fontName; // a null text leaves the font underneath
        std::optional<double> fontSize;
        std::optional<bool> bold;
        QString numberFormat; // Excel's format codes ("hh:mm", "0.0000", "0"); null: unset
        std::optional<bool> wrap;
        std::optional<Border> border; // all four edges of the cell
        std::optional<HAlign> hAlign;
        std::optional<VAlign> vAlign;
        /// This style with every property that `over` sets taken from `over`.
        Style merged(const Style& over) const;
        QString key() const;
    };

    /// A piece of a cell's text in its own font (only the font properties of `style` count).
    struct Run {
        QString text;
        Style style;
    };

    /// The spreadsheet's name of the column with index `index` (0 = A, 25 = Z, 26 = AA, 52 = BA).
    static QString columnLetters(int index);
    /// The index of a column named by letters ("A" = 0, "AA" = 26); -1 when not letters.
    static int columnIndex(const QString& letters);

    /// A workbook with one empty sheet, to be written to `path` by save(). The file is built beside
    /// `path` (the spreadsheet library's working files too, in the same folder) and takes the name
    /// `path` only once it is complete, so a failed save leaves a workbook already there as it was.
    explicit Workbook(QString path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString path() const { return m_path; }

    /// The height of every row of the sheet, in points.
    void setDefaultRowHeight(double points);
    /// A fixed width (in characters of the default font) for the columns `first`..`last` ("A", "B").
    void setColumnWidth(const QString& first, const QString& last, double width);
    /// Widths fitted to the texts of the columns `first`..`last`, measured as they are written.
    void autoFitColumns(const QString& first, const QString& last);
    /// The style of every cell of the columns `first`..`last` ("D", "F").
    void setColumnStyle(const QString& first, const QString& last, const Style& style);
    /// A style for a range such as "A1:B2" (borders, alignment, wrap), laid over the column style.
    void setRangeStyle(const QString& range, const Style& style);

    /// Writes a value into the cell (column letters, row from 1): numbers as numbers, QDateTime as a
    /// date-time, QDate as a date, anything else as text; a null or invalid value leaves the cell empty.
    void write(const QString& column, int row, const QVariant& value, const Style& style = {});
    void write(int columnIndex, int row, const QVariant& value, const Style& style = {});
    /// Writes a text made of runs, each in its own font; `style` is the cell's own (wrap, borders).
    void writeRuns(const QString& column, int row, const QList<Run>& runs, const Style& style = {});

    /// Writes the file. False with a reason in `error` when it cannot be written; the folder of
    /// `path` must exist.
    bool save(QString* error);

private:
    struct RangeStyle {
        int firstRow, lastRow, firstCol, lastCol; // 0-based, inclusive
        Style style;
    };
    Style effectiveStyle(int row, int col, const Style& own) const;
    lxw_format* format(const Style& style);
    void measure(int col, const QString& text, const Style& style);
    void noteError(int code);
    QString displayText(const QVariant& value, const Style& style) const;

    QString m_path;
    QString m_partPath; // where the workbook is built before it is renamed to m_path
    QByteArray m_workFolder;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    bool m_saved = false;
    int m_firstError = 0;
    QHash<int, Style> m_columnStyles;
    QHash<int, double> m_fixedWidths;
    QHash<int, double> m_fitted; // column -> widest text so far, in characters
    QVector<RangeStyle> m_ranges;
    QHash<quint64, bool> m_written; // cells written inside styled ranges
    QHash<QString, lxw_format*> m_formats;
};
