#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the databases' texts and of every file exchanged with peers.
// Table-based, so it never depends on which codecs the platform happens to carry.
namespace cp1252 {

// Bytes to text; every byte maps (the five undefined bytes map to U+0081 etc., as Windows does).
QString decode(const QByteArray& bytes);

// The position of the first byte the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D), or -1. Text from outside that holds one is no Windows-1252 text: the databases refuse
// to store it, so a reader refuses it first.
qsizetype firstUndefined(QByteArrayView bytes);

// Text to bytes. Characters outside the code page are first mapped to their nearest
// Windows-1252 character (see nearest()); a character with no such mapping becomes '?' and
// sets *ok to false when ok is given.
QByteArray encode(const QString& text, bool* ok = nullptr);

// True when every character of text is in Windows-1252.
bool representable(const QString& text);

// Text with each character outside Windows-1252 replaced by its nearest one ("ă" -> "a",
// "“" is kept since it is in the code page, "—" kept, "≤" has none). Characters with no
// nearest one are listed in *refused (each once, in order) and left as they are.
QString nearest(const QString& text, QString* refused = nullptr);

// The user-facing check before a save: empty when text can be stored, otherwise the message.
QString refusalMessage(const QString& text);

} // namespace cp1252
