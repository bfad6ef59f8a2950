#include "platform/secrets/password_verifier.h"
#include "platform/secrets/sodium_ready.h"

#include <sodium.h>

#include <stdexcept>

namespace Secrets {

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

namespace {

// Argon2id with 12 MiB and three passes (one of the usual equal-strength choices for a
// login): a fraction of the interactive limits' 64 MiB, so a check per keystroke stays cheap.
constexpr unsigned long long kOps = 3;
constexpr size_t kMem = size_t(12) << 20;
}

unsigned long long PasswordVerifier::opsLimit()
{
    return kOps;
}

size_t PasswordVerifier::memLimit()
{
    return kMem;
}

QString PasswordVerifier::make(const QString& password)
{
    return makeWithLimits(password, kOps, kMem);
}

QString PasswordVerifier::makeWithLimits(const QString& password, unsigned long long opsLimit, size_t memLimit)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), size_t(pw.size()), opsLimit, memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool PasswordVerifier::isVerifier(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool PasswordVerifier::verify(const QString& verifier, const QString& typed)
{
    if (!isVerifier(verifier))
        return false;
    ensureSodium();
    const QByteArray v = verifier.toLatin1();
    const QByteArray pw = typed.toUtf8();
    return crypto_pwhash_str_verify(v.constData(), pw.constData(), size_t(pw.size())) == 0;
}

PasswordVerifier::Check PasswordVerifier::check(const QString& stored, const QString& typed)
{
    Check c;
    if (isVerifier(stored)) {
        c.matches = verify(stored, typed);
        // a verifier of other limits (an earlier version's) is made again with today's
        if (c.matches && crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), kOps, kMem) != 0)
            c.replacement = make(typed);
        return c;
    }
    // A clear legacy value: compare digests of equal length, so neither the length nor the
    // first differing character shows in the time taken.
    ensureSodium();
    const QByteArray a = stored.toUtf8(), b = typed.toUtf8();
    unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()),
                       size_t(a.size()), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()),
                       size_t(b.size()), nullptr, 0);
    c.matches = sodium_memcmp(da, db, sizeof da) == 0;
    if (c.matches)
        c.replacement = make(typed);
    return c;
}

} // namespace Secrets
