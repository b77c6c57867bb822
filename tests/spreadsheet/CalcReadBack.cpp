/*
 * Reads a workbook back through LibreOffice Calc, so tests see the sheet as Calc understands it.
 * load() has Calc convert the file to flat XML, then walks that XML once from start to end,
 * collecting named styles first and applying them to the columns, rows and cells that follow. Only
 * the first table is read. The results land in maps that the small getters at the end look up, so
 * load() must have returned true before they are of use; on false, m_error holds the reason.
 */
#include "CalcReadBack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// Attributes of one named style, kept as the text found in the file. An empty string means "not
// set here", which is what lets a parent style fill the gap. Cell, row and column styles share
// this type, each using only some of the fields.
struct StyleInfo {
    QString parent;
    QString fontWeight;
    QString fontSize;
    QString fontName;
    QString border;
    QString verticalAlign;
    QString wrap;
    QString rowHeight;
    QString columnWidth;
};

// "0.74pt", "2.0835in", "0.5cm" -> points.
double toPoints(const QString& length)
{
    // Points per unit, with 72 points to the inch: "2.0835in" gives 150.012 and "0.5cm" about
    // 14.17.
    static const QList<QPair<QString, double>> units{
        {"pt", 1.0}, {"in", 72.0}, {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}};
    for (const auto& [unit, factor] : units) {
        if (length.endsWith(unit))
            return length.chopped(unit.size()).toDouble() * factor;
    }
    // Reached without a known unit. An empty or unreadable length becomes 0.
    return length.toDouble();
}

QString firstNonEmpty(const QString& a, const QString& b)
{
    return a.isEmpty() ? b : a;
}

} // namespace

// Gives an empty string when neither name is on the PATH.
QString CalcReadBack::program()
{
    QString p = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    return p;
}

bool CalcReadBack::load(const QString& workbook, const QString& workFolder)
{
    const QString out = workFolder + QStringLiteral("/calc-out");
    QDir().mkpath(out);
    QProcess calc;
    // Joins error output to normal output, so that readAll() below puts both into the error text.
    calc.setProcessChannelMode(QProcess::MergedChannels);
    // A profile folder of its own keeps this run away from the user's settings and from an office
    // already open, which would otherwise take over the request. The option expects a URL, not a
    // path.
    calc.start(program(),
               {QStringLiteral("-env:UserInstallation=") +
                    QUrl::fromLocalFile(workFolder + QStringLiteral("/calc-profile")).toString(),
                QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                QStringLiteral("fods"), QStringLiteral("--outdir"), out, workbook});
    // Four minutes at most. The result is also false when the program could not be started.
    if (!calc.waitForFinished(240000)) {
        calc.kill();
        m_error = QStringLiteral("Calc did not finish: ") + QString::fromLocal8Bit(calc.readAll());
        return false;
    }
    // Only the last suffix is replaced: "report.v2.xlsx" is looked for as "report.v2.fods".
    QFile flat(out + QLatin1Char('/') + QFileInfo(workbook).completeBaseName() + QStringLiteral(".fods"));
    if (!flat.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Calc wrote no sheet: ") + QString::fromLocal8Bit(calc.readAll());
        return false;
    }

    // Filled during the same pass that uses it. This works because the styles stand before the
    // sheets in the file.
    QHash<QString, StyleInfo> styles;
    QXmlStreamReader xml(&flat);
    // Name of the style element being read, empty outside one. Property elements found elsewhere,
    // such as those of default styles, are skipped for that reason.
    QString currentStyle;
    bool inTable = false;
    bool tableDone = false;
    int row = 0; // 0-based row of the current table row
    int rowRepeat = 1;
    int col = 0;
    // Counts column definitions, while col counts the cells within a row; the two advance
    // independently.
    int columnIndex = 0;
    QHash<int, QString> columnDefaultStyle;
    // The cell being read.
    CalcCell cell;
    QString cellStyle;
    int cellRepeat = 1;
    bool inCell = false;
    bool inParagraph = false;
    int paragraphs = 0;
    QString spanStyle;

    // Returns a copy with the gaps filled from the parent, the style's own values winning. Row
    // height and column width are not inherited, and an unknown name gives an all-empty style.
    auto resolve = [&](const QString& name) {
        StyleInfo s = styles.value(name);
        // One level of inheritance is all Calc's flat files use for cells.
        if (!s.parent.isEmpty()) {
            const StyleInfo p = styles.value(s.parent);
            s.fontWeight = firstNonEmpty(s.fontWeight, p.fontWeight);
            s.fontSize = firstNonEmpty(s.fontSize, p.fontSize);
            s.fontName = firstNonEmpty(s.fontName, p.fontName);
            s.border = firstNonEmpty(s.border, p.border);
            s.verticalAlign = firstNonEmpty(s.verticalAlign, p.verticalAlign);
            s.wrap = firstNonEmpty(s.wrap, p.wrap);
        }
        return s;
    };
    // Adds text to the cell and, from the first span on, to its list of formatted runs. Text after
    // a span gets a run too: a bold "Call" followed by plain " sign" gives two runs, the second
    // not bold and with font size 0, as no span style sets one.
    auto addText = [&](const QString& text) {
        cell.text += text;
        if (text == QLatin1String("\n") && !cell.runs.isEmpty()) {
            cell.runs.last().text += text; // a line break belongs to the run it ends
        } else if (!spanStyle.isEmpty() || !cell.runs.isEmpty()) {
            const StyleInfo s = resolve(spanStyle);
            // Neighbouring pieces with the same weight and size are joined, so runs split only
            // where the look changes.
            if (!cell.runs.isEmpty() && cell.runs.last().bold == (s.fontWeight == QLatin1String("bold")) &&
                cell.runs.last().fontSize == toPoints(s.fontSize)) {
                cell.runs.last().text += text;
            } else {
                cell.runs.append({text, s.fontWeight == QLatin1String("bold"), toPoints(s.fontSize)});
            }
        }
    };

    while (!xml.atEnd()) {
        xml.readNext();
        const auto a = xml.attributes();
        const QStringView name = xml.qualifiedName();
        if (xml.isStartElement()) {
            if (name == u"style:style") {
                currentStyle = a.value(QStringLiteral("style:name")).toString();
                styles[currentStyle].parent = a.value(QStringLiteral("style:parent-style-name")).toString();
            } else if (name == u"style:text-properties" && !currentStyle.isEmpty()) {
                StyleInfo& s = styles[currentStyle];
                s.fontWeight = a.value(QStringLiteral("fo:font-weight")).toString();
                s.fontSize = a.value(QStringLiteral("fo:font-size")).toString();
                s.fontName = a.value(QStringLiteral("style:font-name")).toString();
            } else if (name == u"style:table-cell-properties" && !currentStyle.isEmpty()) {
                StyleInfo& s = styles[currentStyle];
                // When the sides differ, there is no common border attribute and the left side
                // stands for the cell.
                s.border = firstNonEmpty(a.value(QStringLiteral("fo:border")).toString(),
                                         a.value(QStringLiteral("fo:border-left")).toString());
                s.verticalAlign = a.value(QStringLiteral("style:vertical-align")).toString();
                s.wrap = a.value(QStringLiteral("fo:wrap-option")).toString();
            } else if (name == u"style:table-row-properties" && !currentStyle.isEmpty()) {
                styles[currentStyle].rowHeight = a.value(QStringLiteral("style:row-height")).toString();
            } else if (name == u"style:table-column-properties" && !currentStyle.isEmpty()) {
                styles[currentStyle].columnWidth = a.value(QStringLiteral("style:column-width")).toString();
            } else if (name == u"table:table" && !tableDone) {
                inTable = true;
            } else if (inTable && name == u"table:table-column") {
                // A missing repeat count reads as 0 and is raised to 1. Rows, cells and spaces
                // below use the same rule.
                const int repeat = qMax(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
                const QString widthStyle = a.value(QStringLiteral("table:style-name")).toString();
                const QString defaultStyle =
                    a.value(QStringLiteral("table:default-cell-style-name")).toString();
                // The last column definition can repeat out to the sheet's edge, so at most 256
                // entries are stored for each, while columnIndex still moves on by the full count.
                for (int i = 0; i < qMin(repeat, 256); ++i) {
                    columnDefaultStyle.insert(columnIndex + i, defaultStyle);
                    // Widths are kept in inches, unlike row heights, which stay in points.
                    m_columnWidths.insert(columnIndex + i,
                                          toPoints(styles.value(widthStyle).columnWidth) / 72.0);
                }
                columnIndex += repeat;
            } else if (inTable && name == u"table:table-row") {
                rowRepeat = qMax(1, a.value(QStringLiteral("table:number-rows-repeated")).toInt());
                const double height =
                    toPoints(styles.value(a.value(QStringLiteral("table:style-name")).toString()).rowHeight);
                for (int i = 0; i < qMin(rowRepeat, 100); ++i)
                    m_rowHeights.insert(row + i, height);
                col = 0;
            } else if (inTable && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
                // Covered cells, those hidden behind a merged one, are read as well. They take up
                // columns, and leaving them out would shift the references of the cells after
                // them.
                inCell = true;
                cell = CalcCell();
                paragraphs = 0;
                cellStyle = a.value(QStringLiteral("table:style-name")).toString();
                cellRepeat = qMax(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
                cell.valueType = a.value(QStringLiteral("office:value-type")).toString();
                // Numbers and dates carry their value in different attributes. A text cell has
                // neither, so its value stays empty and its content is in text.
                cell.value = firstNonEmpty(a.value(QStringLiteral("office:value")).toString(),
                                           a.value(QStringLiteral("office:date-value")).toString());
            } else if (inCell && name == u"text:p") {
                inParagraph = true;
                // A cell's lines are separate paragraphs. The break goes in before the second and
                // later ones, so "a" and "b" become "a\nb" with no break at the end.
                if (paragraphs++ > 0)
                    addText(QStringLiteral("\n"));
            } else if (inCell && name == u"text:span") {
                spanStyle = a.value(QStringLiteral("text:style-name")).toString();
            } else if (inCell && name == u"text:s") {
                // XML folds repeated blanks, so the format writes a run of spaces as an element
                // with a count.
                addText(QString(qMax(1, a.value(QStringLiteral("text:c")).toInt()), QLatin1Char(' ')));
            } else if (inCell && name == u"text:line-break") {
                addText(QStringLiteral("\n"));
            }
        } else if (xml.isCharacters() && inParagraph) {
            addText(xml.text().toString());
        } else if (xml.isEndElement()) {
            if (name == u"style:style") {
                currentStyle.clear();
            } else if (name == u"text:span") {
                spanStyle.clear();
            } else if (name == u"text:p") {
                inParagraph = false;
            } else if (inTable && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
                inCell = false;
                // A cell without a style of its own takes the default of its column. col still
                // points at this cell here, as it is advanced only further down.
                const QString styleName = cellStyle.isEmpty() ? columnDefaultStyle.value(col) : cellStyle;
                const StyleInfo s = resolve(styleName);
                cell.bold = s.fontWeight == QLatin1String("bold");
                cell.fontSize = toPoints(s.fontSize);
                cell.fontName = s.fontName;
                cell.border = s.border;
                cell.verticalAlign = s.verticalAlign;
                cell.wrap = s.wrap == QLatin1String("wrap");
                // A single run means one look for the whole cell, which the cell's own fields
                // describe. Runs are therefore kept only for mixed formatting.
                if (cell.runs.size() < 2)
                    cell.runs.clear();
                // Longer repeats are taken as the filler that pads a sheet to its edge and are not
                // stored. Shorter ones are copied out to each position, so a lookup finds every
                // cell of the block.
                if (cellRepeat <= 100 && rowRepeat <= 100) {
                    for (int r = 0; r < rowRepeat; ++r) {
                        for (int c = 0; c < cellRepeat; ++c) {
                            QString ref;
                            // Turns the column number into letters, counting from 1 with no zero
                            // digit. For 28, 27 % 26 is 1 and gives B, then n becomes 27 / 26 = 1
                            // and gives A in front: "AB". 26 gives "Z" and 27 "AA".
                            for (int n = col + c + 1; n > 0; n = (n - 1) / 26)
                                ref.prepend(QChar('A' + (n - 1) % 26));
                            m_cells.insert(ref + QString::number(row + r + 1), cell);
                        }
                    }
                }
                // Moves on by the full repeat count even when nothing was stored, so later cells
                // keep their right column. Rows do the same below.
                col += cellRepeat;
            } else if (inTable && name == u"table:table-row") {
                row += rowRepeat;
            } else if (name == u"table:table" && inTable) {
                inTable = false;
                // Keeps later sheets from overwriting the cells of the first one.
                tableDone = true;
            }
        }
    }
    // The loop also ends on malformed XML, so this check tells a broken file from a finished one.
    // The maps may be partly filled by then.
    if (xml.hasError()) {
        m_error = xml.errorString();
        return false;
    }
    return true;
}

// Takes a reference such as "B3", in capitals. A cell that was not stored comes back as a default
// CalcCell, so it cannot be told from an empty one.
CalcCell CalcReadBack::cell(const QString& ref) const
{
    return m_cells.value(ref);
}

// Takes the row number as written in a reference, counting from 1, while the map counts from 0.
// The result is in points, or 0 for an unknown row.
double CalcReadBack::rowHeight(int row) const
{
    return m_rowHeights.value(row - 1);
}

// Counts from 0, unlike rowHeight(), so column A is 0. The result is in inches, or 0 for an
// unknown column.
double CalcReadBack::columnWidth(int index) const
{
    return m_columnWidths.value(index);
}
