#include "testsupport/test_main.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

namespace kqtest {
std::map<std::string, Factory>& registry()
{
    static std::map<std::string, Factory> r;
    return r;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto& reg = kqtest::registry();
    std::vector<std::string> wanted;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-' && reg.count(argv[i]))
            wanted.push_back(argv[i]);
        else
            rest.push_back(argv[i]);
    }
    if (wanted.empty())
        for (auto& [name, _] : reg)
            wanted.push_back(name);
    int failed = 0;
    for (const auto& name : wanted) {
        auto obj = reg[name]();
        failed += QTest::qExec(obj.get(), int(rest.size()), rest.data());
    }
    return failed ? 1 : 0;
}
