#pragma once
// The right side of the main window (Frame2): the log list (List1) and, on the same place, the web
// view with the map; the map's zoom buttons (Command2, Command4) lie over its lower right corner.
// The list is laid out with the area; a widget that shares its place is laid on the same cell.

#include <QGroupBox>

class QGridLayout;
class QListView;
class QPushButton;

class ListMapArea : public QGroupBox {
    Q_OBJECT
public:
    explicit ListMapArea(QWidget* parent = nullptr);

    QListView* listView() const { return m_list; }
    QPushButton* zoomInButton() const { return m_zoomIn; }
    QPushButton* zoomOutButton() const { return m_zoomOut; }

    /// `widget` (a child of this area) lies exactly on the list from now on, as the list moves and
    /// grows; the web view, and the placeholder before it.
    void shareListPlace(QWidget* widget);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToFont();
    QListView* m_list;
    QPushButton* m_zoomIn;
    QPushButton* m_zoomOut;
    QGridLayout* m_grid;
};
