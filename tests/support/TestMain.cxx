// The main() of every test program: runs each registered test class in turn, or the one named first.
#include "support/TestMain.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace orvalog_test {
std::vector<Entry>& registry()
{
    static std::vector<Entry> r;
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

    // A first argument naming a class picks that class; the rest goes to Qt Test as it is.
    const orvalog_test::Entry* picked = nullptr;
    if (argc > 1) {
        for (const auto& entry : orvalog_test::registry()) {
            if (std::strcmp(entry.name, argv[1]) == 0)
                picked = &entry;
        }
        if (!picked && std::strncmp(argv[1], "Test", 4) == 0) {
            std::fprintf(stderr, "No test class %s in this program; it holds:\n", argv[1]);
            for (const auto& entry : orvalog_test::registry())
                std::fprintf(stderr, "  %s\n", entry.name);
            return 2;
        }
    }
    if (picked) {
        std::vector<char*> rest{argv[0]};
        rest.insert(rest.end(), argv + 2, argv + argc);
        auto test = picked->make();
        return QTest::qExec(test.get(), int(rest.size()), rest.data()) == 0 ? 0 : 1;
    }
    int failed = 0;
    for (auto& entry : orvalog_test::registry()) {
        auto test = entry.make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
