// Builds the real Platform and shows the setup dialog; everything else lives in orvalog_lib.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orvalog"));
    app.setOrganizationName(QStringLiteral("Orvalog"));
    return 0;
}
