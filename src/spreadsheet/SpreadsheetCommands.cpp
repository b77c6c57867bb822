/*
 * Turns logbook queries into workbooks, opens them in the spreadsheet application and marks
 * printed QSLs as sent. The export writes each row into the sheet as the store delivers it, while
 * the sticker run first collects the pending contacts, then lays them out and returns their keys.
 * Those keys are marked only after the sheet was opened and the operator has confirmed the
 * printing, so a failed or refused run leaves its contacts pending for the next one.
 */
#include "spreadsheet/SpreadsheetCommands.h"

#include "browse/LogList.h"
#include "browse/Searches.h"
#include "core/ExportFolder.h"
#include "core/LogbookStore.h"
#include "core/Session.h"
#include "core/TextForms.h"
#include "core/WaitCursor.h"
#include "seams/ViewServices.h"
#include "spreadsheet/StickerSheet.h"
#include "spreadsheet/Workbook.h"

#include <QAction>
#include <QDir>
#include <memory>

namespace {

// The marking statement names the keys of the stickers printed; a few hundred per statement keeps
// it under every engine's limit of bound values.
constexpr int kKeysPerStatement = 500;

// The two states selected here are the ones markSent() asks for again before it changes a row, so
// the two statements must change together. PrintStickers() reads the columns by these names.
const QString kPendingQuery = QStringLiteral(
    "SELECT COL_PRIMARY_KEY, COL_CALL, COL_GRIDSQUARE, COL_TIME_ON, COL_FREQ, COL_MODE, COL_RST_SENT, "
    "COL_USER_DEFINED_0, COL_STX, COL_SRX FROM TABLE_HRD_CONTACTS_V01 where COL_QSL_SENT ='Q' or "
    "COL_QSL_SENT ='R';");

// Only the weight is set, so a header cell still takes the number format of its column when the
// styles are merged.
Workbook::Style bold()
{
    Workbook::Style s;
    s.bold = true;
    return s;
}

Workbook::Style numberFormat(const QString& code)
{
    Workbook::Style s;
    s.numberFormat = code;
    return s;
}

} // namespace

// The services and the two views are held by reference and must outlive this object. It has no
// parent, so its owner deletes it; the connections end with it.
SpreadsheetCommands::SpreadsheetCommands(const Widgets& widgets, ViewServices& services, const Views& views)
    : QObject(nullptr), m_s(services), m_v(views)
{
    connect(widgets.mnuExport_to_Excel, &QAction::triggered, this, [this] { exportToExcel(); });
    connect(widgets.mnuPrint_QSL_Stickers, &QAction::triggered, this, [this] { printStickers(); });
}

// A failure is shown here, so callers only act on the result and show no second message.
bool SpreadsheetCommands::openWorkbook(const QString& path)
{
    if (m_s.platform.launcher->openWorkbook(path))
        return true;
    m_s.prompter().message(tr("The spreadsheet application cannot be started to open:\r\n") + path,
                           m_s.title(), Prompter::Icon::Critical);
    return false;
}

void SpreadsheetCommands::exportToExcel()
{
    const std::optional<DateRange> range = m_v.searches.ImpostaDate();
    if (!range)
        return;
    const QString sql = QStringLiteral(
        "SELECT * FROM TABLE_HRD_CONTACTS_V01 where COL_time_on between ? and ? order by COL_time_on;");
    WaitCursor wait;
    Export(sql,
           {QDateTime(range->first, QTime(0, 0), Qt::UTC), QDateTime(range->last, QTime(23, 59), Qt::UTC)},
           QStringLiteral("log_%1_%2.xlsx")
               .arg(TextForms::dateText(range->first), TextForms::dateText(range->last)));
}

// The workbook is made when the first row arrives, so a query without rows leaves no file and
// opens nothing.
void SpreadsheetCommands::Export(const QString& sql, const QVariantList& binds, const QString& fileName)
{
    WaitCursor wait;
    // Gives the windows a chance to repaint before the query and the writing occupy this thread.
    m_s.pumpEvents();
    const QString folder = exportFolder();
    const QString path = QDir(folder).filePath(fileName);
    std::unique_ptr<Workbook> book;
    QStringList columns;
    // Row 1 is the header; the counter goes up before a record is written, so the first record
    // lands in row 2.
    int row = 1;
    const bool ok = m_s.store.forEach(
        sql, binds,
        [&](const LogbookRow& r) {
            if (!book) {
                // The first row starts the sheet: the header, the formats and widths by column letter.
                book = std::make_unique<Workbook>(path);
                book->setDefaultRowHeight(12.5);
                // These formats go by position, not by column name: a query with its columns in
                // another order would put them on other data.
                book->setColumnStyle(QStringLiteral("D"), QStringLiteral("D"),
                                     numberFormat(QStringLiteral("hh:mm")));
                book->setColumnStyle(QStringLiteral("F"), QStringLiteral("G"),
                                     numberFormat(QStringLiteral("0.0000")));
                book->setColumnStyle(QStringLiteral("H"), QStringLiteral("I"),
                                     numberFormat(QStringLiteral("0")));
                // Widths are gathered while cells are written, so the columns to fit have to be
                // named before the header goes in.
                book->autoFitColumns(QStringLiteral("A"), QStringLiteral("T"));
                // This relies on the store having filled `columns` before it delivers the first
                // row; otherwise the header would be empty.
                for (int i = 0; i < columns.size(); ++i)
                    book->write(Workbook::columnLetters(i), 1, columns.at(i), bold());
            }
            ++row;
            for (int i = 0; i < r.columnCount(); ++i) {
                QVariant v = r.value(i);
                // Jet's zero date stands for "no date": the cell stays empty rather than showing 1899.
                if (v.typeId() == QMetaType::QDateTime && TextForms::isNoDate(v.toDateTime()))
                    continue;
                // This form of write() counts columns from 0 and rows from 1.
                book->write(i, row, v);
            }
            return true;
        },
        &columns);
    if (!ok)
        return; // the store has shown the engine's error
    if (!book) {
        m_s.store.ExitQuery();
        return;
    }
    // The folder can be made this late because the library creates its files only when the
    // workbook is saved. mkpath() also succeeds when the folder is already there.
    QString error;
    if (!QDir().mkpath(folder))
        error = tr("the folder cannot be created");
    else if (!book->save(&error) && error.isEmpty())
        error = tr("unknown error");
    if (!error.isEmpty()) {
        // exportToExcel() holds a wait cursor of its own besides the one of this method, so
        // restoring a single one would not be enough before the message box.
        WaitCursor::restoreAll();
        m_s.prompter().message(tr("The workbook cannot be written:\r\n") + path + QStringLiteral("\r\n") +
                                   error,
                               m_s.title(), Prompter::Icon::Critical);
        return;
    }
    WaitCursor::restoreAll();
    openWorkbook(path);
    m_s.pumpEvents();
}

// Keys and stickers are appended in the same pass, so a key is returned just for a contact that
// has a place on the sheet. A run that fails after the layout still carries its keys: the caller
// must look at the outcome before using them.
SpreadsheetCommands::StickerRun SpreadsheetCommands::PrintStickers(const QString& sql)
{
    StickerRun run;
    WaitCursor wait;
    m_s.pumpEvents();
    const LogbookResult pending = m_s.store.query(sql);
    if (!pending.ok()) {
        run.outcome = StickerRun::Failed;
        return run;
    }
    const StickerStation station{m_s.session.MyCall, m_s.session.MyName, m_s.session.MyLocator};
    QList<StickerContact> stickers;
    for (const LogbookRow& r : pending) {
        // A contact without a callsign gets no sticker and stays pending; the sheet goes on.
        if (r.text(QStringLiteral("COL_CALL")).trimmed().isEmpty())
            continue;
        StickerContact c;
        c.call = r.text(QStringLiteral("COL_CALL"));
        c.locator = r.text(QStringLiteral("COL_GRIDSQUARE"));
        c.timeOn = r.value(QStringLiteral("COL_TIME_ON")).toDateTime();
        c.frequencyHz = r.value(QStringLiteral("COL_FREQ"));
        c.mode = r.text(QStringLiteral("COL_MODE"));
        c.rstSent = r.text(QStringLiteral("COL_RST_SENT"));
        c.contest = r.text(QStringLiteral("COL_USER_DEFINED_0"));
        c.stx = r.text(QStringLiteral("COL_STX"));
        c.srx = r.text(QStringLiteral("COL_SRX"));
        stickers.append(c);
        run.keys.append(r.value(QStringLiteral("COL_PRIMARY_KEY")).toLongLong());
    }
    if (stickers.isEmpty()) {
        run.keys.clear();
        return run; // nothing to print
    }

    const QString folder = exportFolder();
    // Local time to the minute tells the sheets of different runs apart.
    const QString path =
        QDir(folder).filePath(QStringLiteral("qsl_stickers_%1.xlsx")
                                  .arg(m_s.localNow().toString(QStringLiteral("yyyy-MM-dd_hhmm"))));
    Workbook book(path);
    Workbook::Style font;
    font.fontName = QStringLiteral("Calibri");
    font.fontSize = 11;
    book.setColumnStyle(QStringLiteral("A"), QStringLiteral("B"), font);
    book.setDefaultRowHeight(150);
    book.setColumnWidth(QStringLiteral("A"), QStringLiteral("B"), 45);
    Workbook::Style frame;
    frame.border = Workbook::Border::Dotted;
    frame.hAlign = Workbook::HAlign::General;
    frame.vAlign = Workbook::VAlign::Center;
    frame.wrap = true; // the sticker's lines show as lines
    // Five stickers end at index 4, which is row 3, so the frame covers A1:B3. B3 holds no sticker
    // and gets its border when the workbook is saved.
    const int lastRow = StickerSheet::row(int(stickers.size()) - 1);
    book.setRangeStyle(QStringLiteral("A1:B%1").arg(lastRow), frame);
    Workbook::Style callFont;
    callFont.fontName = QStringLiteral("Calibri");
    callFont.bold = true;
    callFont.fontSize = 24;
    for (int i = 0; i < stickers.size(); ++i) {
        // A cell's line break is a line feed.
        const QString text =
            StickerSheet::text(stickers.at(i), station).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The cut goes by position: a call of six characters is taken from 22 to 27, so the
        // sticker text must hold it there at the same length. The line breaks shortened above come
        // after it and do not move it. The empty styles leave the rest in the cell's own font.
        const qsizetype callLength = stickers.at(i).call.size();
        book.writeRuns(StickerSheet::column(i), StickerSheet::row(i),
                       {{text.left(StickerSheet::kCallStart), {}},
                        {text.mid(StickerSheet::kCallStart, callLength), callFont},
                        {text.mid(StickerSheet::kCallStart + callLength), {}}});
    }
    QString error;
    if (!QDir().mkpath(folder))
        error = tr("the folder cannot be created");
    else if (!book.save(&error) && error.isEmpty())
        error = tr("unknown error");
    WaitCursor::restoreAll();
    if (!error.isEmpty()) {
        m_s.prompter().message(tr("The workbook cannot be written:\r\n") + path + QStringLiteral("\r\n") +
                                   error,
                               m_s.title(), Prompter::Icon::Critical);
        run.outcome = StickerRun::Failed;
        return run;
    }
    // The file stays in the export folder, but nobody has seen the sheet, so its contacts must not
    // be marked.
    if (!openWorkbook(path)) {
        run.outcome = StickerRun::Failed;
        return run;
    }
    m_s.pumpEvents();
    run.outcome = StickerRun::Shown;
    return run;
}

// The keys go out in batches: 1200 of them make statements of 500, 500 and 200. A failing batch
// ends the loop; nothing here takes back the batches before it, and the remaining contacts stay
// pending. Without keys no statement runs.
void SpreadsheetCommands::markSent(const QVector<qint64>& keys)
{
    const QDate today = m_s.localNow().date();
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        const QVector<qint64> part = keys.mid(from, kKeysPerStatement);
        QStringList marks;
        // The date comes first because its question mark stands ahead of the keys in the
        // statement; a full batch binds 501 values.
        QVariantList binds{QVariant(today)};
        for (const qint64 key : part) {
            marks << QStringLiteral("?");
            binds << QVariant(key);
        }
        // Only the contacts that got a sticker, and only while they are still pending.
        const QString sql =
            QStringLiteral("update TABLE_HRD_CONTACTS_V01 set COL_QSL_SENT_VIA='B', COL_QSLSDATE = ?, "
                           "COL_QSL_SENT ='Y' where (COL_QSL_SENT='R' or COL_QSL_SENT='Q') and "
                           "COL_PRIMARY_KEY in (") +
            marks.join(QLatin1Char(',')) + QStringLiteral(");");
        if (!m_s.store.execute(sql, binds))
            return; // the store has shown the engine's error
    }
}

void SpreadsheetCommands::printStickers()
{
    const StickerRun run = PrintStickers(kPendingQuery);
    if (run.outcome == StickerRun::NothingToPrint) {
        m_s.prompter().message(tr("Nothing to print"), m_s.title(), Prompter::Icon::None);
        return;
    }
    // What went wrong has been shown by then, so this ends without another message.
    if (run.outcome != StickerRun::Shown)
        return;
    // Only the operator can tell whether the paper came out right; a No leaves the contacts
    // pending, to be printed again.
    if (!m_s.prompter().question(tr("Was the printing correct ? Otherwise i can't set the QSL as delivered."),
                                 tr("deleting records")))
        return;
    markSent(run.keys);
    // The list turns to the 40 sent contacts that are newest by contact time, whenever they were
    // marked.
    m_v.list.query() = {
        QStringLiteral(
            "SELECT top 40 * FROM TABLE_HRD_CONTACTS_V01 where COL_QSL_SENT='Y' order by COL_time_on desc;"),
        {},
        ListMode::Contacts};
    m_v.list.Popola_Lista();
}
