#pragma once
// Every test file registers its class under its own file stem; the test executable runs the
// class named as its first argument (the ctest entry), or all of them without one.
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QApplication;

namespace kqtest {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::map<std::string, Factory>& registry();
struct Registrar {
    Registrar(const char* stem, Factory f) { registry()[stem] = std::move(f); }
};

// An application class the executable runs under instead of QApplication when the environment
// variable KQ_TEST_APPLICATION names it: a test starts its own executable as a child under it.
using ApplicationFactory = std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>;
std::map<std::string, ApplicationFactory>& applications();
struct ApplicationRegistrar {
    ApplicationRegistrar(const char* name, ApplicationFactory f) { applications()[name] = std::move(f); }
};
}

#define KQ_TEST_STEM_(file) file
// KQ_REGISTER_TEST(ClassName, "test_file_stem")
#define KQ_REGISTER_TEST(Class, stem)                                                        \
    static kqtest::Registrar kq_registrar_##Class(stem, [] { return std::make_unique<Class>(); })
