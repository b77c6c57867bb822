#pragma once
// "&Export to Excel" (the contacts of a date range as a workbook) and "&Print QSL Stickers" (the
// pending QSLs as stickers on a sheet, then marked as sent). The workbooks are written into the
// per-user export folder and opened in the desktop's spreadsheet application.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

class LogList;
class QAction;
class Searches;
struct ViewServices;

class SpreadsheetCommands : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QAction* mnuExport_to_Excel;
        QAction* mnuPrint_QSL_Stickers;
    };
    /// The export asks its range through `searches`; the stickers show their contacts in `list`.
    struct Views {
        Searches& searches;
        LogList& list;
    };
    SpreadsheetCommands(const Widgets& widgets, ViewServices& services, const Views& views);
    /// The "&Export to Excel" menu entry: asks for the dates and runs Export.
    void exportToExcel();
    /// The "&Print QSL Stickers" menu entry: the sticker sheet, the question and the marking.
    void printStickers();

    /// Copies every column of the query's rows into a new workbook `fileName` and opens it.
    void Export(const QString& sql, const QVariantList& binds, const QString& fileName);

    /// What PrintStickers did: nothing to print, a failure already shown, or the keys of the
    /// contacts that got a sticker.
    struct StickerRun {
        enum Outcome { NothingToPrint, Failed, Shown } outcome = NothingToPrint;
        QVector<qint64> keys;
    };
    /// Lays out one sticker per pending contact with a callsign, two a row, and opens the sheet.
    StickerRun PrintStickers(const QString& sql);

private:
    bool openWorkbook(const QString& path);
    void markSent(const QVector<qint64>& keys);

    ViewServices& m_s;
    Views m_v;
};
