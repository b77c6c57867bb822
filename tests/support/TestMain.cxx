// The main() of every test program: runs each registered test class in turn.
#include "support/TestMain.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

namespace orvalog_test {
std::vector<Factory>& registry()
{
    static std::vector<Factory> r;
    return r;
}
} // namespace orvalog_test

int main(int argc, char** argv)
{
    // Keep every per-user folder (settings, documents, data) out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orvalog"));
    app.setOrganizationName(QStringLiteral("Orvalog"));
    int failed = 0;
    for (auto& make : orvalog_test::registry()) {
        auto test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
