#pragma once
#include <QChar>
#include <QString>

class TDMTab;

// The customer document mode, position 41 of the parameter string: "1" CPF, "2" CNPJ, "3" free
// text, "0" never chosen. It lives in the Parrametro row 1 whatever the current agency record,
// and stepping it leaves the main window's Par alone.
namespace DocumentMode {
// 0 or 3 -> 1, 1 -> 2, 2 -> 3; any other value stays.
QChar next(QChar mode);
// The mode stored now.
QChar read(TDMTab& dm);
// Rereads row 1, steps its mode, writes the row back; returns the new mode.
QChar step(TDMTab& dm);

// What a document text looks like: eleven digits (a CPF) or fourteen letters and digits (a
// CNPJ), each bare or with its mask's separators where they stand; anything else is free text.
enum class Shape { Cpf, Cnpj, Free };
Shape shapeOf(const QString& document);
// The form a document is stored and compared in: a text of a CPF's or a CNPJ's shape in its
// mask's form (letters in upper case), whatever mode it was typed in; free text as it is.
QString maskedForm(const QString& document);
// Whether a save (or leaving the field) takes `document` under `mode`. Free text mode takes
// free text as it is, but a text of a CPF's or a CNPJ's shape is checked as one: a CPF typed
// there is no less a CPF. Every other mode takes what IsValidCnpj or IsValidCpf accepts.
bool accepts(const QString& document, QChar mode);
}
