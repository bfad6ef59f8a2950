/*
 * Seals passwords under the agency key and opens them again. AgencyKey makes the key and moves it
 * to and from the settings as base64 text, while SecretBox works on the raw bytes. protect() lays
 * out key tag, nonce and sealed text in one buffer and encodes it behind a prefix; open() takes
 * that apart in the same order and gives each way of failing its own status. The layout is shared
 * by protect(), open() and protectedLength(), so a change to one must be made in all three.
 */
#include "platform/secrets/secret_box.h"

#include "platform/core/app_settings.h"
#include "platform/secrets/sodium_ready.h"

#include <sodium.h>
#include <cstring>
#include <stdexcept>

namespace Secrets {
namespace {

// Renaming this setting would make an installation look keyless: the next save would create a new
// key, and earlier values would open as WrongKey.
constexpr char kSettingsKey[] = "secrets/agencyKey";
constexpr char kPrefix[] = "kqsb1:";
constexpr int kTagSize = 4;

// A short tag of the key, stored with each value, so a value sealed under another agency key is
// told apart from an altered one. It says nothing useful about the key itself.
QByteArray keyTag(const QByteArray& key)
{
    // The context serves as the hash key and the agency key as the message. libsodium accepts hash
    // keys of 16 to 64 bytes, so the context must stay within that range; changing it would alter
    // every tag and make stored values look like another key's.
    static const QByteArray context("KalumetQuib agency key");
    unsigned char out[crypto_generichash_BYTES_MIN];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(key.constData()),
                       size_t(key.size()), reinterpret_cast<const unsigned char*>(context.constData()),
                       size_t(context.size()));
    return QByteArray(reinterpret_cast<const char*>(out), kTagSize);
}

} // namespace

QByteArray AgencyKey::generate()
{
    ensureSodium();
    QByteArray key(kSize, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    return key;
}

QString AgencyKey::toText(const QByteArray& key)
{
    return QString::fromLatin1(key.toBase64());
}

QByteArray AgencyKey::fromText(const QString& text)
{
    // Strict decoding rejects a stray character instead of skipping it, and the size test catches
    // a key cut short in copying. A full key of 32 bytes is 44 characters of base64.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == kSize ? decoded.decoded : QByteArray();
}

QByteArray AgencyKey::fromSettings()
{
    return fromText(AppSettings::value(QString::fromLatin1(kSettingsKey), QString()));
}

void AgencyKey::storeInSettings(const QByteArray& key)
{
    if (key.size() != kSize)
        throw std::logic_error("agency key of the wrong size");
    AppSettings::setValue(QString::fromLatin1(kSettingsKey), toText(key));
}

QByteArray AgencyKey::ensureInSettings()
{
    QByteArray key = fromSettings();
    // A valid key is returned unchanged, because replacing it would lock out everything sealed
    // under it.
    if (key.isEmpty()) {
        key = generate();
        storeInSettings(key);
    }
    return key;
}

// A key of the wrong size is dropped here, so protect() throws and open() reports NoKey instead of
// libsodium reading past the end of a short key.
SecretBox::SecretBox(const QByteArray& key)
    : key_(key.size() == AgencyKey::kSize ? key : QByteArray())
{
    static_assert(AgencyKey::kSize == crypto_secretbox_KEYBYTES);
}

bool SecretBox::isProtected(const QString& stored)
{
    return stored.startsWith(QLatin1String(kPrefix));
}

int SecretBox::protectedLength(int clearUtf8Bytes)
{
    // Counts UTF-8 bytes, so an accented letter takes two or more. For 8 bytes, raw is 4 + 24 + 16
    // + 8 = 52, which base64 rounds up to 18 groups of 4, or 72 characters; the prefix adds 6 to
    // make 78.
    const int raw = kTagSize + int(crypto_secretbox_NONCEBYTES) + int(crypto_secretbox_MACBYTES) + clearUtf8Bytes;
    return int(sizeof kPrefix - 1) + 4 * ((raw + 2) / 3);
}

QString SecretBox::protect(const QString& clear) const
{
    if (!hasKey())
        throw std::logic_error("secret box without an agency key");
    ensureSodium();
    const QByteArray plain = clear.toUtf8();
    QByteArray sealed(kTagSize + int(crypto_secretbox_NONCEBYTES) + int(crypto_secretbox_MACBYTES) + plain.size(),
                      Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    memcpy(out, keyTag(key_).constData(), kTagSize);
    unsigned char* nonce = out + kTagSize;
    // A nonce must never repeat under one key, or secretbox loses its secrecy. It also makes the
    // same password seal to a different text each time, so stored values cannot be compared for
    // equality.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    // Writes the authentication code and then the encrypted text, filling exactly what is left of
    // the buffer.
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          (unsigned long long)plain.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key_.constData()));
    return QString::fromLatin1(kPrefix) + QString::fromLatin1(sealed.toBase64());
}

SecretBox::Opened SecretBox::open(const QString& stored) const
{
    using S = Opened::Status;
    if (!isProtected(stored))
        return {S::Clear, stored};
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(int(sizeof kPrefix - 1)).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const int overhead = kTagSize + int(crypto_secretbox_NONCEBYTES) + int(crypto_secretbox_MACBYTES);
    // Guards the pointer arithmetic below, which needs at least the 44 bytes of an empty sealed
    // text. It runs before the key test, so malformed text is Damaged even on an installation
    // without a key.
    if (!decoded || decoded.decoded.size() < overhead)
        return {S::Damaged, {}};
    if (!hasKey())
        return {S::NoKey, {}};
    ensureSodium();
    const QByteArray& sealed = decoded.decoded;
    // Compared before decrypting, because secretbox reports a foreign key and altered data as the
    // same failure.
    if (sodium_memcmp(sealed.constData(), keyTag(key_).constData(), kTagSize) != 0)
        return {S::WrongKey, {}};
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData()) + kTagSize;
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    // The box includes its authentication code: 52 decoded bytes leave a box of 24 and a plain
    // text of 8.
    const qsizetype boxSize = sealed.size() - kTagSize - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(boxSize - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // Fails if any byte of the box or nonce has changed, and then no text is handed back.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, (unsigned long long)boxSize,
                                   nonce, reinterpret_cast<const unsigned char*>(key_.constData()))
        != 0)
        return {S::Damaged, {}};
    return {S::Opened, QString::fromUtf8(plain)};
}

// Each of the messages asks the user to type the password, so they suit places where one can be
// entered.
QString SecretBox::cannotOpenMessage(Opened::Status status)
{
    switch (status) {
    case Opened::Status::NoKey:
        return QStringLiteral("ESTA INSTALAÇÃO NÃO TEM A CHAVE DA AGÊNCIA PARA LER A SENHA GRAVADA - DIGITE A SENHA");
    case Opened::Status::WrongKey:
        return QStringLiteral("A SENHA GRAVADA FOI PROTEGIDA COM OUTRA CHAVE DA AGÊNCIA - DIGITE A SENHA");
    case Opened::Status::Damaged:
        return QStringLiteral("A SENHA GRAVADA ESTÁ DANIFICADA - DIGITE A SENHA");
    case Opened::Status::Opened:
    case Opened::Status::Clear:
        break;
    }
    return {};
}

} // namespace Secrets
