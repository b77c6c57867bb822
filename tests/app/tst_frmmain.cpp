// The main window as it stands once created: its controls, lists, menus, the two start modes,
// the version message and the end of the program.
#include "core/ProgramSettings.h"
#include "entry/EntryForm.h"
#include "geo/MapView.h"
#include "support/MainFixture.h"
#include "support/TestMain.h"

#include "browse/LogList.h"
#include "ui_FrmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Opens the main window on fake services, a new one for each test or data row, and checks layout,
// texts, lists, menus, start modes and closing. A function given to MainFixture prepares settings,
// session values, contacts or fake parts before the window exists, because the window takes them
// in while it is built. After that the tests press buttons, send keys or trigger actions, then
// read the widgets and what the fakes recorded: messages, prompts, page visits and calls to end
// the program. One table of controls serves both the test of kind and frame and the test of the
// arrangement.
QStringList comboEntries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList actionNames(const QMenu* menu)
{
    // Keeps the menu's own order, so comparing the result also checks the sequence of the entries;
    // an action without a name shows up as an empty string.
    QStringList out;
    for (const QAction* a : menu->actions())
        out << a->objectName();
    return out;
}

// Every control with its kind, its frame and its place in the old fixed form (left, top in
// px in its frame; where given, width and height): the laid-out window keeps that arrangement.
void controlTable(const std::function<void(const char*, const char*, const char*, QRect)>& row)
{
    // For most controls only the place matters, so width and height are left at zero; the
    // arrangement test reads nothing but the top left corner.
    const auto at = [](int x, int y) { return QRect(x, y, 0, 0); };
    // Each entry goes to the callback as name, kind, frame and place. Places count from the
    // frame's own corner, so they can be compared only between controls of one frame.
    row("Frame1", "QGroupBox", "centralwidget", QRect(8, 0, 369, 457));
    row("Label23", "QLabel", "Frame1", at(8, 16));
    row("Label14", "QLabel", "Frame1", at(208, 16));
    row("Label24", "QLabel", "Frame1", at(8, 56));
    row("Label13", "QLabel", "Frame1", at(16, 80));
    row("Frame6", "QGroupBox", "Frame1", at(8, 104));
    row("Label9", "QLabel", "Frame6", at(8, 24));
    row("Text9", "QLineEdit", "Frame6", at(80, 24));
    row("Label8", "QLabel", "Frame6", at(8, 56));
    row("Text7", "QLineEdit", "Frame6", at(80, 56));
    row("Label15", "QLabel", "Frame6", at(8, 88));
    row("Text11", "QLineEdit", "Frame6", at(80, 88));
    row("Label4", "QLabel", "Frame6", at(192, 88));
    row("Combo3", "QComboBox", "Frame6", at(288, 88));
    row("Label10", "QLabel", "Frame6", at(8, 120));
    row("Text10", "QLineEdit", "Frame6", at(80, 120));
    row("Label11", "QLabel", "Frame6", at(8, 152));
    row("Combo2", "QComboBox", "Frame6", at(80, 152));
    row("Label12", "QLabel", "Frame6", at(216, 152));
    row("Check1", "QCheckBox", "Frame6", at(320, 152));
    row("Label25", "QLabel", "Frame6", at(216, 168));
    row("Check2", "QCheckBox", "Frame6", at(320, 168));
    row("Label26", "QLabel", "Frame6", at(8, 176));
    row("Check3", "QCheckBox", "Frame6", at(80, 176));
    // This field is hidden at the start, so its place has no visible counterpart and the
    // arrangement test leaves it out.
    row("txtLoc_0", "QLineEdit", "Frame1", at(248, 296));
    row("Frame3", "QGroupBox", "Frame1", at(8, 312));
    row("Label22", "QLabel", "Frame3", at(8, 24));
    row("Combo5", "QComboBox", "Frame3", at(80, 24));
    row("Frame5", "QGroupBox", "Frame1", at(8, 384));
    row("Label3", "QLabel", "Frame5", at(8, 24));
    row("Text4", "QLineEdit", "Frame5", at(72, 24));
    row("Combo4", "QComboBox", "Frame5", at(160, 24));
    row("Combo1", "QComboBox", "Frame5", at(232, 24));
    row("Label20", "QLabel", "Frame5", at(312, 24));
    row("Frame2", "QGroupBox", "centralwidget", QRect(384, 0, 577, 457));
    row("List1", "QListView", "Frame2", QRect(8, 16, 561, 436));
    // This button and the next lie on top of List1, which spans 8 to 569 across and 16 to 452
    // down. The arrangement test passes over the pair because neither their left edges nor their
    // tops are close.
    row("Command2", "QPushButton", "Frame2", at(472, 408));
    row("Command4", "QPushButton", "Frame2", at(504, 408));
    row("Frame4", "QGroupBox", "centralwidget", QRect(8, 464, 953, 81));
    row("Label18", "QLabel", "Frame4", at(8, 16));
    row("Text1", "QLineEdit", "Frame4", at(8, 40));
    row("Label19", "QLabel", "Frame4", at(96, 16));
    row("Text2", "QLineEdit", "Frame4", at(96, 40));
    row("Label1", "QLabel", "Frame4", at(152, 16));
    row("Text3", "QLineEdit", "Frame4", at(152, 40));
    row("Label5", "QLabel", "Frame4", at(240, 16));
    row("Text5", "QLineEdit", "Frame4", at(240, 40));
    row("Label6", "QLabel", "Frame4", at(312, 16));
    row("Text6", "QLineEdit", "Frame4", at(312, 40));
    row("Label7", "QLabel", "Frame4", at(384, 16));
    row("txtLoc_1", "QLineEdit", "Frame4", at(384, 40));
    row("Label21", "QLabel", "Frame4", at(464, 16));
    row("Label2", "QLabel", "Frame4", at(464, 40));
    row("Label17", "QLabel", "Frame4", at(544, 40));
    row("Text12", "QLineEdit", "Frame4", at(608, 40));
    row("labDistance", "QLabel", "Frame4", at(672, 24));
    row("Label16", "QLabel", "Frame4", at(672, 48));
    row("Line2", "QFrame", "Frame4", at(663, 16));
    row("Line1", "QFrame", "Frame4", at(767, 16));
    row("Command3", "QPushButton", "Frame4", at(784, 24));
    row("Command1", "QPushButton", "Frame4", at(864, 24));
}

/// The frame a control lies in: its nearest group box (a panel between them is no frame).
QWidget* frameOf(QWidget* w)
{
    // Starts at the parent, so a group box gives the frame around it and not itself: Frame6 gives
    // Frame1. The central widget ends the search for the outermost boxes.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QGroupBox*>(p) || p->objectName() == QLatin1String("centralwidget"))
            return p;
    // Reached when neither a group box nor the central widget lies above the widget; callers have
    // to expect null.
    return nullptr;
}

} // namespace

// Covers the single controls: kind, frame, place, text, state and colour, and the way Tab leads
// through them.
class TestFrmMainControls : public QObject {
    Q_OBJECT
private slots:
    void control_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("frame");
        // The place is ignored here; arrangementAsBefore uses it.
        controlTable([](const char* name, const char* kind, const char* frame, QRect) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << QString::fromLatin1(frame);
        });
    }

    void control()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, frame);
        // Each row opens a window of its own, so no row sees what another did to it.
        MainFixture f;
        auto* w = f.main->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // inherits() also accepts derived classes, so a control may be replaced by a subclass of
        // the expected kind.
        QVERIFY2(w->inherits(kind.toLatin1()), w->metaObject()->className());
        QWidget* in = frameOf(w);
        QVERIFY(in);
        QCOMPARE(in->objectName(), frame);
        // Every control lies wholly inside its frame.
        const QRect inFrame(w->mapTo(in, QPoint(0, 0)), w->size());
        // Both rectangles are in the frame's coordinates. mapTo() adds up the offsets of panels in
        // between, which the control's own geometry would not include.
        QVERIFY2(QRect(QPoint(0, 0), in->size()).contains(inFrame),
                 qPrintable(name + QStringLiteral(" leaves ") + frame));
        // Holds for each combo box in the table: its text can be typed as well as chosen.
        if (auto* box = qobject_cast<QComboBox*>(w))
            QVERIFY(box->isEditable());
    }

    // At the window's first size the controls keep the old form's arrangement: what stood left of
    // another on its row still does, what stood above another still does.
    void arrangementAsBefore()
    {
        struct Old {
            QString name;
            QString frame;
            QPoint at;
        };
        // The table is copied into a list first, because each entry has to be compared with the
        // others.
        QList<Old> table;
        controlTable([&table](const char* name, const char*, const char* frame, QRect place) {
            table.append({QString::fromLatin1(name), QString::fromLatin1(frame), place.topLeft()});
        });
        MainFixture f;
        // The comparisons below hold for this size, so a different start size is reported first,
        // not as a row of misplaced controls.
        QCOMPARE(f.main->centralWidget()->size(), QSize(969, 554));
        // Goes through each pair in both orders, so the tests below need only "a left of b" and "a
        // above b"; the mirrored case comes up when the two swap roles.
        for (const Old& a : table) {
            for (const Old& b : table) {
                // Leaves out pairs from different frames, whose places have different origins, a
                // control paired with itself, and the hidden locator field.
                if (a.frame != b.frame || a.name == b.name || a.name == QLatin1String("txtLoc_0") ||
                    b.name == QLatin1String("txtLoc_0"))
                    continue;
                QWidget* wa = f.main->findChild<QWidget*>(a.name);
                QWidget* wb = f.main->findChild<QWidget*>(b.name);
                QWidget* frame = frameOf(wa);
                const QPoint pa = wa->mapTo(frame, QPoint(0, 0));
                const QPoint pb = wb->mapTo(frame, QPoint(0, 0));
                const QString pair = a.name + QStringLiteral(" / ") + b.name;
                // Tops at most 4 px apart count as one row. Label18 at (8, 16) and Label19 at (96,
                // 16) qualify, so the right edge of Label18 may not pass the left edge of Label19.
                if (qAbs(a.at.y() - b.at.y()) <= 4 && a.at.x() < b.at.x())
                    QVERIFY2(pa.x() + wa->width() <= pb.x(), qPrintable(pair + QStringLiteral(": left of")));
                // Needs left edges within 4 px and more than 8 px between the tops. Label18 at (8,
                // 16) and Text1 at (8, 40) qualify because 24 < 40; Label24 at x 8 and Label13 at
                // x 16 are not compared.
                if (a.at.y() + 8 < b.at.y() && qAbs(a.at.x() - b.at.x()) <= 4)
                    QVERIFY2(pa.y() + wa->height() <= pb.y(), qPrintable(pair + QStringLiteral(": above")));
            }
        }
    }

    void controlsDoNotOverlap()
    {
        // Only the list, the web view and the zoom buttons share a place (and the hidden own locator
        // lies where nobody sees it).
        MainFixture f;
        // Exempt by name; a new control that is meant to lie over another must be added here or
        // the test fails.
        const QSet<QString> sharing{QStringLiteral("List1"), QStringLiteral("WebBrowser1"),
                                    QStringLiteral("Command2"), QStringLiteral("Command4"),
                                    QStringLiteral("txtLoc_0")};
        // Works through one group box at a time, because geometry() counts from the parent and
        // only brothers and sisters can be compared directly.
        const auto frames = f.main->findChildren<QGroupBox*>();
        for (QWidget* parent : frames) {
            QList<QWidget*> kids;
            // children() also lists objects that are not widgets, such as layouts; the cast drops
            // them.
            for (QObject* o : parent->children())
                if (auto* k = qobject_cast<QWidget*>(o); k && !sharing.contains(k->objectName()))
                    kids << k;
            // Starting j after i compares each pair once and no widget with itself.
            for (int i = 0; i < kids.size(); ++i)
                for (int j = i + 1; j < kids.size(); ++j)
                    QVERIFY2(!kids[i]->geometry().intersects(kids[j]->geometry()),
                             qPrintable(kids[i]->objectName() + QStringLiteral(" overlaps ") +
                                        kids[j]->objectName()));
        }
    }

    void captionsFitTheirLabels()
    {
        MainFixture f;
        for (QLabel* l : f.main->findChildren<QLabel*>()) {
            if (l->text().isEmpty())
                continue;
            // Measures with the label's own alignment and wrapping, since a wrapped text needs
            // less width but more height than the same text on one line.
            int flags = int(l->alignment());
            if (l->wordWrap())
                flags |= Qt::TextWordWrap;
            const QRect need = l->fontMetrics().boundingRect(l->contentsRect(), flags, l->text());
            // Both directions count: a wrapped caption can fit the width and still lose its last
            // line.
            QVERIFY2(
                need.width() <= l->contentsRect().width() && need.height() <= l->contentsRect().height(),
                qPrintable(l->objectName() + QStringLiteral(" clips \"") + l->text() + QStringLiteral("\"")));
        }
        // The text must stay more than 4 px narrower than the button, because the button's border
        // takes part of the width.
        for (QPushButton* b : f.main->findChildren<QPushButton*>())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width() - 4,
                     qPrintable(b->objectName()));
    }

    // The operator's way through the window with the keyboard: from the call field of a new
    // contact, Tab goes round every field it stops at in this order, and back to the call.
    void tabOrder()
    {
        MainFixture f;
        f.main->activateWindow();
        // The press alone is enough for the button to act. Without a new contact Combo5 is
        // disabled, as startContents shows, and Tab would pass it by.
        QTest::mousePress(f.ui()->Command3, Qt::LeftButton); // new QSO: the call field takes keys
        // Sets the starting point outright, so the round is counted from the call field wherever
        // the button left the focus.
        f.ui()->Text3->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), f.ui()->Text3);
        // The focus of an editable combo box sits in its inner line edit, which has no name;
        // climbing to the first named parent gives the box itself.
        const auto named = [](QWidget* w) {
            while (w && w->objectName().isEmpty())
                w = w->parentWidget(); // an editable box's own line
            return w ? w->objectName() : QString();
        };
        QStringList order;
        // The full round has 19 stops. The limit of 24 ends the loop if Tab never returns to
        // Text3, and the comparison then shows the path it took.
        for (int i = 0; i < 24; ++i) {
            // Each key goes to the widget that holds the focus at that moment, as it would for a
            // person typing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << named(QApplication::focusWidget());
            if (order.last() == QLatin1String("Text3"))
                break;
        }
        // The check boxes, the "+" and "-" buttons and Text12 are not in the round, so adding any
        // of them to the Tab chain fails here.
        QCOMPARE(
            order.join(QLatin1Char(' ')),
            QStringLiteral(
                "Text5 Text6 txtLoc_1 Command3 Command1 Text9 Text7 Text11 Combo3 Text10 Combo2 Combo5 Text4 "
                "Combo4 Combo1 List1 Text1 Text2 Text3"));
    }

    void startContents_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        // Visible and enabled are the defaults, so only the rows that differ name them.
        auto row = [](const char* name, const QString& text, bool visible = true, bool enabled = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << text << visible << enabled;
        };
        row("Label23", QStringLiteral("QQ0ORV"));
        row("Label14", QStringLiteral("JN44XK"));
        // This text is not built in: startContents writes it to the settings before the window
        // opens.
        row("Label24", QStringLiteral("near Piacenza"));
        row("Label13", QString());
        row("Label9", QStringLiteral("Name"));
        row("Label8", QStringLiteral("QTH"));
        row("Label15", QStringLiteral("Contry"));
        row("Label4", QStringLiteral("Italian provinces"));
        row("Label10", QStringLiteral("Comment"));
        row("Label11", QStringLiteral("QSL delivery"));
        row("Label12", QStringLiteral("eQSL received"));
        row("Label25", QStringLiteral("eQSL sended"));
        row("Label26", QStringLiteral("QSL received"));
        row("Label22", QStringLiteral("Contest"));
        row("Label3", QStringLiteral("freq./band"));
        row("Label20", QStringLiteral("mode"));
        row("Label18", QStringLiteral("Date"));
        row("Label19", QStringLiteral("UTC Time"));
        row("Label1", QStringLiteral("Call"));
        row("Label5", QStringLiteral("RS sent"));
        row("Label6", QStringLiteral("RS received"));
        row("Label7", QStringLiteral("Locator"));
        row("Label21", QString());
        // The next three controls exist from the start but stay hidden in an idle form, so they
        // are checked by text as well as by visibility.
        row("Label2", QString(), false);
        row("Label17", QStringLiteral("- srx nr."), false);
        row("Text12", QStringLiteral("0"), false);
        // Hidden, yet it carries the own locator, so its text must be right although nobody sees
        // it.
        row("txtLoc_0", QStringLiteral("JN44XK"), false);
        row("txtLoc_1", QString());
        row("labDistance", QString());
        row("Label16", QString());
        row("Command2", QStringLiteral("+"));
        row("Command4", QStringLiteral("-"));
        row("Command3", QStringLiteral("new QSO"));
        row("Command1", QStringLiteral("log view"));
        // The three check boxes can be seen but not changed while no contact is being entered.
        row("Check1", QString(), true, false);
        row("Check2", QString(), true, false);
        row("Check3", QString(), true, false);
        row("Combo5", QString(), true, false); // idle form: no contest, not editable
    }

    void startContents()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        // The setting has to be there before the window is built, since the label is filled at
        // that time.
        MainFixture f([](MainFixture& before) {
            before.settings->write(QStringLiteral("display_locator"), QStringLiteral("near Piacenza"));
        });
        QWidget* w = f.main->findChild<QWidget*>(name);
        QVERIFY(w);
        // Stays empty for a widget of none of the four kinds below. QAbstractButton covers both
        // push buttons and check boxes.
        QString shown;
        if (auto* l = qobject_cast<QLabel*>(w))
            shown = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            shown = e->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            shown = b->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            shown = c->currentText();
        QCOMPARE(shown, text);
        // isVisible() is true only when the parents are shown too, so this also relies on the
        // fixture having shown the window.
        QCOMPARE(w->isVisible(), visible);
        QCOMPARE(w->isEnabled(), enabled);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            QVERIFY(!c->isChecked());
    }

    void framesHaveNoCaption()
    {
        MainFixture f;
        const auto frames = f.main->findChildren<QGroupBox*>();
        // The count keeps the loop from passing on an empty or shortened list: the frames are
        // Frame1 to Frame6.
        QCOMPARE(frames.size(), 6);
        for (const QGroupBox* g : frames)
            QVERIFY2(g->title().isEmpty(), qPrintable(g->objectName()));
    }

    void colours()
    {
        MainFixture f;
        auto* u = f.ui();
        // A label draws its text with the palette's WindowText role, so this is the colour the
        // operator sees.
        QCOMPARE(u->Label23->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(u->Label14->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(u->Label24->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(u->Label24->font().bold() && u->Label24->font().italic());
        QCOMPARE(u->Label24->font().pointSize(), 12);
        QCOMPARE(u->Label13->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(u->Label13->font().bold());
        QCOMPARE(u->Label21->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        for (const QLabel* l : {u->Label2, u->labDistance, u->Label16})
            QVERIFY2(l->font().bold(), qPrintable(l->objectName()));
        QCOMPARE(u->Label16->toolTip(), QStringLiteral("click right mouse for tracking"));
    }

    void ownStationComesFromTheSettings()
    {
        // The labels show what the settings hold when the window opens.
        MainFixture f([](MainFixture& before) {
            // All four values are written before the window exists; after that the labels, the
            // session and the entry form must each show their share.
            before.settings->write(QStringLiteral("MY_CALL"), QStringLiteral("QQ9ZZ"));
            before.settings->write(QStringLiteral("MY_GRIDSQUARE"), QStringLiteral("JN61AA"));
            before.settings->write(QStringLiteral("last_remark"), QStringLiteral("tnx fer QSO"));
            before.settings->write(QStringLiteral("Memory_CONTRY"), QStringLiteral("San Marino"));
        });
        QCOMPARE(f.ui()->Label23->text(), QStringLiteral("QQ9ZZ"));
        QCOMPARE(f.ui()->Label14->text(), QStringLiteral("JN61AA"));
        // The session must carry the same call and locator as the labels, or saving and display
        // would disagree about the station.
        QCOMPARE(f.session.MyCall, QStringLiteral("QQ9ZZ"));
        QCOMPARE(f.session.MyLocator, QStringLiteral("JN61AA"));
        QCOMPARE(f.main->entry().rememberedRemark(), QStringLiteral("tnx fer QSO"));
        QCOMPARE(f.main->entry().rememberedCountry(), QStringLiteral("San Marino"));
        // The function above sets no zoom, so this is the value the map starts with here.
        QCOMPARE(f.main->map().zoom(), 9);
    }
};

// Covers what the combo boxes offer and how the log list gives out its lines.
class TestFrmMainLists : public QObject {
    Q_OBJECT
private slots:
    void fixedLists()
    {
        MainFixture f;
        auto* u = f.ui();
        // The order is part of the check, because it is the order in which the operator sees the
        // modes.
        QCOMPARE(comboEntries(u->Combo1), (QStringList{"SSB", "FM", "CW", "RTTY", "FSK441", "ISCAT", "JT65",
                                                       "PSK31", "PSK63", "FT8", "FT4", "MSK144", "Q65"}));
        // The empty text is a real third entry, so the QSL state can also be picked as blank.
        QCOMPARE(comboEntries(u->Combo2), (QStringList{"Queued", "Sent", ""}));
        // 4 m and the microwave bands too: every band the radio and WSJT-X may report.
        QCOMPARE(comboEntries(u->Combo4),
                 (QStringList{"6m",     "4m",   "2m",  "70cm",  "23cm",  "13cm", "9cm",   "6cm",  "3cm",
                              "1.25cm", "6mm",  "4mm", "2.5mm", "2mm",   "1mm",  "submm", "160m", "80m",
                              "60m",    "40m",  "30m", "20m",   "17m",   "15m",  "12m",   "10m",  "2190m",
                              "630m",   "560m", "8m",  "5m",    "1.25m", "33cm"}));
        // Only the count and three entries are checked: the first, the last, and one in the middle
        // whose name has an apostrophe.
        const QStringList provinces = comboEntries(u->Combo3);
        QCOMPARE(provinces.size(), 110);
        QCOMPARE(provinces.first(), QStringLiteral("AG - Agrigento"));
        // AQ at index 44 shows that the list does not run by the two-letter code, which would put
        // it near the top.
        QCOMPARE(provinces.at(44), QStringLiteral("AQ - L'Aquila"));
        QCOMPARE(provinces.last(), QStringLiteral("VT - Viterbo"));
        // The contests of the local month (the fake clock: 2020-12-20), "no contest" first.
        const QStringList contests = comboEntries(u->Combo5);
        // Twelve counts the empty first entry, so eleven contests are offered.
        QCOMPARE(contests.size(), 12);
        QCOMPARE(contests.at(0), QString());
        // These names carry the year and month of the clock, here 2020 12; the last entry has
        // none, so not each name is built that way.
        QCOMPARE(contests.at(1), QStringLiteral("IAC 50 MHz - 2020 12"));
        QCOMPARE(contests.at(3), QStringLiteral("IAC 432 MHz - 2020 12"));
        QCOMPARE(contests.last(), QStringLiteral("Contest Lario"));
    }

    void filledListsShowNoEntry()
    {
        // Filling the lists leaves the fields as the idle form left them: no province, no QSL state,
        // no contest.
        MainFixture f;
        // A combo box that gets its first items can select one by itself; an empty text proves
        // that the filling left no choice behind.
        QCOMPARE(f.ui()->Combo3->currentText(), QString());
        QCOMPARE(f.ui()->Combo2->currentText(), QString());
        QCOMPARE(f.ui()->Combo5->currentText(), QString());
    }

    void listDragsItsLineAsText()
    {
        MainFixture f;
        auto* list = f.ui()->List1;
        QVERIFY(list->dragEnabled());
        // Lines can be dragged out of the list, but nothing can be dropped on it.
        QCOMPARE(list->dragDropMode(), QAbstractItemView::DragOnly);
        // Gives the model a single line directly, so the test needs no stored contact.
        f.main->logList().model().setLines(
            {{QStringLiteral("2m - SSB - 2020-12-20 14:05 - QQ1AB - Ugo - Roma | 7"), LogLineKind::Contact,
              7}});
        // mimeData() hands over a new object that the caller must delete; the unique_ptr does that
        // even when a check below ends the test early.
        std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(0, 0)}));
        QVERIFY(data);
        QCOMPARE(data->text(), QStringLiteral("2m - SSB - 2020-12-20 14:05 - QQ1AB - Ugo - Roma | 7"));
    }
};

// Covers the two menus: their entries, captions and keys, the check marks at the start, and the
// version message.
class TestFrmMainMenus : public QObject {
    Q_OBJECT
private slots:
    void optionMenu()
    {
        MainFixture f;
        auto* u = f.ui();
        const auto bar = f.main->menuBar()->actions();
        // The bar holds the option menu and then the search menu; another menu must be added here
        // and in the tests below that count them.
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar.first()->text(), QStringLiteral("&Option"));
        QCOMPARE(bar.first()->menu(), u->mnuOption);

        // Names and captions are two lists matched by position, so an entry added to one needs its
        // partner at the same place in the other.
        const QStringList names{"mnuBlank_0",
                                "mnuInternet_mode",
                                "mnuGooogle_maps_API_key",
                                "mnuMap_tiles",
                                "mnuQrz_enable",
                                "mnuQrz_manual_login",
                                "mnuQrz_manual_logout",
                                "mnuBlank_1",
                                "mnuPrint_QSL_Stickers",
                                "mnuBlank_2",
                                "mnuExport_to_Excel",
                                "mnuExport_to_ADIF",
                                "mnuExport_to_ADX",
                                "mnuExport_to_EDI",
                                "mnuCheck_an_EDI_file",
                                "mnuBlank_3",
                                "mnuImport_from_ADIF",
                                "mnuImport_from_EDI",
                                "mnuWaip_count",
                                "mnuSquares_worked",
                                "mnuRig_control",
                                "mnuRotator_control",
                                "mnuRotator_bearing",
                                "mnuRotator_long_path",
                                "mnuWSJT_X_logging",
                                "mnuLog_table",
                                "mnuKst_chat",
                                "mnuBlank_4",
                                "mnuInformazioni_su",
                                "mnuBlank_5",
                                "mnuEsci"};
        const QStringList texts{"",
                                "&Internet mode",
                                "&Gooogle maps API key",
                                "Map tile&s...",
                                "QRZ.com - e&nable",
                                "QRZ.com - manual &login",
                                "QRZ.com - manual logo&ut",
                                "",
                                "&Print QSL Stickers",
                                "",
                                "Export to Ex&cel",
                                "Export to &ADIF",
                                "Export to AD&X",
                                "Export to E&DI",
                                "Chec&k an EDI file...",
                                "",
                                "I&mport from ADIF",
                                "Import &from EDI",
                                "&Waip count",
                                "S&quares worked...",
                                "&Rig control...",
                                "R&otator control...",
                                "Antenna &to the bearing",
                                "Antenna to the long pat&h",
                                "WS&JT-X logging",
                                "Log ta&ble",
                                "ON&4KST chat...",
                                "",
                                "Informa&zioni su ",
                                "",
                                "&Esci"};
        // Compares the whole list first; only then is it certain that the index in the loop below
        // fits the names.
        QCOMPARE(actionNames(u->mnuOption), names);
        const auto actions = u->mnuOption->actions();
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->text(), texts[i]);
            // The blank entries are ordinary actions with an empty caption, not separators, so
            // code that walks the menu has to skip them by their text.
            QVERIFY(!actions[i]->isSeparator());
            // Only these two blanks are disabled; mnuBlank_0 to mnuBlank_3 are expected to be
            // enabled.
            const bool disabledBlank = names[i] == "mnuBlank_4" || names[i] == "mnuBlank_5";
            QCOMPARE(actions[i]->isEnabled(), !disabledBlank);
            // Just these three entries carry a check mark; any other entry that became checkable
            // would fail here.
            const bool checkable = names[i] == "mnuInternet_mode" || names[i] == "mnuQrz_enable" ||
                                   names[i] == "mnuWSJT_X_logging";
            QCOMPARE(actions[i]->isCheckable(), checkable);
        }
    }

    void serviceNameIsTheDeployments()
    {
        MainFixture f([](MainFixture& before) {
            // The name is set before the window is built, because the captions are put together at
            // that time.
            before.fake.platform.deployment.qrzName = QStringLiteral("CallBook");
        });
        // Only the service's name changes; the rest of the caption and the letter marked by "&"
        // stay the same.
        QCOMPARE(f.ui()->mnuQrz_enable->text(), QStringLiteral("CallBook - e&nable"));
        QCOMPARE(f.ui()->mnuQrz_manual_login->text(), QStringLiteral("CallBook - manual &login"));
        QCOMPARE(f.ui()->mnuQrz_manual_logout->text(), QStringLiteral("CallBook - manual logo&ut"));
    }

    // A name with an "&" is shown as written, and takes no key of the menu.
    void serviceNameWithAnAmpersand()
    {
        MainFixture f([](MainFixture& before) {
            before.fake.platform.deployment.qrzName = QStringLiteral("Calls&Co");
        });
        // Qt shows "&&" as one "&", so the name has to be doubled when it is put in front of the
        // caption.
        QCOMPARE(f.ui()->mnuQrz_enable->text(), QStringLiteral("Calls&&Co - e&nable"));
        // The key comes from "e&nable", so it is Alt+N; with a single "&" in the name it would be
        // Alt+C.
        QCOMPARE(QKeySequence::mnemonic(f.ui()->mnuQrz_enable->text()), QKeySequence(Qt::ALT | Qt::Key_N));
    }

    // The search menu opens at the right button, and from the keyboard in the menu bar.
    void searchMenu()
    {
        MainFixture f;
        auto* u = f.ui();
        QCOMPARE(u->mnuSearch->title(), QStringLiteral("&Search"));
        const auto bar = f.main->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar.at(1)->menu(), u->mnuSearch);
        // The names are fixed in this order, and the captions below are expected in the same
        // order.
        QCOMPARE(actionNames(u->mnuSearch),
                 (QStringList{"mnuSearch_for_CALL", "mnuSearch_for_NAME", "mnuSearch_for_LOCATOR",
                              "mnuSearch_for_DATE", "mnuSearch_fo_MODE", "mnuSearch_for_MODE_and_DATE"}));
        QStringList texts;
        for (const QAction* a : u->mnuSearch->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{"Search for &CALL", "Search for &NAME", "Search for &LOCATOR",
                                     "Search for &DATE", "Search fo &MODE", "Search for MODE &and DATE"}));
    }

    // Within each menu, and along the menu bar, every entry with a caption has its own key.
    void mnemonicsUniqueInEveryMenu()
    {
        MainFixture f([](MainFixture& before) {
            // The service's name is the deployment's: one that begins like other entries.
            before.fake.platform.deployment.qrzName = QStringLiteral("Eqsl Info");
        });
        // Collects the menus already visited, which also keeps a menu that can be reached twice
        // from being checked again.
        QList<const QMenu*> menus;
        // Checks one level of entries. A failing check inside returns from this function only, so
        // the other menus are still examined while the test counts as failed.
        const auto keysOf = [](const QList<QAction*>& actions, const QString& where) {
            // New for each call, so the same letter may serve in two different menus but not twice
            // in one.
            QHash<QKeySequence, QString> taken;
            for (const QAction* a : actions) {
                // An entry that opens a menu takes its caption from that menu's title.
                const QString caption = a->menu() ? a->menu()->title() : a->text();
                // Entries without a caption, such as the blanks of the option menu, can have no
                // key and are passed over.
                if (a->isSeparator() || caption.isEmpty())
                    continue;
                // Gives Alt plus the letter after a single "&", or an empty sequence when the
                // caption marks none.
                const QKeySequence key = QKeySequence::mnemonic(caption);
                QVERIFY2(!key.isEmpty(), qPrintable(where + QStringLiteral(": no key for ") + caption));
                QVERIFY2(!taken.contains(key),
                         qPrintable(where + QStringLiteral(": ") + caption + QStringLiteral(" and ") +
                                    taken.value(key) + QStringLiteral(" share ") + key.toString()));
                taken.insert(key, caption);
            }
        };
        keysOf(f.main->menuBar()->actions(), QStringLiteral("menu bar"));
        QList<const QMenu*> pending;
        for (const QAction* a : f.main->menuBar()->actions())
            if (a->menu())
                pending << a->menu();
        // Makes sure the search menu is reached from the bar before the walk starts.
        QVERIFY(pending.contains(f.ui()->mnuSearch));
        // Takes menus from the front and adds their submenus at the back until none are left, so
        // nested menus would be covered as well.
        while (!pending.isEmpty()) {
            const QMenu* menu = pending.takeFirst();
            menus << menu;
            keysOf(menu->actions(), menu->title());
            for (const QAction* a : menu->actions())
                if (a->menu() && !menus.contains(a->menu()))
                    pending << a->menu();
        }
        // The option menu and the search menu, without submenus; the count also proves that the
        // walk did not end early.
        QCOMPARE(menus.size(), 2);
    }

    // Alt+S opens the search menu from wherever the focus is; its letter picks the search, and the
    // list shows what was found.
    void searchMenuFromTheKeyboard()
    {
        MainFixture f([](MainFixture& before) {
            // Two contacts with different calls, so a search that returned everything would show a
            // count of 2.
            before.addContact(
                {{"COL_CALL", "QQ1AB"}, {"COL_TIME_ON", "2020-12-19 10:00"}, {"COL_band", "2m"}});
            before.addContact(
                {{"COL_CALL", "DL1AA"}, {"COL_TIME_ON", "2020-12-19 11:00"}, {"COL_band", "2m"}});
        });
        auto* u = f.ui();
        f.main->activateWindow();
        // Menu keys work only in the active window, so the test waits until the window really is
        // active before it sends any.
        QApplication::setActiveWindow(f.main.get());
        QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
        // A text field holds the focus on purpose: Alt+S must reach the menu bar from there too.
        u->Text5->setFocus(Qt::TabFocusReason);
        QTest::keyClick(u->Text5, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(u->mnuSearch->isVisible());
        // The answer is queued before the key is sent, because the search asks for its text as
        // soon as the entry is chosen.
        f.fake.prompter.inputAnswers << QStringLiteral("qq1");
        // Inside an open menu the letter alone is enough, and C belongs to "Search for &CALL".
        QTest::keyClick(u->mnuSearch, Qt::Key_C);
        QTRY_VERIFY(!u->mnuSearch->isVisible());
        QCOMPARE(f.fake.prompter.inputPrompts, QStringList{"search by CALL"});
        QVERIFY2(f.fake.prompter.messages.isEmpty(), qPrintable(f.fake.prompter.messageTexts().join('|')));
        // The contact comes first and the count last. The answer "qq1" is in lower case and only
        // the beginning of QQ1AB, so neither case nor a missing end may matter.
        QCOMPARE(f.listLines().size(), 3);
        QVERIFY(f.listLines().first().contains(QStringLiteral("QQ1AB")));
        QCOMPARE(f.listLines().last(), QStringLiteral("### end of query, nr. 1 QSO"));

        // Closed without a choice: the list stays as it was.
        QTest::keyClick(u->Text5, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(u->mnuSearch->isVisible());
        QTest::keyClick(u->mnuSearch, Qt::Key_Escape);
        QTRY_VERIFY(!u->mnuSearch->isVisible());
        // Still the three lines of the first search: opening and leaving the menu must not clear
        // the list.
        QCOMPARE(f.listLines().size(), 3);
        QCOMPARE(f.fake.prompter.messages.size(), 0);
    }

    void checkMarks_data()
    {
        QTest::addColumn<QString>("internetMode");
        QTest::addColumn<QString>("qrzEnabled");
        QTest::addColumn<bool>("internetChecked");
        QTest::addColumn<bool>("qrzChecked");
        // The account decides along with the setting: the service's mark needs both a 1 and a user
        // id.
        QTest::addColumn<QString>("user");
        const QString user = QStringLiteral("QQ0ORV");
        QTest::newRow("both 1") << "1"
                                << "1" << true << true << user;
        QTest::newRow("both 0") << "0"
                                << "0" << false << false << user;
        // An empty stored value must count as off, not as an error.
        QTest::newRow("service empty") << "0"
                                       << "" << false << false << user;
        QTest::newRow("internet 1, service 0") << "1"
                                               << "0" << true << false << user;
        QTest::newRow("internet 0, service 1") << "0"
                                               << "1" << false << true << user;
        // No account to log into: the service is off whatever the setting says.
        QTest::newRow("both 1, no user id") << "1"
                                            << "1" << true << false << QString();
    }

    void checkMarks()
    {
        QFETCH(QString, internetMode);
        QFETCH(QString, qrzEnabled);
        QFETCH(bool, internetChecked);
        QFETCH(bool, qrzChecked);
        QFETCH(QString, user);
        // The values go into the session in decoded form, through the settings' own decoding, so
        // the rows can use the text as it is stored.
        MainFixture f([&](MainFixture& before) {
            before.session.InternetMode = Setting::InternetMode.decode(internetMode);
            before.session.QrzEnabled = Setting::QrzEnabled.decode(qrzEnabled);
            before.session.QrzUser = user;
        });
        QCOMPARE(f.ui()->mnuInternet_mode->isChecked(), internetChecked);
        // Without a user id this must be off although the setting is 1, while the internet mark
        // beside it stays on.
        QCOMPARE(f.ui()->mnuQrz_enable->isChecked(), qrzChecked);
    }

    void versionMessage()
    {
        MainFixture f;
        // One version for the caption, the message, the file headers and the package: CMake's.
        QCOMPARE(f.fake.platform.deployment.version, QStringLiteral(ORVALOG_PROJECT_VERSION));
        // The caption is built from the deployment's title and version, so both parts are compared
        // with the same source as the message below.
        QCOMPARE(f.main->windowTitle(), f.fake.platform.deployment.title + QStringLiteral(" - Ver.") +
                                            f.fake.platform.deployment.version);
        f.ui()->mnuInformazioni_su->trigger();
        QCOMPARE(f.fake.prompter.messages.size(), 1);
        const ShownMessage shown = f.fake.prompter.messages.first();
        QCOMPARE(shown.text, QStringLiteral("Version ") + f.fake.platform.deployment.version);
        // Three groups of digits and nothing after them, so a build text added to the version
        // would fail.
        QVERIFY(
            QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$")).match(shown.text).hasMatch());
        QCOMPARE(shown.title, f.fake.platform.deployment.title);
        QCOMPARE(shown.icon, Prompter::Icon::None);
        // Showing the message must not end the program.
        QCOMPARE(f.fake.ender.calls, 0);
    }
};

// Covers the window over its lifetime: how it opens with and without internet, how the list and
// the web view share one place, and how it closes.
class TestFrmMainLife : public QObject {
    Q_OBJECT
private slots:
    void internetModeOpensOnTheOwnSquare()
    {
        // The session is switched on before the window is built, since the start page is chosen
        // while it opens.
        MainFixture f([](MainFixture& before) { before.session.InternetMode = true; });
        QCOMPARE(f.main->txtLoc(1)->text(), QStringLiteral("JN44XK"));
        const QStringList shown = f.fake.webView->navigations;
        // The blank page is loaded first in either mode. value(0) gives an empty text when nothing
        // was loaded, so the check fails cleanly instead of reading past the end.
        QCOMPARE(shown.value(0), QStringLiteral("about:blank"));
        // Stands before at(1) on purpose: at() needs an index that exists.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).startsWith(f.fake.platform.deployment.mapBase), qPrintable(shown.at(1)));
        // In this mode the list is really hidden, not just covered by the map.
        QVERIFY(!f.ui()->List1->isVisible());
        QVERIFY(f.fake.webView->widget()->isVisible());
        QCOMPARE(f.listLines().size(), 0);
    }

    void withoutInternetTheEmptyListShows()
    {
        MainFixture f;
        QCOMPARE(f.main->txtLoc(1)->text(), QString());
        // Only the blank page may be loaded when internet mode is off.
        QCOMPARE(f.fake.webView->navigations, QStringList{QStringLiteral("about:blank")});
        QVERIFY(f.ui()->List1->isVisible());
        QCOMPARE(f.listLines().size(), 0);
        // The point is in the coordinates of the list's parent, which childAt() on Frame2 needs.
        const QPoint middle = f.ui()->List1->geometry().center();
        // childAt() may give an inner part of the list, such as its viewport, or the list itself.
        // isAncestorOf() is false for the widget itself, so both cases are asked for.
        QVERIFY(f.ui()->List1->isAncestorOf(f.ui()->Frame2->childAt(middle)) ||
                f.ui()->Frame2->childAt(middle) == f.ui()->List1);
    }

    void webViewIsPreparedNotWaitedFor()
    {
        // The blank page takes a few reads to complete; the window does not wait for it.
        MainFixture f([](MainFixture& before) {
            // Keeps a copy of the maker before it is replaced; the new function calls this copy,
            // and without it would call itself without end.
            auto make = before.fake.platform.makeWebView;
            before.fake.platform.makeWebView = [make, &before](QWidget* parent) {
                auto view = make(parent);
                // Set between making the view and returning it, so the delay is in place before
                // the window uses the view.
                before.fake.webView->loadingReads = 3;
                return view;
            };
        });
        FakeWebView* view = f.fake.webView;
        QVERIFY(view->displaySettingsApplied);
        QCOMPARE(view->navigations, QStringList{QStringLiteral("about:blank")});
        // Still below 4 when the constructor is done, which proves that the window did not wait
        // for the page.
        QVERIFY(f.main->webView().readyState() < 4);
        // Reads again and again while events are handled, until the state reaches 4 or the time
        // limit of the macro runs out.
        QTRY_COMPARE(f.main->webView().readyState(), 4);
        QCOMPARE(view->widget()->objectName(), QStringLiteral("WebBrowser1"));
        QCOMPARE(view->widget()->parentWidget(), f.ui()->List1->parentWidget());
        // Same parent and same geometry as the list, so raising or hiding one of them is enough to
        // switch between the two.
        QCOMPARE(view->widget()->geometry(), f.ui()->List1->geometry());
    }

    void listAndMapShareTheirPlace()
    {
        MainFixture f;
        auto* u = f.ui();
        QWidget* view = f.fake.webView->widget();
        // Both points are inside Frame2. One lies on a button above the shared area, the other in
        // the middle, where only the list or the web view can be.
        const QPoint buttonMiddle = u->Command2->geometry().center();
        const QPoint areaMiddle = u->List1->geometry().center();

        f.main->showMapBehindButtons();
        QVERIFY(!u->List1->isVisible());
        // childAt() gives the topmost visible child, so this proves that the button lies above the
        // web view.
        QCOMPARE(u->Frame2->childAt(buttonMiddle), u->Command2);
        QCOMPARE(u->Frame2->childAt(u->Command4->geometry().center()), u->Command4);
        QCOMPARE(u->Frame2->childAt(areaMiddle), view);

        // Here only the middle is checked: unlike the call before, this one is not asked to keep
        // the buttons on top.
        f.main->bringWebViewToFront();
        QCOMPARE(u->Frame2->childAt(areaMiddle), view);

        f.main->bringListToFront();
        // The list was hidden by the map, so this call must show it as well as raise it.
        QVERIFY(u->List1->isVisible());
        QVERIFY(u->List1->isAncestorOf(u->Frame2->childAt(areaMiddle)));
    }

    // The entry buttons put the list in front of the web view (over a login page) but do not show
    // a list the map has hidden: the map stays in sight while a contact is entered.
    void entryButtonsLeaveTheMapInSight()
    {
        MainFixture f;
        auto* u = f.ui();
        const QPoint areaMiddle = u->List1->geometry().center();
        f.main->showMapBehindButtons();
        QTest::mousePress(u->Command3, Qt::LeftButton); // new QSO
        // The same button starts and clears an entry, and its caption tells which comes next.
        QCOMPARE(u->Command3->text(), QStringLiteral("clear"));
        QVERIFY(!u->List1->isVisible());
        QCOMPARE(u->Frame2->childAt(areaMiddle), f.fake.webView->widget());
        // With an empty call the save is refused with one message; the refusal must not bring the
        // list back either.
        QTest::mousePress(u->Command1, Qt::LeftButton); // save data, refused: no call
        QCOMPARE(f.fake.prompter.messageTexts(),
                 QStringList{QStringLiteral("Verify Call, band, Freq and mode: the call is empty")});
        QVERIFY(!u->List1->isVisible());
        // The second press empties the form and returns the button to its first state, still
        // without showing the list.
        QTest::mousePress(u->Command3, Qt::LeftButton); // clear
        QCOMPARE(u->Command3->text(), QStringLiteral("new QSO"));
        QVERIFY(!u->List1->isVisible());

        // In front of a login page the list comes forward.
        f.main->bringListToFront();
        // The list stays shown but covered, unlike after showMapBehindButtons(), which hides it.
        // That is the difference the entry buttons go by.
        f.main->bringWebViewToFront();
        QTest::mousePress(u->Command3, Qt::LeftButton);
        QVERIFY(u->List1->isVisible());
        QVERIFY(u->List1->isAncestorOf(u->Frame2->childAt(areaMiddle)));
    }

    void doubleClickOnThePanelBringsTheListBack()
    {
        MainFixture f;
        auto* u = f.ui();
        // Hides the list first, so that its return can be seen.
        f.main->showMapBehindButtons();
        // On a control of the panel: nothing.
        QTest::mouseDClick(u->Frame6, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!u->List1->isVisible());
        // On the panel itself, under the own station labels.
        QTest::mouseDClick(u->Frame1, Qt::LeftButton, {},
                           QPoint(4, u->Frame6->mapTo(u->Frame1, QPoint(0, 0)).y() - 2));
        QVERIFY(u->List1->isVisible());
    }

    // The window opens at the old program's size and can be made larger, maximised included; the
    // size and place it is left at are those of the next start.
    void windowOpensAtItsOldSizeAndKeepsTheNext()
    {
        MainFixture f;
        QCOMPARE(f.main->centralWidget()->size(), QSize(969, 554));
        // A window of fixed size would have its maximum at its start size, so a larger maximum
        // shows that it can grow.
        QVERIFY(f.main->maximumSize().width() > 969 && f.main->maximumSize().height() > 576);
        const Qt::WindowFlags flags = f.main->windowFlags();
        QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
        // Without CustomizeWindowHint the system gives the window its usual buttons; with it, the
        // maximise button has to be asked for by name.
        QVERIFY(!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMaximizeButtonHint));
        f.main->resize(1100, 700);
        // Closing comes before the second window is made, because the size is kept for the next
        // start when the window closes.
        QVERIFY(f.main->close());
        // A second window on the same settings, session and store stands for the next start of the
        // program.
        FrmMain again(f.fake.platform, *f.settings, f.session, *f.store);
        again.show();
        QCOMPARE(again.size(), QSize(1100, 700));
    }

    void closingEndsEveryCopy_data()
    {
        // Two ways out that must end alike: the close box and the last entry of the option menu.
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("close box") << false;
        QTest::newRow("Esci") << true;
    }

    void closingEndsEveryCopy()
    {
        QFETCH(bool, byMenu);
        MainFixture f;
        if (byMenu)
            f.ui()->mnuEsci->trigger();
        else
            QVERIFY(f.main->close());
        // Exactly one call: the menu entry also closes the window, and the two together must not
        // end the program twice.
        QCOMPARE(f.fake.ender.calls, 1);
        QVERIFY(!f.main->isVisible());
        // Closing happens without a message and without a question to confirm.
        QVERIFY(f.fake.prompter.messages.isEmpty());
        QVERIFY(f.fake.prompter.questions.isEmpty());
    }
};

// Each test class needs an entry of its own here; a class that is only declared would not run.
ORVALOG_TEST(TestFrmMainControls)
ORVALOG_TEST(TestFrmMainLists)
ORVALOG_TEST(TestFrmMainMenus)
ORVALOG_TEST(TestFrmMainLife)
#include "tst_frmmain.moc"
