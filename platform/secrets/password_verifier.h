#pragma once
#include <QString>

#include <cstddef>

// Passwords this program alone checks (the users' login passwords) are kept as salted
// Argon2id verifiers, never in the clear. A value stored by an earlier version in the clear is
// still accepted, and the caller is told to replace it by its verifier.
namespace Secrets {

class PasswordVerifier {
public:
    // A new verifier for `password` (a fresh random salt each call). Throws std::runtime_error
    // when the hashing library cannot run (out of memory).
    static QString make(const QString& password);
    // The same with other limits: what earlier versions stored, for the tests and the benchmark.
    static QString makeWithLimits(const QString& password, unsigned long long opsLimit, size_t memLimit);
    // The limits make() uses. The check runs on every keystroke of the login box, so it must
    // cost a few tens of milliseconds; a 12 MiB, three-pass Argon2id stays in that range.
    static unsigned long long opsLimit();
    static size_t memLimit();

    // True when `stored` is a verifier (rather than a clear legacy value).
    static bool isVerifier(const QString& stored);

    // Checks `typed` against a verifier, in constant time.
    static bool verify(const QString& verifier, const QString& typed);

    struct Check {
        bool matches = false;
        // Set when `stored` matched but is a clear legacy value or a verifier of other limits:
        // the verifier to store instead.
        QString replacement;
    };
    // Checks `typed` against what a row holds: a verifier or a clear legacy value. Both
    // comparisons take the same time whatever the position of the first differing character.
    static Check check(const QString& stored, const QString& typed);
};

} // namespace Secrets
