#pragma once
#include "data/db_error.h"

#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

// A read whose failure may pass unsaid: a caption's count, a default a field can do without,
// a cache warmed ahead of need. `why` names what is lost when it fails ("the count beside the
// list"); the failure goes to the log with it and nothing is shown. Anything a user acts on, or
// that is stored, is never read this way: it is an outcome or a said failure.
template <typename F>
auto bestEffort(const char* why, F&& read)
{
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
        try {
            read();
            return true;
        } catch (const DbError& e) {
            loggedDetail(QStringLiteral("Leitura dispensável falhou (%1): %2").arg(QLatin1String(why), e.message()),
                         e.detail().isEmpty() ? e.message() : e.detail());
            return false;
        }
    } else {
        try {
            return std::optional<R>(read());
        } catch (const DbError& e) {
            loggedDetail(QStringLiteral("Leitura dispensável falhou (%1): %2").arg(QLatin1String(why), e.message()),
                         e.detail().isEmpty() ? e.message() : e.detail());
            return std::optional<R>();
        }
    }
}
