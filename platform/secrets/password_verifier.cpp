#include "platform/secrets/password_verifier.h"

#include <sodium.h>

#include <stdexcept>

namespace Secrets {

namespace {
void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// The interactive limits: a login check stays well under a second, also on old machines.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

QString PasswordVerifier::make(const QString& password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), size_t(pw.size()), kOps, kMem) != 0)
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
