#pragma once
// Lets every file of a test folder add its test classes to the folder's one test program.
//   class TestSomething : public QObject { Q_OBJECT ... };
//   ORVALOG_TEST(TestSomething)
// The program runs every class; given a class name first (`tst_app TestSomething [fn] [Qt Test
// options]`) it runs that class alone, so each class is a CTest entry of its own and one function of
// it can be picked by name.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace orvalog_test {
using Factory = std::function<std::unique_ptr<QObject>()>;
struct Entry {
    const char* name;
    Factory make;
};
std::vector<Entry>& registry();
struct Registrar {
    Registrar(const char* name, Factory f) { registry().push_back({name, std::move(f)}); }
};
} // namespace orvalog_test

#define ORVALOG_TEST(Class)                                                                                  \
    static orvalog_test::Registrar orvalog_registrar_##Class(#Class,                                         \
                                                             [] { return std::make_unique<Class>(); });
