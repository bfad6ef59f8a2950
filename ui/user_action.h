#pragma once
#include "data/db_error.h"
#include "ui/messages.h"

#include <optional>
#include <type_traits>
#include <utility>

// The one way a window runs what a user asked for: a database failure is shown as its
// Portuguese sentence (the message window) with the engine's words to the log, and the caller
// learns that it failed. Services say their own refusals through their outcome types; this is
// for the failures nobody planned for.
template <typename F>
bool runUserAction(F&& action)
{
    try {
        action();
        return true;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
}

// The same for a step that gives a value: empty when it failed (and was said).
template <typename F>
auto runUserStep(F&& step) -> std::optional<std::invoke_result_t<F&>>
{
    try {
        return step();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return std::nullopt;
    }
}
