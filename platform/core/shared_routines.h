#pragma once
#include <QString>

// Check digits of the Brazilian taxpayer numbers and the small routines every window uses.

// CPF: "000.000.000-00" (the empty mask) is accepted; otherwise the masked or plain eleven
// digits, not all equal, with both check digits right. Characters after the 11th are not read.
bool IsValidCpf(const QString& text);
// CNPJ: 18 characters masked "NN.NNN.NNN/NNNN-99" or the 14 characters bare; the first twelve
// are digits or upper-case letters, the last two digits; only the check digits count.
bool IsValidCnpj(const QString& text);
// The input mask of every CNPJ field (without its blank character): letters and digits in the
// first twelve places, typed letters upper-cased, digits in the last two.
const QString& CnpjInputMask();
// A postal code as "99.999-999": points and hyphens dropped, the rest read as a number (0 when
// it is not one), zero-padded to eight digits; a longer number keeps its first eight.
QString FormatCep(const QString& text);
// The text followed by blanks up to length; a longer text is returned whole.
QString PadRight(const QString& text, int length);
// The login name of the user running the program.
QString GetWindowsUserName();
