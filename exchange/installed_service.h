#pragma once
#include <functional>
#include <memory>

class TDMTab;

// A service a later library implements and installs at start (static libraries cannot register
// themselves): the windows that need it ask for an instance and wait for it while none is
// installed.
template <class Service>
class InstalledService {
public:
    using Factory = std::function<std::unique_ptr<Service>(TDMTab& dm)>;
    static void install(Factory f) { factory() = std::move(f); }
    static bool installed() { return bool(factory()); }
    // nullptr when none is installed.
    static std::unique_ptr<Service> make(TDMTab& dm) { return factory() ? factory()(dm) : nullptr; }

private:
    static Factory& factory()
    {
        static Factory f;
        return f;
    }
};
