#pragma once
// Opens a workbook in LibreOffice Calc (headless), has it saved as a flat OpenDocument sheet and reads
// that back: what a real spreadsheet program made of the file, cell by cell.

#include <QHash>
#include <QList>
#include <QString>

struct CalcCell {
    QString valueType; // "string", "float", "date", ... ; empty for an empty cell
    QString value;     // office:value, office:date-value, or the text
    QString text;      // the shown text, lines joined with "\n"
    bool bold = false;
    double fontSize = 0;
    QString fontName;
    QString border; // fo:border (or the left edge's) as Calc writes it, e.g. "0.74pt dotted #000000"
    QString verticalAlign;
    bool wrap = false;
    /// The runs of a text with more than one font: (text, bold, size).
    struct Run {
        QString text;
        bool bold = false;
        double fontSize = 0;
    };
    QList<Run> runs;
};

class CalcReadBack {
public:
    /// The Calc program, or "" when it is not installed.
    static QString program();

    /// Converts `workbook` with Calc; false with the reason in error() when it cannot.
    bool load(const QString& workbook, const QString& workFolder);
    QString error() const { return m_error; }

    /// The cell at "A1"-style reference (an empty cell when the sheet has none there).
    CalcCell cell(const QString& ref) const;
    /// The height of row `row` (from 1) in points; 0 when unknown.
    double rowHeight(int row) const;
    /// The width of column `index` (from 0) in inches; 0 when unknown.
    double columnWidth(int index) const;

private:
    QString m_error;
    QHash<QString, CalcCell> m_cells;
    QHash<int, double> m_rowHeights;
    QHash<int, double> m_columnWidths;
};
