// The yardstick of the start-up benchmark: the least a Qt Widgets program does to show a dialog of a
// few fields and a button, linked to Qt Widgets alone.
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal dialog"));
    auto* form = new QFormLayout(&dialog);
    for (const char* label : {"my call", "my name", "my locator", "logbook"})
        form->addRow(QString::fromLatin1(label), new QLineEdit(&dialog));
    auto* ok = new QPushButton(QStringLiteral("ok"), &dialog);
    ok->setDefault(true);
    form->addRow(ok);
    dialog.show();
    return app.exec();
}
