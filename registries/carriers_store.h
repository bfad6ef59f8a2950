#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class TDMTab;

// The rules of the carriers (`TRANSP`, transfer database) beside their windows.
namespace Carriers {

bool Exists(TDMTab& dm, int code);
// A new carrier under a code the user chose. Throws DbError (also when the code is taken).
void InsertWithCode(TDMTab& dm, int code, const QVariantMap& values);

struct DeleteReport {
    int deleted = 0;
    int left = 0;
};
// Deletes every carrier in one statement (rows whose code cannot be read go too). Throws
// DbError (nothing deleted then).
DeleteReport DeleteAll(TDMTab& dm);
QString DeleteAllMessage(const DeleteReport& r);

} // namespace Carriers

// The postal codes of one state for the address search (`FilterPostalCodes`): the state's rows
// are read from `CEPQUIB` once and every further digit filters them in memory; another state
// or a transfer reads them again.
class PostalCodes {
public:
    struct Row {
        QString cep, tipoLogradouro, logradouro, bairro, cidade, uf;
    };
    // What a transfer puts into the address fields.
    struct Address {
        QString endereco, bairro, cidade, uf, cep;
    };

    explicit PostalCodes(TDMTab& dm) : dm_(dm) {}

    QString UfFil;        // the state whose rows are loaded
    int JaFezCepQuib = 0; // 1 while they are loaded

    // Loads the state's rows when needed and keeps those whose column contains the value
    // (column "CEP": the digits typed, anywhere in the postal code). Throws DbError.
    void FilterPostalCodes(const QString& column, const QString& value, const QString& state);

    int count() const { return int(shown_.size()); }
    const Row& row(int i) const { return rows_.at(shown_.at(i)); }

    // The address of a listed row; the loaded rows are let go (the next search reads them
    // again). Nothing for a row outside the list.
    std::optional<Address> Transfer(int i);

    // The digits of a text ("01310-100" -> "01310100").
    static QString digitsOf(const QString& text);

private:
    TDMTab& dm_;
    QList<Row> rows_;
    QList<int> shown_;
};
