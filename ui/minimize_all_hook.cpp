/*
 * Keeps one replaceable callback in a function-local static, built on first use, and runs it on
 * request.
 */
#include "ui/minimize_all_hook.h"

namespace MinimizeAll {
namespace {
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}
}

void setHook(std::function<void()> h) { hook() = std::move(h); }

bool run()
{
    if (!hook())
        return false;
    hook()();
    return true;
}
} // namespace MinimizeAll
