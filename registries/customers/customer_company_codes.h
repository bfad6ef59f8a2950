#pragma once
#include <QList>
#include <QString>

class TDMTab;

// A customer's code at each represented company (NUMCLI, one row per pair).
class CustomerCompanyCodes {
public:
    struct Code {
        int codigoRepres = 0;
        int codigoCliente = 0;
        QString cliente;
    };
    explicit CustomerCompanyCodes(TDMTab& dm);

    // The customer's codes, ordered by company; `company` not 0 keeps that company's.
    QList<Code> codesOf(int codigoCliente, int company = 0) const;
    // "Grava num.": stores the code of the pair as typed (also empty). A pair that already has
    // a code gets the new one in the same transaction; the old code is returned in *replaced.
    void save(int codigoRepres, int codigoCliente, const QString& code, QString* replaced = nullptr);
    // "Deleta": the pair's row.
    void remove(int codigoRepres, int codigoCliente);

private:
    TDMTab& dm_;
};
