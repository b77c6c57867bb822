#pragma once
// Lets every file of a test folder add its test classes to the folder's one test program.
//   class TestSomething : public QObject { Q_OBJECT ... };
//   ORVALOG_TEST(TestSomething)
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace orvalog_test {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory>& registry();
struct Registrar {
    explicit Registrar(Factory f) { registry().push_back(std::move(f)); }
};
} // namespace orvalog_test

#define ORVALOG_TEST(Class)                                                                               \
    static orvalog_test::Registrar orvalog_registrar_##Class([] { return std::make_unique<Class>(); });
